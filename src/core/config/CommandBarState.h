#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vekora::config {

// The command bar's state kept in a configuration: the active hotkey, the current
// command (group and position), the user's own commands and the ten system-menu slots.
struct CommandBarState {
    static constexpr int kSlotCount = 10;
    static constexpr std::int32_t kNone = -1;
    // Group indexes: 1 standard, 2 second, 3 user, 4 third, 5 HA commands, 6 fourth.
    static constexpr std::int32_t kFirstGroup = 1;
    static constexpr std::int32_t kLastGroup = 6;

    std::int32_t hotkey = 0x2C; // virtual-key code of the active hotkey (0 when none)
    std::int32_t currentGroup = kNone;
    std::int32_t currentPosition = kNone;
    std::string userCommands; // each command followed by a line feed
    std::array<std::int32_t, kSlotCount> slotGroups = filledWithNone();
    std::array<std::int32_t, kSlotCount> slotPositions = filledWithNone();

    std::vector<std::string> userCommandList() const;
    void setUserCommandList(const std::vector<std::string>& commands);

    // The current group is 1..6 or -1 (anything else makes a file invalid).
    bool isValid() const;
    // Negative slot values and a negative current position become -1; a slot whose
    // group names no group is freed.
    void normalize();

    bool operator==(const CommandBarState&) const = default;

private:
    static constexpr std::array<std::int32_t, kSlotCount> filledWithNone() {
        std::array<std::int32_t, kSlotCount> values{};
        values.fill(kNone);
        return values;
    }
};

} // namespace vekora::config
