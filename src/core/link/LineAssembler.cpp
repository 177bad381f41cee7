#include "link/LineAssembler.h"

#include <algorithm>

namespace vekora::link {

LineAssembler::LineAssembler(std::size_t maxLineLength)
    : maxLineLength_(std::max<std::size_t>(maxLineLength, 2)) {}

void LineAssembler::append(std::string_view bytes, std::vector<Line>& lines) {
    while (!bytes.empty()) {
        // Never take in more than fits below the limit, so the buffer stays bounded
        // even for a single huge chunk.
        const std::size_t room = maxLineLength_ + 1 - buffer_.size();
        const std::size_t take = std::min(room, bytes.size());
        buffer_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);

        std::size_t start = 0;
        std::size_t from = scanned_;
        for (;;) {
            const std::size_t end = buffer_.find("\r\n", from);
            if (end == std::string::npos) {
                break;
            }
            lines.push_back({buffer_.substr(start, end - start), false});
            start = end + 2;
            from = start;
        }
        buffer_.erase(0, start);
        // A trailing "\r" may still pair with a "\n" of the next chunk.
        scanned_ = buffer_.empty() ? 0 : buffer_.size() - 1;

        if (buffer_.size() > maxLineLength_) {
            // Keep a final "\r" back: it may be the first half of the terminator.
            std::size_t cutAt = maxLineLength_;
            if (buffer_[cutAt - 1] == '\r') {
                --cutAt;
            }
            lines.push_back({buffer_.substr(0, cutAt), true});
            buffer_.erase(0, cutAt);
            scanned_ = 0;
        }
    }
}

void LineAssembler::clear() {
    buffer_.clear();
    scanned_ = 0;
}

} // namespace vekora::link
