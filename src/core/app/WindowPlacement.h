#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vekora::app {

// A window's placement as kept in section "WindowPlacement" (keys "WindowPos" and
// "PosTrans"): ten numbers, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCommand = 0;
    int minimizedX = 0;
    int minimizedY = 0;
    int maximizedX = 0;
    int maximizedY = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowPlacementSection = "WindowPlacement";
inline constexpr const char* kMainWindowKey = "WindowPos";
inline constexpr const char* kTransmitterWindowKey = "PosTrans";

std::string FormatWindowPlacement(const WindowPlacement& placement);
// nullopt unless all ten numbers can be read.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

} // namespace vekora::app
