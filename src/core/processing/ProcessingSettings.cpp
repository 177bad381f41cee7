/*
 * Resets and validates the balance processing settings. A reset keeps the four block-list part
 * flags. Validation accepts only 0 or 1 for the listed flags and a valid value width.
 */
#include "processing/ProcessingSettings.h"

namespace vekora::processing {
namespace {

bool isFlag(std::int32_t value) {
    return value == 0 || value == 1;
}

} // namespace

void ProcessingSettings::resetToDefaults() {
    // The copy must be taken before the reset, which overwrites blockFormat with its defaults.
    const BlockFormat kept = blockFormat;
    *this = ProcessingSettings{};
    blockFormat.blockHeader = kept.blockHeader;
    blockFormat.blockId = kept.blockId;
    blockFormat.blockValue = kept.blockValue;
    blockFormat.blockUnit = kept.blockUnit;
}

// Checks the format fields, six filter switches, the value modify flag and width, and five block
// flags. The first failure returns false.
bool ProcessingSettings::isValidAfterLoad() const {
    const FormatFields& f = formatFields;
    for (std::int32_t flag : {f.header, f.macro1, f.value, f.macro2, f.unit, f.macro3, f.filter}) {
        if (!isFlag(flag)) {
            return false;
        }
    }
    const FilterSettings& s = filterSettings;
    for (std::int32_t flag : {s.discardNearZero, s.acceptedValuesOn, s.dropDynamic,
                              s.dropTareAnswer, s.dropSwitchOn, s.dropErrors}) {
        if (!isFlag(flag)) {
            return false;
        }
    }
    // The width must be 0..16 (ValueFormat::kMaxCharacterCount); 17 or -1 fails the load.
    if (!isFlag(valueFormat.modify) || valueFormat.characterCount < 0 ||
        valueFormat.characterCount > ValueFormat::kMaxCharacterCount) {
        return false;
    }
    const BlockFormat& b = blockFormat;
    for (std::int32_t flag :
         {b.blockHeader, b.blockId, b.blockValue, b.blockUnit, b.separatorTabOn}) {
        if (!isFlag(flag)) {
            return false;
        }
    }
    return true;
}

} // namespace vekora::processing
