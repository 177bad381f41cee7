/*
 * Reads whole files up to a size limit and writes files by replacing them through a temporary
 * sibling, reporting failures as FileErrorCause values taken from errno or from the
 * std::filesystem error code. Reading checks the size of a regular file before allocating and
 * reads anything else chunk by chunk. Writing resolves symbolic links, refuses non-regular or
 * owner-read-only targets, writes and flushes the temporary file, copies the old permissions and
 * renames it into place.
 */
#include "app/FileAccess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace vekora::app {
namespace fs = std::filesystem;

FileErrorCause CauseFromErrno(int error) {
    switch (error) {
    case 0:
        // A failure that left errno at 0 still reports a cause, only an unspecific one.
        return FileErrorCause::Generic;
    case ENOENT:
        return FileErrorCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileErrorCause::AccessDenied;
    case ENOSPC:
        return FileErrorCause::DiskFull;
    default:
        return FileErrorCause::Generic;
    }
}

namespace {

FileReadResult readStream(std::ifstream& in, std::uintmax_t maxBytes) {
    FileReadResult result;
    std::string chunk(64 * 1024, '\0');
    // A short final read fails the stream, but gcount() still holds the bytes it got, so the loop
    // appends them before stopping. With maxBytes 100000 on an endless device, the first chunk
    // brings 65536 bytes and the second 131072, which exceeds the limit and returns tooLarge.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        result.bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (result.bytes.size() > maxBytes) {
            result.bytes.clear();
            result.tooLarge = true;
            result.cause = FileErrorCause::Generic;
            return result;
        }
    }
    if (in.bad()) {
        result.bytes.clear();
        result.cause = FileErrorCause::Generic;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

FileReadResult ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileReadResult result;
    // Cleared so that an errno left over from an earlier call is not reported for this open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.cause = CauseFromErrno(errno);
        return result;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Opening a folder as a stream can succeed on some systems, so the type is checked after the
    // open.
    if (fs::is_directory(status)) {
        result.cause = FileErrorCause::AccessDenied;
        return result;
    }
    if (!fs::is_regular_file(status)) {
        // A device or a pipe has no size to check first (/dev/zero reports 0 and never
        // ends): read it in pieces up to the limit.
        return readStream(in, maxBytes);
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        result.cause = FileErrorCause::Generic;
        return result;
    }
    if (static_cast<std::uintmax_t>(size) > maxBytes) {
        result.tooLarge = true;
        result.cause = FileErrorCause::Generic;
        return result;
    }
    in.seekg(0, std::ios::beg);
    result.bytes.resize(static_cast<std::size_t>(size));
    // A short read, for instance from a file that shrank after its size was taken, reports
    // EndOfFile with no bytes.
    if (size > 0 && !in.read(result.bytes.data(), size)) {
        result.bytes.clear();
        result.cause = FileErrorCause::EndOfFile;
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

fs::path temporaryNameBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps two names apart when they are made within the same clock tick.
    const unsigned serial = counter.fetch_add(1);
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL) +
                 "-" + std::to_string(serial);
    return temporary;
}

// The file a write to `path` must replace: the end of a chain of symbolic links (so the
// link stays a link), or `path` itself.
fs::path replacedFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
        return path;
    }
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

} // namespace

FileWriteResult WriteFileAtomically(const fs::path& requested, std::string_view bytes) {
    FileWriteResult result;
    const fs::path path = replacedFile(requested);
    std::error_code ec;
    const fs::file_status existing = fs::status(path, ec);
    // Only the owner's write bit decides whether the target counts as read-only.
    const bool readOnly = (existing.permissions() & fs::perms::owner_write) == fs::perms::none;
    if (fs::exists(existing) && (!fs::is_regular_file(existing) || readOnly)) {
        // A folder, a device or a pipe is never swapped for a regular file, and a file
        // marked read-only is not replaced behind the mark.
        result.cause = FileErrorCause::AccessDenied;
        return result;
    }
    const fs::path temporary = temporaryNameBeside(path);
    errno = 0;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            result.cause = CauseFromErrno(errno);
            return result;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            // A stream failure with errno still at 0 is reported as a full disk.
            result.cause = errno == 0 ? FileErrorCause::DiskFull : CauseFromErrno(errno);
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return result;
        }
        out.close();
        if (!out) {
            result.cause = errno == 0 ? FileErrorCause::DiskFull : CauseFromErrno(errno);
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return result;
        }
    }
    if (fs::exists(existing)) {
        // The new file keeps the access rights of the one it replaces.
        fs::permissions(temporary, existing.permissions(), ec);
    }
    // The rename is the only step that touches the target, so every earlier failure leaves it as
    // it was.
    fs::rename(temporary, path, ec);
    if (ec) {
        result.cause = CauseFromErrno(ec.value());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace vekora::app
