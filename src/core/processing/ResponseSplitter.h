#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// The three parts of a balance response.
struct ResponseParts {
    std::string headerPart;
    std::string valuePart;
    std::string unitPart;

    bool operator==(const ResponseParts&) const = default;
};

// One blank-separated piece of a line after normalisation, with the offset of the
// piece's first byte in the line.
struct Token {
    std::string text;
    std::size_t offset = 0;
};

// At most this many tokens of a line are kept; the rest of the line is still part of
// the unit (the delivered record is never cut).
inline constexpr std::size_t kMaxTokens = 31;

// Removes the first bracket pair found, trying "[]", "<>", "()" and "{}" in that order:
// the first opening and the first closing character of a pair are deleted when the
// opening one comes first. At most one pair is removed.
void RemoveBracketPair(std::string& line);

// Cleans one token or header text: leading dash runs and "- " prefixes, trailing dashes,
// a '/' at the front gets an apostrophe, blanks trimmed, a leading '+' or '=' becomes a
// blank. The result may be empty (then the text counts as nothing).
std::string NormaliseToken(std::string_view text);

// Cuts the line at blanks (runs of blanks are one separator; tabs are no separator)
// and keeps the first `limit` non-empty normalised pieces.
std::vector<Token> Tokenise(std::string_view line, std::size_t limit = kMaxTokens);

// Index of the first numeric token (digits with at most one each of '+', '-', '.' and
// ','; a sign only in front). A ',' in every numeric token becomes '.'.
std::optional<std::size_t> FindValueToken(std::vector<Token>& tokens);

// Splits a working line into header, value and unit. One bracket pair is removed from
// the line first; when the line holds no value token, the line itself is normalised
// and becomes the header. The line is left in that state (the line filter reads it).
ResponseParts SplitResponse(std::string& workingLine);

// The value token of a line (bracket pair removed, ',' read as '.'), empty when there
// is none. The line itself is not changed.
std::string FindValuePart(std::string_view line);

} // namespace vekora::processing
