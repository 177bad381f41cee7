/*
 * Registers the keys of the generic transmitter, laboratory meter and moisture analyzer records
 * with a settings text, one section per record or per meter model. Each key is bound to a field of
 * the caller's record by reference, so the records must outlive the text. Integers get a range and
 * most texts get a length limit. Instrument sections add only the keys that their model's block
 * shape carries.
 */
#include "processing/ModeSettingsText.h"

#include "processing/ProcessingSettings.h"

#include <limits>

namespace vekora::processing {
namespace {

// Upper bound for integers that only need to be positive.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kMaxMacro = ProcessingSettings::kMaxMacroLength;
constexpr std::size_t kMaxSeparator = InstrumentFormat::kMaxSeparatorLength;
// Options words: low byte a switch, second byte the decimal symbol.
constexpr std::int32_t kMaxOptions = 0xFFFF;

} // namespace

// The section holds the mode's own output switches from g.outputOptions, not the engine-wide ones.
void AddGenericFormatSection(SettingsText& text, GenericFormat& g) {
    output::OutputOptions& o = g.outputOptions;
    text.addSection("GenericFormat")
        .text("macro1Text", g.macro1Text, kMaxMacro)
        .text("macro2Text", g.macro2Text, kMaxMacro)
        .flag("withMacro1", g.withMacro1)
        .flag("withMacro2", g.withMacro2)
        .integer("options", g.options, 0, kMaxOptions)
        .flag("modifyRecord", o.modifyRecord)
        .flag("beep", o.beep)
        .flag("addCarriageReturn", o.addCarriageReturn)
        .flag("displayInWindow", o.displayInWindow)
        .flag("transferToWindow", o.transferToWindow)
        .flag("transferToFile", o.transferToFile)
        .text("transferFileName", o.transferFileName)
        .text("separatorText", g.separatorText, GenericFormat::kMaxSeparatorLength)
        .text("spareSeparatorText", g.spareSeparatorText)
        .text("downSeparatorText", g.downSeparatorText, GenericFormat::kMaxSeparatorLength)
        .text("leftSeparatorText", g.leftSeparatorText, GenericFormat::kMaxSeparatorLength)
        .text("inputSeparatorText", g.inputSeparatorText, GenericFormat::kMaxSeparatorLength)
        .text("identification", g.identification, GenericFormat::kMaxIdentificationLength)
        .integer("identificationPosition", g.identificationPosition, 1, kIntMax)
        .flag("transmitIdentification", g.transmitIdentification);
}

// Models run from 0 to kInstrumentModelCount - 1, and the model index is the section's suffix
// (model 3 gives "InstrumentFormat.3").
void AddInstrumentFormatSections(SettingsText& text, InstrumentFormats& formats) {
    for (int model = 0; model < kInstrumentModelCount; ++model) {
        InstrumentFormat& f = formats[static_cast<std::size_t>(model)];
        SettingsSection& section = text.addSection("InstrumentFormat." + std::to_string(model));
        // These six keys are common to every model, whatever its block shape.
        section.integer("options", f.options, 0, kMaxOptions)
            .flag("withUnit", f.withUnit)
            .text("separatorText", f.separatorText, kMaxSeparator)
            .text("spareSeparatorText", f.spareSeparatorText)
            .text("downSeparatorText", f.downSeparatorText, kMaxSeparator)
            .text("leftSeparatorText", f.leftSeparatorText, kMaxSeparator);
        const InstrumentBlockShape shape = InstrumentBlockShapeOf(model);
        // Basic models have no macro, so their section ends after the separators.
        if (shape == InstrumentBlockShape::Basic) {
            continue;
        }
        // Any shape other than Basic adds one macro and the end-point switch; only WithTwoMacros
        // adds the second macro below.
        section.flag("withMacro", f.withMacro)
            .flag("endPointOnly", f.endPointOnly)
            .text("macroText", f.macroText, kMaxMacro);
        if (shape == InstrumentBlockShape::WithTwoMacros) {
            section.flag("withMacro2", f.withMacro2).text("macro2Text", f.macro2Text, kMaxMacro);
        }
    }
}

// Writes three sections, one for each output format of the moisture analyzer. Their keys carry the
// section's prefix (report, journal, host), so no key is repeated across the three.
void AddDryerSections(SettingsText& text, DryerSettings& settings) {
    ReportFormat& r = settings.reportFormat;
    text.addSection("ReportFormat")
        .flag("reportDecimalComma", r.reportDecimalComma)
        .flag("reportUnit", r.reportUnit)
        .text("reportSeparator", r.reportSeparator, kMaxSeparator)
        .text("reportSpareSeparator", r.reportSpareSeparator)
        .text("reportDownSeparator", r.reportDownSeparator, kMaxSeparator)
        .text("reportLeftSeparator", r.reportLeftSeparator, kMaxSeparator);

    // The journal alone has a header and an end macro, each with its own on switch and text.
    JournalFormat& j = settings.journalFormat;
    text.addSection("JournalFormat")
        .flag("journalDecimalComma", j.journalDecimalComma)
        .flag("journalHeader", j.journalHeader)
        .flag("journalHeaderMacroOn", j.journalHeaderMacroOn)
        .flag("journalData", j.journalData)
        .flag("journalDateTime", j.journalDateTime)
        .flag("journalEndMacroOn", j.journalEndMacroOn)
        .text("journalHeaderMacroText", j.journalHeaderMacroText, kMaxMacro)
        .text("journalEndMacroText", j.journalEndMacroText, kMaxMacro)
        .text("journalSeparator", j.journalSeparator, kMaxSeparator)
        .text("journalSpareSeparator", j.journalSpareSeparator)
        .text("journalDownSeparator", j.journalDownSeparator, kMaxSeparator)
        .text("journalLeftSeparator", j.journalLeftSeparator, kMaxSeparator);

    HostFormat& h = settings.hostFormat;
    text.addSection("HostFormat")
        .flag("hostDecimalComma", h.hostDecimalComma)
        .flag("hostMacroOn", h.hostMacroOn)
        .text("hostMacroText", h.hostMacroText, kMaxMacro)
        .text("hostSeparator", h.hostSeparator, kMaxSeparator)
        .text("hostSpareSeparator", h.hostSpareSeparator)
        .text("hostDownSeparator", h.hostDownSeparator, kMaxSeparator)
        .text("hostLeftSeparator", h.hostLeftSeparator, kMaxSeparator);
}

} // namespace vekora::processing
