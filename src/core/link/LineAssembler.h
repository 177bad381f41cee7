#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::link {

// Cuts the received byte stream into lines at "\r\n". A lone "\r" or "\n" is an
// ordinary character; "\r\n\r\n" gives an empty line. A run longer than the limit
// without "\r\n" is cut into a line of its own, marked as cut, so a device that never
// ends its lines cannot make the buffer grow without bound.
class LineAssembler {
public:
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    struct Line {
        std::string text;
        bool cut = false;
    };

    explicit LineAssembler(std::size_t maxLineLength = kMaxLineLength);

    // Appends bytes and moves every line they complete to the end of `lines`.
    void append(std::string_view bytes, std::vector<Line>& lines);

    // Drops a partial line (after a pause or a lost port).
    void clear();

    std::size_t pendingBytes() const { return buffer_.size(); }

private:
    std::size_t maxLineLength_;
    std::string buffer_;
    std::size_t scanned_ = 0; // bytes of buffer_ already known to hold no "\r\n"
};

} // namespace vekora::link
