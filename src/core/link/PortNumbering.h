#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vekora::app {
class IniDocument;
}

namespace vekora::link {

enum class PortKind { SerialPort, UsbSerialAdapter, UsbModem, OtherDevice };

// A serial device present now. `key` is its stable name (the /dev/serial/by-id link
// when it has one, else its path): the same adapter keeps its key across plugs and
// reboots, while /dev/ttyUSB0 may become /dev/ttyUSB1.
struct PortCandidate {
    std::string key;
    std::string device; // the terminal it is now, e.g. /dev/ttyUSB0
    PortKind kind = PortKind::OtherDevice;
    std::string product; // from the by-id name; may be empty
};

struct PortEntry {
    int number = 0; // COM number: port index plus one
    PortCandidate port;
};

// COM numbers for devices. The table lives in the profile section "Ports" as
// "COM3=/dev/serial/by-id/usb-..." lines; a device seen for the first time gets the
// lowest free number. A line may also name any path (a pseudo-terminal, a link).
class PortNumbering {
public:
    static constexpr const char* kSection = "Ports";

    PortNumbering() = default;
    explicit PortNumbering(std::map<int, std::string> keys) : keys_(std::move(keys)) {}
    // Reads the "COMn=key" lines; malformed ones are ignored.
    static PortNumbering fromProfile(const app::IniDocument& profile);

    // Numbers the present devices (giving new ones the lowest free numbers) and returns
    // them sorted by number. `added` receives the new assignments, to be stored.
    std::vector<PortEntry> number(const std::vector<PortCandidate>& present,
                                  std::vector<std::pair<int, std::string>>* added = nullptr);

    std::optional<std::string> keyFor(int number) const;
    const std::map<int, std::string>& keys() const { return keys_; }

    static void store(app::IniDocument& profile, int number, const std::string& key);

private:
    std::map<int, std::string> keys_;
};

// "COM3 (USB serial adapter, /dev/ttyUSB0)": the number with what the device is.
std::string PortLabel(const PortEntry& entry);

} // namespace vekora::link
