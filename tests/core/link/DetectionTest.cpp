/*
 * Drives the balance detection box and the startup detection through a fake host. Ticks fire the
 * one running timer, and answers arrive by setting the host's line between ticks. Tests check what
 * is written to the port, the status text, the animation frames and the receive state, and for the
 * startup window, hiding, the port report and destruction.
 */
#include "link/DetectionBox.h"
#include "link/Identification.h"
#include "link/StartupDetection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vekora::link {
namespace {

// Records what a detection does; lines "arrive" by setting `line` between ticks.
class FakeHost : public DetectionHost {
public:
    std::string receivedLine() const override { return line; }
    void clearReceivedLine() override { line.clear(); }
    void setReceiveState(int state) override { receiveState = state; }
    bool isConnected() const override { return connected; }
    bool writePort(const std::string& text) override {
        written.push_back(text);
        return true;
    }
    // Timers are keyed by id, so starting a running id again only replaces its period.
    void startTimer(int id, int periodMs) override { timers[id] = periodMs; }
    void killTimer(int id) override { timers.erase(id); }
    void showStatus(const std::string& text) override { status = text; }
    void drawFrame(int frame) override { frames.push_back(frame); }

    // Fires the only running timer, as the event loop would; false when none runs.
    template <typename Machine> bool tick(Machine& machine) {
        // With none or several timers running, tick does nothing, which ends the drain loops in
        // the tests.
        if (timers.size() != 1) {
            return false;
        }
        machine.onTimer(timers.begin()->first);
        ++ticks;
        return true;
    }

