#include "link/SerialLink.h"

#include <array>
#include <utility>

namespace vekora::link {

namespace {
constexpr std::size_t kChunkSize = 64;
} // namespace

SerialLink::SerialLink(PortFactory factory, PostToMain post, LinkOptions options)
    : factory_(std::move(factory)), post_(std::move(post)), options_(std::move(options)),
      transferBusy_(options_.transferBusy ? *options_.transferBusy : ownTransferBusy_),
      oemCodePage_(options_.oemCodePage) {
    reader_ = std::thread([this] { readerMain(); });
    dispatch_ = std::thread([this] { dispatchMain(); });
}

SerialLink::~SerialLink() {
    shutdown();
}

void SerialLink::sleepFor(std::chrono::milliseconds duration) const {
    if (options_.sleep) {
        options_.sleep(duration);
    } else {
        std::this_thread::sleep_for(duration);
    }
}

std::int64_t SerialLink::now() const {
    if (options_.secondsSinceEpoch) {
        return options_.secondsSinceEpoch();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool SerialLink::openPort(const SerialSettings& settings) {
    // What is open, or being looked for after a loss, makes way first: otherwise the
    // reader could put back the lost device while this opens one.
    closePort();
    for (int attempt = 0; attempt < options_.openAttempts; ++attempt) {
        sleepFor(options_.openRetryDelay);
        std::unique_ptr<SerialPort> opened = factory_ ? factory_(settings) : nullptr;
        if (opened) {
            std::lock_guard lock(mutex_);
            deviceName_ = opened->deviceName();
            port_ = std::move(opened);
            portSettings_ = settings;
            portLost_ = false;
            readerWake_.notify_all();
            return true;
        }
    }
    return false;
}

bool SerialLink::closePort() {
    std::shared_ptr<SerialPort> port;
    {
        std::unique_lock lock(mutex_);
        portLost_ = false;
        port = std::move(port_);
        if (port) {
            // The reader may be waiting on this port: wake it and let it step out
            // before the descriptor goes away.
            port->interrupt();
        }
        readerWake_.wait(lock, [&] { return !readerInPort_ && !readerReopening_; });
    }
    return port ? port->close() : true;
}

bool SerialLink::portOpen() const {
    std::lock_guard lock(mutex_);
    return port_ != nullptr;
}

std::string SerialLink::deviceName() const {
    std::lock_guard lock(mutex_);
    return port_ || portLost_ ? deviceName_ : std::string();
}

bool SerialLink::connect(bool on) {
    if (on) {
        if (!openPort(settings_)) {
            return false;
        }
        connected_.store(true);
        settings_.rebuildText();
        resumeReader();
        return true;
    }
    // The port is released even when a step of the close fails, so the link is
    // disconnected either way; the result still reports the failure.
    const bool closed = closePort();
    connected_.store(false);
    pauseReader();
    return closed;
}

bool SerialLink::reconnect() {
    bool lost = false;
    {
        std::lock_guard lock(mutex_);
        lost = portLost_;
    }
    if (connected_.load() || lost) {
        pauseReader();
        sleepFor(options_.reconnectPause);
        closePort();
        connected_.store(false);
    }
    sleepFor(options_.reconnectPause);
    if (openPort(settings_)) {
        connected_.store(true);
        resumeReader();
    } else {
        connected_.store(false);
    }
    settings_.rebuildText();
    return connected_.load();
}

void SerialLink::pauseReader() {
    std::lock_guard lock(mutex_);
    readerState_ = ReaderState::Paused;
    ++pauses_;
    if (port_) {
        // The reader leaves its wait at once and sees the pause, however short it is.
        port_->interrupt();
    }
    readerWake_.notify_all();
}

void SerialLink::resumeReader() {
    std::lock_guard lock(mutex_);
    started_ = true;
    readerState_ = ReaderState::Running;
    readerWake_.notify_all();
}

bool SerialLink::writePort(std::string_view ansiText) {
    std::string bytes(ansiText);
    AnsiToOemInPlace(bytes, oemCodePage_.load());
    std::shared_ptr<SerialPort> port;
    {
        std::lock_guard lock(mutex_);
        port = port_;
    }
    return port && port->write(bytes, options_.writeTimeout);
}

std::optional<ReceivedLine> SerialLink::takeLine() {
    if (transferBusy_.load() != 0) {
        return std::nullopt;
    }
    std::optional<ReceivedLine> line = queue_.peek();
    if (!line) {
        return std::nullopt;
    }
    queue_.release();
    if (queue_.hasLine()) {
        post_(LinkNotice::LineReady);
    }
    return line;
}

void SerialLink::setTransferBusy(bool busy) {
    transferBusy_.store(busy ? 1 : 0);
    if (!busy) {
        transferFinished();
    }
}

void SerialLink::transferFinished() {
    if (queue_.hasLine()) {
        post_(LinkNotice::LineReady);
    }
}

void SerialLink::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    closePort();
    connected_.store(false);
    {
        std::lock_guard lock(mutex_);
        started_ = true;
        stopReader_ = true;
        readerWake_.notify_all();
    }
    queue_.cancelWaits();
    reader_.join();
    {
        std::lock_guard lock(dispatchMutex_);
        stopDispatch_ = true;
        lineReady_ = true;
        dispatchWake_.notify_all();
    }
    dispatch_.join();
}

// --- reader thread ---------------------------------------------------------------

void SerialLink::readerMain() {
    LineAssembler assembler;
    for (;;) {
        Received received;
        {
            const std::shared_ptr<SerialPort> port = awaitPort(assembler);
            if (!port) {
                return;
            }
            received = receiveFrom(*port, assembler);
            if (received.lost) {
                // When the main thread closed the port meanwhile, the loss is not news.
                received.lost = markLost(port);
                assembler.clear();
            }
        } // the reader's reference to the port ends before it says it left the port
        leavePort();
        // Lines completed before a loss are still delivered.
        if (!queueLines(received.lines)) {
            return;
        }
        if (received.lost) {
            post_(LinkNotice::LinkDown);
        }
    }
}

// Waits until the reader may use the port (started, running, a port open) and marks
// it as inside the port. Returns nullptr when the reader is to stop.
std::shared_ptr<SerialPort> SerialLink::awaitPort(LineAssembler& assembler) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopReader_) {
            return nullptr;
        }
        if (pausesSeen_ != pauses_) {
            // A partial line from before a pause is not continued by later bytes, even
            // when the pause ended before the reader came here.
            pausesSeen_ = pauses_;
            assembler.clear();
        }
        if (!started_) {
            readerWake_.wait(lock, [&] { return started_ || stopReader_; });
            continue;
        }
        if (readerState_ != ReaderState::Running) {
            readerWake_.wait(lock,
                             [&] { return readerState_ == ReaderState::Running || stopReader_; });
            continue;
        }
        if (portLost_) {
            lookForLostDevice(lock, assembler);
            continue;
        }
        if (!port_) {
            readerWake_.wait(lock, [&] {
                return stopReader_ || readerState_ != ReaderState::Running || port_ || portLost_;
            });
            continue;
        }
        readerInPort_ = true;
        return port_;
    }
}

