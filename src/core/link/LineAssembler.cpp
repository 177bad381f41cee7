#include "link/LineAssembler.h"

#include <algorithm>

namespace vekora::link {

LineAssembler::LineAssembler(std::size_t maxLineLength)
    : maxLineLength_(std::max<std::size_t>(maxLineLength, 2)) {}

void LineAssembler::append(std::string_view bytes, std::vector<Line>& lines) {
    while (!bytes.empty()) {
        // Never take in more than a line of the longest length with its "\r\n", so the
        // buffer stays bounded even for a single huge chunk.
        const std::size_t room = maxLineLength_ + 2 - buffer_.size();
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

        // A final "\r" may be the first half of the terminator of a line of the longest
        // length: it does not count. The buffer holds no "\r\n" here, so a cut at the
        // limit never separates the two.
        const bool crLast = !buffer_.empty() && buffer_.back() == '\r';
        if (buffer_.size() - (crLast ? 1 : 0) > maxLineLength_) {
            lines.push_back({buffer_.substr(0, maxLineLength_), true});
            buffer_.erase(0, maxLineLength_);
            scanned_ = 0;
        }
    }
}

void LineAssembler::clear() {
    buffer_.clear();
    scanned_ = 0;
}

} // namespace vekora::link
