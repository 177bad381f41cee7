#pragma once

#include "processing/LocalClock.h"

namespace vekora::processing {

// The computer's clock in the local time zone.
class SystemLocalClock final : public LocalClock {
public:
    std::tm now() const override;
};

} // namespace vekora::processing
