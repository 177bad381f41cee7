#pragma once

#include "output/KeystrokePacing.h"
#include "output/KeystrokeTarget.h"

#include <memory>

namespace vekora::platform {

// The keystroke transfer on X11: types into the window that has the input focus with
// XTest, on the live keymap and group. Uses a display connection of its own; call it from
// one thread only (the GUI thread). The header stays free of Xlib's macros.
class X11KeystrokeTarget final : public output::KeystrokeTarget {
public:
    // Connects to the display (nullptr: $DISPLAY). Null when there is no display or the
    // server lacks the XTest extension.
    static std::unique_ptr<X11KeystrokeTarget> open(const char* displayName = nullptr,
                                                    output::KeystrokePacing pacing = {});
    ~X11KeystrokeTarget() override;
    X11KeystrokeTarget(const X11KeystrokeTarget&) = delete;
    X11KeystrokeTarget& operator=(const X11KeystrokeTarget&) = delete;

    const output::KeyboardLayout& foregroundLayout() override;
    void send(const output::KeyEventQueue& queue) override;
    // True when the focused window, or a window above it, belongs to this process (asked
    // of the server with XRes) or was named with addOwnWindow.
    bool foregroundIsOwnWindow() const override;

    void setPacing(const output::KeystrokePacing& pacing);
    // An X window id of this program (for servers without XRes).
    void addOwnWindow(unsigned long window);

private:
    struct State;
    explicit X11KeystrokeTarget(std::unique_ptr<State> state);
    bool belongsToThisProcess(unsigned long window) const;

    std::unique_ptr<State> state_;
};

} // namespace vekora::platform
