/*
 * Reads the event and navigation pauses from section "General" of the profile. Each pause keeps
 * its struct default unless its text is a whole decimal integer, and a value outside 0..1000 is
 * held to the nearer limit.
 */
#include "output/KeystrokePacing.h"

#include <algorithm>
#include <charconv>

namespace vekora::output {
namespace {
int readPause(const app::IniDocument& profile, const char* key, int fallback) {
    const auto text = profile.value("General", key);
    if (!text) {
        return fallback;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be consumed, so "20ms" stops at "m" and keeps the default instead of
    // giving 20.
    if (error != std::errc() || end != text->data() + text->size()) {
        return fallback;
    }
    // For example, "-3" becomes 0 and "5000" becomes 1000.
    return std::clamp(value, 0, KeystrokePacing::kMaximumPause);
}
} // namespace

KeystrokePacing KeystrokePacing::load(const app::IniDocument& profile) {
    KeystrokePacing pacing;
    pacing.eventPauseMs = readPause(profile, kEventPauseKey, pacing.eventPauseMs);
    pacing.navigationPauseMs = readPause(profile, kNavigationPauseKey, pacing.navigationPauseMs);
    return pacing;
}

} // namespace vekora::output
