#pragma once

#include <cstddef>

namespace vekora::platform::posix {

// Undoes the kernel's parity marking (PARMRK): 0xFF 0xFF is a received 0xFF, 0xFF 0x00
// 0x00 is a break, 0xFF 0x00 c is a character c received with a framing error. Keeps
// its state between chunks, since a mark may be split by a read.
class ParityMarkDecoder {
public:
    struct Result {
        std::size_t count = 0;  // bytes stored in `out`
        bool breakSeen = false; // a break mark was among the input
    };

    // Decodes `count` bytes into `out`, which must have room for `count` bytes plus
    // one (a pending 0xFF may be completed by the first byte).
    Result decode(const unsigned char* in, std::size_t count, char* out);

private:
    enum class State { Plain, SawFF, SawFF00 };
    State state_ = State::Plain;
};

} // namespace vekora::platform::posix
