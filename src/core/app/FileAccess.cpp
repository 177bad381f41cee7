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

FileReadResult ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileReadResult result;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.cause = CauseFromErrno(errno);
        return result;
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        result.cause = FileErrorCause::AccessDenied;
        return result;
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
    const unsigned serial = counter.fetch_add(1);
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL) +
                 "-" + std::to_string(serial);
    return temporary;
}

} // namespace

FileWriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    FileWriteResult result;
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
    std::error_code ec;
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
