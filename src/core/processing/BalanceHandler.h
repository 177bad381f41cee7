#pragma once

#include "processing/ResponseHandler.h"

namespace vekora::processing {

// Balance responses (transmitter mode 0, every family but the block-list one): split
// into header, value and unit, filter, modify, expand the macros, show value and unit in
// the Transmitter window and deliver; or, unmodified, filter and deliver the line as is.
class BalanceHandler final : public ResponseHandler {
public:
    int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) override;

private:
    static int handleModified(ProcessingEngine& engine);
    static int handleAsIs(ProcessingEngine& engine);
};

} // namespace vekora::processing
