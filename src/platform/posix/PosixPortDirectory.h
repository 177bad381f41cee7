#pragma once

#include "app/ProfileFile.h"
#include "link/PortNumbering.h"
#include "link/SerialPort.h"
#include "platform/posix/PosixPortScanner.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vekora::platform::posix {

// COM numbers on Linux: the devices present, numbered through the profile's "Ports"
// section (new devices get the lowest free number, written back at once). Thread-safe:
// the link's reader thread resolves numbers when it reopens a lost port.
class PosixPortDirectory {
public:
    // `profile` may be null (no profile: numbers last for this run only).
    explicit PosixPortDirectory(app::ProfileFile* profile, ScanRoots roots = {});

    // The ports present now (and paths the profile names that exist), by number.
    std::vector<link::PortEntry> enumerate();
    // The numbers only, as the Interface dialog lists them.
    std::vector<int> EnumeratePorts();
    // The path to open for a COM number: its stable key; nullopt when the number is
    // not assigned.
    std::optional<std::string> deviceFor(int number);

private:
    app::ProfileFile* profile_;
    ScanRoots roots_;
    std::mutex mutex_;
    link::PortNumbering sessionNumbers_; // used when there is no profile
};

// Opens the port whose number is the settings' port index plus one. `onError` gets
// the reason of each failed attempt.
link::PortFactory MakeNumberedPortFactory(std::shared_ptr<PosixPortDirectory> directory,
                                          std::function<void(const std::string&)> onError = {});

} // namespace vekora::platform::posix
