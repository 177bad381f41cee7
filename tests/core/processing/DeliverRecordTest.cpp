/*
 * Tests DeliverRecord, which sends one record to typing, the result window, the transfer file and
 * the beep in that order, as logged by RecordingChannels. The record is changed in place. With
 * addCarriageReturn on, it gains "\r\n" on every call, whether or not any channel is present.
 */
#include "output/DeliverRecord.h"

#include "RecordingChannels.h"

#include <gtest/gtest.h>

using namespace vekora::output;
using Log = std::vector<std::string>;

namespace {

// Every switch on, with a file name so the file channel has a target.
OutputOptions allOn() {
    OutputOptions switches;
    switches.beep = 1;
    switches.addCarriageReturn = 1;
    switches.displayInWindow = 1;
    switches.transferToWindow = 1;
    switches.transferToFile = 1;
    switches.transferFileName = "t.txt";
    return switches;
}

} // namespace

TEST(DeliverRecord, WorksTheChannelsInTheFixedOrder) {
    RecordingChannels recorder;
    std::string record = "12.5[Tab]g";
    DeliverRecord(record, allOn(), recorder.channels());
    // Typing gets "[Enter]" where the other channels get "\r\n".
    EXPECT_EQ(recorder.log, (Log{"type:12.5[Tab]g[Enter]", "window:12.5[Tab]g\r\n",
                                 "file:t.txt:12.5[Tab]g\r\n", "beep"}));
    EXPECT_EQ(record, "12.5[Tab]g\r\n");
}

TEST(DeliverRecord, WithoutCarriageReturnTheResultWindowStillGetsALineBreak) {
    RecordingChannels recorder;
    OutputOptions switches = allOn();
    switches.addCarriageReturn = 0;
    std::string record = "7";
    DeliverRecord(record, switches, recorder.channels());
    // The window still ends the line, while the record, the typed text and the file text stay
    // without a line break.
    EXPECT_EQ(recorder.log, (Log{"type:7", "window:7\r\n", "file:t.txt:7", "beep"}));
    EXPECT_EQ(record, "7");
}

TEST(DeliverRecord, TypesNothingWhileTheProgramsOwnWindowIsInFront) {
    RecordingChannels recorder;
    recorder.ownWindowInFront = true;
    std::string record = "7";
    DeliverRecord(record, allOn(), recorder.channels());
    EXPECT_EQ(recorder.log, (Log{"window:7\r\n", "file:t.txt:7\r\n", "beep"}));
}

TEST(DeliverRecord, ABusyTransferOrAFailedFileWriteLeavesTheOtherChannelsAlone) {
    RecordingChannels recorder;
    // A busy typing transfer and a failed file write are logged, and the later channels still run.
    recorder.typingBusy = true;
    recorder.fileFails = true;
    std::string record = "7";
    DeliverRecord(record, allOn(), recorder.channels());
    EXPECT_EQ(recorder.log,
              (Log{"busy:7[Enter]", "window:7\r\n", "file failed:t.txt:7\r\n", "beep"}));
}

TEST(DeliverRecord, SkipsSwitchedOffAndAbsentChannels) {
    RecordingChannels recorder;
    OutputOptions switches; // defaults: type and display
    std::string record = "7";
    // Null entries in the channel list are skipped.
    DeliverRecord(record, switches, {nullptr, &recorder, nullptr, nullptr});
    EXPECT_EQ(recorder.log, (Log{"window:7\r\n"}));
    switches = allOn();
    DeliverRecord(record, switches, {});
    // The first call, with default switches, added one "\r\n", and this call with no channels at
    // all added another.
    EXPECT_EQ(record, "7\r\n\r\n");
}
