/*
 * Implements the transfer-file operations with POSIX calls. openExisting hands out a
 * LockedFilePosix that owns a descriptor on a regular file under a non-blocking exclusive flock;
 * the lock lasts until that object is destroyed. probe checks a name without writing, and create
 * makes or empties a file and closes it at once. Errno values are folded into FileFailure in one
 * place, and every path is converted before reaching the system.
 */
#include "platform/posix/TransferFilePosix.h"

#include "app/TextEncoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vekora::platform {
namespace {

using output::FileFailure;

FileFailure failureOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileFailure::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // flock with LOCK_NB fails with EWOULDBLOCK when another descriptor holds the lock, which is
    // reported as access denied.
    case EWOULDBLOCK:
    case ETXTBSY:
        return FileFailure::AccessDenied;
    default:
        return FileFailure::Other;
    }
}

std::string systemName(const std::string& path) {
    return app::Cp1252ToUtf8(path);
}

std::string folderOf(const std::string& name) {
    // "dir/a.txt" gives "dir", "/a.txt" gives "/", and "a.txt" gives the current folder ".".
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : name.substr(0, slash);
}

bool folderExists(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class LockedFilePosix final : public output::LockedFile {
public:
    explicit LockedFilePosix(int fd) : fd_(fd) {}
    ~LockedFilePosix() override { ::close(fd_); } // also drops the lock
    LockedFilePosix(const LockedFilePosix&) = delete;
    LockedFilePosix& operator=(const LockedFilePosix&) = delete;

    std::optional<std::uint64_t> seekToEnd() override {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (end < 0) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(end);
    }

    bool writeAll(std::string_view bytes) override {
        // Loops because write may store fewer bytes than asked; an interrupted call is retried,
        // and any other error stops with false.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool truncate(std::uint64_t size) override {
        // The position moves to the new size so the next write continues at the cut instead of
        // past it, which would leave a gap.
        return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 &&
               ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) >= 0;
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<output::LockedFile> TransferFilePosix::openExisting(const std::string& path,
                                                                    FileFailure& failure) {
    // O_NONBLOCK keeps a named pipe from hanging the open; only regular files are accepted.
    const int fd = ::open(systemName(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        failure = failureOf(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failure = FileFailure::Other;
        return nullptr;
    }
    // Locking comes only after the regular-file check, so a device or folder never gets locked.
    // The failure is read from errno before close can overwrite it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        failure = failureOf(errno);
        ::close(fd);
        return nullptr;
    }
    failure = FileFailure::None;
    return std::make_unique<LockedFilePosix>(fd);
}

// A missing folder (or a file standing where a folder should be) is a bad path, not a
// missing file: the dialog refuses such a name instead of trying to create it. A folder is
// no file either.
FileFailure TransferFilePosix::probe(const std::string& path) {
    const std::string name = systemName(path);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOENT alone means the file is missing; when its folder is missing too, the name is
        // refused as a bad path.
        if (error == ENOTDIR || (error == ENOENT && !folderExists(folderOf(name)))) {
            return FileFailure::Other;
        }
        return failureOf(error);
    }
    struct stat info {};
    const bool directory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    return directory ? FileFailure::Other : FileFailure::None;
}

bool TransferFilePosix::create(const std::string& path, bool truncate) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : O_EXCL);
    // Without truncate, O_EXCL makes the call fail when the file already exists; the 0666 mode is
    // reduced by the process umask.
    const int fd = ::open(systemName(path).c_str(), flags, 0666);
    if (fd < 0) {
        return false;
    }
    return ::close(fd) == 0;
}

} // namespace vekora::platform
