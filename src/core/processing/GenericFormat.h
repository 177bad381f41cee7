#pragma once

#include "output/OutputChannels.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vekora::processing {

// Settings of the generic transmitter (mode 1): how a received line is cut into values
// and how the values are laid into the target. One record per configuration; flags are
// 32-bit integers holding 0 or 1 because the configuration file stores them so. The
// mode has its own output switches.
struct GenericFormat {
    static constexpr std::size_t kMaxSeparatorLength = 32;
    static constexpr std::size_t kMaxIdentificationLength = 32;

    std::string macro1Text; // placed before the values
    std::string macro2Text; // placed after the values
    std::int32_t withMacro1 = 0;
    std::int32_t withMacro2 = 0;
    // Low byte: the identification test is on. Second byte: decimal symbol, 0 point, 1 comma.
    std::int32_t options = 0;
    // This mode's own switches, in the shape DeliverRecord takes; `modifyRecord` 0
    // delivers lines as received, 1 builds the record.
    output::OutputOptions outputOptions;
    std::string separatorText = "[Tab]";             // between two values
    std::string spareSeparatorText = "[Down][Home]"; // stored and loaded, never read
    std::string downSeparatorText = "[Down]";        // once after the record
    std::string leftSeparatorText = "[Left]";        // once per separator, after the down one
    std::string inputSeparatorText;                  // cuts a received line; empty: blanks
    std::string identification;                      // must stand at identificationPosition
    std::int32_t identificationPosition = 1;         // 1-based character position
    std::int32_t transmitIdentification = 1;         // 0 cuts the identification out

    bool identifierOn() const { return (options & 0xFF) != 0; }
    bool decimalComma() const { return ((options >> 8) & 0xFF) != 0; }
    void setIdentifierOn(bool on) { options = (options & ~0xFF) | (on ? 1 : 0); }
    void setDecimalComma(bool on) { options = (options & ~0xFF00) | (on ? 0x100 : 0); }

    // Flags hold 0 or 1 and the identification position is at least 1.
    bool isValid() const {
        const auto flag = [](std::int32_t value) { return value == 0 || value == 1; };
        const output::OutputOptions& o = outputOptions;
        return flag(withMacro1) && flag(withMacro2) && flag(o.modifyRecord) && flag(o.beep) &&
               flag(o.addCarriageReturn) && flag(o.displayInWindow) && flag(o.transferToWindow) &&
               flag(o.transferToFile) && flag(transmitIdentification) &&
               identificationPosition >= 1;
    }

    bool operator==(const GenericFormat&) const = default;
};

} // namespace vekora::processing
