#pragma once

// SerialLink: the one link to the instrument. It owns the open port, the reader
// thread, the 64-slot LineQueue and the dispatch thread, and hands received lines to
// the main thread one at a time.
//
// How a host (the Qt main window, the headless runner, a test) uses it:
//  1. Construct it with a PortFactory (opens a port for a SerialSettings; the OS layer
//     provides one per device, see platform/posix/PosixPortFactory.h) and a PostToMain
//     callback. Both threads start at once and wait; nothing is opened yet.
//  2. setSettings(), then reconnect() at start-up or after a configuration was opened,
//     or connect(true/false) for the connect button.
//  3. PostToMain(notice) is called from the link's threads (and from takeLine() and
//     setTransferBusy() on the main thread). It must be thread-safe and must not block:
//     it only queues an event for the main thread (Qt: postEvent to the main window;
//     headless: the runner's own queue). On the main thread, per notice:
//       LineReady - call takeLine() once. It returns the oldest line with its reception
//                   time, or nothing (transfer busy, or another notice took it). When
//                   more lines wait, it posts LineReady again, so exactly one line is
//                   processed per event and user input interleaves with a burst.
//       LinkDown  - the port was lost (unplugged adapter, I/O error). isConnected() is
//                   now false; lines completed before the loss stay queued. The link
//                   looks for the same device and reopens it with the same settings.
//       LinkUp    - the lost device is back and reception has resumed.
//  4. writePort() sends a command (callers append "\r\n" where needed).
//  5. shutdown() (or the destructor) closes the port, wakes every wait of both threads
//     and joins them.
// Every member function is for the main thread only; PostToMain is the only way the
// threads reach the host.

#include "link/LineAssembler.h"
#include "link/LineQueue.h"
#include "link/OemCodePage.h"
#include "link/ReceivedLine.h"
#include "link/SerialPort.h"
#include "link/SerialSettings.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace vekora::link {

enum class LinkNotice { LineReady, LinkDown, LinkUp };

struct LinkOptions {
    int oemCodePage = kDefaultOemCodePage;
    // Bound of each wait for data: a stop or pause request is seen within it.
    std::chrono::milliseconds waitSlice{500};
    int openAttempts = 3;
    std::chrono::milliseconds openRetryDelay{250}; // slept before each attempt
    std::chrono::milliseconds reconnectPause{50};
    std::chrono::milliseconds writeTimeout{500};
    // How often a lost device is looked for.
    std::chrono::milliseconds watchInterval{500};
    // Injected for tests; empty means the real sleep and the system clock.
    std::function<void(std::chrono::milliseconds)> sleep;
    std::function<std::int64_t()> secondsSinceEpoch;
    // The process-wide "keystrokes are being typed" flag that the keystroke transfer
    // sets; nullptr gives the link a flag of its own.
    std::atomic<int>* transferBusy = nullptr;
};

class SerialLink {
public:
    using PostToMain = std::function<void(LinkNotice)>;

    SerialLink(PortFactory factory, PostToMain post, LinkOptions options = {});
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // The current settings; the text form is rebuilt on every change and every connect.
    const SerialSettings& settings() const { return settings_; }
    void setSettings(const SerialSettings& settings) {
        settings_ = settings;
        settings_.rebuildText();
    }

    // Opens the port with the given settings: up to openAttempts attempts, each after
    // openRetryDelay. A port still open is closed first, and a lost one is no longer
    // looked for. Changes neither the connected flag nor the reader state.
    bool openPort(const SerialSettings& settings);
    // Closes the port once the reader is out of every call on it. Always releases
    // the port; false when a step of the close failed. Stops looking for a lost port
    // (and waits for a reopen in progress to be undone).
    bool closePort();
    bool portOpen() const;

    // On: open with the current settings, mark connected, start reception (also when
    // the port never opened at start-up). Off: close, mark disconnected, pause.
    bool connect(bool on);
    // Closes (if connected) and reopens with the current settings; returns isConnected().
    bool reconnect();
    bool isConnected() const { return connected_.load(); }
    void setConnected(bool connected) { connected_.store(connected); }

    void pauseReader();
    void resumeReader();

    // Converts the text to the OEM code page and writes it within writeTimeout; false
    // when no port is open or any byte remained unsent.
    bool writePort(std::string_view ansiText);

    // One queued line per LineReady notice; see the header comment.
    std::optional<ReceivedLine> takeLine();
    void resetLineQueue() { queue_.reset(); }
    std::size_t queuedLines() const { return queue_.size(); }

    // Set while keystrokes are being typed: queued lines wait. Clearing it posts
    // LineReady when lines are waiting.
    void setTransferBusy(bool busy);
    bool transferBusy() const { return transferBusy_.load() != 0; }
    // The keystroke transfer finished (it cleared the flag itself): go on with the
    // queued lines.
    void transferFinished();

    void setOemCodePage(int codePage) { oemCodePage_.store(codePage); }

    // The device of the open (or lost) port, for messages; empty when none.
    std::string deviceName() const;

    void shutdown();

private:
    enum class ReaderState { Paused, Running };
    struct Received {
        std::vector<LineAssembler::Line> lines;
        bool lost = false;
    };

    void readerMain();
    void dispatchMain();
    std::shared_ptr<SerialPort> awaitPort(LineAssembler& assembler);
    void lookForLostDevice(std::unique_lock<std::mutex>& lock, LineAssembler& assembler);
    Received receiveFrom(SerialPort& port, LineAssembler& assembler);
    bool markLost(const std::shared_ptr<SerialPort>& port);
    void leavePort();
    bool queueLines(std::vector<LineAssembler::Line>& lines);
    void signalLineReady();
    void sleepFor(std::chrono::milliseconds duration) const;
    std::int64_t now() const;

    PortFactory factory_;
    PostToMain post_;
    LinkOptions options_;
    LineQueue queue_;
    SerialSettings settings_; // main thread only
    std::atomic<bool> connected_{false};
    std::atomic<int> ownTransferBusy_{0};
    std::atomic<int>& transferBusy_;
    std::atomic<int> oemCodePage_;
    bool shutDown_ = false;

    // Hand-over between the main thread and the reader thread.
    mutable std::mutex mutex_;
    std::condition_variable readerWake_; // start, run, port change, stop, reader left port
    bool started_ = false;
    ReaderState readerState_ = ReaderState::Paused;
    bool stopReader_ = false;
    std::uint64_t pauses_ = 0;     // pauseReader() calls so far
    std::uint64_t pausesSeen_ = 0; // the reader's count of the pauses it acted on
    bool readerInPort_ = false;    // the reader is inside a call on port_
    bool portLost_ = false;        // the reader looks for the lost device to come back
    bool readerReopening_ = false; // the reader is opening the lost device again
    std::shared_ptr<SerialPort> port_;
    SerialSettings portSettings_; // what port_ (or the lost port) was opened with
    std::string deviceName_;

    std::mutex dispatchMutex_;
    std::condition_variable dispatchWake_;
    bool lineReady_ = false;
    bool stopDispatch_ = false;

    std::thread reader_;
    std::thread dispatch_;
};

} // namespace vekora::link
