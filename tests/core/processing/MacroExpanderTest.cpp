/*
 * Tests MacroExpander, which replaces strftime-style codes in a macro text with parts of a given
 * time. Day and month names come from the string table of a UI language. Unknown codes leave the
 * other numeric codes in place, and zero bytes pass through. ConvertLegacyMacroCodes maps
 * two-character codes to the same set, and FixedLocalClock::parse builds the times and is checked
 * for calendar validity.
 */
#include "processing/MacroExpander.h"
#include "processing/FixedLocalClock.h"

#include "app/StringTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace vekora::processing;
using vekora::app::kEnglish;
using vekora::app::kGerman;

namespace {

// Fails the test on unparsable text and returns a zeroed time so the caller can go on.
std::tm at(const char* text) {
    const auto time = FixedLocalClock::parse(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(std::tm{});
}

} // namespace

TEST(MacroExpander, ExpandsTimeAndDateCodesInTheUiLanguage) {
    const std::tm monday = at("2008-03-03 14:05:09");
    struct Case {
        const char* macro;
        int language;
        const char* expected;
    };
    // Languages 7, 0 and -3 fall back to English names. "%%" gives one percent sign, and "[Tab]"
    // is left as it is.
    const Case cases[] = {
        {"%H:%M:%S", kEnglish, "14:05:09"},
        {"%p", kEnglish, "PM"},
        {"%a %d %b", kEnglish, "Mon 03 Mar"},
        {"%A", kEnglish, "Monday"},
        {"%A", kGerman, "Montag"},
        {"%B %b", kGerman, "M\xE4rz M\xE4r"},
        {"%A", 7, "Monday"},
        {"%A", 0, "Monday"},
        {"%A", -3, "Monday"},
        {"%I", kEnglish, "02"},
        {"%H[Tab]%M", kEnglish, "14[Tab]05"},
        {"100%%", kEnglish, "100%"},
        {"%%A", kEnglish, "%A"},
        {"%y/%Y/%m/%d", kEnglish, "08/2008/03/03"},
        {"%Y-%m-%dT%H", kEnglish, "2008-03-03T14"},
        {"", kEnglish, ""},
        {"[Tab]", kEnglish, "[Tab]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacroExpander(c.macro, monday, c.language), c.expected)
            << c.macro << " in language " << c.language;
    }
    EXPECT_EQ(MacroExpander("%p", at("2008-03-03 11:59:59"), kEnglish), "AM");
    // The expected text is built from language 4's string table, so the test does not fix that
    // language's words.
    EXPECT_EQ(MacroExpander("%a %A %b %B", at("2024-12-29 00:00:00"), 4),
              vekora::app::LoadLanguageString(1355, 4) + " " +
                  vekora::app::LoadLanguageString(1347, 4) + " " +
                  vekora::app::LoadLanguageString(1387, 4) + " " +
                  vekora::app::LoadLanguageString(1374, 4));
}

TEST(MacroExpander, DeliversAMacroWithAnUnknownCodeWithNamesInsertedAndCodesLeft) {
    const std::tm monday = at("2008-03-03 14:05:09");
    // With %Q unknown, %A still gets its name while %H stays as written. A lone trailing % counts
    // as unknown in the same way, and the E and O modifiers of known codes expand.
    EXPECT_EQ(MacroExpander("%A %H %Q", monday, kEnglish), "Monday %H %Q");
    EXPECT_EQ(MacroExpander("%p at %H%", monday, kEnglish), "PM at %H%");
    EXPECT_EQ(MacroExpander("%Ek", monday, kEnglish), "%Ek");
    EXPECT_EQ(MacroExpander("%EY %Od", monday, kEnglish), "2008 03");
}

TEST(MacroExpander, KeepsZeroBytesAndLongExpansions) {
    const std::tm monday = at("2008-03-03 14:05:09");
    // The literal is split because an octal escape would take the following digits. The expected
    // string is 5 bytes, zero byte included.
    EXPECT_EQ(MacroExpander(std::string("%H\0%M", 5), monday, kEnglish), std::string("14\0"
                                                                                     "05",
                                                                                     5));
    std::string macro;
    for (int i = 0; i < 200; ++i) {
        macro += "%B";
    }
    // 200 times "March" is 1000 bytes, so the expansion is not cut short.
    EXPECT_EQ(MacroExpander(macro, monday, kEnglish).size(), 200u * 5u);
}

TEST(ConvertLegacyMacroCodes, ReplacesTheTwoCharacterCodes) {
    EXPECT_EQ(ConvertLegacyMacroCodes("t1:t2:t3:t4 t5 d1 d2 d3 d4 d5.d6.d7 d8"),
              "%H:%I:%M:%S %p %b %B %a %A %d.%m.%y %Y");
    // t0, t6, d9, d0 and a lone t are not codes and stay.
    EXPECT_EQ(ConvertLegacyMacroCodes("t0 t6 d9 d0 [Tab] t"), "t0 t6 d9 d0 [Tab] t");
}

TEST(FixedLocalClock, ParsesValidTimesWithWeekdayAndRefusesOthers) {
    const std::tm time = at("2024-02-29 23:59:58");
    // 2024-02-29 is a Thursday and day 59 counting from 0: January's 31 days and 28 earlier days
    // of February come before it.
    EXPECT_EQ(time.tm_wday, 4);
    EXPECT_EQ(time.tm_yday, 59);
    EXPECT_EQ(at("1969-12-31 00:00:00").tm_wday, 3);
    // Rejected: 29 February outside a leap year, month 13, hour 24, a T separator, a one-digit
    // month, empty text and the year 1899.
    for (const char* bad :
         {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
          "2024-01-01T00:00:00", "2024-1-01 00:00:00", "", "1899-12-31 00:00:00"}) {
        EXPECT_FALSE(FixedLocalClock::parse(bad)) << bad;
    }
}
