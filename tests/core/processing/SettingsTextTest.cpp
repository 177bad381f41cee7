/*
 * Covers the text form of the processing and transmitter settings. `Bound` ties a `SettingsText`
 * to one settings object and one transmitter object, and the tests write, read back, accept
 * partial input, and refuse bad input with errors that name the file, the line and the key. A
 * randomised run checks that any input either loads or fails with a well-formed error.
 */
#include "processing/ProcessingSettingsText.h"

#include <gtest/gtest.h>

#include <string>

using namespace vekora::processing;

namespace {

// The sections registered here refer to these members, so later changes to `settings` or
// `transmitter` show up in `write`, and `read` fills them in place.
struct Bound {
    ProcessingSettings settings;
    TransmitterSettings transmitter;
    SettingsText text;
    Bound() { AddProcessingSections(text, settings, transmitter); }

    // "set.ini" is only the name that prefixes every error message.
    bool read(const std::string& input, std::string& error) {
        return text.read(input, "set.ini", error);
    }
};

} // namespace

TEST(SettingsText, WritesEveryFieldOfEveryRecord) {
    Bound bound;
    const std::string out = bound.text.write();
    // Each fragment must appear as written, including the section header followed by its first
    // key, which fixes both section order and key order.
    for (const char* line :
         {"[Transmitter]\nTransmitterMode = 0\nbalanceFamily = 5\n", "printModeControl = 1035\n",
          "[OutputOptions]\nmodifyRecord = 0\n", "transferFileName = \"\"\n",
          "[FormatFields]\nheader = 0\n", "[FilterSettings]\n", "dropTareAnswer = 1\n",
          "acceptedSlot7High = 0\n", "[ValueFormat]\n", "factor = 1\n", "[UnitFormat]\n",
          "[Macros]\nmacro1Text = \"\"\nmacro2Text = \"[Tab]\"\n", "[BlockFormat]\n",
          "secondSeparatorText = \"[Down][Home]\"\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line;
    }
    // The parsed prefix table is derived from `ignoreText` and is not written.
    EXPECT_EQ(out.find("ignorePrefixes"), std::string::npos);
}

TEST(SettingsText, ReadsBackWhatItWroteExactly) {
    Bound source;
    // Uses the continuous print mode instead of the default 1035.
    source.transmitter = {1, 4, 2, 14, TransmitterSettings::kPrintModeContinuous, 3};
    ProcessingSettings& s = source.settings;
    s.outputOptions = {1, 1, 0, 0, 1, 1, "C:\\data\\\xE4 \"x\".txt"};
    s.valueFormat.addend = 0.1;
    s.valueFormat.factor = 1.0 / 3.0;
    s.valueFormat.roundingIndex = 14;
    // The explicit length of 11 keeps the embedded NUL and the 'z' after it. Control bytes, DEL
    // and bytes above 0x7F must also come back unchanged.
    s.macro1Text = std::string("%H\t\r\n\x01\x7F\x80\xFF\0z", 11);
    s.filterSettings.acceptedValuesText = "27..11; 1e2";
    s.filterSettings.acceptedSlots[0] = {1, 1, 11, 27};
    // A high bound of the smallest negative subnormal double, which parsing "1e2" would never
    // produce, shows that written slots are read as given rather than parsed again from the text,
    // and that doubles keep every bit.
    s.filterSettings.acceptedSlots[1] = {1, 0, 100, -4.9406564584124654e-324};
    s.filterSettings.ignoreText = "ST;TA";
    s.unitFormat.userUnitText = "\xB5g";
    s.blockFormat.leftSeparatorText = "";

    Bound copy;
    std::string error;
    ASSERT_TRUE(copy.read(source.text.write(), error)) << error;
    // The reader rebuilds the prefix table from "ST;TA", so the source is brought to the same
    // state before the comparison.
    s.filterSettings.ignorePrefixes[0] = "ST"; // parsed again from the ignore text
    s.filterSettings.ignorePrefixes[1] = "TA";
    s.filterSettings.ignorePrefixCount = 2;
    EXPECT_EQ(copy.settings, s);
    EXPECT_EQ(copy.transmitter, source.transmitter);
    // Writing the copy must give identical text, so the format is stable across a round trip.
    EXPECT_EQ(copy.text.write(), source.text.write());
}

TEST(SettingsText, TakesAnySubsetAndParsesTheListsWhenNoSlotIsGiven) {
    Bound bound;
    std::string error;
    // Lines starting with ';' or '#', CRLF endings, blank lines and blanks around a section header
    // are all allowed. Only the keys given change, and every other field keeps its default.
    ASSERT_TRUE(bound.read("; a comment\r\n# another\n\n [FilterSettings] \n"
                           "acceptedValuesText = \"27..11; 36.7\"\n"
                           "ignoreText = \" AB ; CD\"\n"
                           "[Macros]\nmacro3Text = \"%d.%m.\xC3\xA4\\x80\"\n",
                           error))
        << error;
    ProcessingSettings expected;
    FilterSettings& f = expected.filterSettings;
    f.acceptedValuesText = "27..11; 36.7";
    f.acceptedSlots[0] = {1, 1, 11, 27};
    f.acceptedSlots[1] = {1, 0, 36.7, 0};
    f.ignoreText = " AB ; CD";
    f.ignorePrefixes[0] = "AB";
    f.ignorePrefixes[1] = "CD";
    f.ignorePrefixCount = 2;
    // The UTF-8 "ä" is stored as the single code page 1252 byte 0xE4, and the "\x80" escape as
    // byte 0x80.
    expected.macro3Text = "%d.%m.\xE4\x80";
    EXPECT_EQ(bound.settings, expected);

    Bound explicitSlots;
    // Once any slot key appears, the accepted-values text is not parsed: slot 0 stays empty
    // despite "1..2" and only slot 3 is set.
    ASSERT_TRUE(explicitSlots.read("[FilterSettings]\nacceptedValuesText = \"1..2\"\n"
                                   "acceptedSlot3Used = 1\nacceptedSlot3Low = 5\n",
                                   error))
        << error;
    EXPECT_EQ(explicitSlots.settings.filterSettings.acceptedSlots[0], AcceptedSlot{});
    EXPECT_EQ(explicitSlots.settings.filterSettings.acceptedSlots[3], (AcceptedSlot{1, 0, 5, 0}));
}

TEST(SettingsText, SkipsAByteOrderMarkAtTheStartOfTheText) {
    Bound bound;
    std::string error;
    // A UTF-8 byte order mark before the first section is skipped.
    ASSERT_TRUE(bound.read("\xEF\xBB\xBF[Macros]\r\nmacro1Text = \"x\"\r\n", error)) << error;
    EXPECT_EQ(bound.settings.macro1Text, "x");
}

TEST(SettingsText, RefusesBadInputNamingFileLineAndKey) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"[Nope]\n", "set.ini:1: unknown section [Nope]"},
        {"[Macros]\n\nmacro4Text = \"\"\n", "set.ini:3: unknown key 'macro4Text' in [Macros]"},
        {"[ValueFormat]\ncharacterCount = 17\n",
         "set.ini:2: [ValueFormat] characterCount: 17 is out of range 0..16"},
        {"[FormatFields]\nfilter = 2\n",
         "set.ini:2: [FormatFields] filter: 2 is out of range 0..1"},
        {"[Transmitter]\nprintModeControl = 1036\n",
         "set.ini:2: [Transmitter] printModeControl: 1036 is not allowed (1035 or 1037)"},
        {"[Transmitter]\nTransmitterMode = 4\n",
         "set.ini:2: [Transmitter] TransmitterMode: 4 is out of range 0..3"},
        {"[Transmitter]\nTransmitterMode = 99999999999\n",
         "set.ini:2: [Transmitter] TransmitterMode: not an integer: 99999999999"},
        {"[ValueFormat]\nfactor = 1,5\n", "set.ini:2: [ValueFormat] factor: not a number: 1,5"},
        {"[ValueFormat]\nfactor = inf\n",
         "set.ini:2: [ValueFormat] factor: inf is not a finite number"},
        {"[Macros]\nmacro1Text = [Tab]\n",
         "set.ini:2: [Macros] macro1Text: a text must stand in double quotes"},
        {"[Macros]\nmacro1Text = \"\\q\"\n", "set.ini:2: [Macros] macro1Text: unknown escape \\q"},
        {"[Macros]\nmacro1Text = \"\\x4\"\n",
         "set.ini:2: [Macros] macro1Text: \\x must be followed by two hexadecimal digits"},
        {"[Macros]\nmacro1Text = \"a\"b\"\n",
         "set.ini:2: [Macros] macro1Text: a double quote inside a text must be written \\\""},
        {"[Macros]\nmacro1Text = \"\xE4\"\n",
         "set.ini:2: [Macros] macro1Text: a character is not UTF-8 or has no code page 1252 "
         "byte (write \\xHH)"},
        {"[UnitFormat]\nuserUnitText = \"12345678901234567\"\n",
         "set.ini:2: [UnitFormat] userUnitText: the text is longer than 16 characters"},
        {"[Macros]\nmacro1Text = \"\"\nmacro1Text = \"\"\n",
         "set.ini:3: [Macros] macro1Text: given twice"},
        {"[Macros]\n[Macros]\n", "set.ini:2: section [Macros] given twice"},
        {"beep = 1\n", "set.ini:1: key 'beep' stands before any section"},
        {"[Macros\n", "set.ini:1: a section line must end with ']'"},
        {"\x01\x02garbage\xFF\n", "set.ini:1: expected a [Section] or a 'key = value' line"},
        {"[Macros]\nmacro\x1B[2J = 1\n", "set.ini:2: unknown key 'macro\\x1B[2J' in [Macros]"},
        {"[FormatFields]\nfilter = 1\0\n"s,
         "set.ini:2: [FormatFields] filter: not an integer: 1\\x00"},
        {"[FilterSettings]\nacceptedValuesText = \"1..x\"\ndropErrors = 1\n",
         "set.ini:2: [FilterSettings] acceptedValuesText: Please enter a valid numeric range."},
    };
    for (const auto& [input, message] : cases) {
        Bound bound;
        std::string error;
        EXPECT_FALSE(bound.read(input, error)) << input;
        EXPECT_EQ(error, message) << input;
    }
}

