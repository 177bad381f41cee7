#pragma once

#include "app/FileAccess.h"
#include "app/IniDocument.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace vekora::app {

// The profile file "VEK32_V4.INI": private-profile access to one INI file on disk.
// Every read looks at the file as it is now (another instance may have written it);
// every write reads, edits and atomically replaces the file, keeping all other
// sections, keys and comments. A missing file reads as empty.
class ProfileFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // The value as a decimal integer (optional sign, leading digits; text after the
    // digits is ignored); the default when the key is missing, holds no digits or
    // does not fit an int.
    int readInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;

    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, int value);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    // Several edits written with one atomic replacement (the settings saved at exit).
    bool update(const std::function<void(IniDocument&)>& edit);

    // The whole file as it is now (an empty document when it is missing or unreadable).
    IniDocument snapshot() const;

    // Why the last failed write failed.
    FileErrorCause lastWriteError() const;

private:
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    FileErrorCause lastWriteError_ = FileErrorCause::None;
};

// Parses the integer form of a profile value; nullopt when it holds no digits or
// does not fit an int.
std::optional<int> ParseProfileInt(std::string_view text);

} // namespace vekora::app
