#pragma once

#include "processing/HandlerOutcome.h"
#include "processing/InstrumentFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace vekora::processing {

// What a benchtop meter (models 12, 13) remembers between lines.
struct BenchtopState {
    bool resultSeen = false; // a result line came after the last table line

    bool operator==(const BenchtopState&) const = default;
};

// Kinds of benchtop lines, told by how the line begins.
enum class BenchtopLineClass {
    Result = 0,    // "EP", anything else, or an empty line
    TableRow = 1,  // a leading blank
    TableMark = 2, // "AE" or "ME"
    Reference = 3, // "Ref"
};

BenchtopLineClass ClassifyBenchtopLine(std::string_view line);

// The clean-up of one field of models 12..14: dash prefixes and trailing dashes go,
// blanks are trimmed, a leading '/' gets an apostrophe and a leading '+' or '=' becomes
// a blank. Nothing when the field is dropped; a field of dashes only comes back as an
// empty cell.
std::optional<std::string> CleanMeterField(std::string field);

// Benchtop meters (models 12 and 13): result lines, result tables and reference lines,
// each as one row. Model 13 uses the comma-and-blank fields of its result lines as
// they are instead of cutting them again at blanks.
HandlerOutcome HandleBenchtopLine(std::string_view line, int model, const InstrumentFormat& format,
                                  const MacroExpansion& expandMacro, BenchtopState& state);

// The portable meter (model 14): every field that survives the clean-up is one cell.
HandlerOutcome HandlePortableMeterLine(std::string_view line, const InstrumentFormat& format);

} // namespace vekora::processing
