#pragma once

#include "output/OutputChannels.h"

#include <cstdio>

namespace vekora::output {

// The beep of headless capture: the BEL character on the terminal.
class TerminalBeep final : public BeepChannel {
public:
    explicit TerminalBeep(std::FILE* terminal = stderr) : terminal_(terminal) {}
    void beep() override;

private:
    std::FILE* terminal_;
};

} // namespace vekora::output
