#pragma once

#include "sim/DriftingValue.h"
#include "sim/Schedule.h"
#include "sim/SimDevice.h"

#include <cstdint>

namespace vekora::sim {

// A balance speaking the usual command set: "S", "SI" (weight), "SIR" (weight every
// 0.5 s until "S" or "SI"), "T" (tare), "Z" (zero), "I2" (identification); anything
// else gets "ES". The weight drifts a little so that consecutive values differ.
// Unless the print interval is zero, it also acts like an operator pressing the
// print key (a stable weight line every interval).
//
// With `blockList` set it is the balance family that answers in block lists: "SX" and
// "SXI" give "SX" followed by groups of identifier, value and unit (net, tare, gross),
// and its print key prints such a block.
class BalanceDevice final : public SimDevice {
public:
    struct Options {
        std::chrono::milliseconds printInterval{2000}; // 0: no print key
        std::chrono::milliseconds repeatInterval{500};
        double startWeight = 12.345;
        std::uint32_t seed = 1;
        std::string model = "SIM-2200";
        bool blockList = false;
    };

    explicit BalanceDevice(Options options, SimClock::time_point start = SimClock::now());

    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;

    // The kind ("S S") followed by the weight right-aligned in twelve columns and " g".
    static std::string weightLine(const char* kind, double grams);

private:
    double netWeight();
    std::string blockLine();
    std::string printLine();

    Options options_;
    DriftingValue gross_;
    double tare_ = 0.0;
    double zero_ = 0.0;
    bool repeating_ = false;
    Schedule print_;
    Schedule repeat_;
};

} // namespace vekora::sim