void SerialLink::lookForLostDevice(std::unique_lock<std::mutex>& lock, LineAssembler& assembler) {
    const bool keepLooking = !readerWake_.wait_for(lock, options_.watchInterval, [&] {
        return stopReader_ || readerState_ != ReaderState::Running || !portLost_;
    });
    if (!keepLooking) {
        return;
    }
    const SerialSettings settings = portSettings_;
    readerReopening_ = true;
    lock.unlock();
    std::unique_ptr<SerialPort> reopened = factory_ ? factory_(settings) : nullptr;
    lock.lock();
    if (reopened && (stopReader_ || readerState_ != ReaderState::Running || !portLost_)) {
        // The main thread took over meanwhile (reconnect, close): not ours to keep. It
        // is released before the main thread goes on, so the device is free for it.
        lock.unlock();
        reopened.reset();
        lock.lock();
    }
    readerReopening_ = false;
    readerWake_.notify_all();
    if (!reopened) {
        return;
    }
    deviceName_ = reopened->deviceName();
    port_ = std::move(reopened);
    portLost_ = false;
    connected_.store(true);
    assembler.clear();
    lock.unlock();
    post_(LinkNotice::LinkUp);
    lock.lock();
}

// Waits for data, then reads chunks of at most 64 bytes until nothing is waiting or a
// chunk completed a line (so that a full queue holds the reader back from the port).
SerialLink::Received SerialLink::receiveFrom(SerialPort& port, LineAssembler& assembler) {
    Received received;
    const SerialPort::WaitResult wait = port.waitReadable(options_.waitSlice);
    if (wait == SerialPort::WaitResult::Lost) {
        received.lost = true;
        return received;
    }
    if (wait != SerialPort::WaitResult::Readable) {
        return received;
    }
    std::array<char, kChunkSize> chunk{};
    while (received.lines.empty()) {
        const SerialPort::ReadResult read = port.read(chunk.data(), chunk.size());
        if (read.count > 0 && !read.breakSeen) {
            std::string text(chunk.data(), read.count);
            OemToAnsiInPlace(text, oemCodePage_.load());
            assembler.append(text, received.lines);
        }
        if (read.lost) {
            received.lost = true;
            break;
        }
        // A chunk read during a break is dropped and ends this round of reading.
        if (read.count == 0 || read.breakSeen) {
            break;
        }
    }
    return received;
}

bool SerialLink::markLost(const std::shared_ptr<SerialPort>& port) {
    std::lock_guard lock(mutex_);
    if (port_ != port) {
        return false;
    }
    // The port object dies with its last reference (a write in progress may hold one).
    port_.reset();
    portLost_ = true;
    connected_.store(false);
    return true;
}

void SerialLink::leavePort() {
    std::lock_guard lock(mutex_);
    readerInPort_ = false;
    readerWake_.notify_all();
}

bool SerialLink::queueLines(std::vector<LineAssembler::Line>& lines) {
    const std::function<std::int64_t()> clock = [this] { return now(); };
    for (LineAssembler::Line& line : lines) {
        ReceivedLine received{std::move(line.text), 0, line.cut};
        if (!queue_.put(std::move(received), clock)) {
            return false;
        }
        signalLineReady();
    }
    lines.clear();
    return true;
}

void SerialLink::signalLineReady() {
    std::lock_guard lock(dispatchMutex_);
    lineReady_ = true;
    dispatchWake_.notify_all();
}

// --- dispatch thread -------------------------------------------------------------

void SerialLink::dispatchMain() {
    std::unique_lock lock(dispatchMutex_);
    for (;;) {
        dispatchWake_.wait(lock, [&] { return lineReady_ || stopDispatch_; });
        if (stopDispatch_) {
            return;
        }
        // Cleared before posting: a line queued after this point sets it again, so no
        // line is left without a notice.
        lineReady_ = false;
        lock.unlock();
        if (transferBusy_.load() == 0) {
            post_(LinkNotice::LineReady);
        }
        lock.lock();
    }
}

} // namespace vekora::link
