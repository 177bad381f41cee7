#include "processing/SystemLocalClock.h"

#include <mutex>

namespace vekora::processing {

std::tm SystemLocalClock::now() const {
    // std::localtime returns a shared static object: copy it under a lock.
    static std::mutex mutex;
    const std::time_t seconds = std::time(nullptr);
    const std::lock_guard<std::mutex> lock(mutex);
    const std::tm* local = std::localtime(&seconds);
    return local ? *local : std::tm{};
}

} // namespace vekora::processing
