#pragma once

#include <cstdint>

namespace vekora::output {

// Answers which key types a code page 1252 byte, in the form the Windows call
// VkKeyScanExA uses: the virtual key in the low byte and the shift state in the high
// byte (1 Shift, 2 Ctrl, 4 Alt; Ctrl+Alt is AltGr), or -1 when no key types the byte.
// Dead keys answer -1: a dead key would combine with the next character.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    virtual std::int16_t keyFor(unsigned char byte) const = 0;
};

// Parts of an answer.
constexpr std::uint8_t kShiftStateShift = 0x01;
constexpr std::uint8_t kShiftStateCtrl = 0x02;
constexpr std::uint8_t kShiftStateAlt = 0x04;
constexpr std::int16_t kNoKey = -1;

constexpr std::uint8_t VirtualKeyOf(std::int16_t answer) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(answer) & 0xFF);
}
constexpr std::uint8_t ShiftStateOf(std::int16_t answer) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(answer) >> 8);
}
constexpr std::int16_t KeyAnswer(std::uint8_t shiftState, std::uint8_t virtualKey) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(shiftState << 8 | virtualKey));
}

} // namespace vekora::output
