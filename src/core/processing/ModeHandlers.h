#pragma once

#include "processing/DryerSettings.h"
#include "processing/GenericFormat.h"
#include "processing/InstrumentFormat.h"
#include "processing/TransmitterSettings.h"

namespace vekora::processing {

class ProcessingEngine;

// Installs the handlers of transmitter modes 1 (generic transmitter), 2 (laboratory
// meters) and 3 (moisture analyzer) over these records, which must outlive the engine
// (the handlers read them at every line), then selects the handler of the transmitter.
void InstallModeHandlers(ProcessingEngine& engine, GenericFormat& generic,
                         const InstrumentFormats& instruments, const DryerSettings& dryer,
                         const TransmitterSettings& transmitter);

} // namespace vekora::processing
