#pragma once

#include "cli/Arguments.h"

#include <optional>

namespace vekora::cli {

// Runs the command-line modes that need no window. Returns the process exit status,
// or std::nullopt when the arguments ask for the graphical program.
std::optional<int> runCommandLineMode(const Arguments& arguments);

// Each mode lives in its own source file.
int runReplay(const Arguments& arguments);      // --replay
int runConfigShow(const Arguments& arguments);  // --config-show
int runConfigBuild(const Arguments& arguments); // --config-build
int runHeadless(const Arguments& arguments);    // --headless
int printUsage(bool toError);

} // namespace vekora::cli
