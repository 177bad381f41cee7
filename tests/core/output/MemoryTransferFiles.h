/*
 * Keeps transfer files in a map from path to File, so tests can set contents and failure flags and
 * read the bytes afterwards. openExisting hands out an Open that refers to the map entry, so
 * writes through it land in that entry directly. std::map keeps that reference valid while other
 * paths are added. probe and create act on the same flags without opening anything.
 * CollectingWindow gathers everything the result window would show into one string.
 */
#pragma once

#include "output/OutputChannels.h"
#include "output/TransferFileSystem.h"

#include <map>
#include <memory>
#include <string>

namespace vekora::output::fakes {

// Files in memory. A file can deny access, or fail a write after some bytes.
class MemoryFiles final : public TransferFileSystem {
public:
    struct File {
        std::string bytes;
        bool denied = false;
        // npos means writes never fail. Otherwise a write longer than this many bytes keeps only
        // its first failWriteAfter bytes and returns false: with 3 and "2.00 g\r\n", only "2.0" is
        // appended.
        std::size_t failWriteAfter = std::string::npos;
        bool failSeek = false;
    };

    class Open final : public LockedFile {
    public:
        explicit Open(File& file) : file_(file) {}
        std::optional<std::uint64_t> seekToEnd() override {
            if (file_.failSeek) {
                return std::nullopt;
            }
            // The position after the seek is the current length of the bytes.
            return file_.bytes.size();
        }
        bool writeAll(std::string_view bytes) override {
            if (file_.failWriteAfter < bytes.size()) {
                file_.bytes.append(bytes.substr(0, file_.failWriteAfter));
                return false;
            }
            file_.bytes.append(bytes);
            return true;
        }
        bool truncate(std::uint64_t size) override {
            file_.bytes.resize(size);
            return true;
        }

    private:
        File& file_;
    };

    std::unique_ptr<LockedFile> openExisting(const std::string& path,
                                             FileFailure& failure) override {
        const auto it = files.find(path);
        if (it == files.end()) {
            failure = FileFailure::NotFound;
            return nullptr;
        }
        if (it->second.denied) {
            failure = FileFailure::AccessDenied;
            return nullptr;
        }
        return std::make_unique<Open>(it->second);
    }
    // A missing path counts as AccessDenied while unreadableFolder is set, otherwise as NotFound.
    FileFailure probe(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) {
            return unreadableFolder ? FileFailure::AccessDenied : FileFailure::NotFound;
        }
        return it->second.denied ? FileFailure::AccessDenied : FileFailure::None;
    }
    // Fails when creation is refused, or when the file exists and truncate is false. Otherwise the
    // entry is made or emptied, while its failure flags stay as they were.
    bool create(const std::string& path, bool truncate) override {
        if (refuseCreate) {
            return false;
        }
        const auto it = files.find(path);
        if (it != files.end() && !truncate) {
            return false;
        }
        files[path].bytes.clear();
        return true;
    }

    std::map<std::string, File> files;
    bool refuseCreate = false;
    bool unreadableFolder = false;
};

class CollectingWindow final : public ResultWindowChannel {
public:
    void appendText(const std::string& text) override { text_ += text; }
    std::string text_;
};

} // namespace vekora::output::fakes
