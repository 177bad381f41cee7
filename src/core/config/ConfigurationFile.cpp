/*
 * Builds the load and save steps the user sees on top of the codec. LoadConfigurationFile reads
 * the whole file with a size limit and decodes it with ReadConfiguration. Each failure becomes a
 * status, a detail for logs and a text in the current language. SaveConfigurationFile encodes with
 * WriteConfiguration and hands the bytes to an atomic write. Every message comes from the language
 * string table, with the path put in for "%1".
 */
#include "config/ConfigurationFile.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace vekora::config {
namespace {

// Only the first "%1" is replaced; a text without one comes back unchanged.
std::string replacePlaceholder(std::string text, const std::string& value) {
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// The path as the engine's texts carry it: code page 1252 bytes.
std::string displayPath(const std::filesystem::path& path) {
    return path.string();
}

} // namespace

std::string InvalidConfigurationMessage(const std::string& path) {
    return replacePlaceholder(app::LoadLanguageString(app::ids::kInvalidConfigurationFile), path);
}

std::string FileErrorMessage(app::FileErrorCause cause, const std::string& path) {
    // The cause's enum value is added to the id of the no-error text, so the string ids must
    // follow the order of FileErrorCause.
    return replacePlaceholder(
        app::LoadLanguageString(app::ids::kFileErrorNone + static_cast<int>(cause)), path);
}

ConfigurationLoadResult LoadConfigurationFile(const std::filesystem::path& path,
                                              Configuration& target, int newBalanceFamily) {
    ConfigurationLoadResult result;
    const app::FileReadResult read = app::ReadWholeFile(path, kMaxConfigurationFileBytes);
    // This is tested before ok, so a too-large file keeps status Invalid and gets the
    // invalid-configuration text rather than a file-error text.
    if (read.tooLarge) {
        result.detail = "file too large";
        result.message = InvalidConfigurationMessage(displayPath(path));
        return result;
    }
    if (!read.ok) {
        result.status = ConfigurationLoadResult::Status::CannotOpen;
        result.cause = read.cause;
        result.detail = "cannot open the file";
        result.message = FileErrorMessage(read.cause, displayPath(path));
        return result;
    }
    const VekReadResult parsed = ReadConfiguration(read.bytes, target, {}, newBalanceFamily);
    result.version = parsed.version;
    result.emptyFile = parsed.emptyFile;
    if (!parsed.ok) {
        result.detail = parsed.error;
        result.message = InvalidConfigurationMessage(displayPath(path));
        return result;
    }
    result.status = ConfigurationLoadResult::Status::Loaded;
    return result;
}

ConfigurationSaveResult SaveConfigurationFile(const std::filesystem::path& path,
                                              const Configuration& configuration) {
    ConfigurationSaveResult result;
    const VekWriteResult encoded = WriteConfiguration(configuration);
    if (!encoded.ok) {
        // An encoding failure, such as a refused transmitter mode, is shown to the user as a
        // generic file error.
        result.cause = app::FileErrorCause::Generic;
        result.message = FileErrorMessage(result.cause, displayPath(path));
        return result;
    }
    const app::FileWriteResult written = app::WriteFileAtomically(path, encoded.bytes);
    result.ok = written.ok;
    result.cause = written.cause;
    if (!written.ok) {
        result.message = FileErrorMessage(written.cause, displayPath(path));
    }
    return result;
}

std::string ProposedSaveName(const std::string& title, const std::string& extension) {
    // When none of the characters occurs, find_first_of gives npos and the whole title is kept;
    // "Scale#2" with ".VEK" gives "Scale.VEK".
    return title.substr(0, title.find_first_of("#%;/\\")) + extension;
}

std::string SaveChangesQuestion(const std::string& path, const std::string& untitledTitle) {
    const std::string name = path.empty() ? untitledTitle + ".VEK" : path;
    return name + "\n\n" + app::LoadLanguageString(app::ids::kSaveChanges);
}

} // namespace vekora::config
