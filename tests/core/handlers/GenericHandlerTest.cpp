/*
 * Checks the generic handler: splitting at blanks or at a custom separator, per-field clean-up,
 * number detection with the decimal comma, macros, the identification check and the as-is path.
 * modifying() sets modifyRecord, without which HandleGenericLine hands the line back untouched,
 * and split() exposes only the fields of SplitGenericLine.
 */
#include "processing/GenericHandler.h"
#include "HandlerTestSupport.h"
#include "processing/FieldText.h"

#include <gtest/gtest.h>

#include <vector>

namespace vekora::processing {
namespace {

using testing::macroMarker;
using testing::onlyRecord;

// Without modifyRecord the handler would deliver the raw line, so every reshaping test starts from
// this format.
GenericFormat modifying() {
    GenericFormat format;
    format.outputOptions.modifyRecord = 1;
    return format;
}

std::vector<std::string> split(std::string_view line, std::string_view separator) {
    return SplitGenericLine(line, separator).fields;
}

TEST(GenericSplit, BlankSplittingKeepsASignApartFromItsNumberAndCutsTheUnitOff) {
    using Fields = std::vector<std::string>;
    // An empty separator splits like a blank; a sign standing before a number stays with it.
    EXPECT_EQ(split("  S  - 12.5 g  ", " "), (Fields{"S", "- 12.5", "g"}));
    EXPECT_EQ(split("a + b", ""), (Fields{"a", "+", "b"}));
    // Blank-only text gives no fields; trailing white space is removed before splitting.
    EXPECT_EQ(split("   \t", ""), Fields{});
    EXPECT_EQ(split("x\t", ""), Fields{"x"}); // trailing white space goes first
}

TEST(GenericSplit, CustomSeparatorCutsAtEachOccurrenceAndSkipsEmptyPieces) {
    using Fields = std::vector<std::string>;
    // Empty pieces between or after separators are dropped, and a separator may have several
    // characters.
    EXPECT_EQ(split("a;;b;", ";"), (Fields{"a", "b"}));
    EXPECT_EQ(split("1<>2<>3", "<>"), (Fields{"1", "2", "3"}));
    EXPECT_EQ(split("A;b", "a"), (Fields{"A;b"})); // matched with its case
    // cleaned is set for the custom separator and not for the blank one.
    EXPECT_TRUE(SplitGenericLine("a;b", ";").cleaned);
    EXPECT_FALSE(SplitGenericLine("a b", " ").cleaned);
}

TEST(GenericSplit, SignRuleKeepsOneSignWithItsNumberAndSplitsOffTheUnit) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases{
        {"-12.5 g;x", {"-12.5", "g", "x"}},
        {"- 12.5 g", {"- 12.5", "g"}},
        {"- - 3 kg", {"- 3", "kg"}},   // several signs: one stays
        {"-12abc", {"12abc"}},         // no number standing alone: sign dropped
        {"-x", {"x"}},                 // sign before text dropped
        {"-;12.5;g", {"- 12.5", "g"}}, // a lone sign takes the number behind the separator
        {"-; 7;g", {"7", "g"}},        // ... only when it follows right away
        {"-::4.5::g", {"- 4.5", "g"}}, // behind a separator of several characters too
        {"12 -;3", {"12", "3"}},       // trailing dashes go
    };
    for (const Case& c : cases) {
        // The second character picks the separator: ':' selects "::", anything else ";".
        EXPECT_EQ(split(c.line, c.line[1] == ':' ? "::" : ";"), c.fields) << c.line;
    }
}

TEST(GenericNormalise, FieldCleanUpFollowsItsRulesInOrder) {
    struct Case {
        const char* in;
        const char* out; // nullptr: nothing left
    };
    // A leading "- " survives only before a number, a doubled dash collapses, trailing dashes go,
    // a leading '/' gets a quote, a leading '+' or '=' becomes a blank, and outer blanks are
    // trimmed.
    const std::vector<Case> cases{
        {"", nullptr},  {"---", nullptr}, {"- ", nullptr},    {"- 5", "- 5"},  {"- .5", "- .5"},
        {"- ab", "ab"}, {"-5", "-5"},     {"-.5", "-.5"},     {"-a", "a"},     {"--5", "-5"},
        {"12-", "12"},  {"ab - -", "ab"}, {"/x", "'/x"},      {"  /x", "'/x"}, {"+5", " 5"},
        {"=A1", " A1"}, {"+", " "},       {"  a b  ", "a b"},
    };
    for (const Case& c : cases) {
        std::string field = c.in;
        // The return value says whether any text is left; a false result means the field is
        // dropped.
        const bool left = NormaliseField(field);
        EXPECT_EQ(left, c.out != nullptr) << c.in;
        if (c.out != nullptr) {
            EXPECT_EQ(field, c.out) << c.in;
        }
    }
}

TEST(GenericHandler, ThreeFieldsGiveTwoSeparatorsAndARowReturnOfTwoLefts) {
    const GenericFormat format = modifying();
    const HandlerOutcome outcome = HandleGenericLine("1 2 3", format, macroMarker());
    EXPECT_EQ(onlyRecord(outcome), "1[Tab]2[Tab]3[Down][Left][Left]");
    EXPECT_EQ(outcome.display, "1 2 3");
    EXPECT_EQ(outcome.result, 1);
}

TEST(GenericHandler, RecordsOfTypicalLines) {
    struct Case {
        const char* line;
        const char* record;
    };
    const std::vector<Case> cases{
        // the last field is never followed by a separator, even after a dropped one
        {"a --- b", "a[Tab]b[Down][Left]"},
        {"a + b", "a[Tab] [Tab]b[Down][Left][Left]"},
        {"/x =y", "'/x[Tab] y[Down][Left]"},
        {"N - 3 kg", "N[Tab]- 3[Tab]kg[Down][Left][Left]"},
        {"", ""},
        {"   ", ""},
    };
    const GenericFormat format = modifying();
    for (const Case& c : cases) {
        EXPECT_EQ(onlyRecord(HandleGenericLine(c.line, format, macroMarker())), c.record) << c.line;
    }
}

TEST(GenericHandler, CustomSeparatorKeepsAPlusFieldAsABlankCell) {
    GenericFormat format = modifying();
    format.inputSeparatorText = ";";
    // With ';' as separator "+" is kept as a blank cell and "+5" as " 5", just as with blanks.
    EXPECT_EQ(onlyRecord(HandleGenericLine("a;+;+5;b", format, macroMarker())),
              "a[Tab] [Tab] 5[Tab]b[Down][Left][Left][Left]");
}

TEST(GenericHandler, DecimalCommaChangesNumbersWithOnePointOnly) {
    GenericFormat format = modifying();
    format.setDecimalComma(true);
    // Only fields that count as numbers get the comma: the two-point date and "a.b" stay, and "-
    // 0.5" keeps its sign.
    EXPECT_EQ(onlyRecord(HandleGenericLine("12.5 01.03.2008 - 0.5 a.b", format, macroMarker())),
              "12,5[Tab]01.03.2008[Tab]- 0,5[Tab]a.b[Down][Left][Left][Left]");
}

TEST(GenericNumber, DigitsWithAtMostOnePointAndOneMinusButNoLoneMark) {
    struct Case {
        const char* field;
        bool number;
    };
    // "-." and "12-5" count, but the lone marks, dotted dates, more than one dash and trailing
    // letters do not.
    const std::vector<Case> cases{
        {"12.5", true}, {"- 12.5", true}, {"-.", true},          {"12-5", true},   {".", false},
        {"-", false},   {" . ", false},   {"01.03.2008", false}, {"1-2-3", false}, {"12a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberField(c.field), c.number) << c.field;
    }
}

TEST(GenericHandler, MacrosStandBeforeAndAfterTheValuesWithoutSeparators) {
    GenericFormat format = modifying();
    format.withMacro1 = 1;
    format.macro1Text = "m1";
    format.withMacro2 = 1;
    format.macro2Text = "m2";
    // macro1 stands before the first cell and macro2 after the last, with no [Tab] around them.
    EXPECT_EQ(onlyRecord(HandleGenericLine("1 2", format, macroMarker())),
              "{m1}1[Tab]2{m2}[Down][Left]");
    // no fields: no macros and no row return, but still an (empty) record
    EXPECT_EQ(onlyRecord(HandleGenericLine("", format, macroMarker())), "");
}

TEST(GenericHandler, IdentificationMustStandAtItsPosition) {
    GenericFormat format = modifying();
    format.setIdentifierOn(true);
    format.identification = "ID";
    // The position counts characters from 1: position 3 finds ID in "x ID 5"; position 0 fails
    // isValid.
    format.identificationPosition = 1;

    EXPECT_EQ(onlyRecord(HandleGenericLine("ID 5 g", format, macroMarker())),
              "ID[Tab]5[Tab]g[Down][Left][Left]");
    format.transmitIdentification = 0;
    const HandlerOutcome cut = HandleGenericLine("ID 5 g", format, macroMarker());
    EXPECT_EQ(onlyRecord(cut), "5[Tab]g[Down][Left]");
    // With transmitIdentification 0 the ID cell is cut, and the display keeps the blank that
    // followed it.
    EXPECT_EQ(cut.display, " 5 g");

    // further on, or too short a line: nothing shown, nothing delivered
    for (const char* line : {"x ID 5", "I", ""}) {
        // Each such line is consumed with result 1 but gives no record and no display.
        const HandlerOutcome ignored = HandleGenericLine(line, format, macroMarker());
        EXPECT_TRUE(ignored.records.empty()) << line;
        EXPECT_FALSE(ignored.display.has_value()) << line;
        EXPECT_EQ(ignored.result, 1);
    }

    format.identificationPosition = 3;
    EXPECT_EQ(onlyRecord(HandleGenericLine("x ID 5", format, macroMarker())),
              "x[Tab]5[Down][Left]");
    format.identificationPosition = 40; // past the end of the line
    EXPECT_TRUE(HandleGenericLine("x ID 5", format, macroMarker()).records.empty());

    // with the Identifier switch off the text is not looked for
    format.setIdentifierOn(false);
    // A single field gives [Down] with no [Left], since there is no separator to go back over.
    EXPECT_EQ(onlyRecord(HandleGenericLine("abc", format, macroMarker())), "abc[Down]");
}

TEST(GenericHandler, AsIsDeliversTheLineUnchanged) {
    GenericFormat format; // "Do not modify (As is)" is the default
    format.setIdentifierOn(true);
    // As is, the identification is never matched, so this value does not block the line.
    format.identification = "ZZ"; // not looked at
    const HandlerOutcome outcome = HandleGenericLine(" +1  -- /x ", format, macroMarker());
    EXPECT_EQ(onlyRecord(outcome), " +1  -- /x ");
    EXPECT_EQ(outcome.display, " +1  -- /x ");
}

TEST(GenericFormatRecord, DefaultsOfANewConfiguration) {
    const GenericFormat format;
    EXPECT_EQ(format.separatorText, "[Tab]");
    EXPECT_EQ(format.spareSeparatorText, "[Down][Home]");
    EXPECT_EQ(format.outputOptions, output::OutputOptions{});
    EXPECT_EQ(format.identificationPosition, 1);
    EXPECT_EQ(format.transmitIdentification, 1);
    EXPECT_FALSE(format.identifierOn());
    EXPECT_FALSE(format.decimalComma());
    EXPECT_TRUE(format.isValid());
    GenericFormat broken;
    broken.identificationPosition = 0;
    EXPECT_FALSE(broken.isValid());
}

} // namespace
} // namespace vekora::processing
