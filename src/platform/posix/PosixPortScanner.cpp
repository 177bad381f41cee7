/*
 * Finds the serial devices under a dev folder and describes each as a port candidate. Names are
 * gathered by prefix, with ttyS entries kept only when their sysfs type file shows a UART, and
 * then sorted naturally. The by-id folder is read once afterwards. A candidate whose device one of
 * its links resolves to takes that link as key and a product name parsed from it; with no link,
 * the device path stays the key.
 */
#include "platform/posix/PosixPortScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>

namespace vekora::platform::posix {

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "ttyUSB10" after "ttyUSB2": by prefix, then by number.
bool naturalLess(const std::string& a, const std::string& b) {
    // Splits off the trailing digits: "ttyUSB10" gives ("ttyUSB", 10) and "ttyS" gives ("ttyS",
    // -1), so a bare name sorts before its numbered ones. Only the first nine digits are parsed,
    // which keeps stol within range.
    const auto split = [](const std::string& name) {
        std::size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) {
            --digits;
        }
        const std::string tail = name.substr(digits);
        return std::make_pair(name.substr(0, digits),
                              tail.empty() ? -1L : std::stol(tail.substr(0, 9)));
    };
    return split(a) < split(b);
}

// A 16550-style port exists only when the kernel found a UART there: its type is not 0.
bool uartPresent(const ScanRoots& roots, const std::string& name) {
    // A missing or unreadable type file leaves the stream failed, so the port counts as absent.
    std::ifstream type(roots.sysTty / name / "type");
    int value = 0;
    return type && (type >> value) && value != 0;
}

// Terminal path -> by-id link, for every link that resolves.
std::map<std::string, fs::path> byIdLinks(const ScanRoots& roots) {
    std::map<std::string, fs::path> links;
    std::error_code error;
    const fs::path folder = roots.dev / "serial" / "by-id";
    // A missing by-id folder sets error and yields an empty loop; links that do not resolve are
    // skipped.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code resolveError;
        const fs::path target = fs::canonical(entry.path(), resolveError);
        if (!resolveError) {
            // Keyed by the target's file name, such as ttyUSB0, to match the names
            // ScanSerialDevices collects.
            links.emplace(target.filename().string(), entry.path());
        }
    }
    return links;
}

} // namespace

std::string ProductFromById(const std::string& byIdName) {
    std::string name = byIdName;
    for (const char* bus : {"usb-", "pci-", "platform-"}) {
        if (startsWith(name, bus)) {
            name.erase(0, std::string(bus).size());
            break;
        }
    }
    // Drops everything from the last "-if" on, such as "-if00-port0".
    const std::size_t interface = name.rfind("-if");
    if (interface != std::string::npos) {
        name.erase(interface);
    }
    // "vendor_product_serial": the last word is the adapter's serial number when there
    // are three or more ("1a86_USB2.0-Serial" has none).
    if (std::count(name.begin(), name.end(), '_') >= 2) {
        name.erase(name.rfind('_'));
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

std::vector<link::PortCandidate> ScanSerialDevices(const ScanRoots& roots) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(roots.dev, error)) {
        const std::string name = entry.path().filename().string();
        const bool usb = startsWith(name, "ttyUSB") || startsWith(name, "ttyACM");
        // The digit test keeps names like ttyS0 and rejects other entries that merely start with
        // ttyS.
        const bool builtIn = startsWith(name, "ttyS") && name.size() > 4 &&
                             std::isdigit(static_cast<unsigned char>(name[4]));
        if (usb || (builtIn && uartPresent(roots, name))) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), naturalLess);

    const auto links = byIdLinks(roots);
    std::vector<link::PortCandidate> candidates;
    for (const std::string& name : names) {
        link::PortCandidate candidate;
        candidate.device = (roots.dev / name).string();
        candidate.key = candidate.device;
        candidate.kind = startsWith(name, "ttyUSB")   ? link::PortKind::UsbSerialAdapter
                         : startsWith(name, "ttyACM") ? link::PortKind::UsbModem
                                                      : link::PortKind::SerialPort;
        if (const auto it = links.find(name); it != links.end()) {
            candidate.key = it->second.string();
            candidate.product = ProductFromById(it->second.filename().string());
        }
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

} // namespace vekora::platform::posix
