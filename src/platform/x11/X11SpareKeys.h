#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace vekora::platform {

// Types characters the keymap has no key for: their keysym is bound to an empty keycode
// for the moment. A binding stays until the key is needed for another keysym or the
// object goes away (a second after the last use), because a busy application reads the mapping in
// force when it handles the event: restoring early would make it read nothing. Every map change
// makes all clients reload the keymap, so bindings are reused rather than redone.
class X11SpareKeys {
public:
    explicit X11SpareKeys(Display* display);
    ~X11SpareKeys();
    X11SpareKeys(const X11SpareKeys&) = delete;
    X11SpareKeys& operator=(const X11SpareKeys&) = delete;

    // A keycode that types the keysym at every level, or 0 when no empty keycode is left.
    KeyCode bind(KeySym keysym);
    // Keycodes bound now; the layout must not take them for keys of its own.
    std::set<KeyCode> bound() const;
    void restoreAll();

private:
    bool isEmpty(KeyCode keycode) const;
    void map(KeyCode keycode, KeySym keysym);

    static constexpr std::chrono::milliseconds kRestoreDelay{1000};

    Display* display_;
    std::chrono::steady_clock::time_point lastUse_{};
    std::vector<KeyCode> spare_;
    std::map<KeyCode, KeySym> bindings_;
    std::deque<KeyCode> leastRecentFirst_;
    int keysymsPerKeycode_ = 0;
};

} // namespace vekora::platform
