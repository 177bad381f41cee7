/*
 * Runs a capture with no window for --headless. It validates the options, takes the language and
 * preferences from the profile and loads a configuration. It then builds a CaptureSession on a
 * device path, the built-in simulator's terminal or the profile's numbered ports. Link notices,
 * finished keystroke transfers and termination signals all arrive through one EventQueue, which
 * the main thread drains in a loop, reporting notices on standard error or handing them to the
 * session. The session's records reach standard output, the focused X window, the transfer file
 * and the bell. The loop ends with status 0 on a signal, or 1 once standard output cannot be
 * written.
 */
#include "cli/CliMessage.h"
#include "cli/Commands.h"

#include "app/CaptureSession.h"
#include "app/FileAccess.h"
#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"
#include "app/StringIds.h"
#include "app/StringTable.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationText.h"
#include "link/LineAssembler.h"
#include "link/LinkPreferences.h"
#include "link/LinkStringIds.h"
#include "output/KeystrokeTransfer.h"
#include "output/TerminalBeep.h"
#include "output/TransferBusy.h"
#include "output/TransferFileWriter.h"
#include "platform/posix/PosixPortDirectory.h"
#include "platform/posix/PosixPortFactory.h"
#include "platform/posix/TerminationSignals.h"
#include "platform/posix/TransferFilePosix.h"
#include "platform/x11/X11KeystrokeTarget.h"
#include "sim/BuiltInSimulator.h"

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <variant>

namespace vekora::cli {

namespace {

// Language string id given to message() when the port cannot be opened.
constexpr int kStringPortUnavailable = 1401;
constexpr int kUsageError = 2;
constexpr int kFailure = 1;
// 4 MiB cap on the --settings text; a longer one is reported as too large.
constexpr std::uintmax_t kMaxSettingsTextBytes = 4u * 1024u * 1024u;

// Posted by the termination-signal callback; taking it ends the main loop with status 0.
struct Quit {};
// Posted when a keystroke transfer completes, so that the main thread, not the transfer's thread,
// calls transferFinished on the link.
struct TransferDone {};
using Event = std::variant<link::LinkNotice, TransferDone, Quit>;

// The headless stand-in for the main window's message queue: the link's threads, the
// keystroke transfer and the signal thread post; the main thread takes.
class EventQueue {
public:
    // The event is added under the lock, and the notify comes after the lock is released so the
    // woken thread need not block on the mutex again.
    void post(Event event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        wake_.notify_one();
    }
    // Blocks until an event is present; the predicate covers spurious wakeups. Events come out in
    // the order they were posted.
    Event take() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return !events_.empty(); });
        Event event = events_.front();
        events_.pop_front();
        return event;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Event> events_;
};

// The result window of headless capture: standard output.
class StandardOutput final : public output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override {
        // The window's line breaks are "\r\n"; a terminal or a pipe wants "\n".
        std::string utf8 = app::Cp1252ToUtf8(text);
        // Each search resumes at the erased position, which now holds the '\n'. For example,
        // "a\r\n\r\nb" becomes "a\n\r\nb", then "a\n\nb".
        for (std::size_t at = utf8.find("\r\n"); at != std::string::npos;
             at = utf8.find("\r\n", at)) {
            utf8.erase(at, 1);
        }
        // A short write or a failed flush marks the channel as failed for good; the main loop
        // checks this after every event.
        if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size() ||
            std::fflush(stdout) != 0) {
            failed_ = true;
        }
    }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// Messages are held in CP1252 and converted to UTF-8 for the terminal.
void tell(const std::string& cp1252) {
    std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(cp1252).c_str());
}

// Loads the string in the current language and fills its placeholders from values.
std::string message(int id, std::initializer_list<std::string> values = {}) {
    return app::FillPlaceholders(app::LoadLanguageString(id), values);
}

// Options that take a value. operands() gets this list so that their values are not mistaken for a
// lone configuration file, and checkOptions requires each of them to have a value.
const std::vector<std::string> kOptionsWithValue = {"--port", "--send", "--config", "--settings",
                                                    "--profile"};

// --config FILE.vek, or FILE.vek named alone as for the window.
std::optional<std::string> configurationFile(const Arguments& arguments) {
    const std::vector<std::string> operands = arguments.operands(kOptionsWithValue);
    // A lone operand wins over --config, though checkOptions has already refused the two together.
    return operands.empty() ? arguments.value("--config") : operands.front();
}

