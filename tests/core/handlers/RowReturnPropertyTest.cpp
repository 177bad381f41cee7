// Random lines through every handler: nothing crashes, and every row ends with a row
// return whose left moves match the separators in it, so the spreadsheet cursor always
// comes back to the first column.

#include "HandlerTestSupport.h"
#include "processing/DryerHandler.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"

#include <gtest/gtest.h>

#include <random>

namespace vekora::processing {
namespace {

// Bytes that the parsers look at, and some others; never '[', so the only tokens in a
// record are the separators the handlers put there.
std::string randomLine(std::mt19937& random) {
    // Repeated characters come up twice as often as the others. The set includes control bytes and
    // a tab, and it never includes '['.
    static const std::string alphabet = "  ,,--..::/+=EPAHMRefVluODIN0123456789\x02\x04\x1d\xf8\t";
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    // Values 0 to 3 each pick a fixed prefix one time in ten; the other six values start the line
    // empty.
    std::uniform_int_distribution<int> shape(0, 9);
    std::string line;
    switch (shape(random)) {
    case 0:
        line = "HA25 A ";
        break;
    case 1:
        line = "No 1 . a b - ";
        break;
    case 2:
        line = "01.03.2008 / 10:15";
        // This shape is returned whole, with no random tail.
        return line;
    case 3:
        line = "EP,";
        break;
    default:
        break;
    }
    // Between 0 and 40 random characters follow the prefix, so a line can be empty.
    for (std::size_t n = length(random); n > 0; --n) {
        line += alphabet[pick(random)];
    }
    return line;
}

// Counts matches by searching again from one past each hit, so overlapping matches are counted
// too. A match of "[Left]" cannot overlap another, so here this equals a plain count.
std::size_t occurrences(const std::string& text, const std::string& token) {
    std::size_t count = 0;
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + 1)) {
        ++count;
    }
    return count;
}

// Rows with at least one separator that were checked, so the test cannot pass empty.
int rowsWithCells = 0;

// Each non-empty record must end with its last "[Down]" followed only by "[Left]" tokens, one per
// "[Tab]" anywhere in the record. For example, "a[Tab]b[Down][Left]" leaves the tail "[Left]": six
// characters, one left and one tab. The ASSERT returns from this function and skips the record's
// other checks.
void expectRowReturnMatchesSeparators(const HandlerOutcome& outcome, const std::string& context) {
    for (const std::string& record : outcome.records) {
        if (record.empty()) {
            continue;
        }
        const std::size_t down = record.rfind("[Down]");
        ASSERT_NE(down, std::string::npos) << context << ": " << record;
        // Skips the six characters of "[Down]" itself.
        std::string tail = record.substr(down + 6);
        const std::size_t lefts = occurrences(tail, "[Left]");
        EXPECT_EQ(tail.size(), lefts * 6) << context << ": " << record;
        EXPECT_EQ(lefts, occurrences(record, "[Tab]")) << context << ": " << record;
        // Only rows that moved left count toward the total that is checked at the end.
        rowsWithCells += lefts > 0 ? 1 : 0;
    }
}

TEST(RowReturn, EveryHandlerReturnsTheCursorToTheFirstColumn) {
    // A fixed seed makes every run draw the same lines.
    std::mt19937 random(20080303);
    GenericFormat generic;
    generic.outputOptions.modifyRecord = 1;
    InstrumentFormats formats{};
    InstrumentState state;
    DryerSettings dryer;
    JournalState journal;
    for (int round = 0; round < 3000; ++round) {
        const std::string line = randomLine(random);
        // Odd rounds use no input separator, rounds with remainder 2 mod 4 use ",", and multiples
        // of 4 use "-.".
        generic.inputSeparatorText = round % 2 ? "" : (round % 4 ? "," : "-.");
        expectRowReturnMatchesSeparators(HandleGenericLine(line, generic, testing::macroMarker()),
                                         "generic " + line);
        for (int model = 0; model < kInstrumentModelCount; ++model) {
            // Every third round turns the unit off for every model.
            formats[static_cast<std::size_t>(model)].withUnit = round % 3 == 0 ? 0 : 1;
            const InstrumentLineOptions options{model, round % 2 == 0, true};
            expectRowReturnMatchesSeparators(
                HandleInstrumentLine(line, options, formats, state, testing::macroMarker()),
                "model " + std::to_string(model) + " " + line);
        }
        // Report units alternate, and journal data is off one round in three.
        dryer.reportFormat.reportUnit = round % 2;
        dryer.journalFormat.journalData = round % 3 ? 1 : 0;
        for (int kind : {kDryerReport, kDryerJournal, kDryerHost}) {
            expectRowReturnMatchesSeparators(
                HandleDryerLine(line, kind, true, dryer, journal, testing::macroMarker()),
                "analyzer " + std::to_string(kind) + " " + line);
        }
    }
    // Each round runs the generic handler, every instrument model and three dryer kinds, so over
    // 3000 rounds more than 20000 rows with separators must have been seen.
    EXPECT_GT(rowsWithCells, 20000);
}

TEST(RowReturn, LongLinesOfGarbageAreHandled) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    // 100000 random bytes, which can include zero bytes and '['.
    std::string line(100000, ' ');
    for (char& c : line) {
        c = static_cast<char>(byte(random));
    }
    GenericFormat generic;
    generic.outputOptions.modifyRecord = 1;
    // The generic handler must still give exactly one record. The other handlers below only have
    // to return.
    EXPECT_EQ(HandleGenericLine(line, generic, testing::macroMarker()).records.size(), 1u);
    InstrumentFormats formats{};
    InstrumentState state;
    for (int model = 0; model < kInstrumentModelCount; ++model) {
        HandleInstrumentLine(line, {model, false, true}, formats, state, testing::macroMarker());
    }
    JournalState journal;
    for (int kind : {kDryerReport, kDryerJournal, kDryerHost}) {
        // A default-constructed DryerSettings is passed as a temporary, so no switch set in the
        // property test carries over.
        HandleDryerLine(line, kind, true, DryerSettings{}, journal, testing::macroMarker());
    }
}

} // namespace
} // namespace vekora::processing
