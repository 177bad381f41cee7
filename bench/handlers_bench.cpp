// Lines per second through the handlers of the generic transmitter, the laboratory
// meters and the moisture analyzer (record building only, no delivery).

#include "processing/DryerHandler.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vekora::processing;

// Every macro expands to an empty string, so the timing leaves out macro work and measures only
// record building.
const MacroExpansion kNoMacro = [](std::string_view) { return std::string(); };

void GenericLine(benchmark::State& state) {
    GenericFormat format;
    // modifyRecord is switched on, so the timing covers the modified-record path rather than a
    // record passed through as received.
    format.outputOptions.modifyRecord = 1;
    format.setDecimalComma(true);
    const std::string line = "T1  +23.5 C   45.2 %rH  - 1.5 /x";
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandleGenericLine(line, format, kNoMacro));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GenericLine);

void GenericLongLine(benchmark::State& state) {
    GenericFormat format;
    format.outputOptions.modifyRecord = 1;
    format.inputSeparatorText = ";";
    std::string line;
    // Appends the 8-byte field "-12.5 g;" until the line reaches 64 KiB: 8192 fields and exactly
    // 65536 bytes, since 65536 is a multiple of 8, which is the size counted per iteration below.
    while (line.size() < 64 * 1024) {
        line += "-12.5 g;";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandleGenericLine(line, format, kNoMacro));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(GenericLongLine);

void MeterLine(benchmark::State& state) {
    InstrumentFormats formats{};
    InstrumentState meterState;
    // The first line option comes from the benchmark argument, so each Arg below runs the same
    // line under a different value: 0, 2, 5, 9, 12 and 14.
    const InstrumentLineOptions options{static_cast<int>(state.range(0)), false, true};
    const std::string line = "pH value: 7.00 pH 25.0 \xf8"
                             "C, 12:00";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            HandleInstrumentLine(line, options, formats, meterState, kNoMacro));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MeterLine)->Arg(0)->Arg(2)->Arg(5)->Arg(9)->Arg(12)->Arg(14);

void AnalyzerLine(benchmark::State& state) {
    const DryerSettings settings;
    JournalState journal;
    const int kind = static_cast<int>(state.range(0));
    // Only kDryerHost gets the short host-format line; the report and journal kinds share the
    // printed line, so those two runs differ only in the kind passed to the handler.
    const std::string line = kind == kDryerHost ? "HA25 A 105 5.012 4.512 9.98"
                                                : "Drying  temp:     105 \x1d"
                                                  "C   5.012 g";
    for (auto _ : state) {
        benchmark::DoNotOptimize(HandleDryerLine(line, kind, true, settings, journal, kNoMacro));
    }
    state.SetItemsProcessed(state.iterations());
}
// One run per analyzer kind, each counted in lines per second.
BENCHMARK(AnalyzerLine)->Arg(kDryerReport)->Arg(kDryerJournal)->Arg(kDryerHost);

} // namespace
