/*
 * Picks the profile path from a fixed order of sources. The environment lookup and the platform
 * come in as inputs, so ResolveProfilePath can be driven without real process state;
 * DefaultProfilePath fills those inputs from getenv and the build.
 */
#include "app/ProfileLocation.h"

#include <cstdlib>

namespace vekora::app {

std::filesystem::path ResolveProfilePath(const ProfileLocationInputs& inputs) {
    // An empty --profile value counts as absent and falls through.
    if (inputs.commandLineOverride && !inputs.commandLineOverride->empty()) {
        return *inputs.commandLineOverride;
    }
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
        return inputs.environment ? inputs.environment(name) : std::nullopt;
    };
    if (const auto fromEnvironment = lookup(kProfileEnvironmentVariable)) {
        return *fromEnvironment;
    }
    if (inputs.windows) {
        return inputs.programPath.parent_path() / kProfileFileName;
    }
    // A relative XDG_CONFIG_HOME is ignored, whereas HOME is used as given.
    if (const auto xdg = lookup("XDG_CONFIG_HOME");
        xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "vekora" / kProfileFileName;
    }
    if (const auto home = lookup("HOME")) {
        return std::filesystem::path(*home) / ".config" / "vekora" / kProfileFileName;
    }
    // Reached off Windows when neither variable is set or no lookup function was supplied.
    return inputs.programPath.parent_path() / kProfileFileName;
}

std::filesystem::path DefaultProfilePath(const std::optional<std::string>& commandLineOverride,
                                         const std::filesystem::path& programPath) {
    ProfileLocationInputs inputs;
    inputs.commandLineOverride = commandLineOverride;
    inputs.environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // An empty variable is treated like an unset one.
        if (value == nullptr || *value == '\0') {
            return std::nullopt;
        }
        return std::string(value);
    };
    inputs.programPath = programPath;
#ifdef _WIN32
    inputs.windows = true;
#endif
    return ResolveProfilePath(inputs);
}

} // namespace vekora::app
