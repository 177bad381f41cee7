// The mode handlers inside the engine: which switches they deliver with, what the
// Transmitter window shows and what dispatch returns.

#include "output/OutputChannels.h"
#include "processing/DryerHandler.h"
#include "processing/FixedLocalClock.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"
#include "processing/IntakeHost.h"
#include "processing/ProcessingEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vekora::processing {
namespace {

class Recorder final : public output::ResultWindowChannel, public output::KeystrokeChannel {
public:
    void appendText(const std::string& text) override { window += text; }
    bool foregroundIsOwnWindow() const override { return false; }
    bool typeText(const std::string& text) override {
        typed.push_back(text);
        return true;
    }
    std::string window;
    std::vector<std::string> typed;
};

class Display final : public IntakeHost {
public:
    void showDisplayLine(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class ModeHandlers : public ::testing::Test {
protected:
    ModeHandlers()
        : clock_(*FixedLocalClock::parse("2008-03-03 14:05:09")),
          engine_(settings_, clock_, display_, {&recorder_, &recorder_, nullptr, nullptr}) {
        engine_.installHandler(1, std::make_unique<GenericHandler>(generic_));
        engine_.installHandler(2, std::make_unique<InstrumentHandler>(instruments_, transmitter_));
        engine_.installHandler(3, std::make_unique<DryerHandler>(dryer_, transmitter_));
    }
    void select(int mode) {
        transmitter_.TransmitterMode = mode;
        engine_.selectHandler(transmitter_);
    }

    ProcessingSettings settings_;
    TransmitterSettings transmitter_;
    GenericFormat generic_;
    InstrumentFormats instruments_{};
    DryerSettings dryer_;
    FixedLocalClock clock_;
    Display display_;
    Recorder recorder_;
    ProcessingEngine engine_;
};

// The generic transmitter's own switches decide delivery here: its transferToWindow of 0 keeps the
// row out of the keystroke channel, even though the program-wide switch is 1.
TEST_F(ModeHandlers, GenericTransmitterDeliversWithItsOwnSwitches) {
    settings_.outputOptions.transferToWindow = 1; // the program-wide switches are not used
    generic_.outputOptions.modifyRecord = 1;
    generic_.outputOptions.transferToWindow = 0;
    generic_.withMacro2 = 1;
    generic_.macro2Text = "[Tab]%H:%M";
    select(1);
    // A dispatch that delivers returns 1. The space in "1 2" becomes a cell separator, and macro2
    // is appended with %H:%M taken from the fixed clock, so 14:05:09 shows as "14:05".
    EXPECT_EQ(engine_.dispatch("1 2", 0), 1);
    EXPECT_EQ(recorder_.window, "1[Tab]2[Tab]14:05[Down][Left]\r\n");
    EXPECT_TRUE(recorder_.typed.empty());
    // The display gets the received line as it came in, not the formatted row.
    EXPECT_EQ(display_.shown, std::vector<std::string>{"1 2"});

    // the toolbar toggles act on the generic switches while mode 1 is selected
    engine_.toggleOutput(OutputSwitch::TransferToWindow);
    // The toggle flips the generic switch from 0 to 1 and leaves the program-wide value at 1, so
    // the program-wide switch is not what changed.
    EXPECT_EQ(generic_.outputOptions.transferToWindow, 1);
    EXPECT_EQ(settings_.outputOptions.transferToWindow, 1);
    engine_.dispatch("3", 0);
    // Once transfer is on, the typed form of the row ends in [Enter], where the window form of a
    // row ends in "\r\n".
    EXPECT_EQ(recorder_.typed, std::vector<std::string>{"3[Tab]14:05[Down][Enter]"});
}

TEST_F(ModeHandlers, GenericEmptyLineGivesAnEmptyRowAndAnEnter) {
    generic_.outputOptions.modifyRecord = 1;
    generic_.withMacro1 = 1;
    generic_.macro1Text = "m";
    select(1);
    // An empty line still returns 1 and yields a bare row end in both channels, and the macro1
    // text "m" appears in neither.
    EXPECT_EQ(engine_.dispatch("", 0), 1);
    EXPECT_EQ(recorder_.window, "\r\n");
    EXPECT_EQ(recorder_.typed, std::vector<std::string>{"[Enter]"});
}

TEST_F(ModeHandlers, MetersAndAnalyzersUseTheProgramWideSwitches) {
    settings_.outputOptions.modifyRecord = 1;
    settings_.outputOptions.displayInWindow = 0;
    transmitter_.meterModel = 14;
    select(2);
    // In mode 2 the program-wide modifyRecord applies: the value and its unit become two cells,
    // and the typed row ends with a row return.
    EXPECT_EQ(engine_.dispatch("7.00 pH", 0), 1);
    EXPECT_EQ(recorder_.typed, std::vector<std::string>{"7.00[Tab]pH[Down][Left][Enter]"});
    // With the program-wide displayInWindow at 0, the window gets nothing.
    EXPECT_TRUE(recorder_.window.empty());

    transmitter_.meterModel = 5; // "Print": an empty line is rejected
    select(2);
    // A return of 0 marks a rejected line.
    EXPECT_EQ(engine_.dispatch("", 0), 0);

    transmitter_.analyzerOutputKind = kDryerHost;
    // Mode 3 uses the same program-wide switches, here with the host output kind.
    select(3);
    engine_.dispatch("HA25 A 1 2", 0);
    EXPECT_EQ(display_.shown.back(), "1 2 "); // tokens 3 and 4 of an answer to command 25
    // The row has four cells with three separators, so three [Left] moves follow [Down].
    EXPECT_EQ(recorder_.typed.back(), "HA25[Tab]A[Tab]1[Tab]2[Down][Left][Left][Left][Enter]");
}

TEST_F(ModeHandlers, DispatchReturnsTheHandlersResult) {
    settings_.outputOptions.modifyRecord = 1;
    transmitter_.analyzerOutputKind = kDryerJournal;
    dryer_.journalFormat.journalHeader = 0;
    select(3);
    // A journal line with the journal header switched off returns 0.
    EXPECT_EQ(engine_.dispatch("Program  Standard", 0), 0);
    transmitter_.analyzerOutputKind = 7; // no such output kind
    select(3);
    EXPECT_EQ(engine_.dispatch("HA25 EOB", 0), 0);
    // No delivery in this test reached the keystroke channel.
    EXPECT_TRUE(recorder_.typed.empty());
}

TEST_F(ModeHandlers, MeterStateLivesAcrossLinesAndModelChanges) {
    settings_.outputOptions.modifyRecord = 1;
    transmitter_.meterModel = 5;
    transmitter_.printModeControl = TransmitterSettings::kPrintModeContinuous;
    select(2);
    // Continuous print mode on model 5, so this first line is typed as one row.
    engine_.dispatch("EP,1,2,3,4", 0);
    transmitter_.meterModel = 6; // the phase belongs to the whole meter group
    engine_.dispatch("EP,5,6,7,8", 0);
    // Both lines are typed. The model changed to 6 without another select(), so the handler chosen
    // for mode 2 keeps its meter state across the change.
    ASSERT_EQ(recorder_.typed.size(), 2u);
    EXPECT_EQ(recorder_.typed[1],
              "EP[Tab]5[Tab]6[Tab]7[Tab]8[Down][Left][Left][Left][Left][Enter]");
}

} // namespace
} // namespace vekora::processing
