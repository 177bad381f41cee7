/*
 * Describes a configuration as named sections of a settings text. Each add function binds the
 * fields of a record by reference to keys with their allowed ranges or choices. One built
 * SettingsText therefore serves both directions. ConfigurationToText binds a copy and writes it,
 * while ConfigurationFromText binds a fresh configuration and lets read fill it in.
 */
#include "config/ConfigurationText.h"

#include "processing/ModeSettingsText.h"
#include "processing/ProcessingSettingsText.h"

#include <limits>

namespace vekora::config {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

void addTimeInterval(processing::SettingsText& text, TimeIntervalSettings& t) {
    using T = TimeIntervalSettings;
    // The flags are checked as a plain integer range from 0 to the two bits combined, not as a bit
    // mask.
    text.addSection("TimeInterval")
        .integer("flags", t.flags, 0, T::kIntervalOnBit | T::kIntervalLockedBit)
        .integer("intervalHours", t.intervalHours, 0, T::kMaxHours)
        .integer("intervalMinutes", t.intervalMinutes, 0, 59)
        .integer("intervalSeconds", t.intervalSeconds, 0, 59)
        .flag("delayOn", t.delayOn)
        .integer("delayHours", t.delayHours, 0, T::kMaxHours)
        .integer("delayMinutes", t.delayMinutes, 0, 59)
        .integer("delaySeconds", t.delaySeconds, 0, 59)
        .flag("limitOn", t.limitOn)
        .choice("limitMode", t.limitMode, {T::kLimitCount, T::kLimitFromTo})
        .integer("count", t.count, 1, T::kMaxCount)
        .integer("fromHours", t.fromHours, 0, T::kMaxClockHours)
        .integer("fromMinutes", t.fromMinutes, 0, 59)
        .integer("fromSeconds", t.fromSeconds, 0, 59)
        .integer("toHours", t.toHours, 0, T::kMaxClockHours)
        .integer("toMinutes", t.toMinutes, 0, 59)
        .integer("toSeconds", t.toSeconds, 0, 59);
}

void addSerial(processing::SettingsText& text, link::SerialSettings& s) {
    text.addSection("SerialSettings")
        .integer("portIndex", s.portIndex, 0, kIntMax - 1)
        .integer("baudIndex", s.baudIndex, 0, link::kMaxSettingsBaudIndex)
        .flag("dataBitsFlag", s.dataBitsFlag)
        .integer("parity", s.parity, link::kParityNone, link::kParityEven)
        .flag("stopBitsFlag", s.stopBitsFlag)
        .flag("xonXoffFlag", s.xonXoffFlag);
}

void addCommandBar(processing::SettingsText& text, CommandBarState& c) {
    processing::SettingsSection& section = text.addSection("CommandBar");
    // The current group must be -1 or one of 1 to 6, a list rather than a range, and the current
    // position has only its lower bound of -1.
    section.integer("hotkey", c.hotkey, 0, 255)
        .choice("currentGroup", c.currentGroup, {-1, 1, 2, 3, 4, 5, 6})
        .integer("currentPosition", c.currentPosition, -1, kIntMax)
        .text("userCommands", c.userCommands);
    // Each key gets the slot number appended, giving slotGroup0, slotPosition0 and so on, one pair
    // per slot.
    for (int i = 0; i < CommandBarState::kSlotCount; ++i) {
        section.integer("slotGroup" + std::to_string(i), c.slotGroups[static_cast<std::size_t>(i)],
                        -1, CommandBarState::kLastGroup);
        section.integer("slotPosition" + std::to_string(i),
                        c.slotPositions[static_cast<std::size_t>(i)], -1, kIntMax);
    }
}

} // namespace

void AddConfigurationSections(processing::SettingsText& text, Configuration& c) {
    processing::AddProcessingSections(text, c.processing, c.transmitter);
    addTimeInterval(text, c.timeInterval);
    addSerial(text, c.serial);
    addCommandBar(text, c.commandBar);
    processing::AddGenericFormatSection(text, c.generic);
}

std::string ConfigurationToText(const Configuration& configuration) {
    // AddConfigurationSections needs non-const references, so a copy is bound for writing.
    Configuration copy = configuration;
    processing::SettingsText text;
    AddConfigurationSections(text, copy);
    return text.write();
}

bool ConfigurationFromText(std::string_view text, std::string_view fileName, Configuration& target,
                           std::string& error, int newBalanceFamily) {
    // Starting from makeNew gives every key the text leaves out the value of a new configuration.
    Configuration read = Configuration::makeNew(newBalanceFamily);
    processing::SettingsText form;
    AddConfigurationSections(form, read);
    if (!form.read(text, fileName, error)) {
        return false;
    }
    // The text holds only the six serial parameters, so the serial text form is rebuilt here; the
    // target is assigned only after read succeeded.
    read.serial.rebuildText();
    target = std::move(read);
    return true;
}

} // namespace vekora::config
