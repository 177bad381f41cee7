/*
 * Builds the write-failure message in the current language and adds the read-only hint only for
 * AccessDenied, filling the first placeholder with the folder and the second with the file.
 */
#include "app/ProfileMessages.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace vekora::app {

std::string ProfileWriteFailureText(FileErrorCause cause,
                                    const std::filesystem::path& profilePath) {
    std::string text = LoadLanguageString(ids::kUnableToWriteIni);
    if (cause == FileErrorCause::AccessDenied) {
        text += "\n";
        text += FillPlaceholders(LoadLanguageString(ids::kProfileNotReadOnly),
                                 {profilePath.parent_path().string(), profilePath.string()});
    }
    return text;
}

} // namespace vekora::app
