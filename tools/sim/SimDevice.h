#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vekora::sim {

using SimClock = std::chrono::steady_clock;

// An instrument as seen from its serial line: commands in, lines out. Lines are
// returned without "\r\n"; the runner adds the terminator and paces the bytes.
class SimDevice {
public:
    virtual ~SimDevice() = default;
    // The answer lines to one received command (without its terminator).
    virtual std::vector<std::string> onCommand(const std::string& command,
                                               SimClock::time_point now) = 0;
    // Lines the device sends by itself (print key, repeated sending) up to `now`.
    virtual std::vector<std::string> onTick(SimClock::time_point now) = 0;
};

} // namespace vekora::sim
