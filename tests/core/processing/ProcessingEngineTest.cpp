/*
 * Tests ProcessingEngine, which takes each received line and passes it through the receive state
 * and the selected handler. It then sends the formatted record to the channels that
 * RecordingChannels logs. The fixture builds the engine over a settings object and a clock fixed
 * at one time. Tests change the settings between lines, and the next dispatch sees the change.
 * Lines are delivered as received unless modifyRecord splits them into id, value and unit, and the
 * filter acts only when formatFields.filter is on. A block-list handler, installed handlers,
 * receive states that stop processing and a random run are covered too.
 */
#include "processing/ProcessingEngine.h"
#include "processing/FixedLocalClock.h"

#include "RecordingChannels.h"

#include <gtest/gtest.h>

using namespace vekora::processing;
using Log = std::vector<std::string>;

namespace {

class Engine : public ::testing::Test {
protected:
    Engine() {
        settings.outputOptions.transferToWindow = 0; // only the result window by default
    }

    // Dispatches a line and returns what reached the host and channels, without the
    // status bar entry that every line makes.
    Log run(const std::string& line, int expectedResult = kLineConsumed) {
        // Starting from an empty log keeps each result to this one line.
        recorder.log.clear();
        EXPECT_EQ(engine.dispatch(line, 0), expectedResult) << line;
        Log log = recorder.log;
        // Every dispatched line, dropped or not, first shows in the status bar.
        if (!log.empty() && log.front() == "status:" + line) {
            log.erase(log.begin());
        } else {
            ADD_FAILURE() << "the status bar did not get " << line;
        }
        return log;
    }

    // With modifyRecord on, a line is split into id, value and unit before formatting.
    void modify() { settings.outputOptions.modifyRecord = 1; }

    void selectBlockList() {
        TransmitterSettings transmitter;
        transmitter.balanceFamily = TransmitterSettings::kBlockListFamily;
        engine.selectHandler(transmitter);
    }

    ProcessingSettings settings;
    // A fixed time makes the macro output in the records predictable.
    FixedLocalClock clock{*FixedLocalClock::parse("2008-03-03 14:05:09")};
    RecordingChannels recorder;
    // Declared last so settings, clock and recorder are built before the engine that is given
    // them.
    ProcessingEngine engine{settings, clock, recorder, recorder.channels()};
};

class CountingHandler final : public ResponseHandler {
public:
    // Returns 5 so a test can see that dispatch hands back the handler's own result.
    int handleLine(ProcessingEngine& engine, std::int64_t time) override {
        lines.push_back(engine.receivedLine() + "@" + std::to_string(time));
        return 5;
    }
    // Only Beep has a flag here. For the other switches, nullptr makes the engine use the settings
    // flag.
    std::int32_t* outputFlag(OutputSwitch which) override {
        return which == OutputSwitch::Beep ? &beep : nullptr;
    }
    std::vector<std::string> lines;
    std::int32_t beep = 0;
};

} // namespace

TEST_F(Engine, NewConfigurationDeliversLinesAsIsWithTheLineInTheDisplay) {
    EXPECT_EQ(run("S S      12.345 g"),
              (Log{"display:S S      12.345 g", "window:S S      12.345 g\r\n"}));
    // A line of spaces is still delivered as received.
    EXPECT_EQ(run("   "), (Log{"display:   ", "window:   \r\n"}));
}

TEST_F(Engine, NewConfigurationTypesAndShowsEachLineEndedByACarriageReturn) {
    // Default settings turn typing on and add a carriage return, so typing gets "[Enter]" and the
    // record ends in "\r\n".
    settings = ProcessingSettings{};
    EXPECT_EQ(run("S S      12.345 g"),
              (Log{"display:S S      12.345 g", "type:S S      12.345 g[Enter]",
                   "window:S S      12.345 g\r\n"}));
    EXPECT_EQ(engine.outputRecord(), "S S      12.345 g\r\n");
}

TEST_F(Engine, ModifiedLineBecomesValueTabUnit) {
    modify();
    // "S S      12.345 g" splits into "S S", "12.345" and "g". The record joins value and unit
    // with [Tab], the display with a space.
    EXPECT_EQ(run("S S      12.345 g"), (Log{"display:12.345 g", "window:12.345[Tab]g\r\n"}));
    EXPECT_EQ(engine.parts(), (ResponseParts{"S S", "12.345", "g"}));
    EXPECT_EQ(engine.outputRecord(), "12.345[Tab]g\r\n");
    EXPECT_EQ(engine.displayText(), "12.345 g");
}

