/*
 * Keeps a map from COM numbers to stable device keys, loaded from the profile's Ports section.
 * number() matches each present device to its number by key, or gives it the lowest free number.
 * It records the new pairs in the map at once and reports them through `added`, since the caller
 * writes them back with store(). PortLabel builds the visible name from a numbered entry.
 */
#include "link/PortNumbering.h"

#include "app/IniDocument.h"
#include "app/StringTable.h"
#include "link/ComPortNames.h"
#include "link/LinkStringIds.h"

#include <algorithm>

namespace vekora::link {

namespace {

// This bound applies in both directions: profile lines with higher numbers are dropped, and new
// devices never get a number above 255.
constexpr int kMaxPortNumber = 255;

std::optional<int> parsePortName(const std::string& name) {
    const auto number = ComPortNumber(name);
    if (!number || *number < 1 || *number > kMaxPortNumber) {
        return std::nullopt;
    }
    return number;
}

std::string kindText(PortKind kind) {
    switch (kind) {
    case PortKind::SerialPort:
        return app::LoadLanguageString(ids::kPortKindSerial);
    case PortKind::UsbSerialAdapter:
        return app::LoadLanguageString(ids::kPortKindUsbAdapter);
    case PortKind::UsbModem:
        return app::LoadLanguageString(ids::kPortKindUsbModem);
    case PortKind::OtherDevice:
        break;
    }
    return app::LoadLanguageString(ids::kPortKindOther);
}

} // namespace

PortNumbering PortNumbering::fromProfile(const app::IniDocument& profile) {
    std::map<int, std::string> keys;
    // A name that does not parse, or an empty value, is skipped; when two names give the same
    // number, emplace keeps the first.
    for (const std::string& name : profile.keyNames(kSection)) {
        const auto number = parsePortName(name);
        const auto value = profile.value(kSection, name);
        if (number && value && !value->empty()) {
            keys.emplace(*number, *value);
        }
    }
    return PortNumbering(std::move(keys));
}

std::vector<PortEntry> PortNumbering::number(const std::vector<PortCandidate>& present,
                                             std::vector<std::pair<int, std::string>>* added) {
    std::vector<PortEntry> entries;
    for (const PortCandidate& candidate : present) {
        // The map is searched by value, in ascending number order, so a key listed under several
        // numbers gets the lowest of them.
        const auto known = std::find_if(keys_.begin(), keys_.end(), [&](const auto& item) {
            return item.second == candidate.key;
        });
        int assigned = 0;
        if (known != keys_.end()) {
            assigned = known->first;
        } else {
            // Free numbers are found in ascending order. For example, with 1, 2 and 4 taken, the
            // device gets 3. Because the new number is entered into keys_ at once, the next new
            // device in the same call gets 5.
            for (int free = 1; free <= kMaxPortNumber; ++free) {
                if (!keys_.count(free)) {
                    assigned = free;
                    break;
                }
            }
            if (assigned == 0) {
                continue; // every number is taken: the device cannot be offered
            }
            keys_.emplace(assigned, candidate.key);
            if (added) {
                added->emplace_back(assigned, candidate.key);
            }
        }
        entries.push_back({assigned, candidate});
    }
    std::sort(entries.begin(), entries.end(),
              [](const PortEntry& a, const PortEntry& b) { return a.number < b.number; });
    return entries;
}

std::optional<std::string> PortNumbering::keyFor(int number) const {
    const auto it = keys_.find(number);
    if (it == keys_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void PortNumbering::store(app::IniDocument& profile, int number, const std::string& key) {
    profile.setValue(kSection, "COM" + std::to_string(number), key);
}

std::string PortLabel(const PortEntry& entry) {
    // An empty product name falls back to the translated text for the device's kind.
    const std::string what =
        entry.port.product.empty() ? kindText(entry.port.kind) : entry.port.product;
    return "COM" + std::to_string(entry.number) + " (" + what + ", " + entry.port.device + ")";
}

} // namespace vekora::link
