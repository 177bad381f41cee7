#include "platform/win32/Win32SerialPort.h"

#include "link/ComPortNames.h"

#include <windows.h>

namespace vekora::platform::win32 {

namespace {

constexpr DWORD kQueueSize = 2048;
constexpr DWORD kWriteTimeoutMs = 500;

std::string lastError(const std::string& what) {
    return what + " (error " + std::to_string(GetLastError()) + ")";
}

// Errors after which the device is gone (a USB adapter pulled out).
bool meansDeviceGone(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_BAD_COMMAND ||
           error == ERROR_DEVICE_REMOVED || error == ERROR_GEN_FAILURE ||
           error == ERROR_INVALID_HANDLE || error == ERROR_OPERATION_ABORTED ||
           error == ERROR_DEVICE_NOT_CONNECTED;
}

} // namespace

struct Win32SerialPort::Handles {
    HANDLE port = INVALID_HANDLE_VALUE;
    HANDLE waitEvent = nullptr; // comm-event wait, manual reset
    HANDLE readEvent = nullptr;
    HANDLE wakeEvent = nullptr; // interrupt(), auto reset
    OVERLAPPED waitOverlapped{};
    DWORD eventMask = 0;
    bool waitPending = false;
};

std::unique_ptr<Win32SerialPort>
Win32SerialPort::open(int number, const link::SerialSettings& settings, std::string& error) {
    const std::string name = "COM" + std::to_string(number);
    const std::string path = "\\\\.\\" + name;
    auto handles = std::make_unique<Handles>();
    handles->port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handles->port == INVALID_HANDLE_VALUE) {
        error = lastError(name);
        return nullptr;
    }
    // From here on the destructor releases the handle whatever fails.
    std::unique_ptr<Win32SerialPort> port(new Win32SerialPort(name, std::move(handles)));
    Handles& h = *port->handles_;
    h.waitEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    h.readEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    h.wakeEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!h.waitEvent || !h.readEvent || !h.wakeEvent) {
        error = lastError(name + ": no event");
        return nullptr;
    }
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 1; // reads take only what is already queued
    timeouts.WriteTotalTimeoutConstant = kWriteTimeoutMs;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!SetCommMask(h.port, EV_RXCHAR | EV_BREAK | EV_ERR) ||
        !SetupComm(h.port, kQueueSize, kQueueSize) ||
        !PurgeComm(h.port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR) ||
        !SetCommTimeouts(h.port, &timeouts) || !GetCommState(h.port, &dcb)) {
        error = lastError(name + ": cannot program the port");
        return nullptr;
    }
    dcb.BaudRate = static_cast<DWORD>(settings.baudRate());
    dcb.ByteSize = settings.dataBitsFlag ? 8 : 7;
    dcb.Parity = static_cast<BYTE>(settings.parity);
    dcb.StopBits = settings.stopBitsFlag == 1 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fOutX = settings.xonXoffFlag ? TRUE : FALSE;
    dcb.fInX = settings.xonXoffFlag ? TRUE : FALSE;
    dcb.fBinary = TRUE;
    dcb.fParity = settings.parity != link::kParityNone ? TRUE : FALSE;
    if (dcb.BaudRate == 0 || !SetCommState(h.port, &dcb)) {
        error = lastError(name + ": line settings refused");
        return nullptr;
    }
    return port;
}

Win32SerialPort::Win32SerialPort(std::string name, std::unique_ptr<Handles> handles)
    : name_(std::move(name)), handles_(std::move(handles)) {}

Win32SerialPort::~Win32SerialPort() {
    close();
    for (HANDLE event : {handles_->waitEvent, handles_->readEvent, handles_->wakeEvent}) {
        if (event) {
            CloseHandle(event);
        }
    }
}

