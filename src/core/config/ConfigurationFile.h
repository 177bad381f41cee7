#pragma once

#include "app/FileAccess.h"
#include "config/ConfigurationCodec.h"

#include <filesystem>
#include <string>

namespace vekora::config {

// Configuration files are a few kilobytes; anything above this is refused unread.
inline constexpr std::uintmax_t kMaxConfigurationFileBytes = 16u * 1024u * 1024u;

struct ConfigurationLoadResult {
    enum class Status { Loaded, CannotOpen, Invalid };
    Status status = Status::Invalid;
    app::FileErrorCause cause = app::FileErrorCause::None; // when CannotOpen
    int version = 0;
    bool emptyFile = false;
    std::string detail; // why the file is invalid, for logs and the command line
    // The text for the user in the current language: "%1\nInvalid configuration
    // file." or the file-error text, with the path for "%1"; empty on success.
    std::string message;

    bool ok() const { return status == Status::Loaded; }
};

// Reads and validates a configuration file; the target changes only on success.
ConfigurationLoadResult LoadConfigurationFile(const std::filesystem::path& path,
                                              Configuration& target, int newBalanceFamily = 5);

struct ConfigurationSaveResult {
    bool ok = false;
    app::FileErrorCause cause = app::FileErrorCause::None;
    std::string message; // for the user, in the current language; empty on success
};

// Writes the configuration in the current version through a temporary file that is
// renamed over the target, so a failed save leaves the previous file intact.
ConfigurationSaveResult SaveConfigurationFile(const std::filesystem::path& path,
                                              const Configuration& configuration);

// "%1\nInvalid configuration file." with the path, in the current language.
std::string InvalidConfigurationMessage(const std::string& path);
// The file-error text of a cause (string 1429 plus the cause) with the path for "%1".
std::string FileErrorMessage(app::FileErrorCause cause, const std::string& path);

// The name a save dialog proposes: the title cut before the first of the characters
// '#', '%', ';', '/' and '\\', followed by the extension (".VEK" or ".TXT").
std::string ProposedSaveName(const std::string& title, const std::string& extension);

// The question asked before a changed configuration is replaced or the program ends:
// the path (or the untitled name with ".VEK"), a blank line and "Changes have been made
// to the file. Save changes?" in the current language.
std::string SaveChangesQuestion(const std::string& path, const std::string& untitledTitle);

} // namespace vekora::config
