// Replays captured printouts through the engine with the mode handlers installed, as
// the offline replay does, and compares the result window with the expected text.

#include "output/OutputChannels.h"
#include "processing/DryerHandler.h"
#include "processing/FixedLocalClock.h"
#include "processing/GenericHandler.h"
#include "processing/InstrumentHandler.h"
#include "processing/IntakeHost.h"
#include "processing/ModeSettingsText.h"
#include "processing/ProcessingEngine.h"
#include "processing/ProcessingSettingsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace vekora::processing {
namespace {

// The whole file is read as raw bytes. If the file is missing, the expectation fails and an empty
// string comes back, so the comparison that follows fails too.
std::string readDataFile(const std::string& name) {
    std::ifstream file(std::string(VEKORA_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Collects everything the engine writes to the result window, which is then compared whole with
// the expected file.
class ResultWindow final : public output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override { text_ += text; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class DisplayLine final : public IntakeHost {
public:
    // Each shown line is recorded with a newline after it, so an empty display line appears as a
    // lone "\n".
    void showDisplayLine(const std::string& text) override { shown_ += text + "\n"; }
    const std::string& shown() const { return shown_; }

private:
    std::string shown_;
};

// The engine with the handlers of every mode, set up from a settings text.
class Replay {
public:
    explicit Replay(const std::string& settingsFile)
        : clock_(*FixedLocalClock::parse("2008-03-03 14:05:09")) {
        SettingsText form;
        // The form binds its sections to the member settings before reading, so reading the file
        // fills those members directly.
        AddProcessingSections(form, settings_, transmitter_);
        AddGenericFormatSection(form, generic_);
        AddInstrumentFormatSections(form, instruments_);
        AddDryerSections(form, dryer_);
        std::string error;
        EXPECT_TRUE(form.read(readDataFile(settingsFile), settingsFile, error)) << error;

        // The engine is built only after the settings are read. Only the result window channel is
        // connected, and the other three are null.
        engine_ = std::make_unique<ProcessingEngine>(
            settings_, clock_, host_, output::OutputChannels{nullptr, &window_, nullptr, nullptr});
        engine_->setOfflineDelivery(true);
        // Handlers are registered under numbers 1 to 3, and selectHandler then picks one from the
        // transmitter settings just read.
        engine_->installHandler(1, std::make_unique<GenericHandler>(generic_));
        engine_->installHandler(2, std::make_unique<InstrumentHandler>(instruments_, transmitter_));
        engine_->installHandler(3, std::make_unique<DryerHandler>(dryer_, transmitter_));
        engine_->selectHandler(transmitter_);
    }

    // Feeds a capture line by line (lines end with "\r\n").
    void feed(const std::string& capture) {
        std::size_t start = 0;
        // Only lines ending in "\r\n" are dispatched, and any text after the last terminator is
        // ignored.
        for (std::size_t end; (end = capture.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            engine_->dispatch(std::string_view(capture).substr(start, end - start), 0);
        }
    }

    const std::string& window() const { return window_.text(); }
    const std::string& display() const { return host_.shown(); }

private:
    ProcessingSettings settings_;
    TransmitterSettings transmitter_;
    GenericFormat generic_;
    InstrumentFormats instruments_{};
    DryerSettings dryer_;
    FixedLocalClock clock_;
    DisplayLine host_;
    ResultWindow window_;
    // engine_ is declared last, so it is destroyed first, while the settings, clock, host and
    // window it holds references to still exist.
    std::unique_ptr<ProcessingEngine> engine_;
};

class CapturedPrintout : public ::testing::TestWithParam<const char*> {};

TEST_P(CapturedPrintout, ReplaysIntoTheExpectedRows) {
    // Each case uses three data files: handlers-<name>.ini for settings, .txt for the capture and
    // .expected.txt for the window text.
    const std::string name = std::string("handlers-") + GetParam();
    Replay replay(name + ".ini");
    replay.feed(readDataFile(name + ".txt"));
    EXPECT_EQ(replay.window(), readDataFile(name + ".expected.txt"));
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CapturedPrintout,
                         ::testing::Values("generic", "generic-separator", "meter", "density",
                                           "benchtop", "report", "journal", "host"),
                         [](const auto& param) {
                             std::string name = param.param;
                             // Test names may not contain '-', so hyphens are removed, and
                             // "generic-separator" becomes "genericseparator".
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST(CapturedPrintout, TransmitterWindowShowsTheAcceptedGenericLines) {
    Replay replay("handlers-generic.ini");
    replay.feed(readDataFile("handlers-generic.txt"));
    // The last lone "\n" is an empty display line shown by the engine.
    EXPECT_EQ(replay.display(), "  +23.5 C   45.2 %rH\n"
                                "  - 2.4 C   80.1 %rH\n"
                                "  -12.75 C  /x =A1 ---\n"
                                "\n");
}

} // namespace
} // namespace vekora::processing
