#pragma once

#include "app/FileAccess.h"

#include <filesystem>
#include <string>

namespace vekora::app {

// The text shown when the profile file cannot be written: "Unable to write to INI
// file." and, when access was denied, a line asking to make sure that the folder and
// the file (each in double quotes) are not read-only.
std::string ProfileWriteFailureText(FileErrorCause cause, const std::filesystem::path& profilePath);

} // namespace vekora::app
