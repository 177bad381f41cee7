#include "cli/Commands.h"
#include "cli/ProfilePreferences.h"

#include "app/FileAccess.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "config/ConfigurationText.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace vekora::cli {
namespace {

constexpr std::uintmax_t kMaxTextBytes = 4u * 1024u * 1024u;

} // namespace

// vekora --config-build TEXT.ini --output FILE.vek: writes a configuration file (the
// current version) from a settings text.
int runConfigBuild(const Arguments& arguments) {
    const auto unknown = arguments.unknownOptions({"--config-build", "--output", "--profile"});
    if (!unknown.empty()) {
        std::fprintf(stderr, "vekora: unknown option %s for --config-build\n",
                     unknown.front().c_str());
        return 2;
    }
    const auto source = arguments.value("--config-build");
    const auto output = arguments.value("--output");
    if (!source || !output) {
        std::fputs("vekora: usage: --config-build TEXT.ini --output FILE.vek\n", stderr);
        return 2;
    }
    if (const auto word = arguments.misplacedWord({"--config-build", "--output", "--profile"},
                                                  "--config-build")) {
        std::fprintf(stderr, "vekora: %s\n", word->c_str());
        return 2;
    }
    std::error_code ignored;
    if (std::filesystem::equivalent(*source, *output, ignored)) {
        std::fprintf(stderr, "vekora: --output %s is the settings text itself; give another file\n",
                     output->c_str());
        return 2;
    }
    // Messages in the profile's language; the text starts from a new configuration with
    // the profile's balance family.
    const app::Preferences preferences = LoadProfilePreferences(arguments);
    const app::FileReadResult read = app::ReadWholeFile(*source, kMaxTextBytes);
    if (!read.ok) {
        std::fprintf(
            stderr, "vekora: %s: %s\n", source->c_str(),
            read.tooLarge
                ? "file too large for a settings text"
                : app::Cp1252ToUtf8(config::FileErrorMessage(read.cause, *source)).c_str());
        return 1;
    }
    config::Configuration configuration;
    std::string error;
    if (!config::ConfigurationFromText(read.bytes, *source, configuration, error,
                                       preferences.initialBalanceFamily())) {
        std::fprintf(stderr, "vekora: %s\n", app::Cp1252ToUtf8(error).c_str());
        return 1;
    }
    const int mode = configuration.transmitter.TransmitterMode;
    if (mode != 0 && mode != 1) {
        std::fprintf(
            stderr,
            "vekora: %s: TransmitterMode %d cannot be stored: a configuration file holds only "
            "mode 0 (balance) or 1 (generic transmitter)\n",
            source->c_str(), mode);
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
