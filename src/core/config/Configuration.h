#pragma once

#include "config/CommandBarState.h"
#include "config/TimeIntervalSettings.h"
#include "link/SerialSettings.h"
#include "processing/DryerSettings.h"
#include "processing/GenericFormat.h"
#include "processing/InstrumentFormat.h"
#include "processing/ProcessingSettings.h"
#include "processing/TransmitterSettings.h"

namespace vekora::config {

// Everything one configuration file holds: how one instrument set-up is handled.
// A plain value: loading fills a fresh one and the caller swaps it in as a whole.
struct Configuration {
    processing::TransmitterSettings transmitter;
    TimeIntervalSettings timeInterval;
    processing::ProcessingSettings processing; // with the program-wide OutputOptions
    link::SerialSettings serial;
    CommandBarState commandBar;
    processing::GenericFormat generic;
    processing::InstrumentFormats instruments{};
    processing::DryerSettings dryer;

    // A new configuration: every record at its defaults, the given balance family
    // (from the profile, 5 when none is set) and the serial defaults of that family.
    static Configuration makeNew(int balanceFamily = 5);

    // Field by field; the serial settings by their six parameters and text form.
    bool operator==(const Configuration& other) const;
};

} // namespace vekora::config