// The configuration to capture with: --config FILE.vek, --settings TEXT.ini, else the
// profile's start configuration, else a new one. An exit status when it cannot be had.
std::optional<int> loadConfiguration(const Arguments& arguments, const app::Preferences& prefs,
                                     config::Configuration& configuration) {
    // Starts from a new configuration of the profile's balance family, which is kept when no file
    // is named and the profile has none.
    const int family = prefs.initialBalanceFamily();
    configuration = config::Configuration::makeNew(family);
    if (const auto path = configurationFile(arguments)) {
        const auto loaded = config::LoadConfigurationFile(*path, configuration, family);
        if (!loaded.ok()) {
            tell(loaded.message);
            return kFailure;
        }
    } else if (const auto text = arguments.value("--settings")) {
        const app::FileReadResult read = app::ReadWholeFile(*text, kMaxSettingsTextBytes);
        std::string error;
        if (!read.ok) {
            if (read.tooLarge) {
                Complain(CliMessage(app::ids::kCliSettingsTextTooLarge, {*text}));
            } else {
                tell(config::FileErrorMessage(read.cause, app::Utf8ToCp1252(*text)));
            }
            return kFailure;
        }
        if (!config::ConfigurationFromText(read.bytes, app::Utf8ToCp1252(*text), configuration,
                                           error)) {
            tell(error);
            return kFailure;
        }
    } else if (!prefs.vekFile.empty()) {
        const auto loaded = config::LoadConfigurationFile(prefs.vekFile, configuration, family);
        if (!loaded.ok()) {
            tell(loaded.message); // as the window does: report and go on with a new one
            configuration = config::Configuration::makeNew(family);
        }
    }
    return std::nullopt;
}

// The output channels of headless capture: standard output as the result window,
// keystrokes into the focused X window when there is a display, the transfer file,
// the terminal bell.
class HeadlessChannels {
public:
    // The transfer-file writer shows its errors on standard output only while the profile's
    // showTransferErrors is nonzero; that value is captured once, here.
    HeadlessChannels(const app::Preferences& prefs, EventQueue& events)
        : transferFile_(files_, &window_, [show = prefs.showTransferErrors] { return show != 0; }) {
        // Typing needs an X display. With DISPLAY unset or empty no target is tried; if opening
        // fails, the failure is reported and capture goes on without keystrokes.
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            target_ = platform::X11KeystrokeTarget::open();
            if (!target_) {
                Complain(CliMessage(app::ids::kCliNoXDisplayNamed, {display}));
            }
        }
        if (target_) {
            // The completion callback holds events by reference, so the queue must outlive this
            // object, as it does in runHeadless.
            keystrokes_ = std::make_unique<output::KeystrokeTransfer>(
                *target_, [&events] { events.post(TransferDone{}); }, output::TransferBusy());
        }
    }
    // The keystroke pointer is null without an X target; all pointers stay valid only while this
    // object lives.
    output::OutputChannels channels() {
        return {keystrokes_.get(), &window_, &transferFile_, &beep_};
    }
    const StandardOutput& window() const { return window_; }

private:
    // Declared before transferFile_, whose constructor takes files_ and &window_; members are
    // built in declaration order, so this order must be kept.
    StandardOutput window_;
    platform::TransferFilePosix files_;
    output::TransferFileWriter transferFile_;
    output::TerminalBeep beep_;
    std::unique_ptr<platform::X11KeystrokeTarget> target_;
    std::unique_ptr<output::KeystrokeTransfer> keystrokes_;
};

// Holds the last error reported by the port factory's open callback; both the callback and the
// main thread go through the mutex.
struct OpenErrors {
    std::mutex mutex;
    std::string last;
    void record(const std::string& error) {
        std::lock_guard lock(mutex);
        last = error;
    }
    std::string get() {
        std::lock_guard lock(mutex);
        return last;
    }
};

// Returns 0 when the options are usable. An unknown option prints the usage to standard error and
// returns printUsage's status; every other problem returns 2.
int checkOptions(const Arguments& arguments) {
    const auto unknown = arguments.unknownOptions(
        {"--headless", "--port", "--simulate", "--send", "--config", "--settings", "--profile"});
    if (!unknown.empty()) {
        Complain(CliMessage(app::ids::kCliUnknownOption, {unknown.front()}));
        return printUsage(true);
    }
    for (const std::string& option : kOptionsWithValue) {
        if (arguments.has(option) && !arguments.value(option)) {
            Complain(CliMessage(app::ids::kCliNeedsValue, {option}));
            return kUsageError;
        }
    }
    if (const auto repeated = arguments.repeatedOption()) {
        Complain(CliMessage(app::ids::kCliGivenTwice, {*repeated}));
        return kUsageError;
    }
    const std::vector<std::string> operands = arguments.operands(kOptionsWithValue);
    // At most one operand, and none at all beside --config or --settings. For example, "a.vek
    // b.vek" is refused, naming b.vek.
    if (operands.size() > 1 ||
        (!operands.empty() && (arguments.has("--config") || arguments.has("--settings")))) {
        Complain(CliMessage(app::ids::kCliUnexpectedArgument, {operands.back()}));
        return kUsageError;
    }
    if (arguments.has("--port") && arguments.has("--simulate")) {
        Complain(CliMessage(app::ids::kCliEitherNotBoth, {"--port DEVICE", "--simulate"}));
        return kUsageError;
    }
    if (arguments.has("--config") && arguments.has("--settings")) {
        Complain(CliMessage(app::ids::kCliEitherNotBoth, {"--config", "--settings"}));
        return kUsageError;
    }
    return 0;
}

} // namespace