TEST_F(Engine, RecordHoldsTheSelectedPartsInOrderWithMacrosAtOneTime) {
    modify();
    // With six fields on, the record holds id, macro 1, value, macro 2, unit and macro 3 in that
    // order. So "N  -1.5 g" at 14:05 on 3 March 2008 becomes "N<14:05>-1,5 gram[Tab]03.03.08".
    settings.formatFields = {1, 1, 1, 1, 1, 1, 0};
    settings.macro1Text = "<%H:%M>";
    settings.macro2Text = " ";
    settings.macro3Text = "[Tab]%d.%m.%y";
    settings.valueFormat.decimalComma = 1;
    settings.unitFormat = {1, 0, "gram", 0, 0};
    EXPECT_EQ(run("N  -1.5 g"),
              (Log{"display:-1,5 gram", "window:N<14:05>-1,5 gram[Tab]03.03.08\r\n"}));
    settings.formatFields = {0, 0, 0, 0, 0, 0, 0};
    // With every field off, the record is just "\r\n", while the display still shows value and
    // unit.
    EXPECT_EQ(run("N  -1.5 g"), (Log{"display:-1.5 g", "window:\r\n"}));
}

TEST_F(Engine, FilterAppliesOnlyWhenSwitchedOn) {
    modify();
    // dropEmptyLines alone does nothing until formatFields.filter is on.
    settings.filterSettings.dropEmptyLines = 1;
    EXPECT_EQ(run("ST 5 g").size(), 2u);
    EXPECT_EQ(run("").size(), 2u);
    settings.formatFields.filter = 1;
    // In modified mode a dropped line reaches no channel, not even the display.
    EXPECT_EQ(run("ST 5 g", kLineDropped), Log{});
    EXPECT_EQ(run("T S 100.00 g", kLineDropped), Log{});
    EXPECT_EQ(run("TA", kLineDropped), Log{});
    EXPECT_EQ(run("    ", kLineDropped), Log{});
    EXPECT_EQ(run("[ST] 5 g", kLineDropped), Log{}); // the filter sees the line without brackets
    settings.outputOptions.modifyRecord = 0;
    // In as-is mode a dropped line is still shown in the display.
    EXPECT_EQ(run("TA 5", kLineDropped), Log{"display:TA 5"});
    EXPECT_EQ(run("[TA] 5").size(), 2u); // as is, the filter sees the line as received
}

TEST_F(Engine, AcceptedValuesFilterTheReceivedOrTheModifiedValue) {
    modify();
    settings.formatFields.filter = 1;
    settings.filterSettings.acceptedValuesOn = 1;
    settings.filterSettings.acceptedSlots[0] = {1, 1, 2, 2.5};
    EXPECT_EQ(run("S S 2.7 g", kLineDropped), Log{});
    EXPECT_EQ(run("S S 2.5 g").size(), 2u);

    settings.valueFormat.factor = 2;
    settings.valueFormat.decimalComma = 1;
    // With a factor of 2, the received 1.2 is tested and falls outside 2 to 2.5. Once
    // filterModifiedValue is on, the doubled 2,4 is tested and kept.
    EXPECT_EQ(run("S S 1.2 g", kLineDropped), Log{}); // the received 1.2 is tested
    settings.filterSettings.filterModifiedValue = 1;
    EXPECT_EQ(run("S S 1.2 g"), (Log{"display:2,4 g", "window:2,4[Tab]g\r\n"}));
    EXPECT_EQ(run("S S 1.3 g", kLineDropped), Log{}); // 2,6: no display either
}

TEST_F(Engine, NearZeroFilterCountsTheDecimalsOfTheValue) {
    modify();
    settings.formatFields.filter = 1;
    settings.filterSettings.discardNearZero = 1;
    // 0.09 is 9 hundredths and drops, while 0.10 is 10 and passes.
    EXPECT_EQ(run("S S 0.09 g", kLineDropped), Log{});
    EXPECT_EQ(run("S S 0.00 g", kLineDropped), Log{});
    EXPECT_EQ(run("S S 0.10 g").size(), 2u);
}

