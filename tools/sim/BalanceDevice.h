#pragma once

#include "sim/SimDevice.h"

#include <cstdint>
#include <random>

namespace vekora::sim {

// A balance speaking the usual command set: "S", "SI" (weight), "SIR" (weight every
// 0.5 s until "S" or "SI"), "T" (tare), "Z" (zero), "I2" (identification); anything
// else gets "ES". The weight drifts a little so that consecutive values differ.
// Unless the print interval is zero, it also acts like an operator pressing the
// print key (a stable weight line every interval).
class BalanceDevice final : public SimDevice {
public:
    struct Options {
        std::chrono::milliseconds printInterval{2000}; // 0: no print key
        std::chrono::milliseconds repeatInterval{500};
        double startWeight = 12.345;
        std::uint32_t seed = 1;
        std::string model = "SIM-2200";
    };

    explicit BalanceDevice(Options options, SimClock::time_point start = SimClock::now());

    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;

    // The kind ("S S") followed by the net weight right-aligned in twelve columns and " g".
    static std::string weightLine(const char* kind, double grams);

private:
    double nextWeight();

    Options options_;
    std::mt19937 random_;
    double gross_;
    double tare_ = 0.0;
    double zero_ = 0.0;
    bool repeating_ = false;
    SimClock::time_point nextPrint_;
    SimClock::time_point nextRepeat_;
};

} // namespace vekora::sim
