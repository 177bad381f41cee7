#include "link/SerialLink.h"

#include "FakeSerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace vekora::link {
namespace {

using namespace std::chrono_literals;
using testing::FakeDevice;

// Plays the main thread: collects the link's notices and takes lines the way the
// main window does (one takeLine() per LineReady).
class MainThread {
public:
    void post(LinkNotice notice) {
        std::lock_guard lock(mutex_);
        notices_.push_back(notice);
        wake_.notify_all();
    }

    // Handles notices until `count` lines were taken (or two seconds pass).
    std::vector<ReceivedLine> takeLines(SerialLink& link, std::size_t count) {
        std::vector<ReceivedLine> lines;
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (lines.size() < count) {
            std::optional<LinkNotice> notice = next(deadline);
            if (!notice) {
                break;
            }
            if (*notice == LinkNotice::LineReady) {
                if (auto line = link.takeLine()) {
                    lines.push_back(*line);
                }
            } else {
                others_.push_back(*notice);
            }
        }
        return lines;
    }

    // Waits for a LinkDown/LinkUp notice, taking any lines meanwhile.
    bool waitFor(SerialLink& link, LinkNotice wanted, std::vector<ReceivedLine>* lines = nullptr,
                 std::chrono::milliseconds within = 3s) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            for (auto it = others_.begin(); it != others_.end(); ++it) {
                if (*it == wanted) {
                    others_.erase(it);
                    return true;
                }
            }
            std::optional<LinkNotice> notice = next(deadline);
            if (!notice) {
                return false;
            }
            if (*notice == LinkNotice::LineReady) {
                if (auto line = link.takeLine(); line && lines) {
                    lines->push_back(*line);
                }
            } else {
                others_.push_back(*notice);
            }
        }
    }

    std::size_t pendingNotices() {
        std::lock_guard lock(mutex_);
        return notices_.size();
    }

private:
    std::optional<LinkNotice> next(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_until(lock, deadline, [&] { return !notices_.empty(); })) {
            return std::nullopt;
        }
        const LinkNotice notice = notices_.front();
        notices_.pop_front();
        return notice;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<LinkNotice> notices_;
    std::vector<LinkNotice> others_;
};

std::vector<std::string> texts(const std::vector<ReceivedLine>& lines) {
    std::vector<std::string> result;
    for (const auto& line : lines) {
        result.push_back(line.text);
    }
    return result;
}

class SerialLinkTest : public ::testing::Test {
protected:
    SerialLinkTest() {
        options.waitSlice = 20ms;
        options.watchInterval = 10ms;
        options.sleep = [this](std::chrono::milliseconds d) {
            std::lock_guard lock(sleepMutex);
            sleeps.push_back(d);
        };
        options.secondsSinceEpoch = [this] { return clockSeconds.load(); };
    }

    std::unique_ptr<SerialLink> makeLink() {
        auto link = std::make_unique<SerialLink>(
            device->factory(), [this](LinkNotice n) { main.post(n); }, options);
        link->setSettings(MakeSerialSettings());
        return link;
    }

    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    LinkOptions options;
    MainThread main;
    std::mutex sleepMutex;
    std::vector<std::chrono::milliseconds> sleeps;
    std::atomic<std::int64_t> clockSeconds{1700000000};
};

TEST_F(SerialLinkTest, LinesArriveInOrderWithTheirReceptionTime) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    EXPECT_EQ(link->settings().text, "COM2,9600,1,8,N");
    device->send("S S      12.345 g\r\nS S      12.3");
    device->send("46 g\r\n\r\n");
    const auto lines = main.takeLines(*link, 3);
    ASSERT_EQ(texts(lines),
              (std::vector<std::string>{"S S      12.345 g", "S S      12.346 g", ""}));
    for (const ReceivedLine& line : lines) {
        EXPECT_EQ(line.time, 1700000000);
    }
}

TEST_F(SerialLinkTest, NewSettingsRebuildTheTextForm) {
    auto link = makeLink();
    SerialSettings settings = MakeSerialSettings(4, 2, 0, kParityOdd, 1, 0);
    settings.text = "stale";
    link->setSettings(settings);
    EXPECT_EQ(link->settings().text, "COM5,2400,2,7,O");
}

