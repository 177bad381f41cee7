#include "sim/ReplayDevice.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vekora::sim {

namespace {
constexpr std::size_t kMaxReplayLines = 10'000'000;
}

std::unique_ptr<ReplayDevice> ReplayDevice::open(const std::string& path, double linesPerSecond,
                                                 bool loop, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        if (lines.size() > kMaxReplayLines) {
            error = path + ": too many lines";
            return nullptr;
        }
    }
    if (linesPerSecond <= 0.0) {
        error = "the rate must be above 0 lines per second";
        return nullptr;
    }
    return std::unique_ptr<ReplayDevice>(new ReplayDevice(std::move(lines), linesPerSecond, loop));
}

ReplayDevice::ReplayDevice(std::vector<std::string> lines, double linesPerSecond, bool loop)
    : lines_(std::move(lines)), linesPerSecond_(linesPerSecond), loop_(loop) {}

std::vector<std::string> ReplayDevice::onCommand(const std::string&, SimClock::time_point) {
    return {"ES"};
}

std::vector<std::string> ReplayDevice::onTick(SimClock::time_point now) {
    std::vector<std::string> out;
    if (lines_.empty()) {
        return out;
    }
    if (!running_) {
        running_ = true;
        started_ = now;
    }
    // Lines due by now at the given rate since the start (no drift from tick jitter).
    const double elapsed = std::chrono::duration<double>(now - started_).count();
    const auto due = static_cast<std::size_t>(elapsed * linesPerSecond_) + 1;
    while (sent_ < due && !finished()) {
        out.push_back(lines_[next_]);
        ++sent_;
        next_ = loop_ ? (next_ + 1) % lines_.size() : next_ + 1;
    }
    return out;
}

} // namespace vekora::sim
