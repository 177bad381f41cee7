/*
 * Runs the POSIX serial port against a pseudo-terminal pair and checks the parity-mark decoder on
 * hand-made byte chunks. Each port test makes a fresh PtyPair and opens the port on its terminal
 * path through openPort. Bytes then move either way: send, receive and drain work on the
 * controlling side, and readAll and write work on the port. readAll loops on waitReadable and read
 * under a two-second deadline, so a port that never delivers ends the test with a short string
 * instead of a hang. The decoder tests feed the same input whole and split at an escape, to show
 * that decode keeps its state between calls.
 */
#include "platform/posix/PosixSerialPort.h"
#include "platform/posix/ParityMarkDecoder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace vekora::platform::posix {
namespace {

using namespace std::chrono_literals;

// A fresh pseudo-terminal pair; the test plays the instrument on the controlling side.
// The terminal side's settings are left to the port under test.
class PtyPair {
public:
    // Opens the controlling side without making it this process's controlling terminal. It then
    // unlocks the terminal side and records its path, which the port under test opens by name.
    PtyPair() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        char name[128] = {};
        // ptsname_r writes into the caller's buffer instead of a shared static one.
        ptsname_r(master_, name, sizeof name);
        path_ = name;
    }
    ~PtyPair() { closeMaster(); }
    const std::string& path() const { return path_; }
    void send(const std::string& bytes) {
        // ASSERT inside a void helper returns only from send, not from the calling test.
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string receive() {
        char buffer[256];
        // One read returns whatever is buffered, up to 256 bytes; an error or end of input gives
        // an empty string.
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    }
    // Reads what the terminal side wrote until nothing more comes for 100 ms.
    std::string drain() {
        std::string text;
        pollfd fd{master_, POLLIN, 0};
        char buffer[4096];
        // Stops at the first 100 ms poll timeout, or when revents lacks POLLIN, as on a hang-up or
        // error.
        while (poll(&fd, 1, 100) > 0 && (fd.revents & POLLIN)) {
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
    // Setting master_ to -1 makes the destructor's later call do nothing. Closing this side hangs
    // up the terminal side, and AHangUpIsReportedAsALoss relies on that.
    void closeMaster() {
        if (master_ >= 0) {
            ::close(master_);
        }
        master_ = -1;
    }

private:
    int master_ = -1;
    std::string path_;
};

// Returns the port or null. EXPECT_TRUE records the open error without stopping the test, so
// callers still ASSERT on the result.
std::unique_ptr<PosixSerialPort>
openPort(const std::string& path, link::SerialSettings settings = link::MakeSerialSettings()) {
    std::string error;
    auto port = PosixSerialPort::open(path, settings, error);
    EXPECT_TRUE(port) << error;
    return port;
}

// Collects at least atLeast bytes or gives up after 2 s. A wait that times out or is interrupted
// just loops until the deadline. breakSeen, if given, is OR-ed over all reads, so a break in any
// chunk stays set.
std::string readAll(PosixSerialPort& port, std::size_t atLeast, bool* breakSeen = nullptr) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (text.size() < atLeast && std::chrono::steady_clock::now() < deadline) {
        if (port.waitReadable(100ms) != link::SerialPort::WaitResult::Readable) {
            continue;
        }
        char chunk[64];
        const auto result = port.read(chunk, sizeof chunk);
        // Only the first result.count bytes of chunk are valid.
        text.append(chunk, result.count);
        if (breakSeen) {
            *breakSeen = *breakSeen || result.breakSeen;
        }
    }
    return text;
}

// Opening must succeed on a pty even though the pty refuses part of the framing. The checks then
// cover only what it keeps: speed, two stop bits, software flow control in both directions and
// raw, non-echoing input.
TEST(PosixSerialPort, ProgramsTheLineAndAcceptsAPseudoTerminalThatKeeps8N) {
    PtyPair pty;
    // 7 data bits, even parity, two stop bits, 2400 baud: a pty keeps 8N but the rest.
    auto port = openPort(pty.path(), link::MakeSerialSettings(0, 2, 0, link::kParityEven, 1, 1));
    ASSERT_TRUE(port);
    termios t{};
    ASSERT_EQ(tcgetattr(port->fileDescriptor(), &t), 0);
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B2400));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);
    EXPECT_FALSE(t.c_lflag & ICANON);
    EXPECT_FALSE(t.c_lflag & ECHO);
}

