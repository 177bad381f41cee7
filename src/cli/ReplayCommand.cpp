#include "cli/CliMessage.h"
#include "cli/Commands.h"

#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"
#include "app/StringIds.h"
#include "app/StringTable.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "link/LineAssembler.h"
#include "link/LinkPreferences.h"
#include "link/LinkStringIds.h"
#include "link/OemCodePage.h"
#include "output/BuiltinKeyboardLayout.h"
#include "output/KeyQueueBuilder.h"
#include "output/KeystrokeTransfer.h"
#include "output/OutputChannels.h"
#include "output/TerminalBeep.h"
#include "output/TransferFileWriter.h"
#include "platform/posix/TransferFilePosix.h"
#include "platform/x11/X11KeystrokeTarget.h"
#include "processing/FixedLocalClock.h"
#include "processing/IntakeHost.h"
#include "processing/ModeHandlers.h"
#include "processing/ModeSettingsText.h"
#include "processing/ProcessingEngine.h"
#include "processing/ProcessingSettingsText.h"
#include "processing/SystemLocalClock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vekora::cli {

namespace {

constexpr std::size_t kMaxSettingsFileBytes = 16u * 1024u * 1024u;
constexpr int kUsageError = 2;
constexpr int kFileError = 1;

// The result window of the replay: every record, as text, on standard output.
class StandardOutputWindow final : public output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override {
        const std::string utf8 = app::Cp1252ToUtf8(text);
        if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size()) {
            failed_ = true;
        }
    }
    bool failed() const { return failed_ || std::fflush(stdout) != 0 || std::ferror(stdout); }

private:
    bool failed_ = false;
};

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file && file != stdin) {
            std::fclose(file);
        }
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForReading(const std::string& path, std::string& error) {
    if (path == "-") {
        return File(stdin);
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = CliMessage(app::ids::kCliCannotOpen, {path, std::strerror(errno)});
    }
    return file;
}

// Reads a whole (small) file; false with a message when it cannot be read.
bool readSmallFile(const std::string& path, std::string& content, std::string& error) {
    File file = openForReading(path, error);
    if (!file) {
        return false;
    }
    std::vector<char> chunk(64 * 1024);
    content.clear();
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        content.append(chunk.data(), count);
        if (content.size() > kMaxSettingsFileBytes) {
            error = CliMessage(app::ids::kCliSettingsFileTooLarge, {path});
            return false;
        }
    }
    if (std::ferror(file.get())) {
        error = CliMessage(app::ids::kCliCannotRead, {path, std::strerror(errno)});
        return false;
    }
    return true;
}

struct ReplaySetup {
    processing::ProcessingSettings settings;
    processing::TransmitterSettings transmitter;
    processing::GenericFormat generic;
    processing::InstrumentFormats instruments{};
    processing::DryerSettings dryer;
    std::optional<std::tm> now;
};

