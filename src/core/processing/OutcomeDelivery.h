#pragma once

#include "output/OutputChannels.h"
#include "processing/HandlerOutcome.h"

namespace vekora::processing {

class ProcessingEngine;

// Shows the outcome's display text in the Transmitter window, then delivers its
// records in order with the given switches. Returns the outcome's result.
int DeliverOutcome(ProcessingEngine& engine, HandlerOutcome& outcome,
                   const output::OutputOptions& switches);

} // namespace vekora::processing
