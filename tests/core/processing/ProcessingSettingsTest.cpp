/*
 * Checks the processing settings model: its default values, reset behaviour and post-load
 * validation, along with the parsers that turn the accepted-values text and the ignore text into
 * fixed-size tables. Each test builds fresh `ProcessingSettings` or `FilterSettings` objects, so
 * no state carries over except the global language selection, which one test switches and then
 * restores.
 */
#include "processing/ProcessingSettings.h"
#include "processing/FilterLists.h"

#include "app/StringTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vekora::processing;

// A default-constructed object must already pass `isValidAfterLoad`, so the defaults themselves
// have to lie inside every range the validator checks.
TEST(ProcessingSettings, NewConfigurationDeliversValueTabUnitAsIsToWindowAndResultWindow) {
    const ProcessingSettings settings;
    EXPECT_EQ(settings.formatFields, (FormatFields{0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(settings.macro2Text, "[Tab]");
    EXPECT_EQ(settings.valueFormat.factor, 1.0);
    EXPECT_EQ(settings.valueFormat.addend, 0.0);
    EXPECT_EQ(settings.filterSettings.dropTareAnswer, 1);
    EXPECT_EQ(settings.filterSettings.dropSwitchOn, 1);
    const OutputOptions& out = settings.outputOptions;
    EXPECT_EQ(out.modifyRecord, 0);
    EXPECT_EQ(out.displayInWindow, 1);
    EXPECT_EQ(out.transferToWindow, 1);
    EXPECT_EQ(out.addCarriageReturn, 1);
    EXPECT_EQ(out.transferToFile, 0);
    EXPECT_EQ(settings.blockFormat.separatorText, "[Tab]");
    EXPECT_EQ(settings.blockFormat.secondSeparatorText, "[Down][Home]");
    EXPECT_TRUE(settings.isValidAfterLoad());
}

// `blockValue` is the one changed field that survives `resetToDefaults`. `separatorTabOn` and the
// emptied `leftSeparatorText` return to their defaults like every other changed field, so the
// expected object differs from a fresh one only in `blockValue`.
TEST(ProcessingSettings, ResetRestoresDefaultsButKeepsBlockPartFlags) {
    ProcessingSettings settings;
    settings.macro1Text = "x";
    settings.valueFormat.factor = 3;
    settings.blockFormat.blockValue = 1;
    settings.blockFormat.separatorTabOn = 0;
    settings.blockFormat.leftSeparatorText = "";
    settings.resetToDefaults();
    ProcessingSettings expected;
    expected.blockFormat.blockValue = 1;
    EXPECT_EQ(settings, expected);
}

TEST(ProcessingSettings, ValidationRefusesFlagsAndCountsOutOfRange) {
    // Each lambda pushes exactly one field just outside its allowed range (a flag to 2, 3, 5 or
    // -1, a character count to 17 or -1), so a failure points to the single check that let it
    // through.
    const std::vector<std::function<void(ProcessingSettings&)>> breakers = {
        [](ProcessingSettings& s) { s.formatFields.filter = 2; },
        [](ProcessingSettings& s) { s.formatFields.macro3 = -1; },
        [](ProcessingSettings& s) { s.filterSettings.dropErrors = 5; },
        [](ProcessingSettings& s) { s.valueFormat.modify = 2; },
        [](ProcessingSettings& s) { s.valueFormat.characterCount = 17; },
        [](ProcessingSettings& s) { s.valueFormat.characterCount = -1; },
        [](ProcessingSettings& s) { s.blockFormat.separatorTabOn = 3; },
        [](ProcessingSettings& s) { s.blockFormat.blockUnit = 2; },
    };
    for (std::size_t i = 0; i < breakers.size(); ++i) {
        // A fresh object per case keeps the earlier breakers from making later cases fail for the
        // wrong reason.
        ProcessingSettings settings;
        breakers[i](settings);
        EXPECT_FALSE(settings.isValidAfterLoad()) << "case " << i;
    }
    // The unit character count and the empty-line filter flag are left unchecked by
    // `isValidAfterLoad`, so even absurd values pass.
    ProcessingSettings unitIsAlwaysValid;
    unitIsAlwaysValid.unitFormat.characterCount = 99;
    unitIsAlwaysValid.filterSettings.dropEmptyLines = 7; // not checked after loading
    EXPECT_TRUE(unitIsAlwaysValid.isValidAfterLoad());
}

// A reversed range 27..11 is stored with low 11 and high 27. The empty piece between ";;" is
// skipped without taking a slot, so four entries fill slots 0 to 3 and slot 4 stays default. A
// single value has 0 in its second field and 0 as its high bound.
TEST(AcceptedValues, ParsesValuesAndRangesTurningReversedRangesRound) {
    const auto slots = ParseAcceptedValues(" 27..11;;  2..2.5; 36.7 ;-3");
    ASSERT_TRUE(slots);
    EXPECT_EQ((*slots)[0], (AcceptedSlot{1, 1, 11, 27}));
    EXPECT_EQ((*slots)[1], (AcceptedSlot{1, 1, 2, 2.5}));
    EXPECT_EQ((*slots)[2], (AcceptedSlot{1, 0, 36.7, 0}));
    EXPECT_EQ((*slots)[3], (AcceptedSlot{1, 0, -3, 0}));
    EXPECT_EQ((*slots)[4], AcceptedSlot{});
    // Empty text is accepted and yields an all-default table.
    EXPECT_TRUE(ParseAcceptedValues(""));

    const auto two = ParseAcceptedValues("2..2.5; 36.7");
    ASSERT_TRUE(two);
    EXPECT_EQ((*two)[0], (AcceptedSlot{1, 1, 2, 2.5}));
    EXPECT_EQ((*two)[1], (AcceptedSlot{1, 0, 36.7, 0}));
    EXPECT_EQ((*two)[2].used, 0);
}

TEST(AcceptedValues, RefusesBadPiecesAndANinthEntry) {
    // Each string is a malformed number or range that must be refused, and the last string has
    // nine entries, one more than the eight slots.
    for (const char* text :
         {"1..x", "1..", "..2", "12a", "1 2", "1..2..3", "-", ".", "--1", "1;2;3;4;5;6;7;8;9"}) {
        EXPECT_FALSE(ParseAcceptedValues(text)) << text;
    }
    EXPECT_TRUE(ParseAcceptedValues("1;2;3;4;5;6;7;8"));
    EXPECT_EQ(InvalidNumericRangeMessage(), "Please enter a valid numeric range.");
    // The message follows the global language selection, so the test switches it back to English
    // afterwards to keep later tests independent of order.
    vekora::app::languageSelector().setLanguage(vekora::app::kGerman);
    EXPECT_EQ(InvalidNumericRangeMessage(), "Bitte geben Sie einen g\xFCltigen Zahlenbereich ein.");
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
}

// Pieces are trimmed and empty ones are skipped, so ";; AB ; ;C D" gives "AB" then "C D". The
// table holds eight prefixes: "3" to "8" fill slots 2 to 7 and "9" is dropped.
TEST(IgnorePrefixes, AreTrimmedPiecesKeepingAtMostEight) {
    FilterSettings filter;
    filter.ignoreText = ";; AB ; ;C D;3;4;5;6;7;8;9";
    ParseIgnorePrefixes(filter);
    EXPECT_EQ(filter.ignorePrefixCount, 8);
    EXPECT_EQ(filter.ignorePrefixes[0], "AB");
    EXPECT_EQ(filter.ignorePrefixes[1], "C D");
    EXPECT_EQ(filter.ignorePrefixes[7], "8");
    // Parsing empty text resets the count to 0 and also clears the stored strings.
    filter.ignoreText = "";
    ParseIgnorePrefixes(filter);
    EXPECT_EQ(filter.ignorePrefixCount, 0);
    EXPECT_EQ(filter.ignorePrefixes[0], "");
}
