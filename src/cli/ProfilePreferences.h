#pragma once

#include "app/Preferences.h"
#include "cli/Arguments.h"

namespace vekora::cli {

// The preferences of the profile that the command line names (--profile FILE) or of
// the usual one, with its language made the current language, as at program start.
app::Preferences LoadProfilePreferences(const Arguments& arguments);

} // namespace vekora::cli
