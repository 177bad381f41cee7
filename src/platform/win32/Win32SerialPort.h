#pragma once

#include "link/SerialPort.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vekora::platform::win32 {

// A COM port opened with overlapped I/O: 2048-byte driver queues, the line parameters
// of the settings, XON/XOFF in both directions, reads that return at once with what
// is waiting, a 500 ms constant write timeout. Reception waits for EV_RXCHAR together
// with an interrupt event, so a waiting reader wakes at once when asked.
class Win32SerialPort final : public link::SerialPort {
public:
    // One attempt to open "\\.\COM<number>"; nullptr and `error` on failure (the handle
    // is released when a later step fails).
    static std::unique_ptr<Win32SerialPort> open(int number, const link::SerialSettings& settings,
                                                 std::string& error);
    ~Win32SerialPort() override;

    WaitResult waitReadable(std::chrono::milliseconds timeout) override;
    ReadResult read(char* buffer, std::size_t capacity) override;
    bool write(std::string_view bytes, std::chrono::milliseconds timeout) override;
    void interrupt() override;
    bool close() override;
    std::string deviceName() const override { return name_; }

private:
    struct Handles;
    Win32SerialPort(std::string name, std::unique_ptr<Handles> handles);

    std::string name_;
    std::unique_ptr<Handles> handles_;
};

// The numbers of the COM ports the system knows, in its order.
std::vector<int> EnumerateComPorts();

// Opens COM<port index + 1> with the settings.
link::PortFactory MakeComPortFactory(std::function<void(const std::string&)> onError = {});

} // namespace vekora::platform::win32
