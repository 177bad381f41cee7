// One record through DeliverRecord and the real keystroke transfer and file writer: what
// lands in the target, the result window and the file, and what still happens when a
// channel cannot do its part.
#include "output/BuiltinKeyboardLayout.h"
#include "output/DeliverRecord.h"
#include "output/KeyQueueBuilder.h"
#include "output/KeystrokeTransfer.h"
#include "output/TransferFileWriter.h"

#include "MemoryTransferFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace vekora::output;
using namespace vekora::output::fakes;

namespace {

class UsTarget final : public KeystrokeTarget {
public:
    const KeyboardLayout& foregroundLayout() override { return *BuiltinKeyboardLayout::find("us"); }
    void send(const KeyEventQueue& queue) override { sent.push_back(DescribeKeyQueue(queue)); }
    bool foregroundIsOwnWindow() const override { return ownWindow; }

    std::vector<std::string> sent;
    bool ownWindow = false;
};

class CountingBeep final : public BeepChannel {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

struct Delivery : ::testing::Test {
    Delivery() {
        files.files["/t/w.txt"];
        switches.transferToWindow = 1;
        switches.displayInWindow = 1;
        switches.transferToFile = 1;
        switches.beep = 1;
        switches.transferFileName = "/t/w.txt";
    }
    void deliver(std::string record) { DeliverRecord(record, switches, channels); }

    UsTarget target;
    std::atomic<int> busy{0};
    int notices = 0;
    KeystrokeTransfer keystrokes{target, [this] { ++notices; }, busy};
    CollectingWindow window;
    MemoryFiles files;
    TransferFileWriter writer{files, &window, [] { return true; }};
    CountingBeep beep;
    OutputChannels channels{&keystrokes, &window, &writer, &beep};
    OutputOptions switches;
};

TEST_F(Delivery, CarriageReturnTypesEnterAndGivesWindowAndFileOneLineBreakEach) {
    switches.addCarriageReturn = 1;
    deliver("12.34 g");
    ASSERT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(target.sent[0], "+31 +32 +BE +33 +34 +20 +47 +0D -00");
    EXPECT_EQ(window.text_, "12.34 g\r\n");
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "12.34 g\r\n");
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(Delivery, WithoutCarriageReturnTheFileGetsTheRecordsWithNothingBetween) {
    switches.addCarriageReturn = 0;
    deliver("1.00 g");
    deliver("2.00 g");
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "1.00 g2.00 g");
    EXPECT_EQ(window.text_, "1.00 g\r\n2.00 g\r\n");
    EXPECT_EQ(target.sent.back(), "+32 +BE +30 -00 +30 +20 +47");
}

// The channels that cannot type still deliver: the own window in front, a transfer
// already running.
TEST_F(Delivery, NothingIsTypedWhenTheTargetIsOursOrBusyButEverythingElseHappens) {
    target.ownWindow = true;
    deliver("7");
    target.ownWindow = false;
    busy = 1;
    deliver("8");
    EXPECT_TRUE(target.sent.empty());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(busy.load(), 1); // the running transfer still owns the flag
    EXPECT_EQ(window.text_, "7\r\n8\r\n");
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "7\r\n8\r\n");
    EXPECT_EQ(beep.beeps, 2);
}

TEST_F(Delivery, ADeletedTransferFileGivesAnErrorLineAndTheOtherChannelsStillWork) {
    files.files.clear();
    deliver("7");
    EXPECT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(window.text_, "7\r\nError     Transfer to File     /t/w.txt     File not found.\r\n");
    EXPECT_TRUE(files.files.empty());
    EXPECT_EQ(beep.beeps, 1);
}

} // namespace
