#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vekora::output {

// The key tokens allowed in output text, written as the name in square brackets.
struct KeyToken {
    std::string_view name;
    std::uint16_t virtualKey;
};

class KeyTokenTable {
public:
    // Searched in this order; names compare case-sensitively.
    static constexpr std::array<KeyToken, 13> kTokens{{
        {"Enter", 0x0D},
        {"Tab", 0x09},
        {"Back", 0x08},
        {"Left", 0x25},
        {"Right", 0x27},
        {"Up", 0x26},
        {"Down", 0x28},
        {"PgUp", 0x21},
        {"PgDn", 0x22},
        {"Home", 0x24},
        {"End", 0x23},
        {"^", 0x11}, // one-shot Ctrl
        {"+", 0x10}, // one-shot Shift
    }};

    // The virtual key of the token named by the text between the brackets.
    static std::optional<std::uint16_t> find(std::string_view name);
};

} // namespace vekora::output