TEST_F(Engine, ReceiveStatesAndModalDialogsConsumeLinesWithoutProcessing) {
    modify();
    engine.setReceiveState(kReceiveIdentification);
    // In the identification state the line is only stored for receivedLine.
    EXPECT_EQ(run("I2 A \"KX\""), Log{});
    EXPECT_EQ(engine.receivedLine(), "I2 A \"KX\"");
    engine.setReceiveState(kReceiveDetection);
    EXPECT_EQ(run("S S 1 g"), Log{});
    engine.setReceiveState(kReceivePropertySheet);
    // The property sheet state adds a preview entry after the display.
    EXPECT_EQ(run("S S 1 g"), (Log{"display:S S 1 g", "preview:S S 1 g"}));
    engine.setReceiveState(kReceiveTransmitterPage);
    EXPECT_EQ(run("S S 1 g").size(), 2u);
    engine.setReceiveState(kReceiveNormal);
    recorder.dialogOpen = true;
    // An open dialog swallows the line in the normal state.
    EXPECT_EQ(run("S S 1 g"), Log{});
}

TEST_F(Engine, ModesWithoutHandlerAnswer99UntilOneIsInstalled) {
    TransmitterSettings transmitter;
    for (int mode : {1, 2, 3, 7, -1}) {
        transmitter.TransmitterMode = mode;
        engine.selectHandler(transmitter);
        // Modes without an installed handler answer kNoHandler and deliver nothing.
        EXPECT_EQ(run("S S 1 g", kNoHandler), Log{}) << mode;
    }
    auto handler = std::make_unique<CountingHandler>();
    CountingHandler* generic = handler.get();
    engine.installHandler(1, std::move(handler));
    transmitter.TransmitterMode = 1;
    engine.selectHandler(transmitter);
    // dispatch passes the line and the time to the handler and returns its result.
    EXPECT_EQ(engine.dispatch("line", 42), 5);
    EXPECT_EQ(generic->lines, (std::vector<std::string>{"line@42"}));

    // The toggles act on the handler's own flag where it has one.
    engine.toggleOutput(OutputSwitch::Beep);
    // The handler's beep flag is flipped and outputSwitch reads it, while the settings flag stays
    // 0.
    EXPECT_EQ(generic->beep, 1);
    EXPECT_TRUE(engine.outputSwitch(OutputSwitch::Beep));
    EXPECT_EQ(settings.outputOptions.beep, 0);
    engine.toggleOutput(OutputSwitch::TransferToFile);
    // The handler has no file flag, so the settings flag is flipped instead.
    EXPECT_EQ(settings.outputOptions.transferToFile, 1);

    engine.installHandler(1, nullptr); // replacing the active handler never leaves it dangling
    EXPECT_EQ(engine.dispatch("line", 0), kNoHandler);
}

TEST_F(Engine, ToggleInvertsTheSettingsFlagsSeenByTheNextLine) {
    engine.toggleOutput(OutputSwitch::DisplayInWindow);
    EXPECT_FALSE(engine.outputSwitch(OutputSwitch::DisplayInWindow));
    // The next line sees the change: with display off, only the display entry is left.
    EXPECT_EQ(run("S S 1 g"), Log{"display:S S 1 g"});
    engine.toggleOutput(OutputSwitch::Beep);
    engine.toggleOutput(OutputSwitch::TransferToWindow);
    // Beep and typing are now on and the window is off, so the line is typed and beeps.
    EXPECT_EQ(run("1"), (Log{"display:1", "type:1[Enter]", "beep"}));
}

