#pragma once

#include "link/SerialSettings.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vekora::link {

// One open serial port, as the link sees it. The OS layer implements it (termios,
// Win32); tests use a fake. Destroying the object always releases the port (DTR
// cleared, queues purged, handle closed, lock dropped), whatever fails on the way.
//
// Threads: the reader thread calls waitReadable() and read(); the main thread calls
// write(); any thread may call interrupt(). The link never destroys a port while the
// reader is inside one of its calls.
class SerialPort {
public:
    enum class WaitResult {
        Readable,    // bytes are waiting (or a hang-up is pending: read() tells)
        Timeout,     // nothing within the time given
        Interrupted, // interrupt() was called
        Lost,        // hang-up or I/O error: the device is gone
    };

    struct ReadResult {
        std::size_t count = 0;  // bytes stored; 0 = nothing is waiting
        bool breakSeen = false; // the line was in a break state during this chunk
        bool lost = false;      // hang-up or I/O error
    };

    virtual ~SerialPort() = default;

    // Waits at most `timeout` for received bytes. Must return at once when bytes are
    // already waiting, so a wait that completes immediately is followed by a read.
    virtual WaitResult waitReadable(std::chrono::milliseconds timeout) = 0;

    // Reads the bytes that are waiting, at most `capacity`, without blocking. Bytes are
    // in the instrument's code page, exactly as they came off the line.
    virtual ReadResult read(char* buffer, std::size_t capacity) = 0;

    // Writes all bytes within `timeout`; false when any byte remained unsent.
    virtual bool write(std::string_view bytes, std::chrono::milliseconds timeout) = 0;

    // Makes a waitReadable() in another thread return Interrupted now (or the next one,
    // when none is in progress). Thread-safe.
    virtual void interrupt() = 0;

    // Releases the port now; true when every step of the close succeeded. The port
    // is released even when it returns false. Later calls do nothing and return true.
    virtual bool close() = 0;

    // The device this port was opened on (for messages).
    virtual std::string deviceName() const = 0;
};

// Opens a port with the given settings in a single attempt (the link repeats and
// paces attempts itself); nullptr when the port is missing, busy or refuses the
// settings. Called from the main thread and from the reader thread, which reopens
// the port after an unplug: it must be thread-safe.
using PortFactory = std::function<std::unique_ptr<SerialPort>(const SerialSettings&)>;

} // namespace vekora::link
