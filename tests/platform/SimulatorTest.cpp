/*
 * Drives the simulated instruments through onCommand and onTick on a synthetic clock starting at
 * t0, then runs one behind a pseudo-terminal. ticksUntil steps a device every 10 ms and collects
 * each line it emits, so periodic output is checked by counting lines in a span. The ReplayDevice
 * tests write small files to the temp folder, check the pacing and the refusals, and remove the
 * files. The PtySimulator tests open the symbolic link the simulator keeps, then check answers, a
 * hang-up on unplug, the new terminal after replug and the link's removal on destruction.
 */
#include "sim/BalanceDevice.h"
#include "sim/GenericDevice.h"
#include "sim/PtySimulator.h"
#include "sim/ReplayDevice.h"
#include "sim/SimDevices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <regex>
#include <unistd.h>

namespace vekora::sim {
namespace {

using namespace std::chrono_literals;

// A default-constructed time point; every device here is created and ticked relative to it.
const SimClock::time_point t0{};

std::vector<std::string> ticksUntil(SimDevice& device, SimClock::duration span) {
    std::vector<std::string> lines;
    // The end is included, so a 2 s span gives 201 ticks, from t0 to t0 + 2 s.
    for (auto t = t0; t <= t0 + span; t += 10ms) {
        for (auto& line : device.onTick(t)) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(BalanceDevice, AnswersItsCommandSet) {
    BalanceDevice::Options options;
    // A zero interval turns off the simulated print key, which the tick check at the end relies
    // on.
    options.printInterval = 0ms;
    BalanceDevice balance(options, t0);
    const std::regex weight(R"(S S +-?\d+\.\d{3} g)");
    const auto first = balance.onCommand("S", t0);
    const auto second = balance.onCommand("SI", t0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(std::regex_match(first[0], weight)) << first[0];
    // Both commands are sent at t0, so any difference comes from the device changing between
    // calls, not from time.
    EXPECT_NE(first, second) << "the weight drifts";
    EXPECT_TRUE(
        std::regex_match(balance.onCommand("T", t0).at(0), std::regex(R"(T S +\d+\.\d{3} g)")));
    EXPECT_EQ(balance.onCommand("Z", t0), std::vector<std::string>{"Z A"});
    EXPECT_EQ(balance.onCommand("I2", t0), std::vector<std::string>{"I2 A \"SIM-2200\""});
    EXPECT_EQ(balance.onCommand("XYZ", t0), std::vector<std::string>{"ES"});
    EXPECT_TRUE(ticksUntil(balance, 5s).empty()) << "no print key";
}

TEST(BalanceDevice, RepeatsEveryHalfSecondAfterSirUntilS) {
    BalanceDevice::Options options;
    options.printInterval = 0ms;
    BalanceDevice balance(options, t0);
    balance.onCommand("SIR", t0);
    // The count follows from the half-second repeat over the 201 ticks; changing the pace or the
    // tick window changes it.
    EXPECT_EQ(ticksUntil(balance, 2s).size(), 4u);
    // S at 2 s ends the repeat; ticks from then until just before 4 s must yield nothing.
    balance.onCommand("S", t0 + 2s);
    std::size_t later = 0;
    for (auto t = t0 + 2s; t < t0 + 4s; t += 10ms) {
        later += balance.onTick(t).size();
    }
    EXPECT_EQ(later, 0u);
}

TEST(BalanceDevice, PressesItsPrintKeyEveryInterval) {
    // Default options keep the print key on, so the default interval must give exactly three
    // presses within 6.005 s.
    BalanceDevice balance(BalanceDevice::Options{}, t0);
    EXPECT_EQ(ticksUntil(balance, 6s + 5ms).size(), 3u);
}

TEST(BalanceDevice, TheBlockListFamilyAnswersSxWithGroupsOfThree) {
    BalanceDevice::Options options;
    // In block-list mode SX answers with three groups, while plain S is refused with ES.
    options.blockList = true;
    BalanceDevice balance(options, t0);
    const auto answer = balance.onCommand("SX", t0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(std::regex_match(answer[0], std::regex(R"(SX( \d \S+ g){3})"))) << answer[0];
    EXPECT_EQ(balance.onCommand("S", t0), std::vector<std::string>{"ES"});
}

TEST(SimDevices, MoistureAnalyzerAnswersHostCommandsWithAnEndOfBlock) {
    MoistureAnalyzerDevice device(2s, 1, t0);
    const auto answer = device.onCommand("HA25", t0);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].substr(0, 7), "HA25 A ");
    EXPECT_EQ(answer[1], "HA25 EOB");
    EXPECT_EQ(device.onCommand("HA05 1", t0), std::vector<std::string>{"HA05 A"});
    EXPECT_EQ(device.onCommand("HA99", t0), std::vector<std::string>{"ES"});
    EXPECT_GT(ticksUntil(device, 2s).size(), 5u) << "a printed report";
}

TEST(SimDevices, MeterPrintsTheDegreeSignInItsOwnCodePage) {
    MeterDevice meter(1s, 1, t0);
    const auto lines = ticksUntil(meter, 1s);
    ASSERT_EQ(lines.size(), 1u);
    // The literal is split because a single "\xF8C" would read the C as another hex digit.
    EXPECT_NE(lines[0].find("\xF8"
                            "C"),
              std::string::npos);
}

TEST(SimDevices, UnknownKindsAreRefused) {
    std::string error;
    DeviceChoice choice;
    choice.kind = "toaster";
    // An unknown kind gives a result that tests false, and the error names the kind.
    EXPECT_FALSE(MakeSimDevice(choice, error));
    EXPECT_NE(error.find("toaster"), std::string::npos);
}

TEST(ReplayDevice, SendsTheFileAtTheGivenRate) {
    const auto path = std::filesystem::temp_directory_path() / "vekora-replay-test.txt";
    // Mixed CRLF and LF endings; both must be stripped from the replayed lines.
    std::ofstream(path) << "one\r\ntwo\nthree\n";
    std::string error;
    // The first tick sends one line, and later ticks send every line due since then. At 10 per
    // second nothing is due at 50 ms, and the last two arrive together at 1 s, finishing the run.
    auto once = ReplayDevice::open(path.string(), 10, false, error);
    ASSERT_TRUE(once) << error;
    EXPECT_EQ(once->onTick(t0), std::vector<std::string>{"one"});
    EXPECT_TRUE(once->onTick(t0 + 50ms).empty());
    EXPECT_EQ(once->onTick(t0 + 1s), (std::vector<std::string>{"two", "three"}));
    EXPECT_TRUE(once->finished());
    auto looping = ReplayDevice::open(path.string(), 100, true, error);
    EXPECT_EQ(looping->onTick(t0).size(), 1u);
    // When looping at 100 per second, 100 lines are due one second later, wrapping round the
    // three-line file.
    EXPECT_EQ(looping->onTick(t0 + 1s).size(), 100u);
    // A zero rate is refused, and so is a looping rate so high that lines would pile up.
    EXPECT_FALSE(ReplayDevice::open(path.string(), 0, false, error));
    EXPECT_FALSE(ReplayDevice::open(path.string(), 1e12, true, error)) << "lines would pile up";
    EXPECT_FALSE(ReplayDevice::open("/nonexistent/replay.txt", 1, false, error));
    std::filesystem::remove(path);
}

TEST(ReplayDevice, RefusesAFolderAnEmptyFileAndAFileWithoutEnd) {
    const auto empty = std::filesystem::temp_directory_path() / "vekora-replay-empty.txt";
    std::ofstream{empty};
    // Each refusal is recognised by a phrase in its error. /dev/zero never ends, so it hits the
    // size limit.
    const std::pair<std::string, std::string> cases[] = {
        {std::filesystem::temp_directory_path().string(), "is a folder"},
        {empty.string(), "holds no lines"},
        {"/dev/zero", "larger than"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(ReplayDevice::open(path, 1, false, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::filesystem::remove(empty);
}

// Reads for the whole span whatever arrives, polling in 20 ms steps, so a late or second answer
// within the span is included.
std::string readFor(int fd, std::chrono::milliseconds span) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
            char buffer[256];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    return text;
}

TEST(PtySimulator, AnswersOverTheTerminalAndKeepsItsLinkAcrossAReplug) {
    // The process id keeps concurrent runs from sharing one link path.
    const auto link =
        std::filesystem::temp_directory_path() / ("vekora-sim-link-" + std::to_string(::getpid()));
    BalanceDevice::Options balance;
    balance.printInterval = 0ms;
    PtySimulator::Options options;
    options.linkPath = link.string();
    options.baud = 0;
    std::string error;
    auto simulator = PtySimulator::start(std::make_unique<BalanceDevice>(balance), options, error);
    ASSERT_TRUE(simulator) << error;
    EXPECT_EQ(simulator->terminalPath(), link.string());

    int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "I2\r\n", 4), 4);
    // The device's answer arrives with CR LF appended.
    EXPECT_EQ(readFor(fd, 300ms), "I2 A \"SIM-2200\"\r\n");

    // unplug must remove the link and hang up the terminal the test still holds. poll reports
    // POLLHUP even though only POLLIN was asked for.
    ASSERT_TRUE(simulator->unplug());
    EXPECT_FALSE(std::filesystem::exists(link));
    pollfd p{fd, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 1000), 1);
    EXPECT_TRUE(p.revents & POLLHUP) << "the program sees a hang-up";
    ::close(fd);

    // replug opens a new terminal and points the link at it, so the path is opened afresh. send
    // writes to it without any command.
    ASSERT_TRUE(simulator->replug());
    fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << "the link names the new terminal";
    simulator->send("hello\r\n");
    EXPECT_EQ(readFor(fd, 300ms), "hello\r\n");
    ::close(fd);
    // Destroying the simulator removes the link.
    simulator.reset();
    EXPECT_FALSE(std::filesystem::exists(link));
}

TEST(PtySimulator, RefusesALinkPathThatIsAnOrdinaryFileAndLeavesTheFileAlone) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vekora-sim-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both the link path and a sibling with .new appended are tried as the occupied name. Each
    // time start must refuse, and the file's content must survive.
    for (const auto& taken : {dir / "port", dir / "port.new"}) {
        const auto link = dir / "port";
        std::ofstream(taken) << "keep me";
        PtySimulator::Options options;
        options.linkPath = link.string();
        std::string error;
        EXPECT_FALSE(PtySimulator::start(std::make_unique<BalanceDevice>(BalanceDevice::Options{}),
                                         options, error));
        EXPECT_NE(error.find("not a symbolic link"), std::string::npos) << error;
        std::ifstream in(taken);
        std::string content;
        std::getline(in, content);
        EXPECT_EQ(content, "keep me") << taken;
        std::filesystem::remove(taken);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vekora::sim
