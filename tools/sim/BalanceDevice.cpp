/*
 * Answers balance commands and produces timed output from one drifting gross reading, from which
 * the stored tare and zero offsets are subtracted. onCommand handles one command line at a time.
 * onTick emits the repeat line while "SIR" mode is on, plus a print-key line whenever print_ comes
 * due.
 */
#include "sim/BalanceDevice.h"

#include <cstdio>

namespace vekora::sim {

// gross_ moves in 0.001 g steps from startWeight, and both schedules count from the same start
// time.
BalanceDevice::BalanceDevice(Options options, SimClock::time_point start)
    : options_(std::move(options)), gross_(options_.startWeight, 0.001, options_.seed),
      print_(options_.printInterval, start), repeat_(options_.repeatInterval, start) {}

std::string BalanceDevice::weightLine(const char* kind, double grams) {
    char line[64];
    std::snprintf(line, sizeof line, "%s%12.3f g", kind, grams);
    return line;
}

// Each call advances the drift, so two lines built in the same tick show different weights.
double BalanceDevice::netWeight() {
    return gross_.next() - tare_ - zero_;
}

// Net, tare and gross come from a single reading, and gross is printed as net plus tare, which is
// the reading minus the zero offset.
std::string BalanceDevice::blockLine() {
    const double net = netWeight();
    char line[128];
    std::snprintf(line, sizeof line, "SX 1 %.3f g 2 %.3f g 3 %.3f g", net, tare_, net + tare_);
    return line;
}

std::string BalanceDevice::printLine() {
    return options_.blockList ? blockLine() : weightLine("S S", netWeight());
}

std::vector<std::string> BalanceDevice::onCommand(const std::string& command,
                                                  SimClock::time_point now) {
    if (options_.blockList && (command == "SX" || command == "SXI")) {
        return {blockLine()};
    }
    if (!options_.blockList && (command == "S" || command == "SI")) {
        repeating_ = false;
        return {weightLine("S S", netWeight())};
    }
    if (!options_.blockList && command == "SIR") {
        repeating_ = true;
        repeat_.restart(now);
        return {weightLine("S S", netWeight())};
    }
    if (command == "T") {
        // Tare is set so that the next net is near zero. With zero at 0 and a reading of 12.346,
        // tare becomes 12.346, and the following net is a few milligrams.
        tare_ = gross_.next() - zero_;
        return {weightLine("T S", tare_)};
    }
    if (command == "Z") {
        zero_ = gross_.next() - tare_;
        return {"Z A"};
    }
    if (command == "I2") {
        return {"I2 A \"" + options_.model + "\""};
    }
    return {"ES"};
}

std::vector<std::string> BalanceDevice::onTick(SimClock::time_point now) {
    std::vector<std::string> lines;
    if (repeating_ && repeat_.due(now)) {
        lines.push_back(weightLine("S S", netWeight()));
    }
    if (print_.due(now)) {
        lines.push_back(printLine());
    }
    return lines;
}

} // namespace vekora::sim
