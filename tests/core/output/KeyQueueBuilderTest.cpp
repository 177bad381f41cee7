#include "output/KeyQueueBuilder.h"
#include "output/BuiltinKeyboardLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace vekora::output;

namespace {

std::string keys(std::string_view text, const char* layout = "us") {
    const auto* table = BuiltinKeyboardLayout::find(layout);
    EXPECT_NE(table, nullptr);
    return DescribeKeyQueue(text, *table);
}

struct Case {
    const char* text;
    const char* layout;
    const char* expected;
};

class KeyQueueCases : public ::testing::TestWithParam<Case> {};

TEST_P(KeyQueueCases, BuildsTheQueueTheTextAsks) {
    EXPECT_EQ(keys(GetParam().text, GetParam().layout), GetParam().expected)
        << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, KeyQueueCases,
    ::testing::Values(Case{"", "us", ""}, Case{"[Tab]", "us", "+09 -00"},
                      // Token names are case-sensitive: "[tab]" is five characters.
                      Case{"[tab]", "us", "+DB +54 +41 +42 +DD"},
                      // No closing bracket: the bracket, then the letters.
                      Case{"[Tab", "us", "+DB +10 +54 -10 +41 +42"},
                      Case{"[Foo]", "us", "+DB +10 +46 -10 +4F -00 +4F +DD"},
                      Case{
                          "[Enter][Back][Left][Right][Up][Down][PgUp][PgDn][Home][End]", "us",
                          "+0D -00 +08 -00 +25 -00 +27 -00 +26 -00 +28 -00 +21 -00 +22 -00 +24 -00 "
                          "+23 -00"},
                      Case{"12.35[Tab]g[Enter]", "us", "+31 +32 +BE +33 +35 +09 -00 +47 +0D -00"},
                      // "[[Tab]": the first bracket is literal, the rest is a token.
                      Case{"[[Tab]", "us", "+DB +09 -00"},
                      // A literal bracket neither compares with nor changes the previous character.
                      Case{"[[x", "us", "+DB +DB +58"}));

INSTANTIATE_TEST_SUITE_P(Latches, KeyQueueCases,
                         ::testing::Values(Case{"[+][+]a", "us", "+10 -10 +41"},
                                           Case{"[^]", "us", "+11 -11"},
                                           Case{"[^]a", "us", "+11 +41 -11"},
                                           Case{"[+][Tab]", "us", "+10 +09 -00 -10"},
                                           Case{"[^][+][Left]", "us", "+11 +10 +25 -00 -11 -10"},
                                           // The latch lasts for one key only.
                                           Case{"[+]ab", "us", "+10 +41 -10 +42"},
                                           Case{"[^][+]", "us", "+11 +10 -11 -10"}));

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyQueueCases,
    ::testing::Values(
        // Key 0 is released between equal neighbours only.
        Case{"112", "us", "+31 -00 +31 +32"}, Case{"AA", "us", "+10 +41 -10 +10 -00 +41 -10"},
        Case{"A", "us", "+10 +41 -10"}, Case{"aA", "us", "+41 +10 +41 -10"},
        // Tokens do not change the previous character.
        Case{"1[Tab]1", "us", "+31 +09 -00 -00 +31"},
        // AltGr on German: Ctrl and Alt around the key.
        Case{"@", "de", "+11 +12 +51 -11 -12"}, Case{"\x80", "de", "+11 +12 +45 -11 -12"},
        Case{"zy", "de", "+5A +59"}, Case{"\xB0", "de", "+10 +DC -10"}, Case{"\xE9", "fr", "+32"},
        Case{"1", "fr", "+10 +31 -10"}, Case{"[", "fr", "+11 +12 +35 -11 -12"},
        // Bytes 0x80..0x9F without a key: Alt, keypad 0 and the three digits, no latch
        // release.
        Case{"\x80", "us", "+12 +60 +61 +62 +68 -12"},
        Case{"\x9F", "us", "+12 +60 +61 +65 +69 -12"},
        Case{"[+]\x80", "us", "+10 +12 +60 +61 +62 +68 -12 -10"},
        // Any other byte without a key is typed the same way.
        Case{"\xB0", "us", "+12 +60 +61 +67 +66 -12"},
        Case{"\xB5", "us", "+12 +60 +61 +68 +61 -12"},
        Case{"\xB2", "us", "+12 +60 +61 +67 +68 -12"}, Case{"^", "de", "+12 +60 +60 +69 +64 -12"},
        // A code page 1252 extra leaves the latches and the previous character alone...
        Case{"[+]\x80"
             "a",
             "us", "+10 +12 +60 +61 +62 +68 -12 +41 -10"},
        Case{"1\x80"
             "1",
             "us", "+31 +12 +60 +61 +62 +68 -12 -00 +31"},
        // ...any other character without a key ends the latches and is the previous one.
        Case{"[+]\xB5"
             "a",
             "us", "+10 +12 +60 +61 +68 +61 -12 -10 +41"},
        Case{"1\xB5"
             "1",
             "us", "+31 +12 +60 +61 +68 +61 -12 +31"}));