TEST(PosixSerialPort, LeavesTheHardwareHandshakeAsTheDriverHasIt) {
    // Sets CRTSCTS on the terminal before the port opens it, once on and once off, and expects the
    // port to leave the bit as it found it.
    for (const bool handshake : {true, false}) {
        PtyPair pty;
        {
            const int fd = ::open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            termios t{};
            ASSERT_EQ(tcgetattr(fd, &t), 0);
            t.c_cflag = handshake ? (t.c_cflag | CRTSCTS) : (t.c_cflag & ~CRTSCTS);
            ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
            ::close(fd);
        }
        auto port = openPort(pty.path());
        ASSERT_TRUE(port);
        termios t{};
        ASSERT_EQ(tcgetattr(port->fileDescriptor(), &t), 0);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, handshake);
    }
}

TEST(PosixSerialPort, ReceivesBytesExactlyIncludingFF) {
    PtyPair pty;
    auto port = openPort(pty.path(), link::MakeSerialSettings(-1, -1, -1, -1, -1, 0));
    ASSERT_TRUE(port);
    // The explicit length of 9 keeps the embedded NUL, which a plain literal would end at. Every
    // byte, the 0xFF pair included, must reach readAll unaltered.
    const std::string sent = std::string("S S\xFF\xFF\x00 1\r\n", 9) + "\x81\x13\x11";
    pty.send(sent);
    EXPECT_EQ(readAll(*port, sent.size()), sent);
}

TEST(PosixSerialPort, IsHeldExclusively) {
    PtyPair pty;
    auto port = openPort(pty.path());
    ASSERT_TRUE(port);
    std::string error;
    // A second open of a held path must fail and fill in the error; once the first port is closed,
    // the path opens again.
    EXPECT_FALSE(PosixSerialPort::open(pty.path(), link::MakeSerialSettings(), error));
    EXPECT_FALSE(error.empty());
    port->close();
    EXPECT_TRUE(PosixSerialPort::open(pty.path(), link::MakeSerialSettings(), error)) << error;
}

TEST(PosixSerialPort, RefusesWhatIsNotATerminalAndMissingDevices) {
    std::string error;
    // /dev/null opens but is not a terminal. The second path does not exist, and its name must
    // appear in the error.
    EXPECT_FALSE(PosixSerialPort::open("/dev/null", link::MakeSerialSettings(), error));
    EXPECT_FALSE(PosixSerialPort::open("/dev/ttyVEKORA-none", link::MakeSerialSettings(), error));
    EXPECT_NE(error.find("ttyVEKORA-none"), std::string::npos);
}

TEST(PosixSerialPort, WritesReachTheOtherSide) {
    PtyPair pty;
    auto port = openPort(pty.path());
    ASSERT_TRUE(port);
    ASSERT_TRUE(port->write("I2\r\n", 500ms));
    EXPECT_EQ(pty.receive(), "I2\r\n");
}