TEST_F(Engine, BlockListFamilyLaysTheFieldsIntoOneRow) {
    modify();
    selectBlockList();
    settings.blockFormat.blockId = 1;
    settings.blockFormat.blockValue = 1;
    settings.blockFormat.blockUnit = 1;
    settings.formatFields.filter = 1; // no filter in this variant
    // Each field gets a [Tab]. After the row comes [Down] and one [Left] per field, six here. The
    // display shows the last value with its unit.
    EXPECT_EQ(run("SX 1 2.5 g 2 3.5 g"),
              (Log{"display:3.5 g", "window:1[Tab]2.5[Tab]g[Tab]2[Tab]3.5[Tab]g[Tab][Down]"
                                    "[Left][Left][Left][Left][Left][Left]\r\n"}));
    settings.blockFormat = {};
    settings.blockFormat.blockHeader = 1;
    settings.blockFormat.blockUnit = 1;
    // With header and unit on, "ST 1 2 kg" gives two fields and so two [Left]s, and the display
    // has an empty value before the unit.
    EXPECT_EQ(run("ST 1 2 kg"),
              (Log{"display: kg", "window:ST[Tab]kg[Tab][Down][Left][Left]\r\n"}));
    // These lines give no output in this variant.
    EXPECT_EQ(run("S 1 2 g"), Log{});
    EXPECT_EQ(run("   "), Log{});
    settings.outputOptions.modifyRecord = 0;
    // As-is mode delivers the line unchanged in this variant too.
    EXPECT_EQ(run("XX 1"), (Log{"display:XX 1", "window:XX 1\r\n"}));
}

TEST_F(Engine, BlockListKeepsEveryFieldOfALongList) {
    modify();
    selectBlockList();
    settings.blockFormat.blockValue = 1;
    settings.blockFormat.separatorText = ";";
    // Empty down and left separators leave only the values and ";" in the row.
    settings.blockFormat.downSeparatorText = "";
    settings.blockFormat.leftSeparatorText = "";
    std::string line = "SX";
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        line += " " + std::to_string(i) + " " + std::to_string(i * 10) + " g";
        expected += std::to_string(i * 10) + ";";
    }
    // All 20 values reach the record.
    EXPECT_EQ(run(line).back(), "window:" + expected + "\r\n");
}

TEST_F(Engine, OfflineDeliveryShowsEveryRecordInTheResultWindowOnly) {
    modify();
    // All switches but one are on, including the file with a name, yet offline delivery shows the
    // record only in the result window.
    settings.outputOptions = {1, 1, 1, 0, 1, 1, "t.txt"};
    engine.setOfflineDelivery(true);
    EXPECT_EQ(run("S S 1 g"), (Log{"display:1 g", "window:1[Tab]g\r\n"}));
    EXPECT_EQ(engine.outputRecord(), "1[Tab]g\r\n");
}

TEST_F(Engine, ResetEmptiesTheResponseState) {
    modify();
    run("S S 1 g");
    // Reset empties parts, record and display text.
    engine.resetResponseState();
    EXPECT_EQ(engine.parts(), ResponseParts{});
    EXPECT_EQ(engine.outputRecord(), "");
    EXPECT_EQ(engine.displayText(), "");
}

TEST_F(Engine, AnyLineAndMacroIsProcessedWithoutFailing) {
    modify();
    settings.formatFields = {1, 1, 1, 1, 1, 1, 1};
    settings.filterSettings.discardNearZero = 1;
    // Unusual settings together with random macros and lines check that dispatch only ever answers
    // consumed or dropped.
    settings.valueFormat = {1, 7, 14, 16, 1, 1, 0.5, -3, 1};
    settings.unitFormat = {0, 1, "", 1, 16};
    settings.filterSettings.ignoreOn = 1;
    settings.filterSettings.ignorePrefixCount = 1;
    settings.filterSettings.ignorePrefixes[0] = "-";
    const std::string alphabet = " -+=/.,0123456789[]()<>{}STDIZgk%aApbBHE\t\xB5";
    std::uint32_t seed = 12345;
    const auto random = [&seed](std::size_t below) {
        // A linear congruential step modulo 2^32. The shift drops the low bits, which repeat with
        // short periods.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::size_t>(seed >> 8) % below;
    };
    const auto randomText = [&](std::size_t maxLength) {
        std::string text(random(maxLength + 1), ' ');
        for (char& c : text) {
            c = alphabet[random(alphabet.size())];
        }
        return text;
    };
    for (int i = 0; i < 3000; ++i) {
        settings.macro1Text = randomText(12);
        settings.macro3Text = randomText(12);
        // Every 100th line is up to 2000 characters long, the others up to 60.
        const std::string line = randomText(i % 100 == 0 ? 2000 : 60);
        const int result = engine.dispatch(line, 0);
        EXPECT_TRUE(result == kLineConsumed || result == kLineDropped) << line;
    }
}
