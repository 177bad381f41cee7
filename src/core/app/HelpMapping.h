#pragma once

#include <string>

namespace vekora::app {

// The topic shown for a context-help id: ids with a topic of their own are kept,
// a few are redirected, everything else opens the overview topic 10001.
int MapHelpContextId(int contextId);

inline constexpr int kHelpOverviewTopic = 10001;

// The help file of a language: "Vek32-D.chm" (German), "-F" (French), "-S" (Spanish),
// "-I" (Italian), "Vek32-E.chm" for English and any other number.
std::string HelpFileName(int language);

} // namespace vekora::app
