/*
 * Creates a private temporary folder and starts a default balance on a pseudo-terminal whose link
 * lives inside that folder. It picks XDG_RUNTIME_DIR when it is writable, then TMPDIR, then /tmp.
 */
#include "sim/BuiltInSimulator.h"

#include "sim/BalanceDevice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vekora::sim {

BuiltInSimulator::~BuiltInSimulator() {
    // The simulator goes first so that its link is gone before rmdir, which only removes an empty
    // folder.
    simulator.reset(); // removes the link
    if (!directory.empty()) {
        ::rmdir(directory.c_str());
    }
}

std::unique_ptr<BuiltInSimulator> StartBuiltInSimulator(std::string& error) {
    const char* base = std::getenv("XDG_RUNTIME_DIR");
    if (!base || !*base || ::access(base, W_OK) != 0) {
        base = std::getenv("TMPDIR");
    }
    if (!base || !*base) {
        base = "/tmp";
    }
    std::string pattern = std::string(base) + "/vekora-sim.XXXXXX";
    // mkdtemp replaces the Xs in place, so pattern then holds the real folder path.
    if (!::mkdtemp(pattern.data())) {
        error = pattern + ": " + std::strerror(errno);
        return nullptr;
    }
    auto result = std::make_unique<BuiltInSimulator>();
    result->directory = pattern;
    PtySimulator::Options options;
    options.linkPath = pattern + "/balance";
    result->simulator = PtySimulator::start(
        std::make_unique<BalanceDevice>(BalanceDevice::Options{}), options, error);
    // Returning drops result, whose destructor removes the folder just made.
    if (!result->simulator) {
        return nullptr;
    }
    return result;
}

} // namespace vekora::sim
