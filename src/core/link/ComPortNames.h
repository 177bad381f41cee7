#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vekora::link {

// The number of a device name "COM<digits>" ("COM" in any case, at least one digit,
// nothing else); nullopt for anything else or a number too large for an int.
std::optional<int> ComPortNumber(std::string_view name);

// The COM numbers among a list of device names each ended by a zero byte (what the
// system's device query returns), in the list's order.
std::vector<int> ComPortsInDeviceList(std::string_view zeroSeparatedNames);

} // namespace vekora::link
