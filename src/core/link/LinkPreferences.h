#pragma once

#include <string_view>

namespace vekora::app {
class IniDocument;
}

namespace vekora::link {

// Profile key (section "General") of the instrument's code page: 850 (the default)
// or 437. Other values mean 850.
inline constexpr std::string_view kOemCodePageKey = "OemCodePage";

int OemCodePageFromProfile(const app::IniDocument& profile);

} // namespace vekora::link
