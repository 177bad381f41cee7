#pragma once

#include "processing/ResponseHandler.h"

namespace vekora::processing {

// The handler of a transmitter mode that has none: the line is left alone.
class NoHandler final : public ResponseHandler {
public:
    int handleLine(ProcessingEngine&, std::int64_t) override { return kNoHandler; }
};

} // namespace vekora::processing
