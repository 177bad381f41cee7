#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// Kinds of tokens in a moisture analyzer's report (blanks ignored).
enum class DryerTokenKind {
    Text = 0,
    Number = 1,      // digits, at most one '.' and at most one '-'
    Time = 2,        // digits and ':' (at least one ':')
    DottedGroup = 3, // digits, '-' and exactly three '.'
};

DryerTokenKind KindOfDryerToken(std::string_view token);

// Which printout a line comes from; the two differ in where a fill character ends a token.
enum class DryerPrintout { Report, Journal };

// Cuts a report or journal line into tokens. A single fill character between two words
// stays inside the token, so labels of several words stay whole; a run of fill
// characters, or one after a number, ends the token; fill characters at the start of a
// token stay in it until such a run ends it. A label ending with ':' then takes the
// words before it.
std::vector<std::string> SplitDryerLine(std::string_view line, char fill, DryerPrintout printout);

// Cuts a host answer at blanks (runs count as one), keeping a sign written apart from
// its number with the number.
std::vector<std::string> SplitHostLine(std::string_view line);

} // namespace vekora::processing
