/*
 * Passes a handler's outcome to the engine. The display text is stored and shown first, then each
 * record goes through the engine's own record buffer and delivery.
 */
#include "processing/OutcomeDelivery.h"

#include "processing/IntakeHost.h"
#include "processing/ProcessingEngine.h"

namespace vekora::processing {

int DeliverOutcome(ProcessingEngine& engine, HandlerOutcome& outcome,
                   const output::OutputOptions& switches) {
    if (outcome.display) {
        engine.displayText() = *outcome.display;
        engine.host().showDisplayLine(*outcome.display);
    }
    // Each record is copied into the engine's record buffer for delivery, then copied back, so the
    // outcome ends up holding the text as sent, with any "\r\n" added.
    for (std::string& record : outcome.records) {
        engine.outputRecord() = record;
        engine.deliver(engine.outputRecord(), switches);
        record = engine.outputRecord();
    }
    return outcome.result;
}

} // namespace vekora::processing
