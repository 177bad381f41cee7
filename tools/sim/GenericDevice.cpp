/*
 * Three simulated instruments, each formatting lines from DriftingValue readings: a logger that
 * answers every command with a reading, a meter that answers only "GETMEAS", and a moisture
 * analyzer that answers its host commands. All three also print on their own in onTick when their
 * Schedule comes due. Every reading advances the values, so repeated lines differ.
 */
#include "sim/GenericDevice.h"

#include <cstdio>

namespace vekora::sim {

namespace {
// Every pattern gets three doubles, and C's formatting rules let a pattern use fewer and ignore
// the rest. Output longer than 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, a, b, c);
    return line;
}

// Returns the text before the first space, or all of it when there is no space: "HA83 0 1" gives
// "HA83".
std::string firstWord(const std::string& command) {
    return command.substr(0, command.find(' '));
}
} // namespace

// The humidity seed is offset by one so the two channels do not follow the same random sequence.
// Temperature may fall to -40, but humidity never goes below 0.
GenericDevice::GenericDevice(std::chrono::milliseconds interval, std::uint32_t seed,
                             SimClock::time_point start)
    : temperature_(23.45, 0.01, seed, -40.0), humidity_(45.10, 0.05, seed + 1),
      print_(interval, start) {}

std::string GenericDevice::reading() {
    return format("T1 %8.2f C  T2 %8.2f %%RH", temperature_.next(), humidity_.next());
}

// The command is ignored: any line, even an unknown one, gets a fresh reading.
std::vector<std::string> GenericDevice::onCommand(const std::string&, SimClock::time_point) {
    return {reading()};
}

std::vector<std::string> GenericDevice::onTick(SimClock::time_point now) {
    if (print_.due(now)) {
        return {reading()};
    }
    return {};
}

MeterDevice::MeterDevice(std::chrono::milliseconds interval, std::uint32_t seed,
                         SimClock::time_point start)
    : ph_(7.012, 0.001, seed), temperature_(25.0, 0.1, seed + 1, -10.0), print_(interval, start) {}

// The literal is split after \xF8 because C would read \xF8C as one hex escape, since C is a hex
// digit.
std::string MeterDevice::result() {
    // 0xF8 is the degree sign of code page 850.
    return format("pH %8.3f %6.1f \xF8"
                  "C",
                  ph_.next(), temperature_.next());
}

std::vector<std::string> MeterDevice::onCommand(const std::string& command, SimClock::time_point) {
    if (command == "GETMEAS") {
        return {result()};
    }
    return {"ES"};
}

std::vector<std::string> MeterDevice::onTick(SimClock::time_point now) {
    if (print_.due(now)) {
        return {result()};
    }
    return {};
}

MoistureAnalyzerDevice::MoistureAnalyzerDevice(std::chrono::milliseconds interval,
                                               std::uint32_t seed, SimClock::time_point start)
    : startWeight_(5.123, 0.001, seed), moisture_(6.29, 0.01, seed + 1), print_(interval, start) {}

std::vector<std::string> MoistureAnalyzerDevice::report() {
    // runs_ counts the reports and reaches format as a double, so "%17.0f" prints it without
    // decimals.
    ++runs_;
    const double start = startWeight_.next();
    const double moisture = moisture_.next();
    // Final weight is the start weight minus the moisture share: 5.123 g at 6.29 % gives about
    // 4.801 g.
    const double final = start * (1.0 - moisture / 100.0);
    return {"------------------------",
            "Moisture Analyzer",
            format("Start weight %10.3f g", start),
            format("Final weight %10.3f g", final),
            format("Moisture %13.2f %%", moisture),
            format("Run %17.0f", runs_),
            "------------------------"};
}

std::vector<std::string> MoistureAnalyzerDevice::onCommand(const std::string& command,
                                                           SimClock::time_point) {
    const std::string name = firstWord(command);
    // Both values advance on every command, including those answered with "ES".
    const double start = startWeight_.next();
    const double moisture = moisture_.next();
    const double final = start * (1.0 - moisture / 100.0);
    if (name == "HA25") {
        return {format("HA25 A %.3f g %.3f g", start, final), "HA25 EOB"};
    }
    if (name == "HA80") {
        return {format("HA80 A 1 105 C 5 min 3 %.3f g %.2f %%", start, moisture), "HA80 EOB"};
    }
    if (name == "HA83") {
        return {format("HA83 A 0 1 %.2f %% %.3f g", moisture, final), "HA83 EOB"};
    }
    // These setting commands are only acknowledged and change nothing.
    if (name == "HA05" || name == "HA26" || name == "HA27") {
        return {name + " A"};
    }
    return {"ES"};
}

std::vector<std::string> MoistureAnalyzerDevice::onTick(SimClock::time_point now) {
    if (print_.due(now)) {
        return report();
    }
    return {};
}

} // namespace vekora::sim
