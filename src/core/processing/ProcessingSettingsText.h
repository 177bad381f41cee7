#pragma once

#include "processing/ProcessingSettings.h"
#include "processing/SettingsText.h"
#include "processing/TransmitterSettings.h"

namespace vekora::processing {

// Adds the sections [Transmitter], [OutputOptions], [FormatFields], [FilterSettings],
// [ValueFormat], [UnitFormat], [Macros] and [BlockFormat], bound to the given records.
// Keys are the field names of the records; the accepted-values slots are
// acceptedSlot<i>Used, acceptedSlot<i>IsRange, acceptedSlot<i>Low and acceptedSlot<i>High
// for i = 0..7. When a text gives no slot, the slots are parsed from acceptedValuesText;
// the ignore prefixes are always parsed from ignoreText (they are not written).
void AddProcessingSections(SettingsText& text, ProcessingSettings& settings,
                           TransmitterSettings& transmitter);

} // namespace vekora::processing
