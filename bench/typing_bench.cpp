// Keystroke transfer speed: building the key queue, and characters per second that land
// in a receiver client over XTest with none lost or reordered, for several pacings.
// The X part needs a display: run it as
//   bash tests/platform/run_with_xvfb.sh build/bench/typing_bench
#include "output/BuiltinKeyboardLayout.h"
#include "output/KeyQueueBuilder.h"
#include "output/KeystrokeTransfer.h"
#include "platform/x11/X11KeystrokeTarget.h"

#include <benchmark/benchmark.h>

#ifdef VEKORA_X_RECEIVER
#include "XKeyReceiverProcess.h"
#endif

#include <cstdlib>
#include <string>

using namespace vekora;

namespace {

// Rows of a spreadsheet: doubled digits, Tab between cells, Enter at the end.
std::string rows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text +=
            "1100.7" + std::to_string(i % 10) + "[Tab]g[Tab]" + std::to_string(100 + i) + "[Enter]";
    }
    return text;
}

// Items as the receiver writes them: a token counts as one key.
std::int64_t keysIn(const std::string& text) {
    std::int64_t keys = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            i = text.find(']', i);
        }
        ++keys;
    }
    return keys;
}

void BM_BuildKeyQueue(benchmark::State& state) {
    const std::string text = rows(1000);
    const auto* layout = output::BuiltinKeyboardLayout::find("de");
    for (auto _ : state) {
        output::KeyQueueBuilder builder(*layout);
        benchmark::DoNotOptimize(builder.build(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_BuildKeyQueue);

#ifdef VEKORA_X_RECEIVER
// Arguments: pause between events, pause before navigation keys (milliseconds).
void BM_TypeIntoReceiver(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display");
        return;
    }
    output::KeystrokePacing pacing;
    pacing.eventPauseMs = static_cast<int>(state.range(0));
    pacing.navigationPauseMs = static_cast<int>(state.range(1));
    auto target = platform::X11KeystrokeTarget::open(nullptr, pacing);
    if (!target) {
        state.SkipWithError("no XTest");
        return;
    }
    output::KeystrokeTransfer transfer(*target, nullptr);
    testsupport::XKeyReceiverProcess receiver(VEKORA_X_RECEIVER);
    if (!receiver.ready()) {
        state.SkipWithError("receiver did not start");
        return;
    }
    const std::string text = rows(20);
    std::int64_t lost = 0;
    for (auto _ : state) {
        transfer.TypeText(text);
        if (receiver.receive(text) != text) {
            ++lost;
        }
    }
    state.counters["keys_per_second"] = benchmark::Counter(
        static_cast<double>(keysIn(text) * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs_with_loss"] = static_cast<double>(lost);
}
BENCHMARK(BM_TypeIntoReceiver)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({5, 0})
    ->Args({5, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
#endif

} // namespace
