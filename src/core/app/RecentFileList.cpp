/*
 * Keeps up to four paths in memory, most recent first, and maps them to numbered keys of one
 * profile section on load and store.
 */
#include "app/RecentFileList.h"

#include <algorithm>

namespace vekora::app {
namespace {

std::string keyFor(std::size_t index) {
    // Index 0 maps to "File1".
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFileList::add(std::string_view path) {
    if (path.empty()) {
        return;
    }
    // Removing first drops any case-insensitive duplicate: adding "b" to [A, B, C, D] gives [b, A,
    // C, D] with the new spelling, and adding E gives [E, A, B, C].
    remove(path);
    entries_.insert(entries_.begin(), std::string(path));
    if (entries_.size() > kCapacity) {
        entries_.resize(kCapacity);
    }
}

void RecentFileList::remove(std::string_view path) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [&](const std::string& entry) { return EqualsIgnoringCase(entry, path); }),
        entries_.end());
}

RecentFileList RecentFileList::load(const IniDocument& profile) {
    RecentFileList list;
    for (std::size_t i = 0; i < kCapacity; ++i) {
        const auto path = profile.value(kRecentFileSection, keyFor(i));
        // Missing or empty keys are skipped and later ones close up, so a profile with only File2
        // set loads as a one-entry list.
        if (path && !path->empty()) {
            list.entries_.push_back(*path);
        }
    }
    return list;
}

void RecentFileList::store(IniDocument& profile) const {
    for (std::size_t i = 0; i < kCapacity; ++i) {
        if (i < entries_.size()) {
            profile.setValue(kRecentFileSection, keyFor(i), entries_[i]);
        } else {
            // Keys past the list's end are deleted so that a shorter list leaves no stale entries.
            profile.removeKey(kRecentFileSection, keyFor(i));
        }
    }
}

bool RecentFileList::isConfigurationPath(std::string_view path) {
    return path.size() >= 4 && EqualsIgnoringCase(path.substr(path.size() - 4), ".VEK");
}

} // namespace vekora::app
