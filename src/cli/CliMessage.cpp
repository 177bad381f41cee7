#include "cli/CliMessage.h"

#include "app/StringTable.h"
#include "app/TextEncoding.h"

#include <cstdio>

namespace vekora::cli {

std::string CliMessage(int id, std::initializer_list<std::string> values) {
    // Converted before filling: the values must not pass through code page 1252.
    return app::FillPlaceholders(app::Cp1252ToUtf8(app::LoadLanguageString(id)), values);
}

void Complain(const std::string& utf8) {
    std::fputs(("vekora: " + utf8 + "\n").c_str(), stderr);
}

} // namespace vekora::cli
