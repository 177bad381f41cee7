#include "cli/Commands.h"

#include "app/StringTable.h"
#include "app/TextEncoding.h"
#include "link/LineAssembler.h"
#include "link/SerialLink.h"
#include "platform/posix/PosixPortFactory.h"
#include "platform/posix/TerminationSignals.h"
#include "sim/BuiltInSimulator.h"

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <variant>

namespace vekora::cli {

namespace {

constexpr int kStringReceivingFrom = 1900;
constexpr int kStringConnectionLost = 1901;
constexpr int kStringConnectionBack = 1902;
constexpr int kStringLineCut = 1903;
constexpr int kStringSendFailed = 1904;
constexpr int kStringPortBusy = 1401;

struct Quit {};
using Event = std::variant<link::LinkNotice, Quit>;

// The headless stand-in for the main window's message queue: the link's threads and
// the signal thread post, the main thread takes.
class EventQueue {
public:
    void post(Event event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        wake_.notify_one();
    }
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

// Replaces each "%s" or "%d" of a table text, in order, by the next argument.
std::string fill(std::string text, std::initializer_list<std::string> values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        std::size_t at = text.find('%', from);
        while (at != std::string::npos && at + 1 < text.size() && text[at + 1] != 's' &&
               text[at + 1] != 'd') {
            at = text.find('%', at + 1);
        }
        if (at == std::string::npos || at + 1 >= text.size()) {
            break;
        }
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

void tell(const std::string& cp1252) {
    std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(cp1252).c_str());
}

std::string message(int id, std::initializer_list<std::string> values = {}) {
    return fill(app::LoadLanguageString(id), values);
}

} // namespace

int runHeadless(const Arguments& arguments) {
    const auto unknown = arguments.unknownOptions(
        {"--headless", "--port", "--simulate", "--send", "--config", "--settings", "--profile"});
    if (!unknown.empty()) {
        std::fprintf(stderr, "vekora: unknown option '%s'\n", unknown.front().c_str());
        return printUsage(true);
    }
    const auto port = arguments.value("--port");
    const bool simulate = arguments.has("--simulate");
    if (simulate == port.has_value()) {
        std::fputs("vekora: give either --port DEVICE or --simulate\n", stderr);
        return printUsage(true);
    }

    EventQueue events;
    // Before any other thread starts, so that every thread inherits the blocked signals.
    platform::posix::TerminationSignals signals([&](int) { events.post(Quit{}); });
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<sim::BuiltInSimulator> simulator;
    std::string device;
    if (simulate) {
        std::string error;
        simulator = sim::StartBuiltInSimulator(error);
        if (!simulator) {
            std::fprintf(stderr, "vekora: cannot start the simulator: %s\n", error.c_str());
            return 1;
        }
        device = simulator->simulator->terminalPath();
    } else {
        device = *port;
    }

    std::string lastOpenError;
    std::mutex openErrorMutex;
    link::SerialLink serialLink(
        platform::posix::MakeDevicePortFactory(device,
                                               [&](const std::string& error) {
                                                   std::lock_guard lock(openErrorMutex);
                                                   lastOpenError = error;
                                               }),
        [&](link::LinkNotice notice) { events.post(notice); });
    serialLink.setSettings(link::MakeSerialSettings());
    serialLink.resetLineQueue();
    if (!serialLink.reconnect()) {
        tell(message(kStringPortBusy));
        std::lock_guard lock(openErrorMutex);
        std::fprintf(stderr, "vekora: %s\n", lastOpenError.c_str());
        return 1;
    }
    // The port is named by its device here, so the settings are shown without "COMn,".
    const std::string& settingsText = serialLink.settings().text;
    tell(message(kStringReceivingFrom, {device, settingsText.substr(settingsText.find(',') + 1)}));
    if (const auto command = arguments.value("--send")) {
        if (!serialLink.writePort(app::Utf8ToCp1252(*command) + "\r\n")) {
            tell(message(kStringSendFailed));
        }
    }

    int status = 0;
    for (;;) {
        const Event event = events.take();
        if (std::holds_alternative<Quit>(event)) {
            break;
        }
        const auto notice = std::get<link::LinkNotice>(event);
        if (notice == link::LinkNotice::LinkDown) {
            tell(message(kStringConnectionLost, {device}));
        } else if (notice == link::LinkNotice::LinkUp) {
            tell(message(kStringConnectionBack, {device}));
        } else if (const auto line = serialLink.takeLine()) {
            const std::string text = app::Cp1252ToUtf8(line->text) + "\n";
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
                std::fflush(stdout) != 0) {
                status = 1; // nobody reads standard output any more
                break;
            }
            if (line->cut) {
                tell(
                    message(kStringLineCut, {std::to_string(link::LineAssembler::kMaxLineLength)}));
            }
        }
    }
    serialLink.shutdown();
    return status;
}

} // namespace vekora::cli
