/*
 * Table-driven checks of the dryer line processing: token kinds, splitting of report, journal and
 * host lines, the three line handlers and the dispatcher that picks one by output kind. In the
 * expected records cells are joined by [Tab], a row ends with [Down] and one [Left] per separator,
 * and a macro shows as {text} through the test marker. The journal tests feed one JournalState
 * through several calls, so the order of their lines matters.
 */
#include "processing/DryerHandler.h"
#include "HandlerTestSupport.h"
#include "processing/DryerLineSplitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace vekora::processing {
namespace {

using testing::macroMarker;
using testing::onlyRecord;
using Tokens = std::vector<std::string>;

TEST(DryerTokens, KindsOfReportTokens) {
    struct Case {
        const char* token;
        DryerTokenKind kind;
    };
    const std::vector<Case> cases{
        {"12.5", DryerTokenKind::Number},  {"-12.5", DryerTokenKind::Number},
        {"1 000", DryerTokenKind::Number}, {"1.2.3.4", DryerTokenKind::DottedGroup},
        {"12:30", DryerTokenKind::Time},   {"0:05 :30", DryerTokenKind::Time},
        {".", DryerTokenKind::Text},       {"-", DryerTokenKind::Text},
        {"12.5.1", DryerTokenKind::Text},  {"1-2-3", DryerTokenKind::Text},
        {"12.5%", DryerTokenKind::Text},   {"", DryerTokenKind::Text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfDryerToken(c.token), c.kind) << c.token;
    }
}

TEST(DryerSplit, ReportAndJournalSplitting) {
    struct Case {
        const char* line;
        char fill;
        DryerPrintout printout;
        Tokens tokens;
    };
    const auto report = DryerPrintout::Report;
    const auto journal = DryerPrintout::Journal;
    // Each case gives the fill character and the printout kind; with '-' as fill a dash run
    // becomes one "-" token, and a line of fill alone gives no tokens.
    const std::vector<Case> cases{
        {"Final weight     12.345 g   ", ' ', report, {"Final weight", "12.345", "g"}},
        {"Loss 5.5 %", ' ', report, {"Loss 5.5", "%"}}, // a word and a number stay one token
        // fill characters in front of a token stay in it until a run of them ends it
        {"  Loss 5.5 %", ' ', report, {"  Loss 5.5", "%"}},
        {"   12.5 g", ' ', report, {" ", "12.5", "g"}},
        {"----------", '-', report, {"-"}},
        {"Drying  temp:  105 C", ' ', report, {"Drying temp:", "105", "C"}},
        {"Sample ID:ABC..", ' ', report, {"Sample ID:", "ABC.."}},
        {"1 000 g", ' ', report, {"1 000", "g"}}, // digits on both sides: one number
        {"a. 2", ' ', report, {"a.", "2"}},       // after '.', before a digit
        {"a. 2", ' ', journal, {"a. 2"}},
        {"01.03.2008 / 10:15", ' ', journal, {"01.03.2008", "/", "10:15"}},
        {"---- Result ----", '-', report, {"-", " Result "}},
        {"- 5 g", ' ', report, {"- 5", "g"}},
        {"     ", ' ', report, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitDryerLine(c.line, c.fill, c.printout), c.tokens) << c.line;
    }
    // Host splitting drops leading blanks, keeps a sign with the number after it, and leaves a
    // hyphen inside a word alone.
    EXPECT_EQ(SplitHostLine("  HA25  A - 1.5 x-y"), (Tokens{"HA25", "A", "- 1.5", "x-y"}));
}

TEST(DryerReport, RowsOfReportLines) {
    struct Case {
        const char* line;
        const char* record;
    };
    // A line without text gives a bare [Down]; the dashes around Result and a lone leading fill
    // token vanish in normalisation, and a tab or control byte inside a token is replaced instead
    // of splitting it.
    const std::vector<Case> cases{
        {"", "[Down]"},
        {"    ", "[Down]"},
        {"Temperature    105 \x1d"
         "C",
         "Temperature[Tab]105[Tab]\xB0"
         "C[Down][Left][Left]"},
        {">>> Start\t<<<", ">>> Start\x89<<<[Down]"},
        {"---- Result ----", "Result[Down]"},
        {"----------", ""}, // one token "-", nothing left of it after normalisation
        {"   12.5 g", "12.5[Tab]g[Down][Left]"},
        {"Drying  temp:  105 C", "Drying temp:[Tab]105[Tab]C[Down][Left][Left]"},
        {"Sample ID:ABC..", "Sample ID:[Tab]ABC..[Down][Left]"},
    };
    // A default ReportFormat keeps a unit after a value as its own cell, as the C and g rows show.
    const ReportFormat format;
    for (const Case& c : cases) {
        // The true argument asks for the reshaped record; passing false delivers the line as is.
        EXPECT_EQ(onlyRecord(HandleReportLine(c.line, true, format)), c.record) << c.line;
    }
}

TEST(DryerReport, UnitsAfterValuesCanBeLeftOutAndNumbersGetTheDecimalComma) {
    ReportFormat format;
    format.reportUnit = 0;
    format.reportDecimalComma = 1;
    const HandlerOutcome outcome =
        HandleReportLine("Result    12.5 %  Time  0:05:30 min", true, format);
    // Trace: 12.5 is a value, so % is skipped; Time is kept; 0:05:30 counts as a value, so min is
    // skipped: four cells, three [Tab], three [Left].
    EXPECT_EQ(onlyRecord(outcome), "Result[Tab]12,5[Tab]Time[Tab]0:05:30[Down]"
                                   "[Left][Left][Left]");
    // The display keeps the first value with its unit and its point, untouched by both switches.
    EXPECT_EQ(outcome.display, "12.5 %");
    // a value at the end of the line leaves nothing to skip
    EXPECT_EQ(onlyRecord(HandleReportLine("Weight    7.5", true, format)),
              "Weight[Tab]7,5[Down][Left]");
    // the token after a value is kept when it is itself a value
    EXPECT_EQ(onlyRecord(HandleReportLine("1.5  2.5  x", true, format)), "1,5[Tab]2,5[Down][Left]");
}

TEST(DryerReport, AsIsStillReplacesControlCharacters) {
    const HandlerOutcome outcome = HandleReportLine("105 \x1d"
                                                    "C\x01",
                                                    false, ReportFormat{});
    // Even as is, each control byte is replaced, no [Down] is added, and the display gets the same
    // text.
    EXPECT_EQ(onlyRecord(outcome), "105 \xB0"
                                   "C\x81");
    EXPECT_EQ(outcome.display, "105 \xB0"
                               "C\x81");
}

TEST(DryerHost, AnswersWithDataAndBlockEnds) {
    HostFormat format;
    HandlerOutcome outcome = HandleHostLine("HA25 A 1.5 2.5 3.5", true, format, macroMarker());
    EXPECT_EQ(onlyRecord(outcome),
              "HA25[Tab]A[Tab]1.5[Tab]2.5[Tab]3.5[Down][Left][Left][Left][Left]");
    // The display holds only the two fields after the A marker, each followed by a blank; 3.5 is
    // left out.
    EXPECT_EQ(outcome.display, "1.5 2.5 ");
    EXPECT_EQ(onlyRecord(HandleHostLine("HA80 EOB", true, format, macroMarker())),
              "HA80[Tab]EOB[Down][Left]");
    // An HA99 line is checked only for its display, which repeats the whole line.
    EXPECT_EQ(HandleHostLine("HA99 A x", true, format, macroMarker()).display, "HA99 A x");

    format.hostDecimalComma = 1;
    format.hostMacroOn = 1;
    format.hostMacroText = "%H";
    outcome = HandleHostLine("HA83 A - 1.5 01.03.08", true, format, macroMarker());
    // The sign stays with its number, which gets the comma, the two-point date stays as it is, and
    // the macro follows as one more cell, counted in the [Left] run.
    EXPECT_EQ(onlyRecord(outcome), "HA83[Tab]A[Tab]- 1,5[Tab]01.03.08[Tab]{%H}[Down]"
                                   "[Left][Left][Left][Left]");
}

TEST(DryerHost, OtherLinesAreConsumedWithoutOutput) {
    // Another letter than A, no data, a one-digit code, another prefix or no text: each is
    // consumed with result 1 and no record.
    for (const char* line : {"HA25 B 1", "HA25", "HA2 A 1", "XA25 A 1", "", "   "}) {
        const HandlerOutcome outcome = HandleHostLine(line, true, HostFormat{}, macroMarker());
        EXPECT_TRUE(outcome.records.empty()) << line;
        EXPECT_EQ(outcome.result, 1) << line;
    }
}

// Feeds journal lines and keeps the journal state.
class Journal {
public:
    JournalFormat format;
    // Kept across calls: entryOpen is 1 after a date/time head, 2 after the blank line that
    // follows the data, 0 outside an entry.
    JournalState state;
    HandlerOutcome line(std::string_view text) {
        return HandleJournalLine(text, true, format, state, macroMarker());
    }
};

TEST(DryerJournal, EntryWithDateTimeAndDataIsOneRowOfFiveFields) {
    Journal journal;
    journal.format.journalEndMacroOn = 1;
    journal.format.journalEndMacroText = "end";
    // The head line is held back; its date and time reach the record of the next data line.
    EXPECT_TRUE(journal.line("01.03.2008 / 10:15").records.empty());
    EXPECT_EQ(journal.state.entryOpen, 1);
    const HandlerOutcome data = journal.line("1  Water  12.5");
    EXPECT_EQ(onlyRecord(data), "01.03.2008[Tab]10:15[Tab]1[Tab]Water[Tab]12.5[Down]"
                                "[Left][Left][Left][Left]");
    EXPECT_EQ(data.display, "Water 12.5");
    // The blank line after the data emits the end macro as its own row.
    EXPECT_EQ(onlyRecord(journal.line("")), "{end}[Down]");
    EXPECT_EQ(journal.state.entryOpen, 2);
    EXPECT_EQ(journal.line("unexpected").result, 0); // inside an entry only dashes count
    // The closing dash line yields the numbers between its dashes as cells and ends the entry.
    EXPECT_EQ(onlyRecord(journal.line("-----12.34-----5.6----")), "12.34[Tab]5.6[Down][Left]");
    EXPECT_EQ(journal.state.entryOpen, 0);
    EXPECT_EQ(onlyRecord(journal.line("Program  Standard")), "Program[Tab]Standard[Down][Left]");
}

TEST(DryerJournal, SwitchesShapeTheEntryRow) {
    Journal journal;
    journal.format.journalHeaderMacroOn = 1;
    journal.format.journalHeaderMacroText = "head";
    journal.format.journalData = 0;
    // The header macro comes out on the head line itself; with journalData 0 the data line gives
    // only date and time.
    EXPECT_EQ(onlyRecord(journal.line("01.03.2008 / 10:15")), "{head}[Down]");
    EXPECT_EQ(onlyRecord(journal.line("1  Water  12.5")), "01.03.2008[Tab]10:15[Down][Left]");

    journal.format.journalDateTime = 0;
    journal.format.journalData = 1;
    journal.format.journalDecimalComma = 1;
    // still inside the entry: no header macro again
    EXPECT_TRUE(journal.line("02.03.2008 / 11:00").records.empty());
    EXPECT_EQ(onlyRecord(journal.line("2  Oil  7.25")), "2[Tab]Oil[Tab]7,25[Down][Left][Left]");

    journal.format.journalData = 0;
    journal.line("03.03.2008 / 12:00");
    // With both date/time and data off, a data line has nothing to deliver: result 0, no record.
    const HandlerOutcome dropped = journal.line("3  Oil  1.0");
    EXPECT_EQ(dropped.result, 0);
    EXPECT_TRUE(dropped.records.empty());
}

TEST(DryerJournal, DashedLinesEndEntries) {
    Journal journal;
    journal.line("01.03.2008 / 10:15");
    journal.line("1  Water  12.5");
    EXPECT_EQ(onlyRecord(journal.line("----12.5")), ""); // no closing dash: entry stays open
    EXPECT_EQ(journal.state.entryOpen, 1);
    // A dash after the number closes the entry and delivers the number as a one-cell row.
    EXPECT_EQ(onlyRecord(journal.line("-------12.5---")), "12.5[Down]");
    EXPECT_EQ(journal.state.entryOpen, 0);
    journal.line("01.03.2008 / 10:15");
    journal.line("1  Water  12.5");
    EXPECT_EQ(onlyRecord(journal.line("----------")), "");
    EXPECT_EQ(journal.state.entryOpen, 0);

    journal.format.journalHeader = 0;
    // With journalHeader 0 a plain line outside an entry is refused.
    EXPECT_EQ(journal.line("Program  Standard").result, 0);
    EXPECT_EQ(onlyRecord(journal.line("")), "[Down]"); // outside an entry: a line advance
}

TEST(DryerHandler, OutputKindSelectsTheHandler) {
    const DryerSettings settings;
    JournalState journal;
    EXPECT_EQ(
        onlyRecord(HandleDryerLine("HA80 EOB", kDryerHost, true, settings, journal, macroMarker())),
        "HA80[Tab]EOB[Down][Left]");
    EXPECT_EQ(onlyRecord(HandleDryerLine("", kDryerReport, true, settings, journal, macroMarker())),
              "[Down]");
    // An unknown output kind such as 3 gives result 0 and no record.
    const HandlerOutcome unknown =
        HandleDryerLine("HA80 EOB", 3, true, settings, journal, macroMarker());
    EXPECT_EQ(unknown.result, 0);
    EXPECT_TRUE(unknown.records.empty());
    // With false even a journal line comes back unchanged, its blank run included.
    EXPECT_EQ(
        onlyRecord(HandleDryerLine("a  b", kDryerJournal, false, settings, journal, macroMarker())),
        "a  b");
}

TEST(DryerSettingsRecord, DefaultsOfANewConfiguration) {
    const DryerSettings settings;
    // A new configuration keeps report units and turns on journal header, data and date/time.
    EXPECT_EQ(settings.reportFormat.reportUnit, 1);
    EXPECT_EQ(settings.journalFormat.journalHeader, 1);
    EXPECT_EQ(settings.journalFormat.journalData, 1);
    EXPECT_EQ(settings.journalFormat.journalDateTime, 1);
    EXPECT_EQ(settings.hostFormat.hostSpareSeparator, "[Down][Home]");
    EXPECT_TRUE(settings.isValid());
}

} // namespace
} // namespace vekora::processing
