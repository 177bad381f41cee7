#include "link/OemCodePage.h"

#include <gtest/gtest.h>

namespace vekora::link {
namespace {

TEST(OemCodePage, AsciiPassesUnchangedBothWays) {
    std::string all;
    for (int c = 0; c < 128; ++c) {
        all.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(OemToAnsi(all), all);
    EXPECT_EQ(AnsiToOem(all, 437), all);
}

TEST(OemCodePage, AccentedLettersTravelInTheirOemCodes) {
    // "Müller 25 °C µg" as code page 1252 and as code page 850 on the wire.
    const std::string ansi = "M\xFCller 25 \xB0"
                             "C \xB5g";
    const std::string oem850 = "M\x81ller 25 \xF8"
                               "C \xE6g";
    EXPECT_EQ(AnsiToOem(ansi), oem850);
    EXPECT_EQ(OemToAnsi(oem850), ansi);
    EXPECT_EQ(OemToAnsi("\xE1", 437), "\xDF"); // sharp s
    EXPECT_EQ(OemToAnsi("\x9D", 850), "\xD8"); // O with stroke in 850, yen sign in 437
    EXPECT_EQ(OemToAnsi("\x9D", 437), "\xA5");
}

TEST(OemCodePage, CharactersWithoutCounterpartBecomeNearOnes) {
    EXPECT_EQ(OemToAnsi("\xC4\xB3\xC5"), "-|+"); // box drawing
    EXPECT_EQ(AnsiToOem("\x93quoted\x94"), "\"quoted\"");
}

TEST(OemCodePage, EveryLatinLetterOf850SurvivesARoundTrip) {
    for (int c = 0x80; c < 0x100; ++c) {
        const std::string oem(1, static_cast<char>(c));
        const std::string ansi = OemToAnsi(oem);
        const auto a = static_cast<unsigned char>(ansi[0]);
        if (a >= 0xC0) { // letters of code page 1252 all exist in 850
            EXPECT_EQ(AnsiToOem(ansi), oem) << c;
        }
    }
}

} // namespace
} // namespace vekora::link
