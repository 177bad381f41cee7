#pragma once

#include <cstdint>

namespace vekora::config {

// The time-interval settings of a configuration (the "Time Interval" page): stored in
// the configuration file as seventeen 32-bit integers in the order of the fields.
struct TimeIntervalSettings {
    static constexpr std::int32_t kIntervalOnBit = 0x01;
    static constexpr std::int32_t kIntervalLockedBit = 0x02; // a run or a continuous command
    static constexpr std::int32_t kLimitCount = 1034;
    static constexpr std::int32_t kLimitFromTo = 1035;
    static constexpr std::int32_t kMaxHours = 99;
    static constexpr std::int32_t kMaxClockHours = 23;
    static constexpr std::int32_t kMaxCount = 32767;

    std::int32_t flags = 0;
    std::int32_t intervalHours = 0;
    std::int32_t intervalMinutes = 0;
    std::int32_t intervalSeconds = 1;
    std::int32_t delayOn = 0;
    std::int32_t delayHours = 0;
    std::int32_t delayMinutes = 0;
    std::int32_t delaySeconds = 0;
    std::int32_t limitOn = 0;
    std::int32_t limitMode = kLimitCount;
    std::int32_t count = 1;
    std::int32_t fromHours = 0;
    std::int32_t fromMinutes = 0;
    std::int32_t fromSeconds = 0;
    std::int32_t toHours = 0;
    std::int32_t toMinutes = 0;
    std::int32_t toSeconds = 0;

    bool intervalOn() const { return (flags & kIntervalOnBit) != 0; }
    bool countModeActive() const { return limitOn != 0 && limitMode == kLimitCount; }
    bool fromToModeActive() const { return limitOn != 0 && limitMode == kLimitFromTo; }
    long long intervalMilliseconds() const {
        return intervalHours * 3600000LL + intervalMinutes * 60000LL + intervalSeconds * 1000LL;
    }
    long long delayInSeconds() const {
        return delaySeconds + delayMinutes * 60LL + delayHours * 3600LL;
    }

    // Every value within the limits of the page: flags bits 0 and 1 only, hours
    // 0..99, clock hours 0..23, minutes and seconds 0..59, count 1..32767, a limit
    // mode of 1034 or 1035, switches 0 or 1.
    bool isValid() const;

    bool operator==(const TimeIntervalSettings&) const = default;
};

} // namespace vekora::config
