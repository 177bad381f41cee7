// Feeds arbitrary text to the settings-text reader (--settings, --config-build). A text
// that is accepted must come back unchanged through its own text form.
#include "config/ConfigurationText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vekora::config::Configuration loaded;
    std::string error;
    if (!vekora::config::ConfigurationFromText(text, "fuzz.ini", loaded, error)) {
        if (error.empty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    vekora::config::Configuration again;
    if (!vekora::config::ConfigurationFromText(vekora::config::ConfigurationToText(loaded),
                                               "again.ini", again, error) ||
        !(again == loaded)) {
        std::abort();
    }
    return 0;
}
