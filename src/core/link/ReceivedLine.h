#pragma once

#include <cstdint>
#include <string>

namespace vekora::link {

// One received line: its text without "\r\n" (code page 1252) and the time it was
// queued, in seconds since 1 January 1970.
struct ReceivedLine {
    std::string text;
    std::int64_t time = 0;
    // The line ran past the line length limit without "\r\n" and was cut here; the
    // text continues in the next line.
    bool cut = false;
};

} // namespace vekora::link
