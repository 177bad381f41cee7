#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace vekora::processing {

// Expands a macro: literal text and key tokens pass unchanged; date and time codes
// ("%H", "%d", ...) are replaced by the given local time. Day and month names ("%a",
// "%A", "%b", "%B") come from the string table in the UI language (1..5; any other
// number is English) and "%p" gives "AM" or "PM". The remaining codes go through
// strftime. A macro holding a code that strftime does not know comes back with every
// code unexpanded but the names and AM/PM already inserted.
std::string MacroExpander(std::string_view macro, const std::tm& time, int language);

// Replaces the two-character date/time codes of the older configuration format
// ("t1".."t5", "d1".."d8") by the strftime codes they stand for.
std::string ConvertLegacyMacroCodes(std::string_view macro);

} // namespace vekora::processing