// Reads the options; returns an exit status when they are not usable.
std::optional<int> readOptions(const Arguments& arguments, ReplaySetup& setup) {
    const auto unknown =
        arguments.unknownOptions({"--replay", "--settings", "--config", "--now", "--language",
                                  "--profile", "--keys", "--deliver", "--oem"});
    if (!unknown.empty()) {
        Complain(CliMessage(app::ids::kCliUnknownOptionFor, {unknown.front(), "--replay"}));
        return kUsageError;
    }
    const std::vector<std::string> withValue = {"--settings", "--config",  "--now",
                                                "--language", "--profile", "--keys"};
    for (const std::string& option : withValue) {
        if (arguments.has(option) && !arguments.value(option)) {
            Complain(CliMessage(app::ids::kCliNeedsValue, {option}));
            return kUsageError;
        }
    }
    std::vector<std::string> withValueOrFile = withValue;
    withValueOrFile.push_back("--replay");
    if (const auto word = arguments.misplacedWord(withValueOrFile, "--replay")) {
        Complain(*word);
        return kUsageError;
    }
    if (arguments.has("--keys") && arguments.has("--deliver")) {
        Complain(CliMessage(app::ids::kCliNotTogether, {"--keys", "--deliver"}));
        return kUsageError;
    }
    if (const auto path = arguments.value("--config")) {
        if (arguments.has("--settings")) {
            Complain(CliMessage(app::ids::kCliNotTogether, {"--config", "--settings"}));
            return kUsageError;
        }
        config::Configuration configuration;
        const config::ConfigurationLoadResult loaded =
            config::LoadConfigurationFile(*path, configuration);
        if (!loaded.ok()) {
            Complain(app::Cp1252ToUtf8(loaded.message));
            if (loaded.status == config::ConfigurationLoadResult::Status::Invalid) {
                Complain(*path + ": " + loaded.detail); // where the file went wrong
            }
            return kFileError;
        }
        setup.settings = configuration.processing;
        setup.transmitter = configuration.transmitter;
        setup.generic = configuration.generic;
    }
    if (const auto language = arguments.value("--language")) {
        if (language->size() != 1 || (*language)[0] < '1' || (*language)[0] > '5') {
            Complain(CliMessage(app::ids::kCliBadLanguage, {*language}));
            return kUsageError;
        }
        app::languageSelector().setLanguage((*language)[0] - '0');
    }
    if (const auto now = arguments.value("--now")) {
        setup.now = processing::FixedLocalClock::parse(*now);
        if (!setup.now) {
            Complain(CliMessage(app::ids::kCliBadNow, {*now}));
            return kUsageError;
        }
    }
    if (const auto path = arguments.value("--settings")) {
        std::string text;
        std::string error;
        processing::SettingsText form;
        processing::AddProcessingSections(form, setup.settings, setup.transmitter);
        processing::AddGenericFormatSection(form, setup.generic);
        processing::AddInstrumentFormatSections(form, setup.instruments);
        processing::AddDryerSections(form, setup.dryer);
        if (!readSmallFile(*path, text, error) || !form.read(text, *path, error)) {
            Complain(error);
            return kFileError;
        }
    }
    return std::nullopt;
}

// --keys LAYOUT: instead of the records, the key events of every record that would be
// typed, one line per record ("+HH" press, "-HH" release of virtual key HH), laid out on a
// built-in keyboard table.
class KeyQueuePrinter final : public output::KeystrokeChannel {
public:
    KeyQueuePrinter(const output::KeyboardLayout& layout, StandardOutputWindow& out)
        : layout_(layout), out_(out) {}
    bool foregroundIsOwnWindow() const override { return false; }
    bool typeText(const std::string& text) override {
        out_.appendText(output::DescribeKeyQueue(text, layout_) + "\n");
        return true;
    }

private:
    const output::KeyboardLayout& layout_;
    StandardOutputWindow& out_;
};

// The printer for --keys, or null without that option; an exit status for a bad layout.
std::optional<int> makeKeyQueuePrinter(const Arguments& arguments, StandardOutputWindow& out,
                                       std::unique_ptr<KeyQueuePrinter>& printer) {
    const auto name = arguments.value("--keys");
    if (!name) {
        return std::nullopt;
    }
    const auto* layout = output::BuiltinKeyboardLayout::find(*name);
    if (!layout) {
        std::string known;
        for (const auto& each : output::BuiltinKeyboardLayout::names()) {
            known += (known.empty() ? "" : ", ") + each;
        }
        Complain(CliMessage(app::ids::kCliBadKeys, {known, *name}));
        return kUsageError;
    }
    printer = std::make_unique<KeyQueuePrinter>(*layout, out);
    return std::nullopt;
}

// --deliver: every record goes through the live channels as the settings say: typed into
// the window that has the focus (X11), shown on standard output, appended to the transfer
// file (errors as lines on standard output while the profile's "STTFE" is on), beeped on
// the terminal.
class LiveChannels {
public:
    LiveChannels(StandardOutputWindow& window, const app::IniDocument& profile)
        : target_(
              platform::X11KeystrokeTarget::open(nullptr, output::KeystrokePacing::load(profile))),
          file_(files_, &window,
                [show = app::LoadPreferences(profile).showTransferErrors] { return show != 0; }) {
        if (target_) {
            keystrokes_ = std::make_unique<output::KeystrokeTransfer>(*target_, nullptr);
        }
        channels_ = {keystrokes_.get(), &window, &file_, &beep_};
    }
    const output::OutputChannels& channels() const { return channels_; }
    bool canType() const { return keystrokes_ != nullptr; }

private:
    std::unique_ptr<platform::X11KeystrokeTarget> target_;
    std::unique_ptr<output::KeystrokeTransfer> keystrokes_;
    platform::TransferFilePosix files_;
    output::TransferFileWriter file_;
    output::TerminalBeep beep_;
    output::OutputChannels channels_;
};