TEST(SettingsText, MoreSectionsCanBeRegisteredBesideTheProcessingOnes) {
    Bound bound;
    std::int32_t port = 1;
    // `addSection` returns a builder, and `integer` binds a key to a variable with an inclusive
    // 1..16 range.
    bound.text.addSection("SerialSettings").integer("port", port, 1, 16);
    std::string error;
    ASSERT_TRUE(bound.read("[SerialSettings]\nport = 4\n", error)) << error;
    EXPECT_EQ(port, 4);
    EXPECT_NE(bound.text.write().find("[SerialSettings]\nport = 4\n"), std::string::npos);
    // Registering a section name that already exists throws `std::logic_error`.
    EXPECT_THROW(bound.text.addSection("Macros"), std::logic_error);
}

TEST(SettingsText, ReadsHostileTextWithoutFailing) {
    const std::string pieces[] = {"[",
                                  "]",
                                  "=",
                                  "\"",
                                  "\\",
                                  "\\x",
                                  "\n",
                                  "\r\n",
                                  " ",
                                  "Macros",
                                  "macro1Text",
                                  "FilterSettings",
                                  "acceptedValuesText",
                                  "1",
                                  "-",
                                  "..",
                                  ";",
                                  "\xC3",
                                  "\xFF",
                                  std::string(1, '\0')};
    // A fixed seed makes the 2000 random texts the same on every run.
    std::uint32_t seed = 7;
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        for (int j = 0; j < 40; ++j) {
            // A linear congruential step. The low bits of such a generator repeat quickly, hence
            // the shift by 8 before taking the remainder.
            seed = seed * 1664525u + 1013904223u;
            text += pieces[(seed >> 8) % std::size(pieces)];
        }
        Bound bound;
        std::string error;
        if (!bound.read(text, error)) {
            // Any failure must still be an error that starts with the file name, and an exception
            // or crash fails the test.
            EXPECT_EQ(error.rfind("set.ini:", 0), 0u) << error;
        }
    }
}
