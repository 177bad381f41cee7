// Feeds arbitrary bytes to the configuration-file reader. A file that is accepted must
// survive a write and a second read unchanged.
#include "config/ConfigurationCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vekora::config::VekReadOptions options;
    options.acceptAllTransmitterModes = size > 0 && (data[size - 1] & 1) != 0;
    vekora::config::Configuration loaded;
    if (!vekora::config::ReadConfiguration(bytes, loaded, options).ok) {
        return 0;
    }
    const vekora::config::VekWriteResult written =
        vekora::config::WriteConfiguration(loaded, options);
    if (!written.ok) {
        std::abort();
    }
    vekora::config::Configuration again;
    if (!vekora::config::ReadConfiguration(written.bytes, again, options).ok ||
        !(again == loaded)) {
        std::abort();
    }
    return 0;
}
