#pragma once

#include "processing/FieldTable.h"
#include "processing/HandlerOutcome.h"
#include "processing/InstrumentFormat.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vekora::processing {

// The fields at the given indexes joined by the separator (missing fields are empty).
std::string JoinFields(const FieldTable& fields, std::initializer_list<std::size_t> indexes,
                       std::string_view separator);

// Appends the model's down separator once and its left separator count times.
void AppendRowReturn(std::string& record, int count, const InstrumentFormat& format);

// The record with its row return, as the outcome of a line.
HandlerOutcome RowRecord(std::string record, int count, const InstrumentFormat& format);

// True when the line's first field, up to the first delimiter, holds nothing but blanks.
bool FirstFieldEmpty(std::string_view line, std::string_view delimiters);

// Electrochemistry meters, models 5..8, 10 and 11: a printed result ("Print") or the
// comma-separated lines of continuous output, where an "EP" line and the measurement
// line after it alternate through `meterPhase`.
HandlerOutcome HandleMeterGroupLine(std::string_view line, bool printOutput,
                                    const InstrumentFormat& format,
                                    const MacroExpansion& expandMacro, int& meterPhase);

// pH/ion meter model 9: comma-separated end-point lines and the lines that follow them.
HandlerOutcome HandleModel9Line(std::string_view line, const InstrumentFormat& format,
                                const MacroExpansion& expandMacro, int& flag);

} // namespace vekora::processing
