/*
 * Reads and writes one INI profile by whole-file round trips. Each read parses a fresh snapshot,
 * and each write goes through update, which reads the current bytes, applies an edit to the parsed
 * document and replaces the file. The mutex orders update and lastWriteError within this process;
 * reads take no lock.
 */
#include "app/ProfileFile.h"

#include <limits>

namespace vekora::app {

// Skips leading blanks or tabs, takes one optional sign, then digits, and stops at the first
// non-digit: " 42abc" gives 42, while "-" or "abc" give nullopt.
std::optional<int> ParseProfileInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool anyDigit = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        anyDigit = true;
        value = value * 10 + (text[i] - '0');
        // The bound is one above INT_MAX so that "-2147483648" survives the digit loop;
        // "2147483648" gets past here too but fails the check after the sign is applied.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
        ++i;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

IniDocument ProfileFile::snapshot() const {
    // Read anew on every call, so a change by another instance shows at once; a failed or
    // oversized read gives an empty document rather than an error.
    const FileReadResult read = ReadWholeFile(path_, kMaxFileBytes);
    return read.ok ? IniDocument::parse(read.bytes) : IniDocument();
}

int ProfileFile::readInt(std::string_view section, std::string_view key, int defaultValue) const {
    const auto text = snapshot().value(section, key);
    if (!text) {
        return defaultValue;
    }
    // A value that is present but not numeric, such as "abc", also gives the default.
    return ParseProfileInt(*text).value_or(defaultValue);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    return snapshot().value(section, key).value_or(std::string(defaultValue));
}

bool ProfileFile::update(const std::function<void(IniDocument&)>& edit) {
    std::lock_guard lock(mutex_);
    const FileReadResult read = ReadWholeFile(path_, kMaxFileBytes);
    if (!read.ok && read.cause != FileErrorCause::FileNotFound) {
        // Never replace a file we could not read: that would lose its other keys.
        lastWriteError_ = read.cause;
        return false;
    }
    // A missing file starts as an empty document, so the first write creates the file holding only
    // the edited keys.
    IniDocument document = read.ok ? IniDocument::parse(read.bytes) : IniDocument();
    edit(document);
    // The per-user configuration folder may not exist yet on a first run.
    std::error_code ignored;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ignored);
    }
    // A failure to create the folder is not reported by itself; it surfaces as this write failing.
    const FileWriteResult written = WriteFileAtomically(path_, document.serialize());
    // Reset to None on success, so lastWriteError reflects only the latest update.
    lastWriteError_ = written.ok ? FileErrorCause::None : written.cause;
    return written.ok;
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
    return update([&](IniDocument& document) { document.setValue(section, key, value); });
}

bool ProfileFile::writeInt(std::string_view section, std::string_view key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool ProfileFile::removeKey(std::string_view section, std::string_view key) {
    return update([&](IniDocument& document) { document.removeKey(section, key); });
}

bool ProfileFile::removeSection(std::string_view section) {
    return update([&](IniDocument& document) { document.removeSection(section); });
}

FileErrorCause ProfileFile::lastWriteError() const {
    std::lock_guard lock(mutex_);
    return lastWriteError_;
}

} // namespace vekora::app
