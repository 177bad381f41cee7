/*
 * Picks the non-interactive mode named on the command line and returns its exit code, or returns
 * no value so the caller goes on to the main window; it also prints the usage text.
 */
#include "cli/Commands.h"

#include <cstdio>

namespace vekora::cli {

std::optional<int> runCommandLineMode(const Arguments& arguments) {
    // The checks run in a fixed priority: help, replay, config-show, config-build, headless. A
    // command line naming several modes runs only the first of these, e.g. "--headless --replay f"
    // replays.
    if (arguments.has("--help") || arguments.has("-h")) {
        return printUsage(false);
    }
    if (arguments.has("--replay")) {
        return runReplay(arguments);
    }
    if (arguments.has("--config-show")) {
        return runConfigShow(arguments);
    }
    if (arguments.has("--config-build")) {
        return runConfigBuild(arguments);
    }
    if (arguments.has("--headless")) {
        return runHeadless(arguments);
    }
    return std::nullopt;
}

int printUsage(bool toError) {
    std::FILE* out = toError ? stderr : stdout;
    std::fputs(
        "Usage:\n"
        "  vekora [FILE.vek] [--simulate | --port DEVICE]    open the main window\n"
        "  vekora --headless [--simulate | --port DEVICE] [--config FILE.vek | --settings "
        "FILE.ini]\n"
        "         [--send COMMAND]                          capture without a window\n"
        "  vekora --replay FILE [--settings FILE.ini | --config FILE.vek]\n"
        "         [--now \"YYYY-MM-DD HH:MM:SS\"] [--language N] [--oem]\n"
        "         [--keys LAYOUT | --deliver]              run captured lines through the engine\n"
        "  vekora --config-show FILE.vek                     print a configuration as text\n"
        "  vekora --config-build TEXT.ini --output FILE.vek  write a configuration file\n"
        "Options:\n"
        "  --profile FILE   use this profile file instead of the one in the config folder\n"
        "  --help           show this text\n",
        out);
    // Exit code 2 when the usage is printed to stderr for a wrong command line, 0 for an explicit
    // help request.
    return toError ? 2 : 0;
}

} // namespace vekora::cli
