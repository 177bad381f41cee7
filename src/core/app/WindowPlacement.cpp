/*
 * Converts a window placement to and from the ten comma-separated decimal numbers kept in the
 * profile; a formatted string parses back to an equal placement.
 */
#include "app/WindowPlacement.h"

#include <array>
#include <charconv>

namespace vekora::app {

std::string FormatWindowPlacement(const WindowPlacement& p) {
    std::string text = std::to_string(p.flags) + "," + std::to_string(p.showCommand);
    // This order must match the order in which ParseWindowPlacement assigns values[2] to
    // values[9].
    for (int value : {p.minimizedX, p.minimizedY, p.maximizedX, p.maximizedY, p.left, p.top,
                      p.right, p.bottom}) {
        text += "," + std::to_string(value);
    }
    return text;
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
    std::array<long long, 10> values{};
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        while (cursor < end && *cursor == ' ') {
            ++cursor;
        }
        const auto [next, error] = std::from_chars(cursor, end, values[i]);
        // One shared wide range lets a single loop read both the unsigned and the signed fields,
        // and each field's own limit is checked after the loop; from_chars accepts '-' but not
        // '+'.
        if (error != std::errc() || values[i] < -2147483648LL || values[i] > 4294967295LL) {
            return std::nullopt;
        }
        cursor = next;
        // Only spaces are skipped around numbers, so a tab makes the text invalid.
        while (cursor < end && *cursor == ' ') {
            ++cursor;
        }
        // No comma is required after the tenth number, and any text after it is not checked.
        if (i + 1 < values.size()) {
            if (cursor == end || *cursor != ',') {
                return std::nullopt;
            }
            ++cursor;
        }
    }
    // flags and showCommand must fit unsigned and the other eight must fit int:
    // "0,1,-1,-1,-1,-1,10,20,300,400" is accepted, but "-1,1,..." is not.
    if ((values[0] < 0) || (values[1] < 0)) {
        return std::nullopt;
    }
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (values[i] > 2147483647LL) {
            return std::nullopt;
        }
    }
    WindowPlacement p;
    p.flags = static_cast<unsigned>(values[0]);
    p.showCommand = static_cast<unsigned>(values[1]);
    p.minimizedX = static_cast<int>(values[2]);
    p.minimizedY = static_cast<int>(values[3]);
    p.maximizedX = static_cast<int>(values[4]);
    p.maximizedY = static_cast<int>(values[5]);
    p.left = static_cast<int>(values[6]);
    p.top = static_cast<int>(values[7]);
    p.right = static_cast<int>(values[8]);
    p.bottom = static_cast<int>(values[9]);
    return p;
}

} // namespace vekora::app
