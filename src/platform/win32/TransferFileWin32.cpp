/*
 * Implements the transfer-file operations with Win32 handles on narrow paths. openExisting opens
 * an existing disk file for writing with no sharing, so the handle itself excludes other openers
 * until LockedFileWin32 closes it. probe opens for reading with full sharing to test a name
 * without disturbing other holders, and create makes or empties a file and closes it at once.
 */
#include "platform/win32/TransferFileWin32.h"

#include <windows.h>

namespace vekora::platform {
namespace {

using output::FileFailure;

FileFailure failureOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileFailure::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    // A sharing violation arises when another handle already holds the file, such as another
    // writer's unshared open.
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return FileFailure::AccessDenied;
    default:
        return FileFailure::Other;
    }
}

class LockedFileWin32 final : public output::LockedFile {
public:
    explicit LockedFileWin32(HANDLE file) : file_(file) {}
    ~LockedFileWin32() override { CloseHandle(file_); }
    LockedFileWin32(const LockedFileWin32&) = delete;
    LockedFileWin32& operator=(const LockedFileWin32&) = delete;

    std::optional<std::uint64_t> seekToEnd() override {
        LARGE_INTEGER end{};
        // A zero offset from FILE_END leaves the pointer at the end and puts the file size into
        // end.
        if (!SetFilePointerEx(file_, LARGE_INTEGER{}, &end, FILE_END)) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(end.QuadPart);
    }

    bool writeAll(std::string_view bytes) override {
        while (!bytes.empty()) {
            // Each call writes at most 0x40000000 bytes, so the count fits the DWORD parameter.
            const DWORD chunk =
                bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            // A call that writes nothing ends with false rather than looping forever.
            if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr) || written == 0) {
                return false;
            }
            bytes.remove_prefix(written);
        }
        return true;
    }

    bool truncate(std::uint64_t size) override {
        LARGE_INTEGER position{};
        position.QuadPart = static_cast<LONGLONG>(size);
        // SetEndOfFile cuts at the current pointer, so the pointer is moved first; it then stays
        // at the cut for the next write.
        return SetFilePointerEx(file_, position, nullptr, FILE_BEGIN) && SetEndOfFile(file_);
    }

private:
    HANDLE file_;
};

} // namespace

std::unique_ptr<output::LockedFile> TransferFileWin32::openExisting(const std::string& path,
                                                                    FileFailure& failure) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure = failureOf(GetLastError());
        return nullptr;
    }
    // Only disk files pass; a pipe, console or device name that CreateFileA also opens is refused
    // as Other.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        failure = FileFailure::Other;
        return nullptr;
    }
    failure = FileFailure::None;
    return std::make_unique<LockedFileWin32>(file);
}

FileFailure TransferFileWin32::probe(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A missing folder is a bad path: the dialog refuses the name instead of creating it.
        const DWORD error = GetLastError();
        // A missing file in an existing folder gives ERROR_FILE_NOT_FOUND and is reported as
        // NotFound.
        return error == ERROR_PATH_NOT_FOUND ? FileFailure::Other : failureOf(error);
    }
    CloseHandle(file);
    return FileFailure::None;
}

bool TransferFileWin32::create(const std::string& path, bool truncate) {
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, truncate ? CREATE_ALWAYS : CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    return CloseHandle(file) != 0;
}

} // namespace vekora::platform
