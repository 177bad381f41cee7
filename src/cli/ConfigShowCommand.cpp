/*
 * Prints a configuration file for --config-show as its settings text on standard output, headed by
 * a line with the path and the file's version. The options are checked first. The profile's
 * preferences then set the message language and the balance family used when the file is empty.
 * Load failures go to standard error, with a second detail line only for an invalid file.
 */
#include "cli/CliMessage.h"
#include "cli/Commands.h"
#include "cli/ProfilePreferences.h"

#include "app/StringIds.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vekora::cli {

// vekora --config-show FILE.vek: prints the configuration as its settings text.
int runConfigShow(const Arguments& arguments) {
    const auto unknown = arguments.unknownOptions({"--config-show", "--profile"});
    if (!unknown.empty()) {
        Complain(CliMessage(app::ids::kCliUnknownOptionFor, {unknown.front(), "--config-show"}));
        return 2;
    }
    if (const auto word =
            arguments.misplacedWord({"--config-show", "--profile"}, "--config-show")) {
        std::fprintf(stderr, "vekora: %s\n", word->c_str());
        return 2;
    }
    // Looked up only after the option checks, so an unknown option or stray word is reported
    // before a missing path.
    const auto path = arguments.value("--config-show");
    if (!path) {
        Complain(CliMessage(app::ids::kCliNeedsConfigurationFile, {"--config-show"}));
        return 2;
    }
    // Messages in the profile's language; an empty file is a new configuration with the
    // profile's balance family.
    const app::Preferences preferences = LoadProfilePreferences(arguments);
    config::Configuration configuration;
    const config::ConfigurationLoadResult loaded =
        config::LoadConfigurationFile(*path, configuration, preferences.initialBalanceFamily());
    if (!loaded.ok()) {
        std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(loaded.message).c_str());
        // Only an invalid file carries a detail that says where it went wrong; other failures
        // print just the message.
        if (loaded.status == config::ConfigurationLoadResult::Status::Invalid) {
            std::fprintf(stderr, "vekora: %s: %s\n", path->c_str(), loaded.detail.c_str());
        }
        return 1;
    }
    // Example header: "; a.vek: version 3", followed by the empty-file note when the file had no
    // content.
    std::printf("; %s: version %d%s\n", path->c_str(), loaded.version,
                loaded.emptyFile ? " (empty file: a new configuration)" : "");
    const std::string text = config::ConfigurationToText(configuration);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A failed write to standard output, such as a closed pipe, may only show at the flush. Both
    // the flush result and the stream error flag are checked so that exit status 1 is returned
    // instead of 0.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Complain(CliMessage(app::ids::kCliCannotWriteStdout, {std::strerror(errno)}));
        return 1;
    }
    return 0;
}

} // namespace vekora::cli
