#pragma once

#include <cstdint>

namespace vekora::processing {

class ProcessingEngine;

// The four output switches that the toolbar toggles.
enum class OutputSwitch { Beep, DisplayInWindow, TransferToWindow, TransferToFile };

// Result of a handler for a line that a filter dropped, and for one it consumed or
// delivered. The do-nothing handler of an unknown mode answers kNoHandler.
inline constexpr int kLineDropped = 0;
inline constexpr int kLineConsumed = 1;
inline constexpr int kNoHandler = 99;

// Processes one received line for one transmitter mode. The line is the engine's
// receivedLine(); the handler may use the engine's parts, record and display text,
// the value/unit/macro routines and deliver(). Runs on the GUI thread only.
class ResponseHandler {
public:
    virtual ~ResponseHandler() = default;
    virtual int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) = 0;
    // The flag a toolbar toggle acts on while this handler is selected, for handlers
    // with their own switch set; null means the flag in the OutputOptions of the
    // processing settings.
    virtual std::int32_t* outputFlag(OutputSwitch which) {
        (void)which;
        return nullptr;
    }
};

} // namespace vekora::processing
