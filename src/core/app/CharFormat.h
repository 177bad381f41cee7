#pragma once

#include "app/IniDocument.h"

#include <string>

namespace vekora::app {

// The result window's font as kept in section "CharFormat". Missing keys read as 0
// and the empty face name.
struct CharFormat {
    int mask = 0;
    int effects = 0;
    int height = 0;    // twips
    int offset = 0;    // baseline offset, twips
    int textColor = 0; // 0x00BBGGRR
    int charSet = 0;
    int pitchAndFamily = 0;
    std::string faceName; // at most 31 characters

    bool operator==(const CharFormat&) const = default;
};

inline constexpr const char* kCharFormatSection = "CharFormat";
inline constexpr std::size_t kMaxFaceNameLength = 31;

CharFormat LoadCharFormat(const IniDocument& profile);
void StoreCharFormat(IniDocument& profile, const CharFormat& format);

} // namespace vekora::app
