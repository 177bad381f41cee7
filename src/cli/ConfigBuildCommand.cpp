/*
 * Builds a configuration file from a settings text for --config-build. It checks the options and
 * refuses an output that is the same file as the source. It then loads the profile's preferences
 * (language and balance family), reads and parses the text into a configuration, and saves it.
 * Usage problems return 2; read, parse, mode and save failures return 1; success returns 0.
 */
#include "cli/CliMessage.h"
#include "cli/Commands.h"
#include "cli/ProfilePreferences.h"

#include "app/FileAccess.h"
#include "app/StringIds.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationText.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace vekora::cli {
namespace {

// Upper bound handed to ReadWholeFile, 4 MiB (4,194,304 bytes); a longer settings text is reported
// as too large instead of being read.
constexpr std::uintmax_t kMaxTextBytes = 4u * 1024u * 1024u;

} // namespace

// vekora --config-build TEXT.ini --output FILE.vek: writes a configuration file (the
// current version) from a settings text.
int runConfigBuild(const Arguments& arguments) {
    // Any option outside these three is refused, and the first one found is named in the message.
    const auto unknown = arguments.unknownOptions({"--config-build", "--output", "--profile"});
    if (!unknown.empty()) {
        Complain(CliMessage(app::ids::kCliUnknownOptionFor, {unknown.front(), "--config-build"}));
        return 2;
    }
    const auto source = arguments.value("--config-build");
    const auto output = arguments.value("--output");
    if (!source || !output) {
        Complain(CliMessage(app::ids::kCliUsage, {"--config-build TEXT.ini --output FILE.vek"}));
        return 2;
    }
    // Checked only after both paths are known to be present; the text returned for a stray word is
    // printed as it stands.
    if (const auto word = arguments.misplacedWord({"--config-build", "--output", "--profile"},
                                                  "--config-build")) {
        std::fprintf(stderr, "vekora: %s\n", word->c_str());
        return 2;
    }
    // With an error_code argument, equivalent reports false instead of throwing when a path does
    // not exist, as a new output file usually does, so the build goes on.
    std::error_code ignored;
    if (std::filesystem::equivalent(*source, *output, ignored)) {
        Complain(CliMessage(app::ids::kCliOutputIsSource, {*output}));
        return 2;
    }
    // Messages in the profile's language; the text starts from a new configuration with
    // the profile's balance family.
    const app::Preferences preferences = LoadProfilePreferences(arguments);
    const app::FileReadResult read = app::ReadWholeFile(*source, kMaxTextBytes);
    if (!read.ok) {
        // Paths arrive as UTF-8 while the configuration code works in CP1252, hence the conversion
        // into and back out of the error message.
        Complain(read.tooLarge ? CliMessage(app::ids::kCliSettingsTextTooLarge, {*source})
                               : *source + ": " +
                                     app::Cp1252ToUtf8(config::FileErrorMessage(
                                         read.cause, app::Utf8ToCp1252(*source))));
        return 1;
    }
    config::Configuration configuration;
    std::string error;
    if (!config::ConfigurationFromText(read.bytes, app::Utf8ToCp1252(*source), configuration, error,
                                       preferences.initialBalanceFamily())) {
        std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(error).c_str());
        return 1;
    }
    // Only transmitter modes 0 and 1 can be stored; any other value parsed from the text is
    // reported with its number and nothing is written.
    const int mode = configuration.transmitter.TransmitterMode;
    if (mode != 0 && mode != 1) {
        Complain(CliMessage(app::ids::kCliModeNotStorable, {*source, std::to_string(mode)}));
        return 1;
    }
    const config::ConfigurationSaveResult saved =
        config::SaveConfigurationFile(*output, configuration);
    if (!saved.ok) {
        std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(saved.message).c_str());
        return 1;
    }
    return 0;
}

} // namespace vekora::cli