    std::string line;
    int receiveState = 0;
    bool connected = true;
    std::vector<std::string> written;
    std::map<int, int> timers;
    std::string status;
    std::vector<int> frames;
    // Counts only timer firings that happened.
    int ticks = 0;
};

// A quoted name loses its quotes and an unquoted one is taken whole. A short answer or a "D"
// status comes back unchanged.
TEST(Identification, DisplayTextOfAnAnswer) {
    EXPECT_EQ(IdentificationDisplayText("I2 A \"SIM-2200\""), "Balance found: SIM-2200");
    EXPECT_EQ(IdentificationDisplayText("I2 A XS205"), "Balance found: XS205");
    EXPECT_EQ(IdentificationDisplayText("I2 A"), "I2 A");
    EXPECT_EQ(IdentificationDisplayText("I2 D \"busy\""), "I2 D \"busy\"");
}

TEST(Identification, BareErrorAnswerAllowsOnlyControlCharactersAround) {
    EXPECT_TRUE(IsBareErrorAnswer("ES"));
    // Control bytes before and after "ES" are allowed; letters around it, as in "TEST", are not.
    EXPECT_TRUE(IsBareErrorAnswer("\x13"
                                  "ES\x11"));
    EXPECT_FALSE(IsBareErrorAnswer("xESx"));
    EXPECT_FALSE(IsBareErrorAnswer("TEST"));
    EXPECT_FALSE(IsBareErrorAnswer(""));
}

TEST(DetectionBox, AnIdentificationAnswerShowsTheBalanceName) {
    FakeHost host;
    DetectionBox box(host);
    box.start();
    // Starting with a connection writes one "I2" request with CRLF and runs the check timer at 200
    // ms.
    EXPECT_EQ(host.written, std::vector<std::string>{"I2\r\n"});
    EXPECT_EQ(host.status, "Checking scale connection...");
    EXPECT_EQ(host.timers.at(DetectionBox::kCheckTimer), 200);
    // The first tick sees no answer yet.
    host.tick(box);
    host.line = "I2 A \"SIM-2200\"";
    while (host.tick(box)) {
    }
    EXPECT_TRUE(box.finished());
    EXPECT_TRUE(box.found());
    EXPECT_EQ(host.status, "Balance found: SIM-2200");
    // The answer line is consumed once it has been read.
    EXPECT_TRUE(host.line.empty());
    // One frame is drawn per tick, from 0 through 7, so this detection ended on its eighth tick.
    EXPECT_EQ(host.frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(DetectionBox, OutcomesOfTheLineSeenDuringTheChecks) {
    struct Case {
        const char* line;
        bool found;
        const char* status;
    };
    const Case cases[] = {
        {"ES", true, "A balance is connected."},
        {"\x02"
         "ES\x03",
         true, "A balance is connected."},
        {"S ESx", false, "There is no balance connected."},
        {"noise", false, "There is no balance connected."},
        {"", false, "There is no balance connected."},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DetectionBox box(host);
        box.start();
        host.line = c.line;
        while (host.tick(box)) {
        }
        EXPECT_EQ(box.found(), c.found) << c.line;
        EXPECT_EQ(host.status, c.status) << c.line;
        // A found balance ends after 8 ticks. Otherwise the check runs to 11 ticks.
        EXPECT_EQ(host.ticks, c.found ? 8 : 11) << c.line;
    }
}

TEST(DetectionBox, AnAnswerAfterTheSixthTickIsIgnored) {
    FakeHost host;
    DetectionBox box(host);
    box.start();
    // After six ticks the window for answers has passed, so the late name below is never shown.
    for (int i = 0; i < 6; ++i) {
        host.tick(box);
    }
    host.line = "I2 A \"late\"";
    while (host.tick(box)) {
    }
    EXPECT_FALSE(box.found());
    EXPECT_EQ(host.status, "There is no balance connected.");
}

TEST(DetectionBox, WithoutAConnectionNothingIsSent) {
    FakeHost host;
    host.connected = false;
    DetectionBox box(host);
    box.start();
    while (host.tick(box)) {
    }
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(host.status, "There is no balance connected.");
}

// A restart resets the frame to 0 and the status, and sends a second request; only "ES", the
// answer seen after it, is reported.
TEST(DetectionBox, ARestartChecksAgainAndShowsOnlyItsOwnAnswer) {
    FakeHost host;
    DetectionBox box(host);
    box.start();
    host.line = "I2 A \"first\"";
    while (host.tick(box)) {
    }
    ASSERT_EQ(host.status, "Balance found: first");
    box.restart();
    EXPECT_FALSE(box.finished());
    EXPECT_EQ(box.frame(), 0);
    EXPECT_EQ(host.status, "Checking scale connection...");
    EXPECT_EQ(host.written.size(), 2u);
    host.line = "ES";
    while (host.tick(box)) {
    }
    EXPECT_EQ(host.status, "A balance is connected.");

    // Without a connection a restart still says it checks, and sends nothing.
    host.connected = false;
    box.restart();
    EXPECT_EQ(host.status, "Checking scale connection...");
    // Still two writes: the failed restart sent nothing.
    EXPECT_EQ(host.written.size(), 2u);
    while (host.tick(box)) {
    }
    EXPECT_EQ(host.status, "There is no balance connected.");
}

TEST(DetectionBox, CancelStopsEveryTimerAndRestoresNormalReception) {
    FakeHost host;
    // A nonzero receive state before start shows that cancel sets it back to 0.
    host.receiveState = 2;
    DetectionBox box(host);
    box.start();
    host.tick(box);
    box.cancel();
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.receiveState, 0);
    // Cancel redraws frame 0 after the one tick.
    EXPECT_EQ(host.frames.back(), 0);
}

// Records each call the startup detection makes on its window.
class StartupWindow : public StartupDetection::Window {
public:
    void hide() override { hidden = true; }
    void reportPortUnavailable() override { portReported = true; }
    void destroyed() override { ++destroyedCount; }
    bool hidden = false;
    bool portReported = false;
    int destroyedCount = 0;
};

TEST(StartupDetection, AFirstErrorAnswerIsTakenAsNoiseAndTheRequestRepeated) {
    FakeHost host;
    StartupWindow window;
    StartupDetection detection(host, window);
    detection.start();
    // Start switches reception to state 1.
    EXPECT_EQ(host.receiveState, 1);
    host.line = "ES";
    // The first "ES" is treated as noise: the request is written a second time.
    host.tick(detection);
    EXPECT_EQ(host.written.size(), 2u);
    EXPECT_FALSE(detection.found()) << "the same ES must not count twice";
    host.tick(detection);
    EXPECT_FALSE(detection.found());
    host.line = "ES";
    // A fresh "ES" after the repeated request counts as found.
    host.tick(detection);
    EXPECT_TRUE(detection.found());
}

TEST(StartupDetection, NoiseAsksAgainAndAnAnswerFinishesWithTheName) {
    FakeHost host;
    StartupWindow window;
    StartupDetection detection(host, window);
    detection.start();
    // A line starting with a control byte is noise: it is cleared and the request is repeated.
    host.line = "\x7f garbage";
    host.tick(detection);
    EXPECT_EQ(host.written.size(), 2u);
    EXPECT_TRUE(host.line.empty());
    host.line = "I2 A \"SIM-2200\"";
    // The loop stops once the close timer runs. By then it is the only timer, so the next tick
    // fires it.
    while (host.tick(detection) && !host.timers.count(StartupDetection::kCloseTimer)) {
    }
    EXPECT_EQ(host.receiveState, 0);
    EXPECT_EQ(host.status, "Balance found: SIM-2200");
    // A found balance restores reception state 0 and keeps the name on screen for 2000 ms before
    // closing.
    EXPECT_EQ(host.timers.at(StartupDetection::kCloseTimer), 2000);
    host.tick(detection);
    // The close timer hides the window, destroys it once and stops every timer.
    EXPECT_TRUE(window.hidden);
    EXPECT_FALSE(window.portReported);
    EXPECT_EQ(window.destroyedCount, 1);
    EXPECT_TRUE(host.timers.empty());
}

TEST(StartupDetection, WithoutAPortItReportsAndLeavesTheInterfaceCommandToTheWindow) {
    FakeHost host;
    host.connected = false;
    StartupWindow window;
    StartupDetection detection(host, window);
    detection.start();
    while (host.tick(detection)) {
    }
    // Without a connection no request is written; the window is told the port is unavailable and
    // is destroyed once.
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(host.status, "There is no balance connected.");
    EXPECT_TRUE(window.portReported);
    EXPECT_EQ(window.destroyedCount, 1);
}

} // namespace
} // namespace vekora::link
