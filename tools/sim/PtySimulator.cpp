/*
 * A background thread moves bytes between a SimDevice and the controlling side of a
 * pseudo-terminal. Control calls from other threads change shared state under mutex_ and then
 * write to a wake pipe, so the thread's poll returns at once instead of at the next 10 ms tick.
 * Each pass of run() reads command bytes, collects onTick lines and sends queued output, paced by
 * a byte budget when a baud rate is set. Unplug and replug close and reopen the pair while run()
 * keeps going, which is why the thread rechecks the descriptor under the lock.
 */
#include "sim/PtySimulator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vekora::sim {

namespace {
// This is the poll timeout, so onTick and paced sending run about every 10 ms even with no
// traffic.
constexpr auto kTick = std::chrono::milliseconds(10);

// lstat inspects the path itself, not a link's target, and a missing path counts as not existing.
bool existsAsNonLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode);
}

// Removes the link to the terminal, never a file that stands in its place.
void removeLink(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        ::unlink(path.c_str());
    }
}
} // namespace

std::unique_ptr<PtySimulator> PtySimulator::start(std::unique_ptr<SimDevice> device,
                                                  Options options, std::string& error) {
    std::unique_ptr<PtySimulator> simulator(
        new PtySimulator(std::move(device), std::move(options)));
    // The wake pipe is non-blocking, so wake() never stalls a caller and run() can drain it until
    // it is empty.
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    simulator->wakeRead_ = wake[0];
    simulator->wakeWrite_ = wake[1];
    if (!simulator->openPair(error)) {
        return nullptr;
    }
    // Set here so that the first pump measures elapsed time from the thread's start.
    simulator->lastPump_ = SimClock::now();
    // The thread holds a raw pointer, and the destructor joins it before any member is destroyed.
    simulator->thread_ = std::thread([s = simulator.get()] { s->run(); });
    return simulator;
}

PtySimulator::PtySimulator(std::unique_ptr<SimDevice> device, Options options)
    : device_(std::move(device)), options_(std::move(options)) {}

PtySimulator::~PtySimulator() {
    // Joining first means run() can no longer touch the descriptors closed below.
    stop();
    std::lock_guard lock(mutex_);
    closePair();
    if (!options_.linkPath.empty()) {
        removeLink(options_.linkPath);
    }
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

bool PtySimulator::openPair(std::string& error) {
    // grantpt and unlockpt must succeed before the terminal side can be named and opened.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        error = std::string("pseudo-terminal: ") + std::strerror(errno);
        if (master >= 0) {
            ::close(master);
        }
        return false;
    }
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) {
        error = std::string("ptsname: ") + std::strerror(errno);
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        error = std::string(name) + ": " + std::strerror(errno);
        ::close(master);
        return false;
    }
    // Raw from the start: with the default echo the device would read back its own
    // lines as commands until the program configures the terminal. Set once, here,
    // before the program opens it; never again afterwards.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    if (!options_.linkPath.empty()) {
        // The link is first made under a temporary name and then moved into place.
        const std::string temporary = options_.linkPath + ".new";
        // Only a link (ours, from an earlier run) is ever replaced: a file or folder the
        // user keeps under that name must survive a mistyped --link.
        for (const std::string& path : {options_.linkPath, temporary}) {
            if (existsAsNonLink(path)) {
                error = path + ": exists and is not a symbolic link; give another --link path";
                ::close(slave);
                ::close(master);
                return false;
            }
        }
        ::unlink(temporary.c_str());
        // symlink fails on an existing name, so any leftover ".new" is unlinked first. Renaming
        // over linkPath then replaces it in one step, so the path always names either the old
        // terminal or the new one.
        if (::symlink(name, temporary.c_str()) != 0 ||
            ::rename(temporary.c_str(), options_.linkPath.c_str()) != 0) {
            error = options_.linkPath + ": " + std::strerror(errno);
            ::close(slave);
            ::close(master);
            return false;
        }
    }
    // Members change only after full success, and a fresh pair starts with no partial command and
    // no queued output.
    master_ = master;
    slave_ = slave;
    ptsPath_ = name;
    inputLine_.clear();
    outgoing_.clear();
    return true;
}

void PtySimulator::closePair() {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
    // -1 marks the pair as unplugged for plugged(), run() and pumpOutput().
    slave_ = -1;
    master_ = -1;
}

std::string PtySimulator::terminalPath() const {
    std::lock_guard lock(mutex_);
    return options_.linkPath.empty() ? ptsPath_ : options_.linkPath;
}

std::string PtySimulator::ptsPath() const {
    std::lock_guard lock(mutex_);
    return ptsPath_;
}

void PtySimulator::send(const std::string& bytes) {
    {
        std::lock_guard lock(mutex_);
        outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
    }
    // Waking outside the lock lets run() take the mutex as soon as it wakes up.
    wake();
}

bool PtySimulator::unplug() {
    std::lock_guard lock(mutex_);
    // Unplugging while already unplugged returns false and changes nothing.
    if (master_ < 0) {
        return false;
    }
    closePair();
    if (!options_.linkPath.empty()) {
        removeLink(options_.linkPath);
    }
    return true;
}

bool PtySimulator::replug() {
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (master_ >= 0) {
            // Already plugged counts as success and no new pair is made.
            return true;
        }
        std::string error;
        // A failed reopen leaves the simulator unplugged and is reported only on stderr.
        ok = openPair(error);
        if (!ok) {
            std::fprintf(stderr, "vekora-sim: replug failed: %s\n", error.c_str());
        }
    }
    wake();
    return ok;
}