int outputFailed() {
    Complain(CliMessage(app::ids::kCliCannotWriteStdout, {std::strerror(errno)}));
    return kFileError;
}

// `oemCodePage`: the capture is raw bytes in the instrument's code page (--oem), converted
// as the serial link converts what it receives; 0 when the lines are already ANSI.
int replayLines(std::FILE* input, processing::ProcessingEngine& engine,
                StandardOutputWindow& window, int oemCodePage) {
    link::LineAssembler assembler;
    std::vector<link::LineAssembler::Line> lines;
    std::vector<char> chunk(64 * 1024);
    while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), input)) {
        std::string bytes(chunk.data(), count);
        if (oemCodePage != 0) {
            link::OemToAnsiInPlace(bytes, oemCodePage);
        }
        assembler.append(bytes, lines);
        for (const auto& line : lines) {
            engine.dispatch(line.text, 0);
            if (line.cut) {
                Complain(CliMessage(link::ids::kLineCut,
                                    {std::to_string(link::LineAssembler::kMaxLineLength)}));
            }
        }
        lines.clear();
        if (window.failed()) {
            return outputFailed(); // nobody reads standard output any more
        }
    }
    if (std::ferror(input)) {
        Complain(CliMessage(app::ids::kCliCannotReadLines, {std::strerror(errno)}));
        return kFileError;
    }
    if (const std::size_t rest = assembler.pendingBytes()) {
        // As on the live link, an unfinished line is not processed; say so, or a file
        // with "\n" line ends would give nothing at all without a word.
        Complain(CliMessage(app::ids::kCliUnfinishedLine, {std::to_string(rest)}));
    }
    return window.failed() ? outputFailed() : 0;
}

} // namespace

int runReplay(const Arguments& arguments) {
    const auto path = arguments.value("--replay");
    if (!path) {
        Complain(CliMessage(app::ids::kCliReplayNeedsFile));
        return kUsageError;
    }
    ReplaySetup setup;
    if (const auto status = readOptions(arguments, setup)) {
        return *status;
    }
    StandardOutputWindow window;
    std::unique_ptr<KeyQueuePrinter> keyPrinter;
    if (const auto status = makeKeyQueuePrinter(arguments, window, keyPrinter)) {
        return *status;
    }
    std::string error;
    const File input = openForReading(*path, error);
    if (!input) {
        Complain(error);
        return kFileError;
    }

    const processing::SystemLocalClock systemClock;
    const std::optional<processing::FixedLocalClock> fixedClock =
        setup.now ? std::optional<processing::FixedLocalClock>(*setup.now) : std::nullopt;
    const processing::LocalClock& clock =
        fixedClock ? static_cast<const processing::LocalClock&>(*fixedClock) : systemClock;
    processing::IntakeHost host; // no windows: status and display lines are not shown
    // The profile (--profile or the usual one), read once and only when an option needs it.
    std::optional<app::IniDocument> profileDocument;
    const auto profile = [&]() -> const app::IniDocument& {
        if (!profileDocument) {
            profileDocument =
                app::ProfileFile(app::DefaultProfilePath(arguments.value("--profile"), {}))
                    .snapshot();
        }
        return *profileDocument;
    };
    std::optional<LiveChannels> live;
    if (arguments.has("--deliver")) {
        // The pauses between typed keys and "Show Transfer-to-File errors" come from the
        // profile (--profile or the usual one).
        live.emplace(window, profile());
        if (!live->canType()) {
            Complain(CliMessage(app::ids::kCliNoXDisplay));
        }
    }
    const output::OutputChannels channels =
        keyPrinter ? output::OutputChannels{keyPrinter.get(), nullptr, nullptr, nullptr}
        : live     ? live->channels()
                   : output::OutputChannels{nullptr, &window, nullptr, nullptr};
    processing::ProcessingEngine engine(setup.settings, clock, host, channels);
    engine.setOfflineDelivery(!keyPrinter && !live);
    processing::InstallModeHandlers(engine, setup.generic, setup.instruments, setup.dryer,
                                    setup.transmitter);
    const int oemCodePage = arguments.has("--oem") ? link::OemCodePageFromProfile(profile()) : 0;
    return replayLines(input.get(), engine, window, oemCodePage);
}

} // namespace vekora::cli