link::SerialPort::WaitResult Win32SerialPort::waitReadable(std::chrono::milliseconds timeout) {
    Handles& h = *handles_;
    if (h.port == INVALID_HANDLE_VALUE) {
        return WaitResult::Lost;
    }
    // Bytes already waiting are reported at once, without waiting for the next event.
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(h.port, &errors, &status)) {
        return meansDeviceGone(GetLastError()) ? WaitResult::Lost : WaitResult::Timeout;
    }
    if (status.cbInQue > 0 || (errors & CE_BREAK)) {
        return WaitResult::Readable;
    }
    if (!h.waitPending) {
        ResetEvent(h.waitEvent);
        h.waitOverlapped = OVERLAPPED{};
        h.waitOverlapped.hEvent = h.waitEvent;
        h.eventMask = 0;
        if (WaitCommEvent(h.port, &h.eventMask, &h.waitOverlapped)) {
            return WaitResult::Readable;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            return meansDeviceGone(error) ? WaitResult::Lost : WaitResult::Timeout;
        }
        h.waitPending = true;
    }
    const HANDLE events[2] = {h.waitEvent, h.wakeEvent};
    const DWORD result =
        WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(timeout.count()));
    if (result == WAIT_OBJECT_0) {
        h.waitPending = false;
        DWORD ignored = 0;
        if (!GetOverlappedResult(h.port, &h.waitOverlapped, &ignored, FALSE)) {
            return meansDeviceGone(GetLastError()) ? WaitResult::Lost : WaitResult::Timeout;
        }
        return WaitResult::Readable;
    }
    if (result == WAIT_OBJECT_0 + 1) {
        return WaitResult::Interrupted;
    }
    // Time-out: the comm-event wait stays pending for the next call.
    return result == WAIT_TIMEOUT ? WaitResult::Timeout : WaitResult::Lost;
}

link::SerialPort::ReadResult Win32SerialPort::read(char* buffer, std::size_t capacity) {
    ReadResult result;
    Handles& h = *handles_;
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(h.port, &errors, &status)) {
        result.lost = meansDeviceGone(GetLastError());
        return result;
    }
    result.breakSeen = (errors & CE_BREAK) != 0;
    const DWORD want = static_cast<DWORD>(capacity < status.cbInQue ? capacity : status.cbInQue);
    if (want == 0) {
        return result;
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = h.readEvent;
    ResetEvent(h.readEvent);
    DWORD got = 0;
    if (!ReadFile(h.port, buffer, want, &got, &overlapped)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING || !GetOverlappedResult(h.port, &overlapped, &got, TRUE)) {
            result.lost = meansDeviceGone(GetLastError());
            ClearCommError(h.port, &errors, nullptr);
            return result;
        }
    }
    result.count = got;
    return result;
}

bool Win32SerialPort::write(std::string_view bytes, std::chrono::milliseconds) {
    Handles& h = *handles_;
    if (h.port == INVALID_HANDLE_VALUE) {
        return false;
    }
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!event) {
        return false;
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = event;
    DWORD written = 0;
    bool ok = WriteFile(h.port, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                        &overlapped) != 0;
    if (!ok && GetLastError() == ERROR_IO_PENDING) {
        // The port's write time-out (500 ms) ends the wait.
        ok = GetOverlappedResult(h.port, &overlapped, &written, TRUE) != 0;
    }
    if (!ok) {
        DWORD errors = 0;
        ClearCommError(h.port, &errors, nullptr);
    }
    CloseHandle(event);
    // A write that timed out with bytes unsent is a failure, not a success.
    return ok && written == bytes.size();
}

void Win32SerialPort::interrupt() {
    if (handles_->wakeEvent) {
        SetEvent(handles_->wakeEvent);
    }
}

bool Win32SerialPort::close() {
    Handles& h = *handles_;
    if (h.port == INVALID_HANDLE_VALUE) {
        return true;
    }
    // Every step is tried even when one before it failed: the handle is always released.
    bool ok = SetCommMask(h.port, 0) != 0; // also ends a pending comm-event wait
    ok = EscapeCommFunction(h.port, CLRDTR) != 0 && ok;
    ok =
        PurgeComm(h.port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR) != 0 && ok;
    if (h.waitPending) {
        DWORD ignored = 0;
        CancelIo(h.port);
        GetOverlappedResult(h.port, &h.waitOverlapped, &ignored, TRUE);
        h.waitPending = false;
    }
    ok = CloseHandle(h.port) != 0 && ok;
    h.port = INVALID_HANDLE_VALUE;
    return ok;
}

std::vector<int> EnumerateComPorts() {
    std::vector<char> names(65535);
    const DWORD length = QueryDosDeviceA(nullptr, names.data(), static_cast<DWORD>(names.size()));
    if (length == 0) {
        return {};
    }
    return link::ComPortsInDeviceList(std::string_view(names.data(), length));
}

link::PortFactory MakeComPortFactory(std::function<void(const std::string&)> onError) {
    return [onError = std::move(onError)](
               const link::SerialSettings& settings) -> std::unique_ptr<link::SerialPort> {
        if (settings.portIndex < 0 || settings.portIndex >= 255) {
            if (onError) {
                onError("no such COM port");
            }
            return nullptr;
        }
        std::string error;
        auto port = Win32SerialPort::open(settings.portIndex + 1, settings, error);
        if (!port && onError) {
            onError(error);
        }
        return port;
    };
}

} // namespace vekora::platform::win32
