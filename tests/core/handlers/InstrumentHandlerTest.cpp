/*
 * Checks HandleInstrumentLine for meter models chosen by index: density models 0 to 4, meter
 * models 5, 6, 9 and 11, benchtop models 12 and 13, and model 14. MeterModel bundles the line
 * options, one InstrumentFormat per model, and an InstrumentState that carries phases, flags and
 * pending density tables from line to line. Tests feed lines in order through that wrapper and
 * compare the record or every record; lefts() builds the [Left] run that ends a row.
 */
#include "processing/InstrumentHandler.h"
#include "HandlerTestSupport.h"
#include "processing/BenchtopLines.h"
#include "processing/FieldTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vekora::processing {
namespace {

using testing::macroMarker;
using testing::onlyRecord;

// Feeds lines to one model, as the mode-2 handler does, and keeps the family state.
class MeterModel {
public:
    // printOutput false selects the line-by-line output that the phase and endPointOnly tests use.
    explicit MeterModel(int model, bool printOutput = true) {
        options_.model = model;
        options_.printOutput = printOutput;
    }
    // Returns the format of the current model, so tests can change it between lines; the model
    // must be a valid index when this is called.
    InstrumentFormat& format() { return formats_[static_cast<std::size_t>(options_.model)]; }
    InstrumentLineOptions& options() { return options_; }
    InstrumentState& state() { return state_; }

    HandlerOutcome line(std::string_view text) {
        // The same state is passed on each call, so earlier lines shape later ones.
        return HandleInstrumentLine(text, options_, formats_, state_, macroMarker());
    }
    std::string record(std::string_view text) { return onlyRecord(line(text)); }
    // Every record that a run of lines delivers, in order.
    std::vector<std::string> records(const std::vector<std::string>& lines) {
        // One line may give several records or none; they are flattened in arrival order.
        std::vector<std::string> all;
        for (const std::string& text : lines) {
            for (const std::string& r : line(text).records) {
                all.push_back(r);
            }
        }
        return all;
    }

private:
    InstrumentLineOptions options_;
    // Value-initialised, so every model starts from a default format.
    InstrumentFormats formats_{};
    InstrumentState state_;
};

std::string lefts(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "[Left]";
    }
    return text;
}