bool PtySimulator::plugged() const {
    std::lock_guard lock(mutex_);
    return master_ >= 0;
}

void PtySimulator::sendBreak() {
    {
        std::lock_guard lock(mutex_);
        breakRequested_ = true;
    }
    wake();
}

void PtySimulator::stop() {
    // exchange makes only the first call send a wake; any later call just joins while the thread
    // is still joinable.
    if (!stop_.exchange(true)) {
        wake();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void PtySimulator::wake() {
    const char byte = 1;
    // With the pipe full the write fails and is ignored, because the unread bytes already make the
    // poll return.
    [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_, &byte, 1);
}

void PtySimulator::run() {
    while (!stop_.load()) {
        int master = -1;
        bool wantWrite = false;
        {
            std::lock_guard lock(mutex_);
            // The descriptor and queue state are copied so the lock is not held while poll waits.
            master = master_;
            wantWrite = !outgoing_.empty();
        }
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master, POLLIN, 0}};
        // Unpaced output waits for room in the terminal; paced output for its next slot.
        if (wantWrite && options_.baud == 0) {
            fds[1].events |= POLLOUT;
        }
        // When unplugged, only the wake pipe is polled, so the loop still ticks every 10 ms.
        poll(fds, master >= 0 ? 2 : 1, static_cast<int>(kTick.count()));
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Reads until the non-blocking pipe is empty, so several wakes cost a single pass.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        const SimClock::time_point now = SimClock::now();
        if (master >= 0 && (fds[1].revents & POLLIN)) {
            handleInput(master, now);
        }
        {
            std::lock_guard lock(mutex_);
            if (breakRequested_ && master_ >= 0) {
                tcsendbreak(master_, 0);
            }
            // The flag is cleared even when unplugged, so a break requested during that time is
            // dropped.
            breakRequested_ = false;
            if (master_ >= 0) {
                // Tick lines are produced only while plugged, and each one ends with CR LF like
                // the command answers.
                for (const std::string& line : device_->onTick(now)) {
                    outgoing_.insert(outgoing_.end(), line.begin(), line.end());
                    outgoing_.push_back('\r');
                    outgoing_.push_back('\n');
                }
            }
        }
        pumpOutput(now);
    }
}

void PtySimulator::handleInput(int master, SimClock::time_point now) {
    std::lock_guard lock(mutex_);
    // An unplug may have closed (and the system reused) the descriptor since the poll.
    if (master != master_) {
        return;
    }
    char bytes[256];
    const ssize_t got = ::read(master_, bytes, sizeof bytes);
    // A failed or empty read on the non-blocking descriptor leaves count at 0, so nothing is
    // handled.
    const std::size_t count = got > 0 ? static_cast<std::size_t>(got) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            // A command longer than any real one is noise: keep the buffer small.
            if (inputLine_.size() < 256) {
                inputLine_.push_back(c);
            }
            continue;
        }
        // CR and LF both end a command and empty lines are skipped, so "S\r\n" gives one command,
        // not two.
        if (inputLine_.empty()) {
            continue;
        }
        // commands_ counts each non-empty line, including lines cut at 256 characters.
        commands_.fetch_add(1);
        for (const std::string& line : device_->onCommand(inputLine_, now)) {
            outgoing_.insert(outgoing_.end(), line.begin(), line.end());
            outgoing_.push_back('\r');
            outgoing_.push_back('\n');
        }
        inputLine_.clear();
    }
}

void PtySimulator::pumpOutput(SimClock::time_point now) {
    std::lock_guard lock(mutex_);
    if (master_ < 0) {
        outgoing_.clear(); // unplugged: nothing reaches the program
        lastPump_ = now;
        return;
    }
    // Without a baud rate the whole queue may go out in one write.
    std::size_t allowed = outgoing_.size();
    if (options_.baud > 0) {
        // Each byte takes ten bits, so credit grows by baud/10 bytes per second. At 9600 baud that
        // is 960 bytes/s, about 9.6 bytes per 10 ms tick, capped at 960 × 0.05 + 64 = 112 bytes.
        const double seconds = std::chrono::duration<double>(now - lastPump_).count();
        // At most one tick of credit saved up, so an idle line does not burst later.
        sendBudget_ = std::min(sendBudget_ + seconds * options_.baud / 10.0,
                               options_.baud / 10.0 * 0.05 + 64);
        // Fractions stay in the budget: with 9.6 of credit, 9 bytes go out and 0.6 is kept for the
        // next pass.
        allowed = std::min(allowed, static_cast<std::size_t>(sendBudget_));
    }
    lastPump_ = now;
    if (allowed == 0) {
        return;
    }
    // A deque is not contiguous, so the allowed bytes are copied into a string for write().
    std::string chunk(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(allowed));
    // A full terminal returns EAGAIN, and the queued output is kept unless it has grown past 1 <<
    // 20 bytes (1 MiB).
    const ssize_t sent = ::write(master_, chunk.data(), chunk.size());
    if (sent > 0) {
        // Only what write() took is removed; the rest stays queued for the next pass.
        outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
        if (options_.baud > 0) {
            sendBudget_ -= static_cast<double>(sent);
        }
    } else if (sent < 0 && errno == EAGAIN && outgoing_.size() > 1 << 20) {
        // Nobody reads the terminal: a real balance's output would be lost too.
        outgoing_.clear();
    }
}

} // namespace vekora::sim
