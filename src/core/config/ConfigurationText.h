#pragma once

#include "config/Configuration.h"
#include "processing/SettingsText.h"

#include <string>
#include <string_view>

namespace vekora::config {

// Adds the sections of a whole configuration to a settings text: the processing
// sections, [TimeInterval], [SerialSettings], [CommandBar] and [GenericFormat]. Keys are
// the field names of the records; the command-bar slots are slotGroup<i> and
// slotPosition<i> for i = 0..9.
void AddConfigurationSections(processing::SettingsText& text, Configuration& configuration);

// The text form of a configuration, every field of the records a file holds.
std::string ConfigurationToText(const Configuration& configuration);

// Reads a text form over a new configuration of the given balance family (fields the
// text does not give keep the values of that new configuration). The target changes
// only on success; on failure `error` tells the file, line and reason.
bool ConfigurationFromText(std::string_view text, std::string_view fileName, Configuration& target,
                           std::string& error, int newBalanceFamily = 5);

} // namespace vekora::config
