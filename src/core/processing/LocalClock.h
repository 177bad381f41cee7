#pragma once

#include <ctime>

namespace vekora::processing {

// Where the engine takes the local time for date and time codes of macros, so tests and
// the offline replay can fix it.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    // The current local time, broken down.
    virtual std::tm now() const = 0;
};

} // namespace vekora::processing
