/*
 * Creates new configurations and compares whole configurations member by member.
 */
#include "config/Configuration.h"

namespace vekora::config {

Configuration Configuration::makeNew(int balanceFamily) {
    Configuration configuration;
    // A family outside 0..kMaxBalanceFamily leaves the default family in place.
    if (balanceFamily >= 0 && balanceFamily <= processing::TransmitterSettings::kMaxBalanceFamily) {
        configuration.transmitter.balanceFamily = balanceFamily;
    }
    // The family is set first so that the serial defaults are chosen for it; rebuildText then runs
    // on those new settings.
    configuration.serial = link::DefaultSerialSettingsFor(configuration.transmitter.TransmitterMode,
                                                          configuration.transmitter.balanceFamily);
    configuration.serial.rebuildText();
    return configuration;
}

bool Configuration::operator==(const Configuration& other) const {
    // serial is compared through sameParameters plus its text rather than through an operator==.
    return transmitter == other.transmitter && timeInterval == other.timeInterval &&
           processing == other.processing && serial.sameParameters(other.serial) &&
           serial.text == other.serial.text && commandBar == other.commandBar &&
           generic == other.generic && instruments == other.instruments && dryer == other.dryer;
}

} // namespace vekora::config