int runHeadless(const Arguments& arguments) {
    if (const int status = checkOptions(arguments)) {
        return status;
    }
    // The profile object itself is kept, not only its snapshot, because the numbered port
    // directory is given a pointer to it.
    app::ProfileFile profile(app::DefaultProfilePath(arguments.value("--profile"), {}));
    const app::IniDocument profileText = profile.snapshot();
    const app::Preferences prefs = app::LoadPreferences(profileText);
    // Set before any message is built, so every later message uses this language.
    app::languageSelector().setLanguage(prefs.effectiveLanguage());
    config::Configuration configuration;
    if (const auto status = loadConfiguration(arguments, prefs, configuration)) {
        return *status;
    }

    EventQueue events;
    // Before any other thread starts, so that every thread inherits the blocked signals.
    platform::posix::TerminationSignals signals([&](int) { events.post(Quit{}); });
    // With SIGPIPE ignored, writing to a closed pipe makes fwrite fail, which StandardOutput
    // notices, instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<sim::BuiltInSimulator> simulator;
    std::string device;
    if (arguments.has("--simulate")) {
        std::string error;
        simulator = sim::StartBuiltInSimulator(error);
        if (!simulator) {
            Complain(CliMessage(app::ids::kCliCannotStartSimulator, {error}));
            return kFailure;
        }
        // The simulator's terminal is then used exactly like a device path given with --port.
        device = simulator->simulator->terminalPath();
    } else if (const auto port = arguments.value("--port")) {
        device = *port;
    }

    OpenErrors openErrors;
    auto onOpenError = [&openErrors](const std::string& error) { openErrors.record(error); };
    HeadlessChannels channels(prefs, events);
    app::CaptureSession::Environment environment;
    std::shared_ptr<platform::posix::PosixPortDirectory> directory;
    // A device path opens only that device; without one, port numbers are resolved through a
    // directory built on the profile.
    if (!device.empty()) {
        environment.ports = platform::posix::MakeDevicePortFactory(device, onOpenError);
    } else {
        directory = std::make_shared<platform::posix::PosixPortDirectory>(&profile);
        environment.ports = platform::posix::MakeNumberedPortFactory(directory, onOpenError);
    }
    environment.postToMain = [&events](link::LinkNotice notice) { events.post(notice); };
    environment.channels = channels.channels();
    environment.linkOptions.oemCodePage = link::OemCodePageFromProfile(profileText);
    app::CaptureSession session(std::move(environment));
    session.applyConfiguration(configuration);
    link::SerialLink& serialLink = session.link();
    serialLink.resetLineQueue();

    // portIndex counts from 0, so index 0 is port number 1. If the numbered directory has no
    // device for that number, that is said; otherwise the last recorded open error is printed.
    if (!serialLink.reconnect()) {
        tell(message(kStringPortUnavailable));
        const int number = serialLink.settings().portIndex + 1;
        if (directory && !directory->deviceFor(number)) {
            tell(message(link::ids::kNoPortNumber, {std::to_string(number)}));
        } else {
            std::fprintf(stderr, "vekora: %s\n", openErrors.get().c_str());
        }
        return kFailure;
    }
    // The display name comes from the link only for numbered ports; a given path is shown as
    // typed.
    const std::string portName = device.empty() ? serialLink.deviceName() : device;
    // A device given by path has no COM number: its settings are shown without "COMn,".
    const std::string& settingsText = serialLink.settings().text;
    // For a device path the text up to the first comma is dropped, so "COM3,rest" becomes "rest".
    // With no comma, find gives npos, npos + 1 wraps to 0, and the whole text is kept.
    tell(message(link::ids::kReceivingFrom,
                 {portName, device.empty() ? settingsText
                                           : settingsText.substr(settingsText.find(',') + 1)}));
    // --send writes one line with CR LF appended once the port is open; a failed write is reported
    // but capture continues.
    if (const auto command = arguments.value("--send")) {
        if (!serialLink.writePort(app::Utf8ToCp1252(*command) + "\r\n")) {
            tell(message(link::ids::kSendFailed));
        }
    }

    // Events are handled one at a time on the main thread; only Quit leaves the loop with status
    // 0.
    for (;;) {
        const Event event = events.take();
        if (std::holds_alternative<Quit>(event)) {
            break;
        }
        if (std::holds_alternative<TransferDone>(event)) {
            serialLink.transferFinished();
            continue;
        }
        const auto notice = std::get<link::LinkNotice>(event);
        if (notice == link::LinkNotice::LinkDown) {
            tell(message(link::ids::kConnectionLost, {portName}));
        } else if (notice == link::LinkNotice::LinkUp) {
            tell(message(link::ids::kConnectionBack, {portName}));
        } else if (const auto line = session.handleNotice(notice); line && line->cut) {
            tell(message(link::ids::kLineCut,
                         {std::to_string(link::LineAssembler::kMaxLineLength)}));
        }
        // Checked after every event because the write failure itself happens inside appendText,
        // which cannot stop the loop.
        if (channels.window().failed()) {
            return kFailure; // nobody reads standard output any more
        }
    }
    tell(message(link::ids::kStopped));
    return 0;
}

} // namespace vekora::cli
