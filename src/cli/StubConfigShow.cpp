#include "cli/Commands.h"

#include <cstdio>

namespace vekora::cli {

// Placeholder until this mode is built; replaced by its own source file.
int runConfigShow(const Arguments&) {
    std::fputs("vekora: this mode is not available in this build\n", stderr);
    return 2;
}

} // namespace vekora::cli
