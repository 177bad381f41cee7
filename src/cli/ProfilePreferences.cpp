/*
 * Reads the profile named by --profile, or the default one, into preferences and makes their
 * effective language current before returning them, so later messages use it.
 */
#include "cli/ProfilePreferences.h"

#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"
#include "app/StringTable.h"

namespace vekora::cli {

app::Preferences LoadProfilePreferences(const Arguments& arguments) {
    const app::ProfileFile profile(app::DefaultProfilePath(arguments.value("--profile"), {}));
    const app::Preferences preferences = app::LoadPreferences(profile.snapshot());
    app::languageSelector().setLanguage(preferences.effectiveLanguage());
    return preferences;
}

} // namespace vekora::cli
