#pragma once

#include "sim/PtySimulator.h"

#include <memory>
#include <string>

namespace vekora::sim {

// The simulator behind "--simulate": a balance on a fresh pseudo-terminal, reached
// through a private link path (so an unplugged and replugged terminal keeps its
// name). Open terminalPath() as the serial port. nullptr and `error` on failure.
struct BuiltInSimulator {
    std::unique_ptr<PtySimulator> simulator;
    std::string directory; // private folder holding the link; removed on destruction
    ~BuiltInSimulator();
};

std::unique_ptr<BuiltInSimulator> StartBuiltInSimulator(std::string& error);

} // namespace vekora::sim
