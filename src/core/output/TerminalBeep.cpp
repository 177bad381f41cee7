/*
 * Rings the bell by writing BEL to the stream and flushing it at once.
 */
#include "output/TerminalBeep.h"

namespace vekora::output {

void TerminalBeep::beep() {
    std::fputc('\a', terminal_);
    std::fflush(terminal_);
}

} // namespace vekora::output
