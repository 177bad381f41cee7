#pragma once

#include "link/SerialPort.h"
#include "platform/posix/ParityMarkDecoder.h"

#include <memory>
#include <string>

namespace vekora::platform::posix {

// A serial port (or pseudo-terminal) programmed with termios: raw mode, the given
// baud rate, data bits, parity, stop bits and XON/XOFF in both directions. The port is
// held exclusively (TIOCEXCL plus an flock) and DTR is cleared on close.
//
// Breaks are reported through parity marking: the kernel turns a break into the bytes
// 0xFF 0x00 0x00 and doubles a received 0xFF; read() undoes the marking.
class PosixSerialPort final : public link::SerialPort {
public:
    // One attempt to open and program `device`. On failure returns nullptr and puts a
    // short reason into `error`.
    static std::unique_ptr<PosixSerialPort>
    open(const std::string& device, const link::SerialSettings& settings, std::string& error);
    ~PosixSerialPort() override;

    WaitResult waitReadable(std::chrono::milliseconds timeout) override;
    ReadResult read(char* buffer, std::size_t capacity) override;
    bool write(std::string_view bytes, std::chrono::milliseconds timeout) override;
    void interrupt() override;
    bool close() override;
    std::string deviceName() const override { return device_; }

    int fileDescriptor() const { return fd_; }

private:
    PosixSerialPort(std::string device, int fd, int wakeRead, int wakeWrite);

    std::string device_;
    int fd_;
    int wakeRead_;
    int wakeWrite_;
    ParityMarkDecoder decoder_;
};

// Whether the descriptor is the terminal side of a pseudo-terminal, which keeps 8
// data bits and no parity whatever is asked.
bool IsPseudoTerminal(int fd);

} // namespace vekora::platform::posix
