/*
 * Covers how a received balance line is split into header, value and unit, together with the
 * helpers that split relies on: removing a bracket pair, normalising a token, tokenising and
 * finding the value alone. `SplitResponse` edits its argument in place, which is why most tests
 * pass a copy.
 */
#include "processing/ResponseSplitter.h"

#include <gtest/gtest.h>

#include <string>

using namespace vekora::processing;

namespace {

// Takes the line by value because `SplitResponse` rewrites the string it is given.
ResponseParts split(std::string line) {
    return SplitResponse(line);
}

} // namespace

TEST(SplitResponse, CutsBalanceLinesIntoHeaderValueAndUnit) {
    struct Case {
        const char* line;
        ResponseParts parts;
    };
    // In a numeric token ',' is read as '.'. A '+' sign stops a token counting as a value, so that
    // whole line stays in the header. Dash runs around header words are dropped, and a blank or
    // empty line gives three empty parts.
    const Case cases[] = {
        {"S S      12.345 g", {"S S", "12.345", "g"}},
        {"S S    -12,5 kg", {"S S", "-12.5", "kg"}},
        {"S S 100 g  m/s   ", {"S S", "100", "g  m/s"}},
        {"12.5", {"", "12.5", ""}},
        {"(12.5)", {"", "12.5", ""}},
        {"S S +12.5 g", {"S S +12.5 g", "", ""}}, // a leading '+' is no value token
        {"--- S --- 7 g", {"S", "7", "g"}},
        {"N  1,234.5 g", {"N", "1.234.5", "g"}}, // ',' read as '.' in numeric tokens
        {"   ", {"", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.line), c.parts) << '"' << c.line << '"';
    }
}

// Besides returning the parts, the call leaves the caller's line with its first bracket pair
// removed, and normalised when no value was found.
TEST(SplitResponse, LeavesTheLineWithBracketsRemovedAndNormalisedWithoutValue) {
    std::string line = "[a](b)";
    EXPECT_EQ(SplitResponse(line).headerPart, "a(b)");
    EXPECT_EQ(line, "a(b)");
    line = "- ST- -";
    SplitResponse(line);
    EXPECT_EQ(line, "ST");
}

// Only one pair is removed, and its opening bracket must come before its closing one. ")(" is left
// alone, and in "]x[ <y>" the misordered square brackets stay while the angle brackets go.
TEST(RemoveBracketPair, RemovesOnlyTheFirstPairWhoseOpeningComesFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"(12.5)", "12.5"},   {"[a](b)", "a(b)"}, {"]x[ <y>", "]x[ y"},
        {"{1} {2}", "1 {2}"}, {")(", ")("},       {"no brackets", "no brackets"},
    };
    for (const auto& [input, expected] : cases) {
        std::string line = input;
        RemoveBracketPair(line);
        EXPECT_EQ(line, expected) << input;
    }
}

TEST(NormaliseToken, CleansDashesSlashesSignsAndBlanks) {
    // A dash stays only when it signs a number. A leading slash gains an apostrophe in front, '+'
    // and '=' become blanks, and outer blanks are trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"-12.5", "-12.5"}, {"--x", "x"}, {"----", ""},       {"-x", "x"},    {"- x", "x"},
        {"- - x", "x"},     {"- ", ""},   {"x--", "x"},       {"x - -", "x"}, {"/h", "'/h"},
        {"+12", " 12"},     {"=5", " 5"}, {"  a b  ", "a b"}, {"-", ""},      {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(NormaliseToken(input), expected) << '"' << input << '"';
    }
}

TEST(Tokenise, KeepsThirtyOneTokensWithOffsetsAndTabsInsideTokens) {
    std::string line;
    // Forty tokens, each followed by two blanks, which is more than the tokeniser keeps.
    for (int i = 0; i < 40; ++i) {
        line += "t" + std::to_string(i) + "  ";
    }
    const auto tokens = Tokenise(line);
    ASSERT_EQ(tokens.size(), kMaxTokens);
    EXPECT_EQ(tokens[30].text, "t30");
    // Offsets index into the original line, so the substring there reads back the token text.
    EXPECT_EQ(line.substr(tokens[30].offset, 3), "t30");
    // A tab does not separate tokens.
    EXPECT_EQ(Tokenise("a\tb c").front().text, "a\tb");
}

TEST(SplitResponse, KeepsTheWholeUnitOfALineWithManyTokensAndLongText) {
    std::string line;
    // Thirty header tokens put the value at the edge of the token limit, so the unit has to be
    // taken from the rest of the line rather than from tokens.
    for (int i = 0; i < 30; ++i) {
        line += "h ";
    }
    line += "5 unit and more words beyond the token limit";
    const ResponseParts parts = split(line);
    EXPECT_EQ(parts.valuePart, "5");
    EXPECT_EQ(parts.unitPart, "unit and more words beyond the token limit");

    const std::string longUnit(5000, 'u');
    // A 5000-character unit comes back whole, with no cap on its length.
    EXPECT_EQ(split("S S 1.5 " + longUnit).unitPart, longUnit);
}

TEST(FindValuePart, FindsTheValueWithoutChangingTheLine) {
    EXPECT_EQ(FindValuePart("S S   -3,25 g"), "-3.25");
    EXPECT_EQ(FindValuePart("(7)"), "7");
    EXPECT_EQ(FindValuePart("no value"), "");
}
