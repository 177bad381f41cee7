#pragma once

#include "processing/ProcessingSettings.h"

#include <cstddef>
#include <string_view>

namespace vekora::processing {

// The filters look at no more than this many characters of a line.
inline constexpr std::size_t kFilteredLineLength = 255;

// True when the line passes every active line test of the settings (dynamic values,
// tare answers, switch-on messages, error messages, empty lines, ignored beginnings).
bool LineFilter(std::string_view line, const FilterSettings& filter);

// True when the value text ('.' as decimal point) passes the accepted-values list and
// the near-zero test, as far as they are switched on. An active list without a
// matching entry drops every value.
bool AcceptedValueTest(std::string_view value, const FilterSettings& filter);

} // namespace vekora::processing
