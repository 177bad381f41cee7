/*
 * One process-wide flag, shared by every caller and created on first use.
 */
#include "output/TransferBusy.h"

namespace vekora::output {

std::atomic<int>& TransferBusy() {
    static std::atomic<int> busy{0};
    return busy;
}

} // namespace vekora::output
