#pragma once

#include "sim/SimDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vekora::sim {

struct DeviceChoice {
    // "balance", "blocklist", "generic", "meter", "moisture" or "replay".
    std::string kind = "balance";
    // How often the device sends on its own (print key, logger); 0: only when asked.
    std::chrono::milliseconds interval{2000};
    std::uint32_t seed = 1;
    std::string replayFile;     // for "replay"
    double linesPerSecond = 10; // for "replay"
    bool loop = false;          // for "replay"
};

// nullptr and `error` for an unknown kind or an unreadable replay file.
std::unique_ptr<SimDevice> MakeSimDevice(const DeviceChoice& choice, std::string& error);

} // namespace vekora::sim
