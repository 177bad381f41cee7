/*
 * Converts the user commands between their line-feed-terminated string and a list, and checks or
 * repairs the current-command and slot fields.
 */
#include "config/CommandBarState.h"

namespace vekora::config {

std::vector<std::string> CommandBarState::userCommandList() const {
    std::vector<std::string> commands;
    std::size_t start = 0;
    // Stopping at the string's end means the final line feed adds no empty entry: "a\nb\n" gives
    // {a, b}, while "a\n\nb" gives {a, "", b}.
    while (start < userCommands.size()) {
        std::size_t end = userCommands.find('\n', start);
        if (end == std::string::npos) {
            end = userCommands.size();
        }
        commands.push_back(userCommands.substr(start, end - start));
        start = end + 1;
    }
    return commands;
}

void CommandBarState::setUserCommandList(const std::vector<std::string>& commands) {
    userCommands.clear();
    for (const std::string& command : commands) {
        userCommands += command;
        // A command that itself holds a line feed comes back from userCommandList as two commands.
        userCommands += '\n';
    }
}

bool CommandBarState::isValid() const {
    return currentGroup == kNone || (currentGroup >= kFirstGroup && currentGroup <= kLastGroup);
}

void CommandBarState::normalize() {
    if (currentPosition < 0) {
        currentPosition = kNone;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const bool knownGroup = slotGroups[i] >= kFirstGroup && slotGroups[i] <= kLastGroup;
        // Both halves of a slot are cleared together so that no slot keeps a position without a
        // group; currentGroup is left as it is.
        if (!knownGroup || slotPositions[i] < 0) {
            slotGroups[i] = kNone;
            slotPositions[i] = kNone;
        }
    }
}

} // namespace vekora::config
