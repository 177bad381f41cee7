#pragma once

#include "app/IniDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace vekora::app {

// The list of recently used files (configurations and text files share it), kept
// in section "Recent File List" as "File1" .. "File4", most recent first.
class RecentFileList {
public:
    static constexpr std::size_t kCapacity = 4;

    const std::vector<std::string>& entries() const { return entries_; }
    // Moves the path to the front (paths compared without regard to ASCII case).
    void add(std::string_view path);
    void remove(std::string_view path);

    static RecentFileList load(const IniDocument& profile);
    void store(IniDocument& profile) const;

    // Whether an entry opens as a configuration: its last four characters are ".VEK"
    // in any letter case.
    static bool isConfigurationPath(std::string_view path);

private:
    std::vector<std::string> entries_;
};

inline constexpr const char* kRecentFileSection = "Recent File List";

} // namespace vekora::app
