#include "output/KeyTokenTable.h"

namespace vekora::output {

std::optional<std::uint16_t> KeyTokenTable::find(std::string_view name) {
    // Only the first 15 characters count; every name is shorter, so longer text never matches.
    constexpr std::size_t kNameLimit = 15;
    name = name.substr(0, kNameLimit);
    for (const KeyToken& token : kTokens) {
        if (token.name == name) {
            return token.virtualKey;
        }
    }
    return std::nullopt;
}

} // namespace vekora::output
