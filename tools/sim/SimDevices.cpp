/*
 * Builds the simulated device named by a DeviceChoice's kind string. The built-in kinds get the
 * send interval and seed, and replay gets the file, rate and loop flag instead. The only failure
 * after a known kind is ReplayDevice::open, which then leaves its message in error.
 */
#include "sim/SimDevices.h"

#include "sim/BalanceDevice.h"
#include "sim/GenericDevice.h"
#include "sim/ReplayDevice.h"

namespace vekora::sim {

std::unique_ptr<SimDevice> MakeSimDevice(const DeviceChoice& choice, std::string& error) {
    // blocklist is the balance device with its block-list option switched on; both kinds share the
    // print interval and seed.
    if (choice.kind == "balance" || choice.kind == "blocklist") {
        BalanceDevice::Options options;
        options.printInterval = choice.interval;
        options.seed = choice.seed;
        options.blockList = choice.kind == "blocklist";
        return std::make_unique<BalanceDevice>(options);
    }
    if (choice.kind == "generic") {
        return std::make_unique<GenericDevice>(choice.interval, choice.seed);
    }
    if (choice.kind == "meter") {
        return std::make_unique<MeterDevice>(choice.interval, choice.seed);
    }
    if (choice.kind == "moisture") {
        return std::make_unique<MoistureAnalyzerDevice>(choice.interval, choice.seed);
    }
    if (choice.kind == "replay") {
        return ReplayDevice::open(choice.replayFile, choice.linesPerSecond, choice.loop, error);
    }
    // Reached for any other kind, including an empty one; the message lists every accepted kind.
    error = "unknown device '" + choice.kind +
            "' (balance, blocklist, generic, meter, moisture, replay)";
    return nullptr;
}

} // namespace vekora::sim
