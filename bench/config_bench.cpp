// Reading and writing configuration files and editing the profile text.
#include "app/IniDocument.h"
#include "config/ConfigurationCodec.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a configuration heavier than a fresh one: 200 user commands, "SI0" to "SI199", in the
// command bar and a 100-character macro text, so reading and writing carry more than the default
// fields.
vekora::config::Configuration busyConfiguration() {
    vekora::config::Configuration c = vekora::config::Configuration::makeNew();
    std::vector<std::string> commands;
    for (int i = 0; i < 200; ++i) {
        commands.push_back("SI" + std::to_string(i));
    }
    c.commandBar.setUserCommandList(commands);
    c.processing.macro1Text = std::string(100, 'm');
    return c;
}

void WriteConfiguration(benchmark::State& state) {
    const auto configuration = busyConfiguration();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekora::config::WriteConfiguration(configuration));
    }
}
BENCHMARK(WriteConfiguration);

void ReadConfiguration(benchmark::State& state) {
    // The input bytes come from the writer itself, so the read benchmark always parses a file the
    // codec produced; the same target is passed to every read.
    const std::string bytes = vekora::config::WriteConfiguration(busyConfiguration()).bytes;
    vekora::config::Configuration target;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vekora::config::ReadConfiguration(bytes, target));
    }
    // Bytes processed is the file size times the iterations, so the report gives a read rate in
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadConfiguration);

void EditProfileText(benchmark::State& state) {
    std::string text = "[General]\r\n";
    for (int i = 0; i < 40; ++i) {
        text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    for (auto _ : state) {
        // Parsing sits inside the loop so each iteration edits a fresh 41-line document;
        // "Language" is not among the keys Key0 to Key39 written above, so the edit works on a key
        // the text lacks.
        auto document = vekora::app::IniDocument::parse(text);
        document.setValue("General", "Language", "2");
        benchmark::DoNotOptimize(document.serialize());
    }
}
BENCHMARK(EditProfileText);

} // namespace
