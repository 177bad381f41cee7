#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vekora::processing {

// The fifteen laboratory-meter models of mode 2, by model index.
inline constexpr int kInstrumentModelCount = 15;

// Which fields a model's block uses (and the configuration file stores): basic blocks
// end with `leftSeparatorText`, blocks with macro add `withMacro`, `endPointOnly` and
// `macroText`, blocks with two macros add `withMacro2` and `macro2Text`.
enum class InstrumentBlockShape { Basic, WithMacro, WithTwoMacros };

constexpr InstrumentBlockShape InstrumentBlockShapeOf(int model) {
    switch (model) {
    case 2:
    case 3:
    case 4:
    case 14:
        return InstrumentBlockShape::Basic;
    case 12:
    case 13:
        return InstrumentBlockShape::WithTwoMacros;
    default:
        return InstrumentBlockShape::WithMacro;
    }
}

// The order in which a configuration file holds the fifteen blocks (model indexes).
inline constexpr std::array<int, kInstrumentModelCount> kInstrumentStorageOrder{
    0, 1, 2, 3, 4, 10, 11, 5, 6, 7, 8, 9, 12, 13, 14};

// The settings of one laboratory-meter model. Every block holds every field with its
// initial value; the shape tells which of them the model uses. Flags are 32-bit
// integers holding 0 or 1.
struct InstrumentFormat {
    static constexpr std::size_t kMaxSeparatorLength = 32;

    // Low byte: the "Separator" page is enabled. Second byte (models 12..14): decimal
    // symbol, 0 point, 1 comma.
    std::int32_t options = 1;
    std::int32_t withUnit = 1;
    std::string separatorText = "[Tab]";             // joins the fields of a record
    std::string spareSeparatorText = "[Down][Home]"; // stored and loaded, never read
    std::string downSeparatorText = "[Down]";
    std::string leftSeparatorText = "[Left]";
    std::int32_t withMacro = 0;    // "Macro" / "Macro1"
    std::int32_t endPointOnly = 0; // "End point only" / "Measurement only" (model 13)
    std::string macroText;
    std::int32_t withMacro2 = 0; // models 12 and 13
    std::string macro2Text;

    bool separatorPageOn() const { return (options & 0xFF) != 0; }
    bool decimalComma() const { return ((options >> 8) & 0xFF) != 0; }
    void setDecimalComma(bool on) { options = (options & ~0xFF00) | (on ? 0x100 : 0); }

    // The flags hold 0 or 1.
    bool isValid() const {
        const auto flag = [](std::int32_t value) { return value == 0 || value == 1; };
        return flag(withUnit) && flag(withMacro) && flag(endPointOnly) && flag(withMacro2);
    }

    bool operator==(const InstrumentFormat&) const = default;
};

using InstrumentFormats = std::array<InstrumentFormat, kInstrumentModelCount>;

} // namespace vekora::processing
