/*
 * Replays the lines of a capture file one by one at a fixed rate from the first tick, optionally
 * starting over at the end. open() checks the rate and the file, reads the file whole within size
 * and line limits, and splits it into lines. onTick then emits every line due by the elapsed time,
 * and any command is answered with "ES".
 */
#include "sim/ReplayDevice.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vekora::sim {

namespace {
constexpr std::size_t kMaxReplayLines = 10'000'000;
// A capture is read whole; a file without line ends (/dev/zero) must not take all memory.
constexpr std::size_t kMaxReplayBytes = 64u * 1024u * 1024u;
// Above this the lines due at each tick pile up faster than a terminal takes them.
constexpr double kMaxLinesPerSecond = 100'000;
} // namespace

std::unique_ptr<ReplayDevice> ReplayDevice::open(const std::string& path, double linesPerSecond,
                                                 bool loop, std::string& error) {
    // The check is written as a negated range so that a NaN rate is rejected too.
    if (!(linesPerSecond > 0.0 && linesPerSecond <= kMaxLinesPerSecond)) {
        error = "the rate must be above 0 and at most 100000 lines per second";
        return nullptr;
    }
    std::error_code ignored;
    // A failed folder check only falls through to opening the file, so its error code is not
    // needed.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": is a folder, not a file of lines";
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string text;
    std::string chunk(64 * 1024, '\0');
    // read() fails on the last, short chunk, but gcount() still reports how much arrived, so that
    // part is kept. The loop ends once nothing more comes.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount()) {
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
        // The check runs after each append, so at most about 64 KiB beyond the limit is held
        // before giving up.
        if (text.size() > kMaxReplayBytes) {
            error = path + ": larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB";
            return nullptr;
        }
    }
    std::vector<std::string> lines;
    // A final newline yields no empty trailing line because the loop stops once start reaches the
    // end, while blank lines in the middle are kept.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        // CR LF line ends lose their CR, since the simulator adds its own line end when sending.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (lines.size() > kMaxReplayLines) {
            error = path + ": too many lines";
            return nullptr;
        }
        start = end + 1;
    }
    if (lines.empty()) {
        error = path + ": holds no lines to send";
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
    // The rate is measured from the first tick, not from open().
    if (!running_) {
        running_ = true;
        started_ = now;
    }
    // Lines due by now at the given rate since the start (no drift from tick jitter).
    const double elapsed = std::chrono::duration<double>(now - started_).count();
    // Adding one sends the first line on the first tick. At 2 lines per second and 1.3 s in, due
    // is 2 + 1 = 3 lines in total.
    const auto due = static_cast<std::size_t>(elapsed * linesPerSecond_) + 1;
    // Catches up on every line due so far, stopping early once finished() reports true.
    while (sent_ < due && !finished()) {
        out.push_back(lines_[next_]);
        ++sent_;
        // With loop set, the index wraps to 0 after the last line.
        next_ = loop_ ? (next_ + 1) % lines_.size() : next_ + 1;
    }
    return out;
}

} // namespace vekora::sim
