#pragma once

#include <cstdint>
#include <vector>

namespace vekora::output {

// Virtual-key codes of the Windows input model that the keystroke queue is written in.
// Every platform channel translates these into its own key events.
namespace vk {
constexpr std::uint16_t kNone = 0x00; // released in place of a character's own key
constexpr std::uint16_t kBack = 0x08;
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kControl = 0x11;
constexpr std::uint16_t kMenu = 0x12; // Alt
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kPrior = 0x21;
constexpr std::uint16_t kNext = 0x22;
constexpr std::uint16_t kEnd = 0x23;
constexpr std::uint16_t kHome = 0x24;
constexpr std::uint16_t kLeft = 0x25;
constexpr std::uint16_t kUp = 0x26;
constexpr std::uint16_t kRight = 0x27;
constexpr std::uint16_t kDown = 0x28;
constexpr std::uint16_t kNumpad0 = 0x60; // keypad digits are 0x60..0x69
} // namespace vk

enum class KeyAction : std::uint8_t { Press = 0, Release = 2 };

struct KeyEvent {
    std::uint16_t virtualKey = 0;
    KeyAction action = KeyAction::Press;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Filled in full before the first event is sent, then sent in order.
using KeyEventQueue = std::vector<KeyEvent>;

} // namespace vekora::output
