#include "platform/x11/X11KeySender.h"

#include <X11/extensions/XTest.h>

#include <vector>

namespace vekora::platform {
namespace {
namespace vk = output::vk;

bool isNavigation(std::uint16_t virtualKey) {
    return virtualKey >= vk::kPrior && virtualKey <= vk::kDown;
}
bool isKeypadDigit(std::uint16_t virtualKey) {
    return virtualKey >= vk::kNumpad0 && virtualKey <= vk::kNumpad0 + 9;
}
// Keys that type no character: AltGr does not apply to them.
bool isCommandKey(std::uint16_t virtualKey) {
    return isNavigation(virtualKey) || virtualKey == vk::kBack || virtualKey == vk::kTab ||
           virtualKey == vk::kReturn || virtualKey == vk::kEscape;
}
} // namespace

X11KeySender::X11KeySender(Display* display, const X11KeyboardLayout& layout,
                           X11SpareKeys& spareKeys, const output::KeystrokePacing& pacing)
    : display_(display), layout_(layout), spareKeys_(spareKeys), pacing_(pacing) {}

std::vector<unsigned char> X11KeySender::altNumberBytes(const output::KeyEventQueue& queue) {
    std::vector<unsigned char> bytes;
    bool ctrl = false;
    bool alt = false;
    unsigned value = 0;
    bool digits = false;
    for (const output::KeyEvent& event : queue) {
        const bool down = event.action == output::KeyAction::Press;
        if (event.virtualKey == vk::kControl) {
            ctrl = down;
        } else if (event.virtualKey == vk::kMenu) {
            if (!down && digits) {
                bytes.push_back(static_cast<unsigned char>(value));
            }
            alt = down;
            value = 0;
            digits = false;
        } else if (down && alt && !ctrl && isKeypadDigit(event.virtualKey)) {
            value = (value * 10 + (event.virtualKey - vk::kNumpad0)) % 256;
            digits = true;
        }
    }
    return bytes;
}

void X11KeySender::send(const output::KeyEventQueue& queue) {
    // Bind every spare key the queue needs before the first event: a map change in the
    // middle of typing can reach the target after the key that needs it.
    for (const unsigned char byte : altNumberBytes(queue)) {
        if (const KeySym keysym = X11KeyboardLayout::keysymOf(byte); keysym != NoSymbol) {
            spareKeys_.bind(keysym);
        }
    }
    for (const output::KeyEvent& event : queue) {
        if (event.action == output::KeyAction::Press) {
            press(event.virtualKey);
        } else {
            release(event.virtualKey);
        }
    }
    releaseHeld();
    setModifiers({});
    XSync(display_, False);
    shift_ = ctrl_ = alt_ = false;
    altDigits_.clear();
}

void X11KeySender::press(std::uint16_t virtualKey) {
    switch (virtualKey) {
    case vk::kShift:
        shift_ = true;
        return;
    case vk::kControl:
        ctrl_ = true;
        return;
    case vk::kMenu:
        alt_ = true;
        altDigits_.clear();
        return;
    default:
        break;
    }
    if (isKeypadDigit(virtualKey) && alt_ && !ctrl_) {
        altDigits_ += static_cast<char>('0' + (virtualKey - vk::kNumpad0));
        return;
    }
    const KeyCode keycode = layout_.keycodeOf(static_cast<std::uint8_t>(virtualKey & 0xFF));
    if (keycode == 0) {
        return; // no such key on this keyboard
    }
    std::set<KeyCode> modifiers;
    const auto add = [&modifiers](KeyCode modifier) {
        if (modifier != 0) {
            modifiers.insert(modifier);
        }
    };
    if (shift_) {
        add(layout_.keycodeOf(vk::kShift));
    }
    if (ctrl_ && alt_ && !isCommandKey(virtualKey) && layout_.level3Key() != 0) {
        add(layout_.level3Key());
    } else {
        if (ctrl_) {
            add(layout_.keycodeOf(vk::kControl));
        }
        if (alt_) {
            add(layout_.keycodeOf(vk::kMenu));
        }
    }
    pressKey(keycode, modifiers, isNavigation(virtualKey) ? pacing_.navigationPauseMs : 0);
}

void X11KeySender::release(std::uint16_t virtualKey) {
    switch (virtualKey) {
    case vk::kNone:
        releaseHeld();
        return;
    case vk::kShift:
        shift_ = false;
        return;
    case vk::kControl:
        ctrl_ = false;
        return;
    case vk::kMenu:
        alt_ = false;
        if (!altDigits_.empty()) {
            // Windows reads Alt+0ddd as a code page 1252 character, modulo 256.
            unsigned value = 0;
            for (const char digit : altDigits_) {
                value = (value * 10 + static_cast<unsigned>(digit - '0')) % 256;
            }
            altDigits_.clear();
            typeByte(static_cast<unsigned char>(value));
        }
        return;
    default:
        // The queue never releases a character's own key; a token key is released by
        // the release of key 0 that follows it.
        return;
    }
}

void X11KeySender::pressKey(KeyCode keycode, std::set<KeyCode> modifiers, int pauseBeforeMs) {
    releaseHeld();
    setModifiers(modifiers);
    fake(keycode, true, pauseBeforeMs);
    held_ = keycode;
}

void X11KeySender::typeByte(unsigned char byte) {
    const KeySym keysym = X11KeyboardLayout::keysymOf(byte);
    const KeyCode keycode = keysym == NoSymbol ? 0 : spareKeys_.bind(keysym);
    if (keycode == 0) {
        return;
    }
    // The spare key carries the keysym on every level: no modifier is needed.
    pressKey(keycode, {}, 0);
    releaseHeld();
}

void X11KeySender::releaseHeld() {
    if (held_ != 0) {
        fake(held_, false, 0);
        held_ = 0;
    }
}

void X11KeySender::setModifiers(const std::set<KeyCode>& wanted) {
    for (auto it = modifiersDown_.begin(); it != modifiersDown_.end();) {
        if (wanted.count(*it) == 0) {
            fake(*it, false, 0);
            it = modifiersDown_.erase(it);
        } else {
            ++it;
        }
    }
    for (const KeyCode modifier : wanted) {
        if (modifiersDown_.insert(modifier).second) {
            fake(modifier, true, 0);
        }
    }
}

// The pause comes before each press: a press that follows the release of the same key at
// once looks like auto-repeat to some toolkits, which then drop it. The server itself
// waits (XTest's delay), so the events' timestamps keep the distance even when the server
// is busy and reads several requests at once.
void X11KeySender::fake(KeyCode keycode, bool down, int extraPauseMs) {
    const int pause = down ? pacing_.eventPauseMs + extraPauseMs : 0;
    XTestFakeKeyEvent(display_, keycode, down ? True : False, static_cast<unsigned long>(pause));
    XFlush(display_);
}

} // namespace vekora::platform
