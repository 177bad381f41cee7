#pragma once

#include "processing/BenchtopLines.h"
#include "processing/DensityLines.h"
#include "processing/HandlerOutcome.h"
#include "processing/InstrumentFormat.h"
#include "processing/ResponseHandler.h"

#include <array>
#include <string_view>

namespace vekora::processing {

struct TransmitterSettings;

// What the laboratory-meter handlers remember between lines. Everything starts at 0
// with the program; a change of model or configuration does not reset it.
struct InstrumentState {
    int meterPhase = 0;                               // meter group: 1 after an end-point line
    int model9Flag = 0;                               // model 9: 1 after an end-point line
    int densityBlock = 0;                             // model 0: 1 inside an STX .. EOT block
    std::array<DensityTableState, 3> densityTables{}; // models 2, 3, 4
    std::array<BenchtopState, 2> benchtop{};          // models 12, 13
};

// The choices of the Transmitter page and the Format page that a meter line depends on.
struct InstrumentLineOptions {
    int model = 0;            // 0..14; any other index yields nothing
    bool printOutput = true;  // "Print" (true) or "Continuous"
    bool modifyRecord = true; // false: "Do not modify (As is)"
};

// The mode-2 handler for one received line: picks the model's line handler, which cuts
// the line into fields and lays them out as one spreadsheet row. Unmodified lines are
// shown and delivered as received. Deliver with the program-wide OutputOptions.
HandlerOutcome HandleInstrumentLine(std::string_view line, const InstrumentLineOptions& options,
                                    const InstrumentFormats& formats, InstrumentState& state,
                                    const MacroExpansion& expandMacro);

// The response handler of transmitter mode 2 over the engine. It reads the formats and
// the Transmitter page's choices at every line, so edits take effect with the next one.
class InstrumentHandler final : public ResponseHandler {
public:
    InstrumentHandler(const InstrumentFormats& formats, const TransmitterSettings& transmitter)
        : formats_(formats), transmitter_(transmitter) {}
    int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) override;
    const InstrumentState& state() const { return state_; }

private:
    const InstrumentFormats& formats_;
    const TransmitterSettings& transmitter_;
    InstrumentState state_;
};

} // namespace vekora::processing
