#pragma once

namespace vekora::gui {

// Runs the windowed program; returns the process exit status.
int runGui(int argc, char** argv);

} // namespace vekora::gui
