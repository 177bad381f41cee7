#pragma once

#include "app/IniDocument.h"

namespace vekora::output {

// Pauses between the injected key events. Real applications lose keys that arrive back
// to back (a repeated character looks like auto-repeat; an arrow key overtakes the text
// before it), so the live channels pace their events. The queue itself is unchanged.
// Kept in section "General" of the profile so a user can raise them for a slow target.
struct KeystrokePacing {
    static constexpr const char* kEventPauseKey = "KeyPause";         // milliseconds
    static constexpr const char* kNavigationPauseKey = "NavKeyPause"; // milliseconds
    static constexpr int kMaximumPause = 1000;

    int eventPauseMs = 5;       // before every key press
    int navigationPauseMs = 50; // before the press of an arrow, page, Home or End key

    // Missing or unreadable keys keep the defaults; values are held to 0..1000.
    static KeystrokePacing load(const app::IniDocument& profile);
};

} // namespace vekora::output
