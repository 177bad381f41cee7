/*
 * Maps configuration port numbers to serial devices. enumerate scans the devices, adds the paths
 * the numbering names by hand, and numbers them all. It stores any new numbers in the profile, or
 * keeps them for the session when there is no profile. deviceFor looks a number up and scans once
 * more on a miss. The port factory turns a configuration's port index into a device and opens it.
 */
#include "platform/posix/PosixPortDirectory.h"

#include "app/IniDocument.h"
#include "platform/posix/PosixSerialPort.h"

#include <algorithm>
#include <filesystem>

namespace vekora::platform::posix {

PosixPortDirectory::PosixPortDirectory(app::ProfileFile* profile, ScanRoots roots)
    : profile_(profile), roots_(std::move(roots)) {}

std::vector<link::PortEntry> PosixPortDirectory::enumerate() {
    // Scanned before the lock is taken; the numbering is read under the lock from a fresh profile
    // snapshot.
    std::vector<link::PortCandidate> present = ScanSerialDevices(roots_);
    std::lock_guard lock(mutex_);
    link::PortNumbering numbering =
        profile_ ? link::PortNumbering::fromProfile(profile_->snapshot()) : sessionNumbers_;
    // Paths the profile names by hand (a pseudo-terminal, a link of one's own) are
    // offered too while they exist.
    for (const auto& [number, key] : numbering.keys()) {
        const bool listed = std::any_of(present.begin(), present.end(),
                                        [&](const link::PortCandidate& c) { return c.key == key; });
        std::error_code error;
        if (!listed && std::filesystem::exists(key, error)) {
            present.push_back({key, key, link::PortKind::OtherDevice, {}});
        }
    }
    std::vector<std::pair<int, std::string>> added;
    // added receives each number and key that this call assigned for the first time.
    std::vector<link::PortEntry> entries = numbering.number(present, &added);
    if (!added.empty()) {
        if (profile_) {
            profile_->update([&](app::IniDocument& document) {
                for (const auto& [number, key] : added) {
                    link::PortNumbering::store(document, number, key);
                }
            });
        } else {
            // Without a profile, numbers last only as long as this object.
            sessionNumbers_ = numbering;
        }
    }
    return entries;
}

std::vector<int> PosixPortDirectory::EnumeratePorts() {
    // Like enumerate, this may assign and store numbers for newly found devices.
    std::vector<int> numbers;
    for (const link::PortEntry& entry : enumerate()) {
        numbers.push_back(entry.number);
    }
    return numbers;
}

std::optional<std::string> PosixPortDirectory::deviceFor(int number) {
    {
        std::lock_guard lock(mutex_);
        const link::PortNumbering numbering =
            profile_ ? link::PortNumbering::fromProfile(profile_->snapshot()) : sessionNumbers_;
        if (auto key = numbering.keyFor(number)) {
            return key;
        }
    }
    // Not numbered yet: a device plugged in for the first time gets its number now.
    enumerate();
    std::lock_guard lock(mutex_);
    const link::PortNumbering numbering =
        profile_ ? link::PortNumbering::fromProfile(profile_->snapshot()) : sessionNumbers_;
    return numbering.keyFor(number);
}

link::PortFactory MakeNumberedPortFactory(std::shared_ptr<PosixPortDirectory> directory,
                                          std::function<void(const std::string&)> onError) {
    return [directory = std::move(directory), onError = std::move(onError)](
               const link::SerialSettings& settings) -> std::unique_ptr<link::SerialPort> {
        // Indices outside the COM range (a hand-edited file) name no device.
        const int number =
            settings.portIndex >= 0 && settings.portIndex < 255 ? settings.portIndex + 1 : 0;
        // Index 0 to 254 maps to COM1 to COM255, so index 2 gives COM3. Any other index gives 0,
        // and the error then names COM0.
        const auto device = number > 0 ? directory->deviceFor(number) : std::nullopt;
        if (!device) {
            if (onError) {
                onError("COM" + std::to_string(number) + " is not assigned to any device");
            }
            return nullptr;
        }
        std::string error;
        auto port = PosixSerialPort::open(*device, settings, error);
        // A failed open returns null after reporting the error text, when a handler was given.
        if (!port && onError) {
            onError(error);
        }
        return port;
    };
}

} // namespace vekora::platform::posix
