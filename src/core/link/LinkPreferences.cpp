/*
 * Reads the instrument's code page from the profile's General section. A missing key, a value that
 * does not parse as an integer, or an unsupported page all give kDefaultOemCodePage.
 */
#include "link/LinkPreferences.h"

#include "app/IniDocument.h"
#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "link/OemCodePage.h"

namespace vekora::link {

int OemCodePageFromProfile(const app::IniDocument& profile) {
    const auto text = profile.value(app::kGeneralSection, kOemCodePageKey);
    const auto value = text ? app::ParseProfileInt(*text) : std::nullopt;
    return value && IsSupportedOemCodePage(*value) ? *value : kDefaultOemCodePage;
}

} // namespace vekora::link
