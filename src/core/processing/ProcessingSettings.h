#pragma once

#include "output/OutputChannels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vekora::processing {

// Per-configuration settings of the balance processing. Flags are 32-bit integers
// holding 0 or 1 (a loaded file may hold other values; isValidAfterLoad() tells);
// texts are code page 1252 strings. Plain values: copy with '=', compare with '=='
// (doubles compare exactly).

using OutputOptions = output::OutputOptions;

// Which parts the record of a modified line is made of, in record order.
struct FormatFields {
    std::int32_t header = 0;
    std::int32_t macro1 = 0;
    std::int32_t value = 1;
    std::int32_t macro2 = 1;
    std::int32_t unit = 1;
    std::int32_t macro3 = 0;
    std::int32_t filter = 0; // apply the line and value filters

    bool operator==(const FormatFields&) const = default;
};

// Number of decimals, rounding step, width and arithmetic applied to the value.
struct ValueFormat {
    static constexpr int kMaxDecimalsIndex = 7;
    static constexpr int kMaxRoundingIndex = 14;
    static constexpr int kMaxCharacterCount = 16;

    std::int32_t modify = 0;
    std::int32_t decimalsIndex = 0;  // number of decimals, 0..7
    std::int32_t roundingIndex = 0;  // index into the step table, 0..14
    std::int32_t characterCount = 0; // field width 0..16; 0 leaves the width alone
    std::int32_t alignRight = 0;
    std::int32_t decimalComma = 0; // acts also when modify is 0
    double addend = 0.0;           // acts also when modify is 0
    double factor = 1.0;           // acts also when modify is 0
    std::int32_t divideByFactor = 0;

    bool operator==(const ValueFormat&) const = default;
};

// The unit written into the record.
struct UnitFormat {
    static constexpr std::size_t kMaxUserUnitLength = 16;
    static constexpr int kMaxCharacterCount = 16;

    std::int32_t useUserUnit = 0; // 0 the unit as received, 1 userUnitText
    std::int32_t modifyUnit = 0;  // width and alignment apply only when 1
    std::string userUnitText;
    std::int32_t alignRight = 0;
    std::int32_t characterCount = 0; // 0..16; 0 leaves the width alone

    bool operator==(const UnitFormat&) const = default;
};

// One entry of the accepted-values list: a single value (low) or a range low..high.
struct AcceptedSlot {
    std::int32_t used = 0;
    std::int32_t isRange = 0;
    double low = 0.0;
    double high = 0.0;

    bool operator==(const AcceptedSlot&) const = default;
};

struct FilterSettings {
    static constexpr std::size_t kSlotCount = 8;
    static constexpr std::size_t kMaxListTextLength = 32; // ignoreText, acceptedValuesText

    std::int32_t filterModifiedValue =
        0; // accepted-values and near-zero tests on the modified value
    std::int32_t discardNearZero = 0;
    std::int32_t acceptedValuesOn = 0;
    std::int32_t dropDynamic = 0;
    std::int32_t dropTareAnswer = 1;
    std::int32_t dropSwitchOn = 1;
    std::int32_t dropErrors = 0;
    std::int32_t dropEmptyLines = 0;
    std::int32_t ignoreOn = 0;
    std::string ignoreText;         // ';'-separated line beginnings
    std::string acceptedValuesText; // ';'-separated values and ranges such as "2..2.5; 36.7"
    std::array<AcceptedSlot, kSlotCount> acceptedSlots{}; // parsed from acceptedValuesText
    std::array<std::string, kSlotCount> ignorePrefixes{}; // parsed from ignoreText, not stored
    std::int32_t ignorePrefixCount = 0;

    bool operator==(const FilterSettings&) const = default;
};

// Settings of the block-list balance variant.
struct BlockFormat {
    static constexpr std::size_t kMaxSeparatorLength = 32;

    std::int32_t blockHeader = 0;
    std::int32_t blockId = 0;
    std::int32_t blockValue = 0;
    std::int32_t blockUnit = 0;
    std::int32_t separatorTabOn = 1; // only enables the sheet's "Separator" tab
    std::string separatorText = "[Tab]";
    std::string secondSeparatorText = "[Down][Home]"; // stored and loaded, never read
    std::string downSeparatorText = "[Down]";
    std::string leftSeparatorText = "[Left]";

    bool operator==(const BlockFormat&) const = default;
};

struct ProcessingSettings {
    static constexpr std::size_t kMaxMacroLength = 100;

    OutputOptions outputOptions;
    FormatFields formatFields;
    FilterSettings filterSettings;
    ValueFormat valueFormat;
    UnitFormat unitFormat;
    std::string macro1Text;
    std::string macro2Text = "[Tab]";
    std::string macro3Text;
    BlockFormat blockFormat;

    // Every field back to its default (what a new configuration starts with). The four
    // block-list part flags have no defaults of their own: they keep their values until
    // a configuration is loaded.
    void resetToDefaults();

    // The check run after loading a configuration: false when a flag or index that the
    // engine relies on is out of range (the load then fails as a whole).
    bool isValidAfterLoad() const;

    bool operator==(const ProcessingSettings&) const = default;
};

} // namespace vekora::processing
