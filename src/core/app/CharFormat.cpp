/*
 * Reads and writes the result window's font as integer and string keys of one profile section;
 * Load and Store use the same key names, so a stored format loads back equal.
 */
#include "app/CharFormat.h"

#include "app/ProfileFile.h"

namespace vekora::app {
namespace {

int readInt(const IniDocument& profile, const char* key) {
    const auto text = profile.value(kCharFormatSection, key);
    // A missing key and a text that ParseProfileInt rejects both read as 0.
    return text ? ParseProfileInt(*text).value_or(0) : 0;
}

} // namespace

CharFormat LoadCharFormat(const IniDocument& profile) {
    CharFormat f;
    f.mask = readInt(profile, "Mask");
    f.effects = readInt(profile, "Effects");
    f.height = readInt(profile, "Height");
    f.offset = readInt(profile, "Offset");
    f.textColor = readInt(profile, "TextColor");
    f.charSet = readInt(profile, "CharSet");
    f.pitchAndFamily = readInt(profile, "PitchAndFamly");
    f.faceName = profile.value(kCharFormatSection, "FaceName").value_or(std::string());
    // A longer face name is cut, not refused: a 40-character name keeps its first 31 characters.
    if (f.faceName.size() > kMaxFaceNameLength) {
        f.faceName.resize(kMaxFaceNameLength);
    }
    return f;
}

void StoreCharFormat(IniDocument& profile, const CharFormat& f) {
    profile.setValue(kCharFormatSection, "Mask", std::to_string(f.mask));
    profile.setValue(kCharFormatSection, "Effects", std::to_string(f.effects));
    profile.setValue(kCharFormatSection, "Height", std::to_string(f.height));
    profile.setValue(kCharFormatSection, "Offset", std::to_string(f.offset));
    profile.setValue(kCharFormatSection, "TextColor", std::to_string(f.textColor));
    profile.setValue(kCharFormatSection, "CharSet", std::to_string(f.charSet));
    profile.setValue(kCharFormatSection, "PitchAndFamly", std::to_string(f.pitchAndFamily));
    // Truncated here too, so storing a format built in code never writes more than Load would
    // keep.
    profile.setValue(kCharFormatSection, "FaceName", f.faceName.substr(0, kMaxFaceNameLength));
}

} // namespace vekora::app
