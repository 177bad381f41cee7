/*
 * Measures how fast the processing engine dispatches balance lines, once with default settings and
 * once with record modification, filters, value scaling, unit text and three macros all switched
 * on. Both cases go through runLines, which builds an engine on the system clock with a counting
 * window as its only output, feeds it four lines in turn, and reports items per second and the
 * record bytes delivered.
 */
#include "processing/IntakeHost.h"
#include "processing/ProcessingEngine.h"
#include "processing/SystemLocalClock.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace vekora::processing;

namespace {

// Counts the bytes of the records, so the delivery is not optimised away.
class CountingWindow final : public vekora::output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override { bytes += text.size(); }
    std::size_t bytes = 0;
};

const std::array<std::string, 4> kLines = {"S S      12.345 g", "S S    -12,5 kg",
                                           "SD     12.346 g", "(S S     2.4 g)"};

void runLines(benchmark::State& state, ProcessingSettings& settings) {
    const SystemLocalClock clock;
    IntakeHost host;
    CountingWindow window;
    // The window fills the second of four output slots and the others are null, so records reach
    // no other output.
    ProcessingEngine engine(settings, clock, host, {nullptr, &window, nullptr, nullptr});
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.dispatch(kLines[next], 0));
        // Cycles through the four lines, so iteration 5, for example, sends kLines[1]; the mix
        // includes a comma value, an "SD" line and one in parentheses.
        next = (next + 1) % kLines.size();
    }
    state.SetItemsProcessed(state.iterations());
    // Totals the window text over all iterations, which shows whether the settings let any records
    // through.
    state.counters["recordBytes"] = static_cast<double>(window.bytes);
}

void BalanceLinesAsIs(benchmark::State& state) {
    ProcessingSettings settings;
    runLines(state, settings);
}
BENCHMARK(BalanceLinesAsIs);

void BalanceLinesModifiedWithFiltersScalingAndMacros(benchmark::State& state) {
    ProcessingSettings settings;
    settings.outputOptions.modifyRecord = 1;
    settings.formatFields = {1, 1, 1, 1, 1, 1, 1};
    FilterSettings& filter = settings.filterSettings;
    filter.dropDynamic = 1;
    filter.dropErrors = 1;
    filter.dropEmptyLines = 1;
    filter.discardNearZero = 1;
    filter.acceptedValuesOn = 1;
    filter.acceptedSlots[0] = {1, 1, -100, 100};
    ValueFormat& value = settings.valueFormat;
    value.modify = 1;
    value.decimalsIndex = 2;
    value.roundingIndex = 3;
    value.characterCount = 10;
    value.alignRight = 1;
    value.decimalComma = 1;
    value.addend = 0.5;
    value.factor = 1.5;
    settings.unitFormat = {1, 1, "gram", 0, 6};
    settings.macro1Text = "%d.%m.%Y %H:%M:%S[Tab]";
    settings.macro2Text = "[Tab]";
    settings.macro3Text = "[Tab]%A %B %p[Enter]";
    runLines(state, settings);
}
BENCHMARK(BalanceLinesModifiedWithFiltersScalingAndMacros);

} // namespace
