#pragma once

#include "config/Configuration.h"

#include <string>
#include <string_view>

namespace vekora::config {

// Version numbers of configuration files; saving always writes kCurrentVekVersion.
inline constexpr int kCurrentVekVersion = 401;

struct VekReadOptions {
    // Files may only hold transmitter modes 0 and 1; the blocks of modes 2 and 3 are
    // readable all the same (for tools and tests) when this is set.
    bool acceptAllTransmitterModes = false;
};

struct VekReadResult {
    bool ok = false;
    bool emptyFile = false; // a 0-byte file: success, a new configuration
    int version = 0;        // the version detected (0 when none)
    std::string error;      // why the file is invalid (for diagnostics, not for users)
};

// The version of a configuration file from its size and first bytes: 200 or 220 for
// the legacy sizes, 250, 300, 302, 400 or 401 from the four-character mark; 0 when the
// file is none of these.
int DetectVekVersion(std::string_view bytes);

// Reads a whole configuration file. The target is replaced only when the whole file
// was read and validated: a damaged file never leaves a half-loaded configuration.
// Versions 300 to 401 are read; the legacy versions 200, 220 and 250 are refused.
// An empty file gives Configuration::makeNew(newBalanceFamily).
VekReadResult ReadConfiguration(std::string_view bytes, Configuration& target,
                                const VekReadOptions& options = {}, int newBalanceFamily = 5);

struct VekWriteResult {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// Writes a configuration in the current version. Transmitter modes 2 and 3 are refused
// unless acceptAllTransmitterModes is set: a file holding them could not be opened.
// The result is never 1109 or 1348 bytes long (those sizes mark legacy files): such a
// configuration gets one ignored byte after its last block.
VekWriteResult WriteConfiguration(const Configuration& configuration,
                                  const VekReadOptions& options = {});

} // namespace vekora::config
