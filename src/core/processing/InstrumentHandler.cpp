/*
 * Routes one received laboratory-meter line to the handler of the selected model and delivers what
 * it builds. handleLine reads the model, the print mode and the modify switch afresh at each line,
 * fixes the local time once, and hands the engine's received line to HandleInstrumentLine together
 * with the InstrumentState this handler keeps across lines. The outcome then goes to
 * DeliverOutcome with the program-wide output switches.
 */
#include "processing/InstrumentHandler.h"

#include "processing/MeterLines.h"
#include "processing/OutcomeDelivery.h"
#include "processing/ProcessingEngine.h"
#include "processing/TransmitterSettings.h"

namespace vekora::processing {

HandlerOutcome HandleInstrumentLine(std::string_view line, const InstrumentLineOptions& options,
                                    const InstrumentFormats& formats, InstrumentState& state,
                                    const MacroExpansion& expandMacro) {
    const int model = options.model;
    // An unknown model yields the default outcome: result 1 with no display and no record, so the
    // line is consumed silently.
    if (model < 0 || model >= kInstrumentModelCount) {
        return {};
    }
    // As-is mode skips every model handler and leaves the state untouched, so phase flags keep
    // their values until modified records are switched on again.
    if (!options.modifyRecord) {
        HandlerOutcome outcome = HandlerOutcome::withRecord(std::string(line));
        outcome.display = std::string(line);
        return outcome;
    }
    const InstrumentFormat& format = formats[static_cast<std::size_t>(model)];
    switch (model) {
    case 0:
        return HandleDensityModel0Line(line, format, state.densityBlock);
    case 1:
        return HandleDensityModel1Line(line, format);
    case 2:
    case 3:
    case 4:
        // Models 2..4 use density-table slots 0..2 and models 12 and 13 use benchtop slots 0 and
        // 1, so each of these models keeps its own state.
        return HandleDensityTableLine(line, model, format,
                                      state.densityTables[static_cast<std::size_t>(model - 2)]);
    case 9:
        return HandleModel9Line(line, format, expandMacro, state.model9Flag);
    case 12:
    case 13:
        return HandleBenchtopLine(line, model, format, expandMacro,
                                  state.benchtop[static_cast<std::size_t>(model - 12)]);
    case 14:
        return HandlePortableMeterLine(line, format);
    // Reached by models 5, 6, 7, 8, 10 and 11, which all share the single meterPhase.
    default:
        return HandleMeterGroupLine(line, options.printOutput, format, expandMacro,
                                    state.meterPhase);
    }
}

int InstrumentHandler::handleLine(ProcessingEngine& engine, std::int64_t) {
    const OutputOptions& switches = engine.settings().outputOptions;
    // Every print mode other than continuous counts as print output.
    const InstrumentLineOptions options{transmitter_.meterModel,
                                        transmitter_.printModeControl !=
                                            TransmitterSettings::kPrintModeContinuous,
                                        switches.modifyRecord == 1};
    // Taken once so that all macros of one line expand with the same time; the lambda captures the
    // engine and this time by reference and is only valid during this call.
    const std::tm time = engine.localTime();
    const MacroExpansion expand = [&](std::string_view macro) {
        return engine.expandMacro(macro, time);
    };
    HandlerOutcome outcome =
        HandleInstrumentLine(engine.receivedLine(), options, formats_, state_, expand);
    return DeliverOutcome(engine, outcome, switches);
}

} // namespace vekora::processing
