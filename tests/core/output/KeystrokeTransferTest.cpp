/*
 * Tests KeystrokeTransfer against a recording target that always reports the "de" layout and logs
 * each sent queue through DescribeKeyQueue. A transfer asks the target for its layout once, sends
 * one queue, posts a notice through the callback and leaves the busy counter at zero afterwards. A
 * second transfer started from inside send sees the counter at one and returns kBusy without
 * sending or posting. A throw from send still resets the counter. When a transfer has no counter
 * of its own, it uses the process-wide TransferBusy flag.
 */
#include "output/KeystrokeTransfer.h"
#include "output/BuiltinKeyboardLayout.h"
#include "output/KeyQueueBuilder.h"
#include "output/TransferBusy.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vekora::output;

namespace {

// Records what would be injected; can run code in the middle of sending.
class RecordingTarget final : public KeystrokeTarget {
public:
    // Counts the calls so a test can check that one transfer asks for the layout exactly once.
    const KeyboardLayout& foregroundLayout() override {
        ++layoutRequests;
        return *BuiltinKeyboardLayout::find("de");
    }
    void send(const KeyEventQueue& queue) override {
        sent.push_back(DescribeKeyQueue(queue));
        // The hook runs after the queue is logged, so a nested transfer or a throw happens while
        // the outer transfer still holds the busy counter.
        if (whileSending) {
            whileSending();
        }
    }
    bool foregroundIsOwnWindow() const override { return ownWindow; }

    std::vector<std::string> sent;
    std::function<void()> whileSending;
    int layoutRequests = 0;
    bool ownWindow = false;
};

struct TransferFixture : ::testing::Test {
    RecordingTarget target;
    std::atomic<int> busy{0};
    int notices = 0;
    // Declared after target, busy and notices because members are built in declaration order and
    // the transfer is constructed from them.
    KeystrokeTransfer transfer{target, [this] { ++notices; }, busy};
};

TEST_F(TransferFixture, SendsTheQueueOnTheFocusedLayoutAndPostsTheNotice) {
    EXPECT_EQ(transfer.TypeText("y@"), KeystrokeTransfer::kSent);
    ASSERT_EQ(target.sent.size(), 1u);
    // The expected text is what DescribeKeyQueue gives for "y@" on the "de" layout, in a single
    // queue.
    EXPECT_EQ(target.sent[0], "+59 +11 +12 +51 -11 -12");
    EXPECT_EQ(target.layoutRequests, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(busy.load(), 0);
}

TEST_F(TransferFixture, EmptyTextSendsNothingButStillPostsTheNotice) {
    EXPECT_EQ(transfer.TypeText(""), KeystrokeTransfer::kSent);
    EXPECT_TRUE(target.sent.empty());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(busy.load(), 0);
}

TEST_F(TransferFixture, ATransferWhileOneRunsReturnsBusyAndDoesNothing) {
    int nested = -1;
    target.whileSending = [&] {
        EXPECT_EQ(busy.load(), 1);
        nested = transfer.TypeText("1");
    };
    EXPECT_TRUE(transfer.typeText("2"));
    EXPECT_EQ(nested, KeystrokeTransfer::kBusy);
    EXPECT_EQ(target.sent.size(), 1u);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(busy.load(), 0);
}

TEST_F(TransferFixture, AFailingChannelDoesNotLeaveTheTransferBusy) {
    target.whileSending = [] { throw std::runtime_error("display gone"); };
    EXPECT_THROW(transfer.TypeText("1"), std::runtime_error);
    EXPECT_EQ(busy.load(), 0);
}

TEST(TransferBusy, IsOneProcessWideFlag) {
    RecordingTarget target;
    KeystrokeTransfer transfer(target, nullptr);
    int seen = -1;
    target.whileSending = [&] { seen = TransferBusy().load(); };
    transfer.TypeText("1");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(TransferBusy().load(), 0);
}

} // namespace
