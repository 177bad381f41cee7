#pragma once

#include "output/KeyEvent.h"
#include "output/KeystrokePacing.h"
#include "platform/x11/X11KeyboardLayout.h"
#include "platform/x11/X11SpareKeys.h"

#include <X11/Xlib.h>

#include <set>
#include <string>
#include <vector>

namespace vekora::platform {

// Plays a queue written for the Windows input model on X with XTest:
// - Ctrl and Alt held together for a character act as AltGr (the level-3 shift);
// - Alt with keypad digits 0ddd types that code page 1252 character on a spare key;
// - a release of virtual key 0 releases the last key pressed (X would otherwise keep it
//   down and auto-repeat it), and a key still down is released before the next press and
//   at the end of the queue;
// - modifiers take effect when the next key is pressed, and all are released at the end.
// Events are paced as the profile says.
class X11KeySender {
public:
    X11KeySender(Display* display, const X11KeyboardLayout& layout, X11SpareKeys& spareKeys,
                 const output::KeystrokePacing& pacing);

    void send(const output::KeyEventQueue& queue);

    // The characters the queue types by Alt and keypad digits, in order.
    static std::vector<unsigned char> altNumberBytes(const output::KeyEventQueue& queue);

private:
    void press(std::uint16_t virtualKey);
    void release(std::uint16_t virtualKey);
    void pressKey(KeyCode keycode, std::set<KeyCode> modifiers, int pauseBeforeMs);
    void typeByte(unsigned char byte);
    void releaseHeld();
    void setModifiers(const std::set<KeyCode>& wanted);
    void fake(KeyCode keycode, bool down, int extraPauseMs);

    Display* display_;
    const X11KeyboardLayout& layout_;
    X11SpareKeys& spareKeys_;
    output::KeystrokePacing pacing_;

    // The Windows modifiers as the queue holds them.
    bool shift_ = false;
    bool ctrl_ = false;
    bool alt_ = false;
    std::string altDigits_;
    // What X has down.
    KeyCode held_ = 0;
    std::set<KeyCode> modifiersDown_;
};

} // namespace vekora::platform
