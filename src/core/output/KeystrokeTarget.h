#pragma once

#include "output/KeyEvent.h"
#include "output/KeyboardLayout.h"

namespace vekora::output {

// The OS side of the keystroke transfer: the window that has the focus, its keyboard
// layout, and the injection of key events into the input stream.
class KeystrokeTarget {
public:
    virtual ~KeystrokeTarget() = default;

    // The layout the focused window types with, taken once per transfer; valid until the
    // next call.
    virtual const KeyboardLayout& foregroundLayout() = 0;

    // Sends the events in order. Input the system refuses is lost without notice.
    virtual void send(const KeyEventQueue& queue) = 0;

    // Whether the focused window belongs to this program (then nothing is typed).
    virtual bool foregroundIsOwnWindow() const = 0;
};

} // namespace vekora::output
