/*
 * Range-checks the seventeen interval fields, checking each hour, minute and second triple as a
 * clock; interval and delay hours may go up to kMaxHours, and from and to hours only up to
 * kMaxClockHours.
 */
#include "config/TimeIntervalSettings.h"

namespace vekora::config {
namespace {

// Inclusive at both ends, so within(59, 0, 59) is true.
bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

bool validClock(std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                std::int32_t maxHours) {
    return within(hours, 0, maxHours) && within(minutes, 0, 59) && within(seconds, 0, 59);
}

} // namespace

bool TimeIntervalSettings::isValid() const {
    // Only bits 0 and 1 may be set in flags, so it must lie in 0..3; a value of 4 fails.
    return within(flags, 0, kIntervalOnBit | kIntervalLockedBit) &&
           validClock(intervalHours, intervalMinutes, intervalSeconds, kMaxHours) &&
           within(delayOn, 0, 1) && validClock(delayHours, delayMinutes, delaySeconds, kMaxHours) &&
           within(limitOn, 0, 1) && (limitMode == kLimitCount || limitMode == kLimitFromTo) &&
           within(count, 1, kMaxCount) &&
           validClock(fromHours, fromMinutes, fromSeconds, kMaxClockHours) &&
           validClock(toHours, toMinutes, toSeconds, kMaxClockHours);
}

} // namespace vekora::config
