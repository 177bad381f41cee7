#pragma once

#include "output/KeyboardLayout.h"

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <set>

namespace vekora::platform {

// The keyboard as the X server has it now (keymap and active group), answering in the
// Windows form the keystroke queue is written in. Each X key that types a character gets a
// virtual key: letters and digits their own, punctuation the VK_OEM_* key of its position,
// other keys a free virtual key. Shift state 1 is the Shift level, 6 (Ctrl+Alt, AltGr) the
// level-3 shift. Dead keys and characters found on no level answer -1.
class X11KeyboardLayout final : public output::KeyboardLayout {
public:
    // Reads the keymap; the keycodes in excluded (spare keys bound for the moment) are
    // not used.
    X11KeyboardLayout(Display* display, const std::set<KeyCode>& excluded);

    std::int16_t keyFor(unsigned char byte) const override { return answers_[byte]; }

    // The X key of a virtual key that keyFor gave, or 0.
    KeyCode keycodeOf(std::uint8_t virtualKey) const { return keycodes_[virtualKey]; }
    // The modifier mask of the level-3 shift (0 when the keymap has none) and its key.
    unsigned int level3Mask() const { return level3Mask_; }
    KeyCode level3Key() const { return level3Key_; }

    // The keysym that types a code page 1252 byte (NoSymbol when there is none).
    static KeySym keysymOf(unsigned char byte);

private:
    std::uint8_t virtualKeyFor(KeyCode keycode, KeySym plainKeysym);

    std::array<std::int16_t, 256> answers_{};
    std::array<KeyCode, 256> keycodes_{};
    unsigned int level3Mask_ = 0;
    KeyCode level3Key_ = 0;
};

} // namespace vekora::platform
