#pragma once

#include "sim/DriftingValue.h"
#include "sim/Schedule.h"
#include "sim/SimDevice.h"

namespace vekora::sim {

// Any device that sends text lines: a two-channel logger printing
// "T1    23.45 C  T2    45.10 %RH" every interval, and the same line for any command.
class GenericDevice final : public SimDevice {
public:
    GenericDevice(std::chrono::milliseconds interval, std::uint32_t seed,
                  SimClock::time_point start = SimClock::now());
    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;

private:
    std::string reading();

    DriftingValue temperature_;
    DriftingValue humidity_;
    Schedule print_;
};

// A laboratory meter printing each result: "pH   7.012   25.0 °C" with the degree sign
// in the instrument's code page (850), answering "GETMEAS" with the same line.
class MeterDevice final : public SimDevice {
public:
    MeterDevice(std::chrono::milliseconds interval, std::uint32_t seed,
                SimClock::time_point start = SimClock::now());
    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;

private:
    std::string result();

    DriftingValue ph_;
    DriftingValue temperature_;
    Schedule print_;
};

// A moisture analyzer: answers the host commands ("HA05 1", "HA25", "HA26 0",
// "HA27 0", "HA80 0", "HA83 0 1") with "HAnn A ..." lines and an end-of-block line,
// and prints a report block every interval.
class MoistureAnalyzerDevice final : public SimDevice {
public:
    MoistureAnalyzerDevice(std::chrono::milliseconds interval, std::uint32_t seed,
                           SimClock::time_point start = SimClock::now());
    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;

private:
    std::vector<std::string> report();

    DriftingValue startWeight_;
    DriftingValue moisture_;
    Schedule print_;
    int runs_ = 0;
};

} // namespace vekora::sim