TEST(PosixSerialPort, AWriteThatCannotFinishInTimeFails) {
    PtyPair pty; // nobody reads the controlling side, so its buffer fills up
    auto port = openPort(pty.path(), link::MakeSerialSettings(-1, -1, -1, -1, -1, 0));
    ASSERT_TRUE(port);
    // 1 MiB is more than the pty buffers while nobody reads. The write cannot complete, so it must
    // return false within about its 100 ms budget instead of blocking.
    const std::string big(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port->write(big, 100ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Once the other side reads again, the next command goes through whole.
    pty.drain();
    ASSERT_TRUE(port->write("SI\r\n", 500ms));
    const std::string after = pty.drain();
    // The size guard keeps substr in range if fewer than four bytes arrived.
    EXPECT_EQ(after.substr(after.size() < 4 ? 0 : after.size() - 4), "SI\r\n");
}

TEST(PosixSerialPort, InterruptEndsAWait) {
    PtyPair pty;
    auto port = openPort(pty.path());
    ASSERT_TRUE(port);
    // interrupt comes from another thread 50 ms into a 5 s wait; the wait must return Interrupted
    // well inside the 2 s bound.
    std::thread waker([&] {
        std::this_thread::sleep_for(50ms);
        port->interrupt();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port->waitReadable(5000ms), link::SerialPort::WaitResult::Interrupted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    waker.join();
    // The interrupt does not carry over: a later wait with no data times out.
    EXPECT_EQ(port->waitReadable(10ms), link::SerialPort::WaitResult::Timeout);
}

TEST(PosixSerialPort, AHangUpIsReportedAsALoss) {
    PtyPair pty;
    auto port = openPort(pty.path());
    ASSERT_TRUE(port);
    pty.send("last\r\n");
    EXPECT_EQ(readAll(*port, 6), "last\r\n");
    // Closing the controlling side hangs up the terminal. The loss may show as a Lost wait or as a
    // read flagged lost, so both count, over up to 20 waits of 100 ms.
    pty.closeMaster();
    bool lost = false;
    for (int i = 0; i < 20 && !lost; ++i) {
        const auto wait = port->waitReadable(100ms);
        if (wait == link::SerialPort::WaitResult::Lost) {
            lost = true;
        } else if (wait == link::SerialPort::WaitResult::Readable) {
            char chunk[64];
            lost = port->read(chunk, sizeof chunk).lost;
        }
    }
    EXPECT_TRUE(lost);
    port->close();
    // close must release the descriptor even after the line was lost.
    EXPECT_EQ(port->fileDescriptor(), -1) << "a hung-up port is released all the same";
}

} // namespace
} // namespace vekora::platform::posix

namespace vekora::platform::posix {
namespace {

// Feeds every chunk to the same decoder, so escape state crosses chunk borders. Each output buffer
// is one byte larger than its chunk.
std::string decodeChunks(ParityMarkDecoder& decoder, std::initializer_list<std::string> chunks,
                         bool& breakSeen) {
    std::string text;
    for (const std::string& chunk : chunks) {
        std::string out(chunk.size() + 1, '\0');
        const auto result = decoder.decode(reinterpret_cast<const unsigned char*>(chunk.data()),
                                           chunk.size(), out.data());
        text.append(out.data(), result.count);
        breakSeen = breakSeen || result.breakSeen;
    }
    return text;
}

TEST(ParityMarkDecoder, BreaksAndDoubledFFAreDecodedAcrossChunks) {
    struct Case {
        std::initializer_list<std::string> chunks;
        std::string text;
        bool breakSeen;
    };
    using namespace std::string_literals;
    // The s suffix keeps embedded NULs that a plain literal would cut off. Traced cases: a doubled
    // 0xFF yields one 0xFF. 0xFF 0x00 0x00 drops out and reports a break. 0xFF 0x00 before Q drops
    // the pair without a break.
    const Case cases[] = {
        {{"ab\xFF\xFF"
          "c"},
         "ab\xFF"
         "c",
         false},
        {{"ab\xFF", "\xFF"
                    "c"},
         "ab\xFF"
         "c",
         false},
        {{"x\xFF\x00\x00y"s}, "xy", true},
        {{"x\xFF"s, "\x00"s, "\x00y"s}, "xy", true},
        {{"\xFF\x00Q"s}, "Q", false},
    };
    for (const Case& c : cases) {
        ParityMarkDecoder decoder;
        bool breakSeen = false;
        EXPECT_EQ(decodeChunks(decoder, c.chunks, breakSeen), c.text);
        EXPECT_EQ(breakSeen, c.breakSeen);
    }
}

} // namespace
} // namespace vekora::platform::posix
