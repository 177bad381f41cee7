// Feeds arbitrary received lines through the processing engine, under settings taken
// from the start of the input: a settings text, a NUL byte, then the bytes the
// instrument sent (cut into lines at "\r\n"). Every record is also laid out as key
// events. Only crashes and sanitizer reports count; the records are not checked.
#include "link/LineAssembler.h"
#include "output/BuiltinKeyboardLayout.h"
#include "output/KeyQueueBuilder.h"
#include "processing/DryerHandler.h"
#include "processing/FixedLocalClock.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"
#include "processing/IntakeHost.h"
#include "processing/ModeSettingsText.h"
#include "processing/ProcessingEngine.h"
#include "processing/ProcessingSettingsText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Serves as both the result window and the keystroke output and only adds up sizes; typed text is
// turned into a key-event description with the built-in "de" layout, so every record also
// exercises the key queue. foregroundIsOwnWindow always answers false.
class Sink final : public vekora::output::ResultWindowChannel,
                   public vekora::output::KeystrokeChannel {
public:
    void appendText(const std::string& text) override { size_ += text.size(); }
    bool foregroundIsOwnWindow() const override { return false; }
    bool typeText(const std::string& text) override {
        const auto* layout = vekora::output::BuiltinKeyboardLayout::find("de");
        size_ += vekora::output::DescribeKeyQueue(text, *layout).size();
        return true;
    }

private:
    std::size_t size_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vekora;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL the whole input is received data and the settings text is empty; "a\0b", for
    // example, gives the settings "a" and the received bytes "b".
    const std::size_t split = input.find('\0');
    const std::string_view settingsText =
        split == std::string_view::npos ? std::string_view() : input.substr(0, split);
    const std::string_view received =
        split == std::string_view::npos ? input : input.substr(split + 1);

    processing::ProcessingSettings settings;
    processing::TransmitterSettings transmitter;
    processing::GenericFormat generic;
    processing::InstrumentFormats instruments{};
    processing::DryerSettings dryer;
    processing::SettingsText form;
    // Every section is registered on one form before reading, so a single text can set processing,
    // generic, instrument and analyzer settings; the read fills the objects passed here.
    processing::AddProcessingSections(form, settings, transmitter);
    processing::AddGenericFormatSection(form, generic);
    processing::AddInstrumentFormatSections(form, instruments);
    processing::AddDryerSections(form, dryer);
    std::string error;
    // Text the reader refuses ends the run, so only accepted settings reach the engine.
    if (!form.read(settingsText, "fuzz.ini", error)) {
        return 0;
    }

    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0; a fixed clock makes the time and date output the
    // same on every run of an input.
    time.tm_year = 108;
    time.tm_mon = 2;
    time.tm_mday = 3;
    const processing::FixedLocalClock clock(time);
    processing::IntakeHost host;
    Sink sink;
    // The sink fills the first two of the four output slots.
    processing::ProcessingEngine engine(settings, clock, host, {&sink, &sink, nullptr, nullptr});
    // Handlers are installed under the numbers 1 to 3, and selectHandler then chooses by the
    // transmitter settings read above, so the settings text decides which handler the lines reach.
    engine.installHandler(1, std::make_unique<processing::GenericHandler>(generic));
    engine.installHandler(
        2, std::make_unique<processing::InstrumentHandler>(instruments, transmitter));
    engine.installHandler(3, std::make_unique<processing::DryerHandler>(dryer, transmitter));
    engine.selectHandler(transmitter);

    // All received bytes go through one append; each line it hands back is dispatched in order.
    link::LineAssembler assembler(256);
    std::vector<link::LineAssembler::Line> lines;
    assembler.append(received, lines);
    for (const auto& line : lines) {
        engine.dispatch(line.text, 0);
    }
    return 0;
}
