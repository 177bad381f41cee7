#pragma once

#include "processing/LocalClock.h"

#include <optional>
#include <string_view>

namespace vekora::processing {

// A clock that always shows the same time (offline replay, tests).
class FixedLocalClock final : public LocalClock {
public:
    explicit FixedLocalClock(const std::tm& time) : time_(time) {}
    std::tm now() const override { return time_; }

    // Reads "YYYY-MM-DD HH:MM:SS" (years 1900..9999) into a broken-down time with its
    // weekday and day of the year; nothing when the text is not such a valid time.
    static std::optional<std::tm> parse(std::string_view text);

private:
    std::tm time_;
};

} // namespace vekora::processing
