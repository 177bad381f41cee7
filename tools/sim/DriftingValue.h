#pragma once

#include <cstdint>
#include <random>

namespace vekora::sim {

// A reading that wanders a little with every look, in steps of `resolution`, never
// below `floor` and never the same twice in a row.
class DriftingValue {
public:
    DriftingValue(double start, double resolution, std::uint32_t seed, double floor = 0.0)
        : value_(start), resolution_(resolution), floor_(floor), random_(seed) {}

    double next() {
        std::uniform_int_distribution<int> steps(1, 4);
        std::bernoulli_distribution up(0.5);
        const double delta = steps(random_) * resolution_;
        value_ += up(random_) ? delta : -delta;
        if (value_ < floor_) {
            value_ += 2 * delta;
        }
        return value_;
    }
    double current() const { return value_; }

private:
    double value_;
    double resolution_;
    double floor_;
    std::mt19937 random_;
};

} // namespace vekora::sim
