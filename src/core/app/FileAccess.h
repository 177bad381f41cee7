#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vekora::app {

// Why a file operation failed, in the terms the user is told about (the causes of
// the file-error texts: string 1429 plus the cause number).
enum class FileErrorCause {
    None = 0,
    Generic = 1,
    FileNotFound = 2,
    BadPath = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    DiskFull = 13,
    EndOfFile = 14,
};

struct FileReadResult {
    bool ok = false;
    std::string bytes;
    FileErrorCause cause = FileErrorCause::None;
    // The file was larger than the caller allowed; nothing was read.
    bool tooLarge = false;
};

// Reads a whole file into memory, refusing files above maxBytes before allocating
// anything, so a hostile or runaway file cannot exhaust memory. A device or pipe is
// read up to maxBytes (tooLarge beyond that, as /dev/zero is).
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

struct FileWriteResult {
    bool ok = false;
    FileErrorCause cause = FileErrorCause::None;
};

// Writes bytes to a temporary file beside the target and renames it over the
// target, so an interrupted or failed write (full disk, crash) leaves the previous
// file as it was. The temporary file is removed on failure. A symbolic link stays a
// link (the file it names is replaced); the new file keeps the old one's access
// rights; a target that is not a regular file (folder, device, pipe) or is marked
// read-only is refused with AccessDenied.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Maps an errno value to a file-error cause.
FileErrorCause CauseFromErrno(int error);

} // namespace vekora::app
