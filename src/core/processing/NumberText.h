#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vekora::processing {

// Number conversions of the engine. They never depend on the C locale: a GUI toolkit
// may switch LC_NUMERIC, and instrument lines always use '.' as decimal point.

// Reads the longest leading number as the C library's atof does (leading white space,
// sign, digits, '.', exponent, "inf", "nan"); 0 when there is none.
double LeadingNumber(std::string_view text);

// The whole text as one decimal number (white space at either end is allowed), or
// nothing when any character is left over.
std::optional<double> WholeNumber(std::string_view text);

// x in fixed-point notation with the given number of decimals (printf "%.<d>f");
// 0 decimals give no decimal point.
std::string FormatFixed(double x, int decimals);

// The shortest text that reads back as exactly x.
std::string FormatShortest(double x);

} // namespace vekora::processing
