#include "platform/x11/X11SpareKeys.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <thread>

namespace vekora::platform {

X11SpareKeys::X11SpareKeys(Display* display) : display_(display) {
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display_, &minKeycode, &maxKeycode);
    const int count = maxKeycode - minKeycode + 1;
    KeySym* keysyms =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(minKeycode), count, &keysymsPerKeycode_);
    if (!keysyms) {
        return;
    }
    // The highest keycodes first: they are the least likely to exist on a real keyboard.
    for (int index = count - 1; index >= 0; --index) {
        const KeySym* row = keysyms + index * keysymsPerKeycode_;
        if (std::all_of(row, row + keysymsPerKeycode_, [](KeySym s) { return s == NoSymbol; })) {
            spare_.push_back(static_cast<KeyCode>(minKeycode + index));
        }
    }
    XFree(keysyms);
}

X11SpareKeys::~X11SpareKeys() {
    restoreAll();
}

bool X11SpareKeys::isEmpty(KeyCode keycode) const {
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display_, keycode, 1, &perKeycode);
    if (!keysyms) {
        return false;
    }
    const bool empty =
        std::all_of(keysyms, keysyms + perKeycode, [](KeySym s) { return s == NoSymbol; });
    XFree(keysyms);
    return empty;
}

void X11SpareKeys::map(KeyCode keycode, KeySym keysym) {
    std::vector<KeySym> row(static_cast<std::size_t>(std::max(keysymsPerKeycode_, 1)), keysym);
    XChangeKeyboardMapping(display_, keycode, static_cast<int>(row.size()), row.data(), 1);
    XSync(display_, False);
}

KeyCode X11SpareKeys::bind(KeySym keysym) {
    lastUse_ = std::chrono::steady_clock::now();
    for (const auto& [keycode, bound] : bindings_) {
        if (bound == keysym) {
            std::erase(leastRecentFirst_, keycode);
            leastRecentFirst_.push_back(keycode);
            return keycode;
        }
    }
    KeyCode chosen = 0;
    for (const KeyCode keycode : spare_) {
        // A layout loaded since may have given this keycode a meaning: leave it alone then.
        if (bindings_.count(keycode) == 0 && isEmpty(keycode)) {
            chosen = keycode;
            break;
        }
    }
    if (chosen == 0 && !leastRecentFirst_.empty()) {
        chosen = leastRecentFirst_.front();
        leastRecentFirst_.pop_front();
    }
    if (chosen == 0) {
        return 0;
    }
    map(chosen, keysym);
    bindings_[chosen] = keysym;
    std::erase(leastRecentFirst_, chosen);
    leastRecentFirst_.push_back(chosen);
    return chosen;
}

std::set<KeyCode> X11SpareKeys::bound() const {
    std::set<KeyCode> keycodes;
    for (const auto& binding : bindings_) {
        keycodes.insert(binding.first);
    }
    return keycodes;
}

void X11SpareKeys::restoreAll() {
    for (const auto& binding : bindings_) {
        map(binding.first, NoSymbol);
    }
    bindings_.clear();
    leastRecentFirst_.clear();
}

} // namespace vekora::platform
