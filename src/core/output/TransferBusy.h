#pragma once

#include <atomic>

namespace vekora::output {

// 1 while keystrokes are being typed into another window. The dispatch thread reads it
// to hold received lines back, so it is atomic.
std::atomic<int>& TransferBusy();

} // namespace vekora::output
