#pragma once

#include "sim/Schedule.h"
#include "sim/SimDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace vekora::sim {

// Sends the lines of a file at a given rate (lines per second), once or in a loop;
// commands get "ES". The file's lines are sent as they are (without their own line
// ends; the runner adds "\r\n").
class ReplayDevice final : public SimDevice {
public:
    // nullptr and `error` when the file cannot be read.
    static std::unique_ptr<ReplayDevice> open(const std::string& path, double linesPerSecond,
                                              bool loop, std::string& error);
    std::vector<std::string> onCommand(const std::string& command,
                                       SimClock::time_point now) override;
    std::vector<std::string> onTick(SimClock::time_point now) override;
    bool finished() const { return !loop_ && next_ >= lines_.size(); }

private:
    ReplayDevice(std::vector<std::string> lines, double linesPerSecond, bool loop);

    std::vector<std::string> lines_;
    double linesPerSecond_;
    bool loop_;
    std::size_t next_ = 0;
    std::size_t sent_ = 0;
    SimClock::time_point started_;
    bool running_ = false;
};

} // namespace vekora::sim
