/*
 * Decodes parity-marked serial input one byte at a time through three states, carrying a half-read
 * mark over to the next call.
 */
#include "platform/posix/ParityMarkDecoder.h"

namespace vekora::platform::posix {

ParityMarkDecoder::Result ParityMarkDecoder::decode(const unsigned char* in, std::size_t count,
                                                    char* out) {
    Result result;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char byte = in[i];
        switch (state_) {
        case State::Plain:
            if (byte == 0xFF) {
                state_ = State::SawFF;
            } else {
                out[result.count++] = static_cast<char>(byte);
            }
            break;
        case State::SawFF:
            if (byte == 0x00) {
                state_ = State::SawFF00;
                break;
            }
            out[result.count++] = static_cast<char>(0xFF);
            // 0xFF 0xFF yields a single 0xFF. A 0xFF pending from the previous chunk followed by
            // 'A' yields two bytes from one input byte, which is why out needs one extra byte of
            // room.
            if (byte != 0xFF) {
                out[result.count++] = static_cast<char>(byte); // not a mark: keep both
            }
            state_ = State::Plain;
            break;
        case State::SawFF00:
            if (byte == 0x00) {
                result.breakSeen = true;
            } else {
                // The character with a framing error is kept, and no flag reports the error.
                out[result.count++] = static_cast<char>(byte);
            }
            state_ = State::Plain;
            break;
        }
    }
    return result;
}

} // namespace vekora::platform::posix
