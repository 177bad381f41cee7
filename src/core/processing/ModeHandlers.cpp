/*
 * Registers the handlers of transmitter modes 1, 2 and 3 on the engine, each built over the
 * caller's records, and then makes the transmitter's current mode active.
 */
#include "processing/ModeHandlers.h"

#include "processing/DryerHandler.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"
#include "processing/ProcessingEngine.h"

#include <memory>

namespace vekora::processing {

void InstallModeHandlers(ProcessingEngine& engine, GenericFormat& generic,
                         const InstrumentFormats& instruments, const DryerSettings& dryer,
                         const TransmitterSettings& transmitter) {
    engine.installHandler(1, std::make_unique<GenericHandler>(generic));
    engine.installHandler(2, std::make_unique<InstrumentHandler>(instruments, transmitter));
    engine.installHandler(3, std::make_unique<DryerHandler>(dryer, transmitter));
    // Needed after installing: installHandler switches a replaced active handler to the do-nothing
    // one, so only this call makes the new mode 1..3 handler active.
    engine.selectHandler(transmitter);
}

} // namespace vekora::processing
