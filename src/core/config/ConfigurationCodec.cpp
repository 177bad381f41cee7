/*
 * Converts a Configuration to and from the binary file layout and checks what was read. Each block
 * of the layout is a template over an archive: LoadArchive fills fields from a VekReader and
 * StoreArchive writes the same fields to a VekWriter, so one call of configurationLayout fixes the
 * field order for both directions. Fields that only some versions hold are chosen by the archive's
 * version, which is the detected one when reading and always kCurrentVekVersion when writing.
 * ReadConfiguration decodes into a fresh configuration, runs validate and a few fix-ups, and only
 * then moves it into the target; any failure inside surfaces as a VekFormatError and becomes the
 * result's error text.
 */
#include "config/ConfigurationCodec.h"

#include "config/VekEncoding.h"
#include "processing/FilterLists.h"

#include <cmath>

namespace vekora::config {
namespace {

using processing::AcceptedSlot;
using processing::BlockFormat;
using processing::FilterSettings;
using processing::FormatFields;
using processing::GenericFormat;
using processing::InstrumentBlockShape;
using processing::InstrumentFormat;
using processing::UnitFormat;
using processing::ValueFormat;

// The exact sizes of the two legacy formats; DetectVekVersion tests them before it looks at any
// mark.
constexpr std::size_t kLegacy200Size = 1109;
constexpr std::size_t kLegacy220Size = 1348;

// One archive type per direction, so that the layout below is written once and the
// reader and writer cannot drift apart.
class LoadArchive {
public:
    // The version decides which optional fields the block templates read; the label of each call
    // goes to the reader only, and StoreArchive ignores it.
    LoadArchive(std::string_view bytes, int version) : reader_(bytes), version_(version) {}
    int version() const { return version_; }
    void int32(std::int32_t& value, const char* what) { value = reader_.readInt32(what); }
    void real(double& value, const char* what) { value = reader_.readDouble(what); }
    void text(std::string& value, const char* what) { value = reader_.readString(what); }
    // The four mark bytes are only skipped here; DetectVekVersion has already read them to find
    // the version.
    void mark() { reader_.readBytes(4, "the version mark"); }

private:
    VekReader reader_;
    int version_;
};

class StoreArchive {
public:
    // Writing always uses the current layout, so every version-dependent branch below takes its
    // newest form.
    int version() const { return kCurrentVekVersion; }
    void int32(std::int32_t& value, const char*) { writer_.writeInt32(value); }
    void real(double& value, const char*) { writer_.writeDouble(value); }
    void text(std::string& value, const char*) { writer_.writeString(value); }
    // The mark of version 401 as DetectVekVersion reads it: '0', '1', then '9' and '1'.
    void mark() { writer_.writeBytes("0191"); }
    const std::string& bytes() const { return writer_.bytes(); }

private:
    VekWriter writer_;
};

template <class Archive> void transmitterBlock(Archive& ar, processing::TransmitterSettings& t) {
    ar.int32(t.TransmitterMode, "the transmitter block");
    ar.int32(t.balanceFamily, "the transmitter block");
    ar.int32(t.analyzerOutputKind, "the transmitter block");
    ar.int32(t.meterModel, "the transmitter block");
    ar.int32(t.printModeControl, "the transmitter block");
    if (ar.version() >= 400) {
        ar.int32(t.analyzerModel, "the transmitter block");
    } else {
        // Files before version 400 hold no analyzer model, so it is derived from the output kind:
        // kind 1 gives model 3, any other kind gives model 0.
        t.analyzerModel = t.analyzerOutputKind == 1 ? 3 : 0;
    }
}

template <class Archive> void timeIntervalBlock(Archive& ar, TimeIntervalSettings& s) {
    for (std::int32_t* field :
         {&s.flags, &s.intervalHours, &s.intervalMinutes, &s.intervalSeconds, &s.delayOn,
          &s.delayHours, &s.delayMinutes, &s.delaySeconds, &s.limitOn, &s.limitMode, &s.count,
          &s.fromHours, &s.fromMinutes, &s.fromSeconds, &s.toHours, &s.toMinutes, &s.toSeconds}) {
        // Seventeen fields in a fixed order, the same in every version read.
        ar.int32(*field, "the time-interval block");
    }
}

// Used twice: for the program-wide options after the time-interval block, and inside the generic
// block with that block's label.
template <class Archive>
void outputOptions(Archive& ar, output::OutputOptions& o, const char* what) {
    for (std::int32_t* field : {&o.modifyRecord, &o.beep, &o.addCarriageReturn, &o.displayInWindow,
                                &o.transferToWindow, &o.transferToFile}) {
        ar.int32(*field, what);
    }
    ar.text(o.transferFileName, what);
}

template <class Archive> void serialBlock(Archive& ar, link::SerialSettings& s) {
    for (std::int32_t* field : {&s.portIndex, &s.baudIndex, &s.dataBitsFlag, &s.parity,
                                &s.stopBitsFlag, &s.xonXoffFlag}) {
        ar.int32(*field, "the serial settings");
    }
}

template <class Archive> void commandBarBlock(Archive& ar, CommandBarState& c) {
    ar.int32(c.hotkey, "the command bar block");
    ar.int32(c.currentGroup, "the command bar block");
    ar.int32(c.currentPosition, "the command bar block");
    ar.text(c.userCommands, "the command bar block");
    // Every group is stored before any position; how many are stored is the fixed length of the
    // arrays, not a count taken from the file.
    for (std::int32_t& group : c.slotGroups) {
        ar.int32(group, "the command bar block");
    }
    for (std::int32_t& position : c.slotPositions) {
        ar.int32(position, "the command bar block");
    }
}

template <class Archive> void filterSettings(Archive& ar, FilterSettings& f) {
    constexpr const char* what = "the filter settings";
    ar.int32(f.filterModifiedValue, what);
    ar.int32(f.acceptedValuesOn, what);
    ar.text(f.acceptedValuesText, what);
    for (std::int32_t* field :
         {&f.discardNearZero, &f.dropDynamic, &f.dropTareAnswer, &f.dropSwitchOn, &f.dropErrors}) {
        ar.int32(*field, what);
    }
    // Version 300 files lack this field, while 302, 400 and 401 hold it; older files get 0.
    if (ar.version() >= 301) {
        ar.int32(f.dropEmptyLines, what);
    } else {
        f.dropEmptyLines = 0;
    }
    ar.int32(f.ignoreOn, what);
    ar.text(f.ignoreText, what);
    // The used and isRange pairs of all slots come before the bounds of all slots, not slot by
    // slot.
    for (AcceptedSlot& slot : f.acceptedSlots) {
        ar.int32(slot.used, what);
        ar.int32(slot.isRange, what);
    }
    for (AcceptedSlot& slot : f.acceptedSlots) {
        ar.real(slot.low, what);
        ar.real(slot.high, what);
    }
}

template <class Archive> void balanceBlock(Archive& ar, processing::ProcessingSettings& p) {
    FormatFields& f = p.formatFields;
    for (std::int32_t* field :
         {&f.filter, &f.header, &f.macro1, &f.value, &f.macro2, &f.unit, &f.macro3}) {
        ar.int32(*field, "the format fields");
    }
    filterSettings(ar, p.filterSettings);
    ValueFormat& v = p.valueFormat;
    for (std::int32_t* field : {&v.modify, &v.decimalsIndex, &v.roundingIndex, &v.characterCount,
                                &v.alignRight, &v.decimalComma}) {
        ar.int32(*field, "the value format");
    }
    ar.real(v.addend, "the value format");
    ar.real(v.factor, "the value format");
    ar.int32(v.divideByFactor, "the value format");
    UnitFormat& u = p.unitFormat;
    ar.int32(u.useUserUnit, "the unit format");
    ar.int32(u.modifyUnit, "the unit format");
    ar.text(u.userUnitText, "the unit format");
    ar.int32(u.alignRight, "the unit format");
    ar.int32(u.characterCount, "the unit format");
    ar.text(p.macro1Text, "the macros");
    ar.text(p.macro2Text, "the macros");
    ar.text(p.macro3Text, "the macros");
    BlockFormat& b = p.blockFormat;
    for (std::int32_t* field :
         {&b.blockHeader, &b.blockId, &b.blockValue, &b.blockUnit, &b.separatorTabOn}) {
        ar.int32(*field, "the block format");
    }
    for (std::string* text :
         {&b.separatorText, &b.secondSeparatorText, &b.downSeparatorText, &b.leftSeparatorText}) {
        ar.text(*text, "the block format");
    }
}

template <class Archive> void genericBlock(Archive& ar, GenericFormat& g) {
    constexpr const char* what = "the generic transmitter block";
    ar.text(g.macro1Text, what);
    ar.text(g.macro2Text, what);
    ar.text(g.identification, what);
    ar.int32(g.identificationPosition, what);
    ar.int32(g.transmitIdentification, what);
    ar.int32(g.withMacro1, what);
    ar.int32(g.withMacro2, what);
    ar.int32(g.options, what);
    outputOptions(ar, g.outputOptions, what);
    ar.text(g.inputSeparatorText, what);
    for (std::string* text :
         {&g.separatorText, &g.spareSeparatorText, &g.downSeparatorText, &g.leftSeparatorText}) {
        ar.text(*text, what);
    }
}

template <class Archive>
void instrumentRecord(Archive& ar, InstrumentFormat& r, InstrumentBlockShape shape) {
    constexpr const char* what = "the laboratory-meter block";
    ar.int32(r.options, what);
    ar.int32(r.withUnit, what);
    for (std::string* text :
         {&r.separatorText, &r.spareSeparatorText, &r.downSeparatorText, &r.leftSeparatorText}) {
        ar.text(*text, what);
    }
    // Basic records end after the separators; the other shapes add the macro fields, and only
    // WithTwoMacros adds the second macro.
    if (shape == InstrumentBlockShape::Basic) {
        return;
    }
    ar.int32(r.withMacro, what);
    ar.int32(r.endPointOnly, what);
    ar.text(r.macroText, what);
    if (shape == InstrumentBlockShape::WithTwoMacros) {
        ar.int32(r.withMacro2, what);
        ar.text(r.macro2Text, what);
    }
}

// Records are stored in kInstrumentStorageOrder rather than by model number; each lands at the
// index of its model, and its shape follows from that model.
template <class Archive> void instrumentBlock(Archive& ar, processing::InstrumentFormats& formats) {
    // Files before version 400 end before the last three records (models 12 to 14).
    const std::size_t stored = ar.version() >= 400 ? processing::kInstrumentStorageOrder.size()
                                                   : processing::kInstrumentStorageOrder.size() - 3;
    for (std::size_t i = 0; i < stored; ++i) {
        const int model = processing::kInstrumentStorageOrder[i];
        instrumentRecord(ar, formats[static_cast<std::size_t>(model)],
                         processing::InstrumentBlockShapeOf(model));
    }
}

template <class Archive>
void separators(Archive& ar, std::string& a, std::string& b, std::string& c, std::string& d,
                const char* what) {
    for (std::string* text : {&a, &b, &c, &d}) {
        ar.text(*text, what);
    }
}

template <class Archive> void dryerBlock(Archive& ar, processing::DryerSettings& d) {
    processing::JournalFormat& j = d.journalFormat;
    constexpr const char* what = "the moisture-analyzer block";
    for (std::int32_t* field : {&j.journalDecimalComma, &j.journalHeader, &j.journalHeaderMacroOn,
                                &j.journalData, &j.journalDateTime, &j.journalEndMacroOn}) {
        ar.int32(*field, what);
    }
    ar.text(j.journalHeaderMacroText, what);
    ar.text(j.journalEndMacroText, what);
    separators(ar, j.journalSeparator, j.journalSpareSeparator, j.journalDownSeparator,
               j.journalLeftSeparator, what);
    processing::HostFormat& h = d.hostFormat;
    ar.int32(h.hostDecimalComma, what);
    ar.int32(h.hostMacroOn, what);
    ar.text(h.hostMacroText, what);
    separators(ar, h.hostSeparator, h.hostSpareSeparator, h.hostDownSeparator, h.hostLeftSeparator,
               what);
    processing::ReportFormat& r = d.reportFormat;
    ar.int32(r.reportDecimalComma, what);
    ar.int32(r.reportUnit, what);
    separators(ar, r.reportSeparator, r.reportSpareSeparator, r.reportDownSeparator,
               r.reportLeftSeparator, what);
}

// The configuration is taken by non-const reference because loading assigns through the same
// calls, which is why the write path passes a copy.
template <class Archive>
void configurationLayout(Archive& ar, Configuration& c, const VekReadOptions& options) {
    ar.mark();
    transmitterBlock(ar, c.transmitter);
    // Refused before the mode blocks are touched: their shape depends on the mode.
    const int maxMode =
        options.acceptAllTransmitterModes ? processing::TransmitterSettings::kMaxMode : 1;
    // The check also runs when writing, so WriteConfiguration fails on a mode above 1 unless
    // acceptAllTransmitterModes is set.
    if (c.transmitter.TransmitterMode < 0 || c.transmitter.TransmitterMode > maxMode) {
        throw VekFormatError("transmitter mode " + std::to_string(c.transmitter.TransmitterMode) +
                             " is not allowed in a configuration file");
    }
    timeIntervalBlock(ar, c.timeInterval);
    outputOptions(ar, c.processing.outputOptions, "the output options");
    serialBlock(ar, c.serial);
    commandBarBlock(ar, c.commandBar);
    // Only the block of the current mode is in the file; the records of the other modes keep what
    // the configuration held, which on load is the makeNew values. A mode 1 file before version
    // 400 holds no generic block, so that block also keeps its defaults. Any mode above 2 that
    // passed the check reads the dryer block.
    switch (c.transmitter.TransmitterMode) {
    case 0:
        balanceBlock(ar, c.processing);
        break;
    case 1:
        if (ar.version() >= 400) {
            genericBlock(ar, c.generic);
        }
        break;
    case 2:
        instrumentBlock(ar, c.instruments);
        break;
    default:
        dryerBlock(ar, c.dryer);
        break;
    }
}

bool isFlag(std::int32_t value) {
    return value == 0 || value == 1;
}

// Throws the same error type as a failed read, so ReadConfiguration reports a value out of range
// and a truncated file the same way, as "invalid " followed by the label.
void require(bool condition, const char* what) {
    if (!condition) {
        throw VekFormatError(std::string("invalid ") + what);
    }
}

// Like the layout, this checks only the block of the current mode, because the blocks of the other
// modes were not read.
void validate(const Configuration& c) {
    using processing::TransmitterSettings;
    const TransmitterSettings& t = c.transmitter;
    require(t.balanceFamily >= 0 && t.balanceFamily <= TransmitterSettings::kMaxBalanceFamily,
            "balance family");
    require(t.analyzerOutputKind >= 0 &&
                t.analyzerOutputKind <= TransmitterSettings::kMaxAnalyzerOutputKind,
            "moisture-analyzer output kind");
    require(t.meterModel >= 0 && t.meterModel <= TransmitterSettings::kMaxMeterModel,
            "laboratory-meter model");
    // Only the two print-mode values are allowed, not a range between them.
    require(t.printModeControl == TransmitterSettings::kPrintModePrint ||
                t.printModeControl == TransmitterSettings::kPrintModeContinuous,
            "print mode");
    require(t.analyzerModel >= 0 && t.analyzerModel <= TransmitterSettings::kMaxAnalyzerModel,
            "moisture-analyzer model");
    require(c.timeInterval.isValid(), "time-interval settings");
    const output::OutputOptions& o = c.processing.outputOptions;
    for (std::int32_t flag : {o.modifyRecord, o.beep, o.addCarriageReturn, o.displayInWindow,
                              o.transferToWindow, o.transferToFile}) {
        require(isFlag(flag), "output option");
    }
    require(c.serial.isValid(), "serial settings");
    require(c.commandBar.isValid(), "current command group");
    switch (t.TransmitterMode) {
    case 0: {
        const processing::ProcessingSettings& p = c.processing;
        require(p.isValidAfterLoad(), "balance settings");
        require(p.valueFormat.decimalsIndex >= 0 &&
                    p.valueFormat.decimalsIndex <= ValueFormat::kMaxDecimalsIndex,
                "decimals");
        require(p.valueFormat.roundingIndex >= 0 &&
                    p.valueFormat.roundingIndex <= ValueFormat::kMaxRoundingIndex,
                "rounding step");
        // Doubles come from the file as they are, so NaN or infinity in the constant, the factor
        // or a slot bound is refused here.
        require(std::isfinite(p.valueFormat.addend) && std::isfinite(p.valueFormat.factor),
                "constant or factor");
        for (const AcceptedSlot& slot : p.filterSettings.acceptedSlots) {
            require(isFlag(slot.used) && isFlag(slot.isRange), "accepted-value slot");
            require(std::isfinite(slot.low) && std::isfinite(slot.high), "accepted-value bound");
        }
        break;
    }
    case 1:
        require(c.generic.isValid(), "generic transmitter settings");
        break;
    case 2:
        for (const InstrumentFormat& format : c.instruments) {
            require(format.isValid(), "laboratory-meter settings");
        }
        break;
    default:
        require(c.dryer.isValid(), "moisture-analyzer settings");
        break;
    }
}

} // namespace

// The size tests come first. A 1348-byte file is 220 only with the matching header, and 0
// otherwise even if it starts with a valid mark. Any 1109-byte file is 200. Every other file is
// judged by its first four bytes: "012D" gives 300 and "0190" gives 400.
int DetectVekVersion(std::string_view bytes) {
    if (bytes.size() == kLegacy220Size) {
        // "00D", then '2' or 'C', then the legacy format's letters and three backspaces.
        const bool header = bytes.substr(0, 3) == "00D" && (bytes[3] == '2' || bytes[3] == 'C') &&
                            bytes.substr(7, 3) == "\b\b\b";
        return header ? 220 : 0;
    }
    if (bytes.size() == kLegacy200Size) {
        return 200;
    }
    // Below four bytes there is no mark, and this test also keeps the indexing below inside the
    // string.
    if (bytes.size() < 4 || bytes[0] != '0' || bytes[1] != '1') {
        return 0;
    }
    if (bytes[2] == '2') {
        switch (bytes[3]) {
        case 'C':
            return 250;
        case 'D':
            return 300;
        case 'E':
            return 302;
        default:
            return 0;
        }
    }
    if (bytes[2] == '9') {
        if (bytes[3] == '0') {
            return 400;
        }
        if (bytes[3] == '1') {
            return 401;
        }
    }
    return 0;
}

VekReadResult ReadConfiguration(std::string_view bytes, Configuration& target,
                                const VekReadOptions& options, int newBalanceFamily) {
    VekReadResult result;
    // An empty file is a success rather than a format error, and no version is detected, so
    // version stays 0.
    if (bytes.empty()) {
        target = Configuration::makeNew(newBalanceFamily);
        result.ok = true;
        result.emptyFile = true;
        return result;
    }
    result.version = DetectVekVersion(bytes);
    // Unknown marks (0) and the legacy versions 200, 220 and 250 all stop here before any
    // decoding, leaving the target as it was.
    if (result.version < 300) {
        result.error = result.version == 0 ? "unknown version mark"
                                           : "legacy version " + std::to_string(result.version) +
                                                 " is not supported";
        return result;
    }
    try {
        // Everything not in the file keeps the values of a new configuration.
        Configuration loaded = Configuration::makeNew(newBalanceFamily);
        LoadArchive archive(bytes, result.version);
        configurationLayout(archive, loaded, options);
        if (result.version < 401) {
            loaded.transmitter.balanceFamily += 1; // one lower before version 401
        }
        // The family shift above must come before validate so that the range check sees the
        // current numbering; the fix-ups below run only on a configuration that passed.
        validate(loaded);
        loaded.commandBar.normalize();
        // The interval-locked bit is cleared on every load, so no loaded configuration has it set.
        loaded.timeInterval.flags &= ~TimeIntervalSettings::kIntervalLockedBit;
        // The ignore prefixes are parsed from the loaded filter settings, and the serial text form
        // is rebuilt from the six parameters, the only serial fields the file holds.
        processing::ParseIgnorePrefixes(loaded.processing.filterSettings);
        loaded.serial.rebuildText();
        // The target is assigned only here, so a throw anywhere above leaves it untouched.
        target = std::move(loaded);
        result.ok = true;
    } catch (const VekFormatError& error) {
        result.error = error.what();
    }
    return result;
}

VekWriteResult WriteConfiguration(const Configuration& configuration,
                                  const VekReadOptions& options) {
    VekWriteResult result;
    try {
        // The layout needs a non-const configuration, so a copy is encoded; a mode refused in
        // configurationLayout throws, and its message becomes result.error.
        Configuration copy = configuration;
        StoreArchive archive;
        configurationLayout(archive, copy, options);
        result.bytes = archive.bytes();
        // A file of a legacy size is taken for a legacy file whatever it holds, so a
        // configuration that happens to encode to one would not open again. One byte
        // after the last block changes the size and is ignored when reading.
        if (result.bytes.size() == kLegacy200Size || result.bytes.size() == kLegacy220Size) {
            result.bytes.push_back('\0');
        }
        result.ok = true;
    } catch (const VekFormatError& error) {
        result.error = error.what();
    }
    return result;
}

} // namespace vekora::config
