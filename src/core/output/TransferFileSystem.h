#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vekora::output {

// Why a file could not be opened; the error line names the first two.
enum class FileFailure { None, NotFound, AccessDenied, Other };

// A transfer file opened for one record: exclusively locked until it is destroyed.
class LockedFile {
public:
    virtual ~LockedFile() = default;
    // Moves to the end; the new position, or nothing on failure.
    virtual std::optional<std::uint64_t> seekToEnd() = 0;
    // Writes all bytes at the current position; false when not all were written.
    virtual bool writeAll(std::string_view bytes) = 0;
    // Cuts the file back to the given size (undoes a partial write).
    virtual bool truncate(std::uint64_t size) = 0;
};

// The OS side of the transfer file. File names are code page 1252 texts.
class TransferFileSystem {
public:
    virtual ~TransferFileSystem() = default;

    // Opens an existing file for writing with an exclusive lock taken without waiting.
    // Never creates the file. On failure returns null and sets the cause.
    virtual std::unique_ptr<LockedFile> openExisting(const std::string& path,
                                                     FileFailure& failure) = 0;

    // Tries to open the file for reading: None when it exists and is readable.
    virtual FileFailure probe(const std::string& path) = 0;

    // Creates an empty file. With truncate, an existing file is emptied; without it, an
    // existing file makes the call fail (it is never destroyed by accident).
    virtual bool create(const std::string& path, bool truncate) = 0;
};

} // namespace vekora::output