TEST_F(SerialLinkTest, ReceivedBytesAreConvertedFromTheOemCodePage) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->send("25 \xF8"
                 "C\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 1)), std::vector<std::string>{"25 \xB0"
                                                                        "C"});
    ASSERT_TRUE(link->writePort("\xB5g\r\n"));
    EXPECT_EQ(device->written(), "\xE6g\r\n");
}

TEST_F(SerialLinkTest, AChunkReceivedDuringABreakIsDropped) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->send("A\r\n");
    device->sendDuringBreak("garbage\r\n");
    device->send("B\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 2)), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SerialLinkTest, PausingDropsAPartialLine) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->send("partial");
    // Let the reader take the partial line into its buffer before pausing.
    for (int i = 0; i < 100 && device->pendingChunks() > 0; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    link->pauseReader();
    std::this_thread::sleep_for(60ms);
    link->resumeReader();
    device->send(" rest\r\nnext\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 2)), (std::vector<std::string>{" rest", "next"}));
}

TEST_F(SerialLinkTest, APauseEndedAtOnceStillDropsThePartialLine) {
    options.waitSlice = 2000ms; // the reader sits in a long wait while the pause comes and goes
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->send("partial");
    for (int i = 0; i < 100 && device->pendingChunks() > 0; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    link->pauseReader();
    link->resumeReader();
    device->send(" rest\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 1)), std::vector<std::string>{" rest"});
}

TEST_F(SerialLinkTest, TransferBusyHoldsLinesBackUntilItEnds) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    link->setTransferBusy(true);
    device->send("1\r\n2\r\n3\r\n");
    for (int i = 0; i < 200 && link->queuedLines() < 3; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(link->queuedLines(), 3u);
    EXPECT_FALSE(link->takeLine().has_value());
    link->setTransferBusy(false);
    EXPECT_EQ(texts(main.takeLines(*link, 3)), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SerialLinkTest, AFullQueueHoldsTheReaderAndTheNextLineFollowsOneConsumedSlot) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    std::string burst;
    for (int i = 0; i < 65; ++i) {
        burst += std::to_string(i) + "\r\n";
    }
    device->send(burst);
    for (int i = 0; i < 200 && link->queuedLines() < 64; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(link->queuedLines(), 64u);
    // The 65th line waits for its slot; it is stamped when it gets one.
    clockSeconds += 10;
    ASSERT_EQ(link->takeLine()->text, "0");
    for (int i = 0; i < 200 && link->queuedLines() < 64; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(link->queuedLines(), 64u) << "the 65th line follows the freed slot";
    std::vector<std::string> rest;
    std::vector<std::int64_t> times;
    while (auto line = link->takeLine()) {
        rest.push_back(line->text);
        times.push_back(line->time);
    }
    ASSERT_EQ(rest.size(), 64u);
    EXPECT_EQ(rest.front(), "1");
    EXPECT_EQ(rest.back(), "64");
    EXPECT_EQ(times.front(), 1700000000);
    EXPECT_EQ(times.back(), 1700000010);
}

TEST_F(SerialLinkTest, ShutdownEndsAReaderWaitingForAFreeSlot) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    std::string burst;
    for (int i = 0; i < 80; ++i) {
        burst += "x\r\n";
    }
    device->send(burst);
    for (int i = 0; i < 200 && link->queuedLines() < 64; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    link->shutdown(); // must return: no thread is left waiting
    EXPECT_EQ(device->openPorts(), 0);
}

TEST_F(SerialLinkTest, OpeningTriesThreeTimesWithAPauseBeforeEach) {
    device->setRefuseOpen(true);
    auto link = makeLink();
    EXPECT_FALSE(link->reconnect());
    EXPECT_FALSE(link->isConnected());
    EXPECT_EQ(device->openCount(), 3);
    std::lock_guard lock(sleepMutex);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 250ms), 3);
}

TEST_F(SerialLinkTest, ConnectStartsReceptionEvenWhenTheStartUpOpenFailed) {
    device->setRefuseOpen(true);
    auto link = makeLink();
    ASSERT_FALSE(link->reconnect());
    device->setRefuseOpen(false);
    ASSERT_TRUE(link->connect(true));
    device->send("late\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 1)), std::vector<std::string>{"late"});
    ASSERT_TRUE(link->connect(false));
    EXPECT_FALSE(link->isConnected());
    EXPECT_EQ(device->openPorts(), 0);
}

TEST_F(SerialLinkTest, ClosingNeverPullsThePortFromUnderTheReader) {
    options.waitSlice = 2000ms; // a long wait in progress: close must interrupt it
    auto slowLink = makeLink();
    ASSERT_TRUE(slowLink->reconnect());
    std::this_thread::sleep_for(30ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(slowLink->reconnect());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    slowLink->shutdown();
    EXPECT_FALSE(device->closedUnderReader);
    EXPECT_EQ(device->openPorts(), 0);
}

TEST_F(SerialLinkTest, WritingFailsWithoutAPortAndWhenBytesStayUnsent) {
    auto link = makeLink();
    EXPECT_FALSE(link->writePort("SI\r\n"));
    ASSERT_TRUE(link->reconnect());
    device->setWritesTimeOut(true);
    EXPECT_FALSE(link->writePort("SI\r\n"));
}

TEST_F(SerialLinkTest, AnUnpluggedPortIsReopenedWhenTheDeviceComesBack) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->send("before 1\r\nbefore 2\r\n");
    device->unplug();
    std::vector<ReceivedLine> lines;
    ASSERT_TRUE(main.waitFor(*link, LinkNotice::LinkDown, &lines));
    EXPECT_FALSE(link->isConnected());
    const auto more = main.takeLines(*link, 2 - lines.size());
    lines.insert(lines.end(), more.begin(), more.end());
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"before 1", "before 2"}));
    EXPECT_EQ(device->openPorts(), 0) << "a lost port is released";

    device->plugIn();
    ASSERT_TRUE(main.waitFor(*link, LinkNotice::LinkUp));
    EXPECT_TRUE(link->isConnected());
    device->send("after\r\n");
    EXPECT_EQ(texts(main.takeLines(*link, 1)), std::vector<std::string>{"after"});
}

TEST_F(SerialLinkTest, ReconnectWhileLostStopsTheWatcherAndOpensAgain) {
    auto link = makeLink();
    ASSERT_TRUE(link->reconnect());
    device->unplug();
    ASSERT_TRUE(main.waitFor(*link, LinkNotice::LinkDown));
    EXPECT_FALSE(link->reconnect());
    device->plugIn();
    EXPECT_TRUE(link->reconnect());
    EXPECT_EQ(device->openPorts(), 1);
}

TEST_F(SerialLinkTest, ConnectingWhileALostDeviceIsLookedForLeavesTheOpenToTheCaller) {
    // The caller's open is held at the factory's door while the device comes back: the
    // reader must not put the lost device back meanwhile.
    std::mutex gateMutex;
    std::condition_variable gate;
    std::thread::id caller;
    bool callerWaiting = false;
    bool released = false;
    PortFactory open = device->factory();
    SerialLink link(
        [&](const SerialSettings& settings) {
            {
                std::unique_lock lock(gateMutex);
                if (std::this_thread::get_id() == caller && !released) {
                    callerWaiting = true;
                    gate.notify_all();
                    gate.wait(lock, [&] { return released; });
                }
            }
            return open(settings);
        },
        [this](LinkNotice n) { main.post(n); }, options);
    link.setSettings(MakeSerialSettings());
    ASSERT_TRUE(link.reconnect());
    device->unplug();
    ASSERT_TRUE(main.waitFor(link, LinkNotice::LinkDown));

    bool connected = false;
    std::thread user([&] {
        {
            std::lock_guard lock(gateMutex);
            caller = std::this_thread::get_id();
        }
        connected = link.connect(true);
    });
    {
        std::unique_lock lock(gateMutex);
        gate.wait(lock, [&] { return callerWaiting; });
    }
    device->plugIn();
    EXPECT_FALSE(main.waitFor(link, LinkNotice::LinkUp, nullptr, 200ms));
    {
        std::lock_guard lock(gateMutex);
        released = true;
    }
    gate.notify_all();
    user.join();
    EXPECT_TRUE(connected);
    EXPECT_TRUE(link.isConnected());
    EXPECT_EQ(device->openPorts(), 1);
}

} // namespace
} // namespace vekora::link