TEST(SplitFields, LastFieldTakesTheRestOfTheLine) {
    // With a limit of 3, once two fields are found the rest, blanks and all, becomes the third;
    // runs of separators never give empty fields.
    const FieldTable fields = SplitFields("  a  b c d", " ", 3);
    EXPECT_EQ(fields.fields(), (std::vector<std::string>{"a", "b", "c d"}));
    EXPECT_EQ(SplitFields(",,x,,y", ",", 7).fields(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(SplitFields("a b", " ", 2).fields(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitFields("", " ", 5).count(), 0u);
    // missing fields read as empty text
    EXPECT_EQ(fields[7], "");
}

TEST(InstrumentHandler, AsIsDeliversAndShowsTheLineUnchangedForEveryModel) {
    for (int model = 0; model < kInstrumentModelCount; ++model) {
        MeterModel meter(model);
        meter.options().modifyRecord = false;
        const std::string line = "\x02 EP,7.00 \xF8"
                                 "C  ";
        // With modifyRecord off every model hands back the line as is, control bytes and trailing
        // blanks included.
        const HandlerOutcome outcome = meter.line(line);
        EXPECT_EQ(onlyRecord(outcome), line) << model;
        EXPECT_EQ(outcome.display, line) << model;
    }
}

TEST(InstrumentHandler, ModelIndexOutsideTheListYieldsNothing) {
    for (int model : {-1, 15}) {
        MeterModel meter(0);
        meter.options().model = model;
        // A model outside the list delivers nothing, yet the line counts as handled with result 1.
        const HandlerOutcome outcome = meter.line("1 2 3");
        EXPECT_TRUE(outcome.records.empty());
        EXPECT_EQ(outcome.result, 1);
    }
}

TEST(MeterGroup, PrintedResultKeepsValuesAndOptionallyUnits) {
    MeterModel meter(5);
    meter.format().withUnit = 0;
    // Without units model 5 keeps the fields at positions 0, 2 and 4.
    EXPECT_EQ(meter.record("f0 f1 f2 f3 f4"), "f0[Tab]f2[Tab]f4[Down]" + lefts(2));
    meter.format().withUnit = 1;
    // Only the first five fields are read; the rest of the line is dropped.
    EXPECT_EQ(meter.record("   7.00 pH 25.0 C 12:00 rest of it"),
              "7.00[Tab]pH[Tab]25.0[Tab]C[Tab]12:00[Down]" + lefts(4));
    meter.format().withMacro = 1;
    meter.format().macroText = "%H";
    EXPECT_EQ(meter.record("1 2 3 4 5"), "1[Tab]2[Tab]3[Tab]4[Tab]5[Tab]{%H}[Down]" + lefts(5));
    // a short line: the fields it lacks are empty cells
    meter.format().withMacro = 0;
    // Missing fields still take their cells, so the row keeps its width.
    EXPECT_EQ(meter.record("7.00 pH"), "7.00[Tab]pH[Tab][Tab][Tab][Down]" + lefts(4));
}

TEST(MeterGroup, EmptyPrintLineIsRejected) {
    MeterModel meter(6);
    for (const char* line : {"", "    "}) {
        const HandlerOutcome outcome = meter.line(line);
        // An empty or blank print line is refused with result 0.
        EXPECT_EQ(outcome.result, 0);
        EXPECT_TRUE(outcome.records.empty());
    }
}

TEST(MeterGroup, ContinuousEndPointLineAndMeasurementLineAlternate) {
    MeterModel meter(5, false);
    EXPECT_EQ(meter.record("EP,12:00,7.00,pH,25.0"),
              "EP[Tab]12:00[Tab]7.00[Tab]pH[Tab]25.0[Down]" + lefts(4));
    // The end point line sets meterPhase to 1, so the next line is taken as the measurement line,
    // whatever it begins with.
    EXPECT_EQ(meter.state().meterPhase, 1);
    // phase 1: even a line that begins with EP is the measurement line
    EXPECT_EQ(meter.record("EP,7.01,pH,25.1,C"),
              "EP[Tab]7.01[Tab]pH[Tab]25.1[Tab]C[Down]" + lefts(4));
    EXPECT_EQ(meter.state().meterPhase, 0);
    // a line that is no end point in phase 0 is handled as a measurement line at once
    meter.format().withUnit = 0;
    // Without units the measurement line drops pH and C, while the end point line keeps its first,
    // second and fourth fields.
    EXPECT_EQ(meter.record("M,7.02,pH,25.2,C"), "M[Tab]7.02[Tab]25.2[Down]" + lefts(2));
    EXPECT_EQ(meter.state().meterPhase, 0);
    EXPECT_EQ(meter.record("EP,12:00,7.00,pH,25.0"), "EP[Tab]12:00[Tab]pH[Down]" + lefts(2));
}

TEST(MeterGroup, EndPointOnlySuppressesMeasurementLinesWithoutAMarker) {
    MeterModel meter(11, false);
    meter.format().endPointOnly = 1;
    // With endPointOnly, lines whose first field is empty, and empty lines, give nothing; a line
    // with the M marker still comes through.
    EXPECT_TRUE(meter.line(",7.00,pH,25.0,C").records.empty());
    EXPECT_TRUE(meter.line("").records.empty());
    EXPECT_EQ(meter.record("M,7.00,pH,25.0,C"),
              "M[Tab]7.00[Tab]pH[Tab]25.0[Tab]C[Down]" + lefts(4));
}

TEST(Model9, EndPointHeadGetsAnEmptyCellUnderItsMarker) {
    MeterModel meter(9);
    // The head line gets an empty cell after EP and sets model9Flag; the next line reads fields 0,
    // 1, 2, 4 and 6 and clears it.
    EXPECT_EQ(meter.record("EP,Value,Unit,Temp"),
              "EP[Tab][Tab]Value[Tab]Unit[Tab]Temp[Down]" + lefts(4));
    EXPECT_EQ(meter.state().model9Flag, 1);
    EXPECT_EQ(meter.record("1,2,3,4,5,6,7,8"), "1[Tab]2[Tab]3[Tab]5[Tab]7[Down]" + lefts(4));
    EXPECT_EQ(meter.state().model9Flag, 0);
    meter.format().withMacro = 1;
    meter.format().macroText = "m";
    EXPECT_EQ(meter.record("1,2,3,4,5,6,7"), "1[Tab]2[Tab]3[Tab]5[Tab]7[Tab]{m}[Down]" + lefts(5));
    // fewer fields than the record reads: empty cells, never a read past the table
    EXPECT_EQ(meter.record("1,2"), "1[Tab]2[Tab][Tab][Down]" + lefts(3));
    meter.format().endPointOnly = 1;
    // With endPointOnly a line with an empty first field is suppressed, as for model 11.
    EXPECT_TRUE(meter.line(",2,3").records.empty());
}

TEST(Benchtop, LineClassesByTheirBeginning) {
    struct Case {
        const char* line;
        BenchtopLineClass lineClass;
    };
    // Only the start decides: AE or ME mark a table, a leading blank is a table row, Ref a
    // reference, and anything else, the empty line included, is a result line.
    for (const Case& c : std::vector<Case>{{"AE 1", BenchtopLineClass::TableMark},
                                           {"ME 1", BenchtopLineClass::TableMark},
                                           {" 7.00", BenchtopLineClass::TableRow},
                                           {"Ref 1", BenchtopLineClass::Reference},
                                           {"EP 1", BenchtopLineClass::Result},
                                           {"pH: 7", BenchtopLineClass::Result},
                                           {"", BenchtopLineClass::Result}}) {
        EXPECT_EQ(ClassifyBenchtopLine(c.line), c.lineClass) << c.line;
    }
}

TEST(Benchtop, MeterFieldCleanUp) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    // Unlike NormaliseField, a field of dashes gives an empty cell, "12-" keeps its dash and a
    // lone "/" gets no quote; only empty text and "- " give nothing.
    const std::vector<Case> cases{
        {"", std::nullopt}, {"----", ""}, {"--5", "5"}, {"- ", std::nullopt},
        {"- 5", "- 5"},     {"- x", "x"}, {"-5", "-5"}, {"-x", "x"},
        {"/x", "'/x"},      {"/", "/"},   {"5 -", "5"}, {"a--", "a"},
        {"12-", "12-"},     {"+5", " 5"}, {"=x", " x"}, {"  y ", "y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanMeterField(c.in), c.out) << c.in;
    }
}

TEST(Benchtop, ResultLinesJoinTheirLabelAndLeaveUnitsOutOnRequest) {
    MeterModel meter(12);
    // The label runs up to its colon as one cell; with withUnit 0 each unit after a value is
    // dropped.
    EXPECT_EQ(meter.record("pH value: 7.00 pH"), "pH value:[Tab]7.00[Tab]pH[Down]" + lefts(2));
    meter.format().withUnit = 0;
    EXPECT_EQ(meter.record("pH value: 7.00 pH 25.0 \xF8"
                           "C"),
              "pH value:[Tab]7.00[Tab]25.0[Down]" + lefts(2));
    meter.format().setDecimalComma(true);
    meter.format().withMacro = 1;
    meter.format().macroText = "a";
    meter.format().withMacro2 = 1;
    meter.format().macro2Text = "b";
    // Macro one opens the row and macro two closes it, with no [Tab] of their own.
    EXPECT_EQ(meter.record("Slope: 98.5 %"), "{a}Slope:[Tab]98,5{b}[Down][Left]");
}

TEST(Benchtop, Model13UsesTheFieldsOfTheFirstSplitForResultLines) {
    MeterModel model12(12);
    MeterModel model13(13);
    // Model 12 does not split at commas, so the line comes out whole; model 13 splits it into
    // three cells.
    EXPECT_EQ(model12.record("Temp,25.0,C"), "Temp,25.0,C[Down]");
    EXPECT_EQ(model13.record("Temp,25.0,C"), "Temp[Tab]25.0[Tab]C[Down]" + lefts(2));
    model13.format().withUnit = 0;
    EXPECT_EQ(model13.record("Temp: 25.0 \xF8"
                             "C"),
              "Temp:[Tab]25.0[Down][Left]");
}

TEST(Benchtop, EndPointLinesTablesAndReferences) {
    MeterModel meter(12);
    // The EP marker is dropped and value, unit and temperature become cells.
    EXPECT_EQ(meter.record("EP, 7.00, pH, 25.0"), "7.00[Tab]pH[Tab]25.0[Down]" + lefts(2));
    EXPECT_EQ(meter.record(" 7.00 pH 25.0 \xF8"
                           "C"),
              "7.00[Tab]pH[Tab]25.0[Tab]\xB0"
              "C[Down]" +
                  lefts(3));
    EXPECT_EQ(meter.record("AE 7.01 pH 25.1 \xF8"
                           "C 3"),
              "7.01[Tab]pH[Tab]25.1[Tab]\xB0"
              "C[Tab]3[Down]" +
                  lefts(4));
    meter.format().withUnit = 0;
    EXPECT_EQ(meter.record("EP, 7.00, pH, 25.0"), "7.00[Tab]25.0[Down][Left]");
    EXPECT_EQ(meter.record(" 7.00 pH 25.0 \xF8"
                           "C 3"),
              "7.00[Tab]25.0[Tab]3[Down]" + lefts(2));
    meter.format().setDecimalComma(true);
    // A reference keeps Ref, an empty cell, then the value with only its last point made a comma.
    EXPECT_EQ(meter.record("Ref 01.03.08.5"), "Ref[Tab][Tab]01.03.08,5[Down]" + lefts(2));
    meter.format().endPointOnly = 1;
    EXPECT_TRUE(meter.line("EP, 7.00, pH").records.empty());
    EXPECT_TRUE(meter.line(" 7.00 pH").records.empty());
    // With endPointOnly, end point and table rows are suppressed, and a reference gives only
    // [Down].
    EXPECT_EQ(meter.record("Ref 01.03.08.5"), "[Down]");
}

TEST(Benchtop, EndPointLineKeepsItsCellsWhenFieldsAreMissing) {
    MeterModel meter(12);
    EXPECT_EQ(meter.record("EP, 7.00"), "7.00[Tab][Tab][Down]" + lefts(2));
    // Missing fields still leave their cells, even when only the marker is there.
    EXPECT_EQ(meter.record("EP"), "[Tab][Tab][Down]" + lefts(2));
    meter.format().withUnit = 0;
    EXPECT_EQ(meter.record("EP, 7.00, pH"), "7.00[Tab][Down][Left]");
}

TEST(Benchtop, EmptyLineGivesABlankRowOnlyAfterResultLines) {
    MeterModel meter(13);
    // An empty line gives [Down] only after a result line, never at the start or after a table
    // mark.
    EXPECT_TRUE(meter.line("").records.empty());
    meter.line("Slope 98.5");
    EXPECT_EQ(meter.record(""), "[Down]");
    EXPECT_EQ(meter.record(""), "[Down]");
    meter.line("AE 7.00 pH");
    EXPECT_TRUE(meter.line("").records.empty());
}

TEST(PortableMeter, EveryCleanFieldIsACell) {
    MeterModel meter(14);
    EXPECT_EQ(meter.record("7.00 pH 25.0 \xF8"
                           "C"),
              "7.00[Tab]pH[Tab]25.0[Tab]\xB0"
              "C[Down]" +
                  lefts(3));
    meter.format().setDecimalComma(true);
    // The dash-only field becomes an empty cell, "/x" is quoted, and 1.5 gets the comma.
    EXPECT_EQ(meter.record("a ---- /x 1.5"), "a[Tab][Tab]'/x[Tab]1,5[Down]" + lefts(3));
    EXPECT_EQ(meter.record(""), "[Down]");
}

TEST(DensityModel0, BlocksBetweenStxAndEot) {
    MeterModel meter(0);
    meter.format().withUnit = 0;
    // Outside a block a line gives an empty record.
    EXPECT_EQ(meter.record("xyz"), ""); // outside a block
    // The \x02 byte opens a block (densityBlock 1); with units off "1.0 g" still stays one cell.
    EXPECT_EQ(meter.record("\x02 Sample 1.0 g 2.5"), "Sample[Tab]1.0 g[Tab]2.5[Down]" + lefts(2));
    EXPECT_EQ(meter.state().densityBlock, 1);
    EXPECT_EQ(meter.record("Density 0.9982 g/cm3"), "Density[Tab]0.9982[Down][Left]");
    EXPECT_EQ(meter.record("Time 12:30 at:x"), "Time[Tab]12:30[Tab]at:x[Down]" + lefts(2));
    // a negative number is no value: it joins the cell before it
    EXPECT_EQ(meter.record("Temp -20.5 C"), "Temp -20.5[Tab]C[Down][Left]");
    meter.format().withUnit = 1;
    EXPECT_EQ(meter.record("Temp -20.5 C"), "Temp -20.5[Tab]C[Tab][Down]" + lefts(2));
    EXPECT_EQ(meter.record("Density 0.9982 g/cm3"),
              "Density[Tab]0.9982[Tab]g/cm3[Down][Left][Left]");
    EXPECT_TRUE(meter.line("").records.empty());
    // The \x04 byte closes the block, after which an empty line gives an empty record.
    EXPECT_TRUE(meter.line("\x04").records.empty());
    EXPECT_EQ(meter.state().densityBlock, 0);
    EXPECT_EQ(meter.record(""), "");
}

TEST(DensityModel1, OnlyStxLinesAreDelivered) {
    MeterModel meter(1);
    const HandlerOutcome outcome = meter.line("\x02 S1 0.9982 g/cm3 20.0 C");
    EXPECT_EQ(onlyRecord(outcome), "S1[Tab]0.9982[Tab]g/cm3[Tab]20.0[Tab]C[Down]" + lefts(4));
    // Only lines holding \x02 come through, and text before it is ignored; the display is the
    // value with its unit.
    EXPECT_EQ(outcome.display, "0.9982 g/cm3");
    meter.format().withUnit = 0;
    EXPECT_EQ(meter.record("A\x02 S1 0.9982 g/cm3 20.0 C"),
              "S1[Tab]0.9982[Tab]20.0[Down]" + lefts(2));
    EXPECT_TRUE(meter.line("\x04").records.empty());
    EXPECT_TRUE(meter.line("S1 0.9982").records.empty());
}

TEST(DensityModel2, TableBecomesOneRowAfterTwoEmptyLines) {
    MeterModel meter(2);
    const std::vector<std::string> printout{
        "Density Definition",
        "Water 20.0 C",
        " -----------",
        "No 1 . S-01 water - 20.0 C",
        "  d1 0.99820 g/cm3",
        "  d2 0.99821 g/cm3",
        "",
        "Model:KV-904N",
        "",
        "Other line",
    };
    // The first two lines come out as one row; the dash line and table lines give nothing at once,
    // and the table row, label plus values, arrives with the second empty line, after the Model
    // line.
    EXPECT_EQ(meter.records(printout),
              (std::vector<std::string>{
                  "Density Definition[Tab]Water[Tab]20.0[Tab]C[Down]" + lefts(3),
                  "[Down]",
                  "Model:KV-904N[Down]",
                  "S-01 water - 20.0 C [Tab]0.99820[Tab]0.99821[Down]" + lefts(2),
                  "Other line[Down]",
              }));
}

TEST(DensityModel3, ClosedTableAndColonCells) {
    MeterModel meter(3);
    meter.format().withUnit = 0;
    meter.format().downSeparatorText = "[D]";
    const std::vector<std::string> printout{
        "Head line",
        "No 1 . S-01 oil - 20.0 C",
        "  d 0.9982 g/cm3 T:20",
        "",
        "",
        "No 2 . S-02 oil - 20.0 C", // right after the closing line: no extra row
        "  n 1.3330 nD",
        "",
        "",
        " ------",
        "No 3 . S-03 oil - 20.0 C",
    };
    // With units off, g/cm3 and nD are dropped while the colon cell T:20 stays; the down separator
    // replaces [Down].
    EXPECT_EQ(meter.records(printout), (std::vector<std::string>{
                                           "Head line[D]",
                                           "[D]",
                                           "S-01 oil - 20.0 C [Tab]0.9982[Tab]T:20[D]" + lefts(2),
                                           "S-02 oil - 20.0 C [Tab]1.3330[D][Left]",
                                           "[D]",
                                       }));
    // The third table is still waiting at the end in densityTables[1].
    EXPECT_TRUE(meter.state().densityTables[1].pending);
}

TEST(DensityModel4, UnitsOnlyOnRequestAndFourEmptyLinesCloseTheTable) {
    MeterModel meter(4);
    meter.format().withUnit = 1;
    std::vector<std::string> printout{"No 1 . S-01 oil - 20.0 C", "  d 0.9982 g/cm3 T:20", "", "",
                                      ""};
    // Three empty lines give only one [Down]; the fourth closes the table.
    EXPECT_EQ(meter.records(printout), (std::vector<std::string>{"[Down]"}));
    EXPECT_EQ(
        meter.records({""}),
        (std::vector<std::string>{"S-01 oil - 20.0 C [Tab]0.9982[Tab]g/cm3[Down]" + lefts(2)}));
}

TEST(DensityTables, NewTableHeadDeliversAnUnclosedTableFirst) {
    MeterModel meter(2);
    meter.records({"No 1 . A x - y z", " v 1.5", ""});
    // A new head line first delivers the table still open, then starts its own.
    EXPECT_EQ(meter.records({"No 2 . B x - y z"}),
              (std::vector<std::string>{"A x - y z [Tab]1.5[Down][Left]"}));
    EXPECT_EQ(meter.records({"", ""}), (std::vector<std::string>{"B x - y z [Down]"}));
}

} // namespace
} // namespace vekora::processing
