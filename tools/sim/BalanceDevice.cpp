#include "sim/BalanceDevice.h"

#include <cmath>
#include <cstdio>

namespace vekora::sim {

BalanceDevice::BalanceDevice(Options options, SimClock::time_point start)
    : options_(std::move(options)), random_(options_.seed), gross_(options_.startWeight),
      nextPrint_(start + options_.printInterval), nextRepeat_(start) {}

std::string BalanceDevice::weightLine(const char* kind, double grams) {
    char line[64];
    std::snprintf(line, sizeof line, "%s%12.3f g", kind, grams);
    return line;
}

double BalanceDevice::nextWeight() {
    // A small random walk in milligram steps, never the same value twice in a row.
    std::uniform_int_distribution<int> step(1, 4);
    std::bernoulli_distribution up(0.5);
    const double delta = step(random_) * 0.001;
    gross_ += up(random_) ? delta : -delta;
    if (gross_ < 0.0) {
        gross_ += 2 * delta;
    }
    gross_ = std::round(gross_ * 1000.0) / 1000.0;
    return gross_ - tare_ - zero_;
}

std::vector<std::string> BalanceDevice::onCommand(const std::string& command,
                                                  SimClock::time_point now) {
    if (command == "S" || command == "SI") {
        repeating_ = false;
        return {weightLine("S S", nextWeight())};
    }
    if (command == "SIR") {
        repeating_ = true;
        nextRepeat_ = now + options_.repeatInterval;
        return {weightLine("S S", nextWeight())};
    }
    if (command == "T") {
        nextWeight();
        tare_ = gross_ - zero_;
        char line[64];
        std::snprintf(line, sizeof line, "T S%12.3f g", tare_);
        return {line};
    }
    if (command == "Z") {
        nextWeight();
        zero_ = gross_ - tare_;
        return {"Z A"};
    }
    if (command == "I2") {
        return {"I2 A \"" + options_.model + "\""};
    }
    return {"ES"};
}

std::vector<std::string> BalanceDevice::onTick(SimClock::time_point now) {
    std::vector<std::string> lines;
    if (repeating_ && now >= nextRepeat_) {
        lines.push_back(weightLine("S S", nextWeight()));
        nextRepeat_ = now + options_.repeatInterval;
    }
    if (options_.printInterval.count() > 0 && now >= nextPrint_) {
        lines.push_back(weightLine("S S", nextWeight()));
        nextPrint_ = now + options_.printInterval;
    }
    return lines;
}

} // namespace vekora::sim
