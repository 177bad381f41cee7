#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vekora::app {

inline constexpr const char* kProfileFileName = "VEK32_V4.INI";
// Environment variable that names the profile file, overriding the default place.
inline constexpr const char* kProfileEnvironmentVariable = "VEKORA_PROFILE";

struct ProfileLocationInputs {
    std::optional<std::string> commandLineOverride; // "--profile FILE"
    // Looks up an environment variable; nullopt when it is unset or empty.
    std::function<std::optional<std::string>(const char*)> environment;
    std::filesystem::path programPath; // the running program file
    bool windows = false;
};

// Where the profile file lives: the command-line option, else the environment
// variable, else on Windows beside the program file and elsewhere in the user's
// configuration folder ($XDG_CONFIG_HOME/vekora, or ~/.config/vekora).
std::filesystem::path ResolveProfilePath(const ProfileLocationInputs& inputs);

// The same with the process environment and the build's platform.
std::filesystem::path DefaultProfilePath(const std::optional<std::string>& commandLineOverride,
                                         const std::filesystem::path& programPath);

} // namespace vekora::app