// "us" without a key for "[".
class NoBracketLayout final : public KeyboardLayout {
public:
    std::int16_t keyFor(unsigned char byte) const override {
        return byte == '[' ? kNoKey : BuiltinKeyboardLayout::find("us")->keyFor(byte);
    }
};

TEST(KeyQueueBuilder, ALiteralBracketWithoutAKeyStillEndsTheLatches) {
    EXPECT_EQ(DescribeKeyQueue("[+][x", NoBracketLayout()), "+10 +12 +60 +60 +69 +61 -12 -10 +58");
}

TEST(KeyQueueBuilder, StopsAtTheFirstZeroByte) {
    EXPECT_EQ(keys(std::string_view("a\0b", 3)), "+41");
}

TEST(KeyQueueBuilder, TypesAnEndlessBracketedTextWithoutTrouble) {
    std::string text = "[" + std::string(100000, 'x') + "]";
    const auto* us = BuiltinKeyboardLayout::find("us");
    const auto queue = KeyQueueBuilder(*us).build(text);
    // Bracket, one press per x with a key-0 release between neighbours, bracket.
    EXPECT_EQ(queue.size(), 1u + 100000u + 99999u + 1u);
}

TEST(KeyQueueBuilder, TypedCopyEndsWithEnterWhenCarriageReturnIsOn) {
    EXPECT_EQ(TypedCopy("1.00 g", true), "1.00 g[Enter]");
    EXPECT_EQ(TypedCopy("1.00 g", false), "1.00 g");
    EXPECT_EQ(keys(TypedCopy("1", true)), "+31 +0D -00");
}

TEST(BuiltinKeyboardLayout, KnowsUsGermanAndFrench) {
    EXPECT_EQ(BuiltinKeyboardLayout::names(), (std::vector<std::string>{"us", "de", "fr"}));
    EXPECT_EQ(BuiltinKeyboardLayout::find("xx"), nullptr);
}

TEST(BuiltinKeyboardLayout, EveryPrintableAsciiCharacterHasAKeyOnUs) {
    const auto* us = BuiltinKeyboardLayout::find("us");
    for (int c = 0x20; c < 0x7F; ++c) {
        EXPECT_NE(us->keyFor(static_cast<unsigned char>(c)), kNoKey) << c;
    }
}

TEST(BuiltinKeyboardLayout, AnswersAsTheWindowsKeyboardsDo) {
    const auto* de = BuiltinKeyboardLayout::find("de");
    const auto* fr = BuiltinKeyboardLayout::find("fr");
    EXPECT_EQ(de->keyFor('~'), 0x6BB);
    EXPECT_EQ(de->keyFor('\\'), 0x6DB);
    EXPECT_EQ(de->keyFor(0xB5), 0x64D); // µ
    EXPECT_EQ(de->keyFor('`'), kNoKey); // dead key
    EXPECT_EQ(fr->keyFor('a'), 0x41);
    EXPECT_EQ(fr->keyFor('.'), 0x1BE);
    EXPECT_EQ(fr->keyFor(0xB5), 0x1DC); // µ
    EXPECT_EQ(fr->keyFor('~'), kNoKey); // dead key
    EXPECT_EQ(fr->keyFor('\t'), 0x09);
}

} // namespace
