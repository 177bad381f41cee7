#pragma once

#include "processing/ProcessingSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vekora::processing {

using AcceptedSlots = std::array<AcceptedSlot, FilterSettings::kSlotCount>;

// Reads an accepted-values text such as "27..11; 36.7": ';'-separated single values
// and ranges (a reversed range is turned round). Returns the eight slots, or nothing
// when a piece is not a number or a range of numbers, or when there are more than eight
// pieces; the caller then shows InvalidNumericRangeMessage() and stores nothing.
std::optional<AcceptedSlots> ParseAcceptedValues(std::string_view text);

// "Please enter a valid numeric range." in the current UI language.
std::string InvalidNumericRangeMessage();

// Splits the ignore text at ';' into trimmed line beginnings and stores them, with their
// count, in the filter settings. Empty pieces are skipped; pieces beyond the eighth are
// dropped.
void ParseIgnorePrefixes(FilterSettings& filter);

} // namespace vekora::processing
