#pragma once

#include "processing/HandlerOutcome.h"
#include "processing/InstrumentFormat.h"

#include <string>
#include <string_view>

namespace vekora::processing {

// What a density model that collects result tables (models 2, 3, 4) remembers between
// lines: the table being collected into one pending record, the empty lines after it
// and, for model 2, a "Density Definition" record waiting for its values.
struct DensityTableState {
    bool tableOpen = false;
    bool pending = false;
    int valueCount = 0;
    int emptyLines = 0;
    bool closedByPreviousLine = false; // models 3, 4: the line before closed a table
    bool definitionOpen = false;       // model 2
    std::string pendingRecord;
    std::string definitionRecord;

    bool operator==(const DensityTableState&) const = default;
};

// Density model 0: blocks between an STX line and an EOT line; values start new cells,
// other fields (units, labels, signed numbers) join the cell before them.
HandlerOutcome HandleDensityModel0Line(std::string_view line, const InstrumentFormat& format,
                                       int& blockFlag);

// Density model 1: only STX lines are delivered.
HandlerOutcome HandleDensityModel1Line(std::string_view line, const InstrumentFormat& format);

// Density models 2, 3 and 4: each result table becomes one row (its head and the values
// of its lines), delivered after the empty lines that end it; other lines are delivered
// whole.
HandlerOutcome HandleDensityTableLine(std::string_view line, int model,
                                      const InstrumentFormat& format, DensityTableState& state);

} // namespace vekora::processing
