#pragma once

#include "sim/SimDevice.h"

namespace vekora::sim {

// "Every n milliseconds" for devices that send on their own; a zero period never fires.
class Schedule {
public:
    Schedule(std::chrono::milliseconds period, SimClock::time_point start)
        : period_(period), next_(start + period) {}

    bool due(SimClock::time_point now) {
        if (period_.count() <= 0 || now < next_) {
            return false;
        }
        next_ = now + period_;
        return true;
    }
    void restart(SimClock::time_point now) { next_ = now + period_; }
    void setPeriod(std::chrono::milliseconds period, SimClock::time_point now) {
        period_ = period;
        restart(now);
    }

private:
    std::chrono::milliseconds period_;
    SimClock::time_point next_;
};

} // namespace vekora::sim
