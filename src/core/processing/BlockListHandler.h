#pragma once

#include "processing/ResponseHandler.h"

namespace vekora::processing {

// Balances of the block-list family: a line "SX header id value unit id value unit ..."
// becomes one spreadsheet row of the selected fields, each followed by the separator,
// then the down separator once and the left separator once per field, so the cursor
// returns to the first column of the next row. No filter applies.
class BlockListHandler final : public ResponseHandler {
public:
    int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) override;
};

} // namespace vekora::processing
