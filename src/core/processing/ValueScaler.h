#pragma once

#include "processing/ProcessingSettings.h"

#include <string>
#include <string_view>

namespace vekora::processing {

// The 17 rounding steps; ValueFormat::roundingIndex selects among the first 15, the
// automatic rounding of an unmodified value uses entry 2g for g decimals.
inline constexpr double kRoundingSteps[17] = {
    1,       0.5,     0.1,      0.05,     0.01,      0.005,     0.001,      0.0005,    0.0001,
    0.00005, 0.00001, 0.000005, 0.000001, 0.0000005, 0.0000001, 0.00000005, 0.00000001};

// Rounds x to a multiple of a step of the table. Steps 1 and 5 x 10^-n round to the
// nearest multiple (an exact half of step 1 goes down; for step 0.5 a quarter goes down
// and three quarters go up); power-of-ten steps below 1 return x unchanged and leave
// the rounding to the number of decimals. Negative values round as their mirror image.
double RoundToStep(double x, double step);

// The value text of a response turned into the text for the record: addend, factor,
// rounding step, decimals, decimal comma and width of the format. An empty text stays
// empty.
std::string ValueScaler(std::string_view valuePart, const ValueFormat& format);

// The unit for the record: the received unit or the user unit, fitted to the width.
std::string ModifyUnit(std::string_view unitPart, const UnitFormat& format);

} // namespace vekora::processing
