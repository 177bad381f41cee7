#pragma once

#include <cstdint>
#include <string>

namespace vekora::output {

// The switch set that DeliverRecord obeys. Processing keeps it as the `OutputOptions`
// sub-record of its settings; the generic-transmitter settings carry the same fields.
// Flags are 32-bit integers holding 0 or 1 (configuration files store them that way).
// The toolbar toggles invert single flags in place between two lines; everything runs
// on the GUI thread, so no lock is needed.
struct OutputOptions {
    std::int32_t modifyRecord =
        0; // 0 deliver lines as received, 1 assemble; not read by DeliverRecord
    std::int32_t beep = 0;
    std::int32_t addCarriageReturn = 1;
    std::int32_t displayInWindow = 1;
    std::int32_t transferToWindow = 1;
    std::int32_t transferToFile = 0;
    std::string transferFileName;

    bool operator==(const OutputOptions&) const = default;
};

// Typing a record into the foreground window of another application.
class KeystrokeChannel {
public:
    virtual ~KeystrokeChannel() = default;
    // True when the foreground window belongs to this program (the main window, the
    // Transmitter window or a window whose parent is the main window): nothing is typed then.
    virtual bool foregroundIsOwnWindow() const = 0;
    // Types the text, in which key tokens such as "[Tab]" stand for keys. Returns false
    // when a transfer was already running and nothing was typed.
    virtual bool typeText(const std::string& text) = 0;
};

// The program's own result window.
class ResultWindowChannel {
public:
    virtual ~ResultWindowChannel() = default;
    // Appends the text at the end of the window (bytes in code page 1252).
    virtual void appendText(const std::string& text) = 0;
};

// Appending records to the transfer file.
class TransferFileChannel {
public:
    virtual ~TransferFileChannel() = default;
    // Appends the bytes to the file; false when the file could not be written (the
    // channel reports the error to the user itself).
    virtual bool appendRecord(const std::string& fileName, const std::string& bytes) = 0;
};

class BeepChannel {
public:
    virtual ~BeepChannel() = default;
    virtual void beep() = 0;
};

// The channels one delivery may use. A null channel is absent: its step is skipped.
// The channels are owned elsewhere and must outlive every delivery that uses them.
struct OutputChannels {
    KeystrokeChannel* keystrokes = nullptr;
    ResultWindowChannel* resultWindow = nullptr;
    TransferFileChannel* transferFile = nullptr;
    BeepChannel* beep = nullptr;
};

} // namespace vekora::output
