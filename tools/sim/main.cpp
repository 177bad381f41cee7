// vekora-sim: runs a simulated instrument on a pseudo-terminal and prints the path of
// the terminal to connect to. Control lines on standard input: "unplug", "replug",
// "break", "send TEXT" (TEXT plus "\r\n"), "quit".

#include "sim/PtySimulator.h"
#include "sim/SimDevices.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Written by the signal handler and by the quit control. It is volatile sig_atomic_t so that the
// main loop sees the handler's write.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

void usage(std::FILE* out) {
    std::fputs("Usage: vekora-sim [--device KIND] [--link PATH] [--baud N] [--no-print]\n"
               "                  [--print-interval MS] [--seed N]\n"
               "                  [--replay FILE [--rate LINES_PER_S] [--loop]]\n"
               "KIND: balance (default), blocklist, generic, meter, moisture; --replay sends\n"
               "the lines of FILE. --baud 0 sends as fast as the terminal takes bytes.\n"
               "Prints the terminal to open as a serial port, then runs until Ctrl+C.\n"
               "Standard input: unplug | replug | break | send TEXT | quit\n",
               out);
}

// The value of a numeric option: a whole number within [min, max], or nothing.
std::optional<long long> wholeNumber(const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading whitespace or '+'. The ptr check also refuses trailing text:
    // "12a" stops at 'a' and gives nothing, and an empty string fails outright.
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Returns false only for "quit". Empty lines are ignored, and unknown lines are reported on stderr
// without stopping.
bool handleControl(const std::string& line, vekora::sim::PtySimulator& simulator) {
    if (line == "quit") {
        return false;
    }
    if (line == "unplug") {
        simulator.unplug();
    } else if (line == "replug") {
        simulator.replug();
        // Prints the terminal path again after replug, flushed, so a controller reading stdout can
        // reopen it.
        std::printf("%s\n", simulator.terminalPath().c_str());
        std::fflush(stdout);
    } else if (line == "break") {
        simulator.sendBreak();
    } else if (line.rfind("send ", 0) == 0) {
        // Everything after the five-character "send " prefix is sent as typed, plus CRLF. A bare
        // "send" has no space and counts as unknown.
        simulator.send(line.substr(5) + "\r\n");
    } else if (!line.empty()) {
        std::fprintf(stderr, "vekora-sim: unknown control '%s'\n", line.c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    vekora::sim::DeviceChoice choice;
    vekora::sim::PtySimulator::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    bool ok = true;
    // Reads the value of option `a` as a whole number; a bad value ends the option loop.
    auto number = [&ok](const std::string& a, const std::string& text, long long min,
                        long long max) {
        const auto value = wholeNumber(text, min, max);
        if (!value) {
            std::fprintf(stderr,
                         "vekora-sim: %s takes a whole number from %lld to %lld, not '%s'\n",
                         a.c_str(), min, max, text.c_str());
            ok = false;
        }
        // The 0 given on failure is never used: ok is now false, so the option loop stops and main
        // returns 2.
        return value.value_or(0);
    };
    for (std::size_t i = 0; ok && i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last falls through to the final else and exits
        // with 2.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--device" && hasValue) {
            choice.kind = args[++i];
        } else if (a == "--replay" && hasValue) {
            // --replay overrides an earlier --device. A later --device changes kind again and the
            // file is then ignored.
            choice.kind = "replay";
            choice.replayFile = args[++i];
        } else if (a == "--rate" && hasValue) {
            char* end = nullptr;
            choice.linesPerSecond = std::strtod(args[++i].c_str(), &end);
            if (end == args[i].c_str() || *end != '\0') {
                choice.linesPerSecond = 0; // refused below with the allowed range
            }
        } else if (a == "--loop") {
            choice.loop = true;
        } else if (a == "--link" && hasValue) {
            options.linkPath = args[++i];
        } else if (a == "--baud" && hasValue) {
            options.baud = static_cast<int>(number(a, args[++i], 0, 4'000'000));
        } else if (a == "--no-print") {
            choice.interval = std::chrono::milliseconds(0);
        } else if (a == "--print-interval" && hasValue) {
            choice.interval = std::chrono::milliseconds(number(a, args[++i], 0, 86'400'000));
        } else if (a == "--seed" && hasValue) {
            // The upper bound is the largest uint32_t, so this cast keeps every accepted value.
            choice.seed = static_cast<std::uint32_t>(number(a, args[++i], 0, 4'294'967'295));
        } else {
            std::fprintf(stderr, "vekora-sim: unknown or incomplete option '%s'\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Covers --device replay given without --replay FILE.
    if (ok && choice.kind == "replay" && choice.replayFile.empty()) {
        std::fputs("vekora-sim: --device replay needs --replay FILE\n", stderr);
        ok = false;
    }
    // Usage errors exit with 2; a simulator that fails to start exits with 1.
    if (!ok) {
        return 2;
    }
    std::string error;
    auto device = vekora::sim::MakeSimDevice(choice, error);
    if (!device) {
        std::fprintf(stderr, "vekora-sim: %s\n", error.c_str());
        return 2;
    }
    // The device is moved into the simulator, which owns it from here on.
    auto simulator = vekora::sim::PtySimulator::start(std::move(device), options, error);
    if (!simulator) {
        std::fprintf(stderr, "vekora-sim: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // std::signal returns the previous handler. If SIGHUP was ignored before, as under nohup,
    // ignoring is put back.
    if (std::signal(SIGHUP, onSignal) == SIG_IGN) {
        std::signal(SIGHUP, SIG_IGN); // started under nohup: outlive the terminal
    }
    // The path goes to stdout and is flushed at once, so a process reading through a pipe gets it
    // before any control is sent.
    std::printf("%s\n", simulator->terminalPath().c_str());
    std::fflush(stdout);

    std::string pending;
    bool inputOpen = true;
    while (!stopRequested) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        // The 200 ms poll timeout rechecks stopRequested at least that often. Once stdin has
        // ended, the loop sleeps instead, because polling an fd at end of input returns at once
        // and would spin.
        if (!inputOpen || poll(&in, 1, 200) <= 0) {
            if (!inputOpen) {
                ::usleep(200 * 1000);
            }
            continue;
        }
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            inputOpen = false; // no controller: keep running until a signal
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        // Splits on '\n' and drops a trailing '\r' so CRLF input works. Bytes after the last
        // newline wait in pending for the next read.
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!handleControl(line, *simulator)) {
                stopRequested = 1;
                // After quit, any lines still in pending are skipped, and the outer loop ends
                // because stopRequested is set.
                break;
            }
        }
        // A partial line that grows past 4096 bytes without a newline is thrown away, which bounds
        // memory; 5000 bytes with no '\n' are cleared.
        if (pending.size() > 4096) {
            pending.clear();
        }
    }
    // Reached after a signal or quit, so the simulator is stopped on both paths.
    simulator->stop();
    return 0;
}
