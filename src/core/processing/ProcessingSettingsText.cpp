/*
 * Binds the processing records and the transmitter record to named sections of a SettingsText, so
 * that write() emits their current values and read() stores parsed values straight into them. Each
 * helper adds one section and one key per field; integers get inclusive ranges from the records'
 * limit constants and texts a byte limit. Only the filter section adds an afterRead step, which
 * runs once the whole text has been read. The records are held by reference, so they must outlive
 * the SettingsText.
 */
#include "processing/ProcessingSettingsText.h"

#include "processing/FilterLists.h"

namespace vekora::processing {
namespace {

void addTransmitter(SettingsText& text, TransmitterSettings& t) {
    using T = TransmitterSettings;
    // TransmitterMode and the other model fields accept any integer from 0 to their limit,
    // inclusive; printModeControl accepts only the two print mode constants.
    text.addSection("Transmitter")
        .integer("TransmitterMode", t.TransmitterMode, 0, T::kMaxMode)
        .integer("balanceFamily", t.balanceFamily, 0, T::kMaxBalanceFamily)
        .integer("analyzerOutputKind", t.analyzerOutputKind, 0, T::kMaxAnalyzerOutputKind)
        .integer("meterModel", t.meterModel, 0, T::kMaxMeterModel)
        .choice("printModeControl", t.printModeControl,
                {T::kPrintModePrint, T::kPrintModeContinuous})
        .integer("analyzerModel", t.analyzerModel, 0, T::kMaxAnalyzerModel);
}

// transferFileName is given no length limit, so the default maximum applies.
void addOutputOptions(SettingsText& text, OutputOptions& o) {
    text.addSection("OutputOptions")
        .flag("modifyRecord", o.modifyRecord)
        .flag("beep", o.beep)
        .flag("addCarriageReturn", o.addCarriageReturn)
        .flag("displayInWindow", o.displayInWindow)
        .flag("transferToWindow", o.transferToWindow)
        .flag("transferToFile", o.transferToFile)
        .text("transferFileName", o.transferFileName);
}

void addFormatFields(SettingsText& text, FormatFields& f) {
    text.addSection("FormatFields")
        .flag("header", f.header)
        .flag("macro1", f.macro1)
        .flag("value", f.value)
        .flag("macro2", f.macro2)
        .flag("unit", f.unit)
        .flag("macro3", f.macro3)
        .flag("filter", f.filter);
}

// True when the text gave any per-slot key; acceptedValuesOn and acceptedValuesText do not start
// with this prefix, so they never count as slot keys.
bool givesSlot(const SettingsSection::GivenKeys& given) {
    for (const auto& [key, line] : given) {
        if (key.starts_with("acceptedSlot")) {
            return true;
        }
    }
    return false;
}

void addFilterSettings(SettingsText& text, FilterSettings& f) {
    SettingsSection& section = text.addSection("FilterSettings");
    section.flag("filterModifiedValue", f.filterModifiedValue)
        .flag("discardNearZero", f.discardNearZero)
        .flag("acceptedValuesOn", f.acceptedValuesOn)
        .flag("dropDynamic", f.dropDynamic)
        .flag("dropTareAnswer", f.dropTareAnswer)
        .flag("dropSwitchOn", f.dropSwitchOn)
        .flag("dropErrors", f.dropErrors)
        .flag("dropEmptyLines", f.dropEmptyLines)
        .flag("ignoreOn", f.ignoreOn)
        .text("ignoreText", f.ignoreText, FilterSettings::kMaxListTextLength)
        .text("acceptedValuesText", f.acceptedValuesText, FilterSettings::kMaxListTextLength);
    // Four keys per slot, numbered from 0: for i = 3 they are acceptedSlot3Used,
    // acceptedSlot3IsRange, acceptedSlot3Low and acceptedSlot3High.
    for (std::size_t i = 0; i < FilterSettings::kSlotCount; ++i) {
        AcceptedSlot& slot = f.acceptedSlots[i];
        const std::string prefix = "acceptedSlot" + std::to_string(i);
        section.flag(prefix + "Used", slot.used)
            .flag(prefix + "IsRange", slot.isRange)
            .number(prefix + "Low", slot.low)
            .number(prefix + "High", slot.high);
    }
    // SettingsText::read runs this step for every section after the last line, even when the text
    // had no [FilterSettings] section, so the prefixes are reparsed and the slots may be rebuilt
    // from the current acceptedValuesText on each such read.
    section.afterRead([&f](const SettingsSection::GivenKeys& given, std::string& key) {
        // Runs before the slot decision, so the prefixes follow ignoreText even when the slot
        // parse below fails.
        ParseIgnorePrefixes(f);
        // Slot keys given in the text win: the slots keep what was read (slots not named keep
        // their earlier values) and acceptedValuesText is not parsed.
        if (givesSlot(given)) {
            return std::string();
        }
        const auto slots = ParseAcceptedValues(f.acceptedValuesText);
        if (!slots) {
            // Naming the key lets the reader report the line of acceptedValuesText, or the section
            // line when the text did not give it.
            key = "acceptedValuesText";
            return InvalidNumericRangeMessage();
        }
        f.acceptedSlots = *slots;
        return std::string();
    });
}

void addValueFormat(SettingsText& text, ValueFormat& v) {
    text.addSection("ValueFormat")
        .flag("modify", v.modify)
        .integer("decimalsIndex", v.decimalsIndex, 0, ValueFormat::kMaxDecimalsIndex)
        .integer("roundingIndex", v.roundingIndex, 0, ValueFormat::kMaxRoundingIndex)
        .integer("characterCount", v.characterCount, 0, ValueFormat::kMaxCharacterCount)
        .flag("alignRight", v.alignRight)
        .flag("decimalComma", v.decimalComma)
        .number("addend", v.addend)
        .number("factor", v.factor)
        .flag("divideByFactor", v.divideByFactor);
}

void addUnitFormat(SettingsText& text, UnitFormat& u) {
    text.addSection("UnitFormat")
        .flag("useUserUnit", u.useUserUnit)
        .flag("modifyUnit", u.modifyUnit)
        .text("userUnitText", u.userUnitText, UnitFormat::kMaxUserUnitLength)
        .flag("alignRight", u.alignRight)
        .integer("characterCount", u.characterCount, 0, UnitFormat::kMaxCharacterCount);
}

void addMacros(SettingsText& text, ProcessingSettings& s) {
    text.addSection("Macros")
        .text("macro1Text", s.macro1Text, ProcessingSettings::kMaxMacroLength)
        .text("macro2Text", s.macro2Text, ProcessingSettings::kMaxMacroLength)
        .text("macro3Text", s.macro3Text, ProcessingSettings::kMaxMacroLength);
}

// All four separator texts share one byte limit.
void addBlockFormat(SettingsText& text, BlockFormat& b) {
    const std::size_t limit = BlockFormat::kMaxSeparatorLength;
    text.addSection("BlockFormat")
        .flag("blockHeader", b.blockHeader)
        .flag("blockId", b.blockId)
        .flag("blockValue", b.blockValue)
        .flag("blockUnit", b.blockUnit)
        .flag("separatorTabOn", b.separatorTabOn)
        .text("separatorText", b.separatorText, limit)
        .text("secondSeparatorText", b.secondSeparatorText, limit)
        .text("downSeparatorText", b.downSeparatorText, limit)
        .text("leftSeparatorText", b.leftSeparatorText, limit);
}

} // namespace

// The call order sets the order of sections in the written text; since addSection throws on a name
// already present, this can be called only once per SettingsText.
void AddProcessingSections(SettingsText& text, ProcessingSettings& settings,
                           TransmitterSettings& transmitter) {
    addTransmitter(text, transmitter);
    addOutputOptions(text, settings.outputOptions);
    addFormatFields(text, settings.formatFields);
    addFilterSettings(text, settings.filterSettings);
    addValueFormat(text, settings.valueFormat);
    addUnitFormat(text, settings.unitFormat);
    addMacros(text, settings);
    addBlockFormat(text, settings.blockFormat);
}

} // namespace vekora::processing
