#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// Small text helpers shared by the handlers of the generic transmitter, the laboratory
// meters and the moisture analyzers.

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool IsDigitOrPoint(char c) {
    return IsDigit(c) || c == '.';
}

// Blank, tab, line feed, vertical tab, form feed or carriage return.
inline bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhiteSpace(std::string_view text);
std::string_view TrimTrailingWhiteSpace(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

// A number in the sense of the decimal-symbol switches: ignoring blanks, only digits,
// at most one '.' and at most one '-', and not a lone "." or "-".
bool IsNumberField(std::string_view text);

// Cuts a line at blanks (runs of blanks count as one). A blank between a '-' and a
// digit does not cut, so a sign written apart from its number stays with it.
std::vector<std::string> SplitAtBlanksKeepingSigns(std::string_view line);

// A field that begins with '-' not followed by another '-': "- " before a number and a
// sign before a number stay, "- " before anything else and a sign before anything else
// go; "- " alone leaves nothing.
void StripLooseSign(std::string& field);

// Replaces the first `from` by `to`; false when there was none.
bool ReplaceFirst(std::string& text, char from, char to);

// The first '.' of a number becomes ',' when the decimal symbol is the comma.
void ApplyDecimalComma(std::string& field, bool decimalComma);

// The row return of a spreadsheet record of count + 1 cells: the down separator once,
// then the left separator count times, so the cursor ends in the first column of the
// next row.
void AppendRowReturn(std::string& record, int count, std::string_view downSeparator,
                     std::string_view leftSeparator);

} // namespace vekora::processing
