#pragma once

#include "processing/DryerSettings.h"
#include "processing/GenericFormat.h"
#include "processing/InstrumentFormat.h"
#include "processing/SettingsText.h"

namespace vekora::processing {

// Sections of the settings text for the records of transmitter modes 1 to 3. Keys are
// the field names of the records.

// [GenericFormat], with the mode's own output switches.
void AddGenericFormatSection(SettingsText& text, GenericFormat& format);

// [InstrumentFormat.0] .. [InstrumentFormat.14] by model index, each with the fields of
// its model's block shape only.
void AddInstrumentFormatSections(SettingsText& text, InstrumentFormats& formats);

// [ReportFormat], [JournalFormat] and [HostFormat].
void AddDryerSections(SettingsText& text, DryerSettings& settings);

} // namespace vekora::processing
