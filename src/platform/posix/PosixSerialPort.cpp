#include "platform/posix/PosixSerialPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace vekora::platform::posix {

namespace {

speed_t speedFor(int baud) {
    switch (baud) {
    case 300:
        return B300;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

std::string describe(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

void closeQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

// Raw 8-bit-clean reception with break marking, the line parameters of the settings.
termios programmed(termios t, const link::SerialSettings& settings, speed_t speed) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | INPCK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF | IXANY);
    t.c_iflag |= PARMRK;
    if (settings.xonXoffFlag) {
        t.c_iflag |= IXON | IXOFF;
    }
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Hardware handshake (CRTSCTS) and the modem lines stay as the driver has them.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= CREAD | CLOCAL | HUPCL | (settings.dataBitsFlag ? CS8 : CS7);
    if (settings.parity != link::kParityNone) {
        t.c_cflag |= PARENB;
        if (settings.parity == link::kParityOdd) {
            t.c_cflag |= PARODD;
        }
    }
    if (settings.stopBitsFlag == 1) {
        t.c_cflag |= CSTOPB;
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return t;
}

// tcsetattr's result is not trustworthy (a pseudo-terminal refuses some bits and
// glibc then reports failure or success depending on what else changed), so what
// matters is read back.
bool settingsTookEffect(const termios& wanted, const termios& actual, bool pseudoTerminal) {
    constexpr tcflag_t kInput = IXON | IXOFF | PARMRK | ICRNL | ISTRIP;
    if ((wanted.c_iflag & kInput) != (actual.c_iflag & kInput) || (actual.c_lflag & ICANON) != 0 ||
        cfgetispeed(&wanted) != cfgetispeed(&actual) ||
        cfgetospeed(&wanted) != cfgetospeed(&actual) ||
        (wanted.c_cflag & CSTOPB) != (actual.c_cflag & CSTOPB)) {
        return false;
    }
    constexpr tcflag_t kFrame = CSIZE | PARENB | PARODD;
    return pseudoTerminal || (wanted.c_cflag & kFrame) == (actual.c_cflag & kFrame);
}

} // namespace

bool IsPseudoTerminal(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    // Unix98 pseudo-terminal slaves use majors 136..143.
    const unsigned int deviceMajor = major(info.st_rdev);
    return deviceMajor >= 136 && deviceMajor <= 143;
}

std::unique_ptr<PosixSerialPort> PosixSerialPort::open(const std::string& device,
                                                       const link::SerialSettings& settings,
                                                       std::string& error) {
    const speed_t speed = speedFor(settings.baudRate());
    if (speed == B0) {
        error = "unsupported baud rate";
        return nullptr;
    }
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = describe(device, errno);
        return nullptr;
    }
    auto fail = [&](const std::string& what) -> std::unique_ptr<PosixSerialPort> {
        error = describe(device + ": " + what, errno);
        ::close(fd);
        return nullptr;
    };
    if (!isatty(fd)) {
        return fail("not a terminal");
    }
    // The flock keeps out cooperating programs (and root, which TIOCEXCL does not).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return fail("in use by another program");
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        return fail("exclusive mode refused");
    }
    termios current{};
    if (tcgetattr(fd, &current) != 0) {
        return fail("cannot read the line settings");
    }
    const termios wanted = programmed(current, settings, speed);
    tcflush(fd, TCIOFLUSH);
    tcsetattr(fd, TCSANOW, &wanted);
    termios actual{};
    if (tcgetattr(fd, &actual) != 0 || !settingsTookEffect(wanted, actual, IsPseudoTerminal(fd))) {
        errno = EINVAL;
        return fail("line settings refused");
    }
    int wake[2] = {-1, -1};
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        return fail("no wake-up pipe");
    }
    return std::unique_ptr<PosixSerialPort>(new PosixSerialPort(device, fd, wake[0], wake[1]));
}

PosixSerialPort::PosixSerialPort(std::string device, int fd, int wakeRead, int wakeWrite)
    : device_(std::move(device)), fd_(fd), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

PosixSerialPort::~PosixSerialPort() {
    close();
}

link::SerialPort::WaitResult PosixSerialPort::waitReadable(std::chrono::milliseconds timeout) {
    if (fd_ < 0) {
        return WaitResult::Lost;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(timeout.count()));
    if (ready < 0) {
        return errno == EINTR ? WaitResult::Interrupted : WaitResult::Lost;
    }
    if (ready == 0) {
        return WaitResult::Timeout;
    }
    if (fds[1].revents & POLLIN) {
        char drain[16];
        while (::read(wakeRead_, drain, sizeof drain) > 0) {
        }
        return WaitResult::Interrupted;
    }
    // Bytes still waiting after a hang-up are read first; the read reports the loss.
    if (fds[0].revents & POLLIN) {
        return WaitResult::Readable;
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        return WaitResult::Lost;
    }
    return WaitResult::Timeout;
}

link::SerialPort::ReadResult PosixSerialPort::read(char* buffer, std::size_t capacity) {
    ReadResult result;
    if (fd_ < 0) {
        result.lost = true;
        return result;
    }
    unsigned char raw[256];
    if (capacity < 2) {
        return result; // no room for a pending 0xFF and the byte after it
    }
    // One byte of room is kept for a 0xFF that a previous read left pending.
    const std::size_t want = capacity - 1 < sizeof raw ? capacity - 1 : sizeof raw;
    ssize_t got = -1;
    do {
        got = ::read(fd_, raw, want);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        result.lost = errno != EAGAIN && errno != EWOULDBLOCK;
        return result;
    }
    if (got == 0) {
        // End of file on a terminal: the other side hung up.
        pollfd fd{fd_, POLLIN, 0};
        result.lost = poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR)) != 0;
        return result;
    }
    const auto decoded = decoder_.decode(raw, static_cast<std::size_t>(got), buffer);
    result.count = decoded.count;
    result.breakSeen = decoded.breakSeen;
    return result;
}

bool PosixSerialPort::write(std::string_view bytes, std::chrono::milliseconds timeout) {
    if (fd_ < 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!bytes.empty()) {
        const ssize_t sent = ::write(fd_, bytes.data(), bytes.size());
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // Bytes that did not fit in time are not sent later behind the caller's back.
            tcflush(fd_, TCOFLUSH);
            return false;
        }
        pollfd fd{fd_, POLLOUT, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    return true;
}

void PosixSerialPort::interrupt() {
    if (wakeWrite_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_, &byte, 1);
    }
}

bool PosixSerialPort::close() {
    if (fd_ < 0) {
        return true;
    }
    bool ok = true;
    // Devices without modem lines (pseudo-terminals) refuse the DTR request: nothing
    // to clear there.
    int dtr = TIOCM_DTR;
    if (ioctl(fd_, TIOCMBIC, &dtr) != 0 && errno != ENOTTY && errno != EINVAL) {
        ok = false;
    }
    if (tcflush(fd_, TCIOFLUSH) != 0) {
        ok = false;
    }
    // Every step above may fail after an unplug; the descriptor is released anyway.
    if (::close(fd_) != 0) {
        ok = false;
    }
    fd_ = -1;
    closeQuietly(wakeRead_);
    closeQuietly(wakeWrite_);
    wakeRead_ = -1;
    wakeWrite_ = -1;
    return ok;
}

} // namespace vekora::platform::posix
