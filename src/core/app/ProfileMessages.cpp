#include "app/ProfileMessages.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace vekora::app {
namespace {

// Replaces the "%s" placeholders of a table text in order.
std::string fillPlaceholders(std::string text, const std::string& first,
                             const std::string& second) {
    for (const std::string* value : {&first, &second}) {
        const std::size_t at = text.find("%s");
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, *value);
    }
    return text;
}

} // namespace

std::string ProfileWriteFailureText(FileErrorCause cause,
                                    const std::filesystem::path& profilePath) {
    std::string text = LoadLanguageString(ids::kUnableToWriteIni);
    if (cause == FileErrorCause::AccessDenied) {
        text += "\n";
        text += fillPlaceholders(LoadLanguageString(ids::kProfileNotReadOnly),
                                 profilePath.parent_path().string(), profilePath.string());
    }
    return text;
}

} // namespace vekora::app
