/*
 * Loads the General section of the profile into a Preferences value and stores parts of it back;
 * each key falls back to its own default when missing or unparsable. The exit store and the
 * tree-state store write separate subsets, so the remaining keys, such as the paths and the
 * password, are only read here.
 */
#include "app/Preferences.h"

#include "app/ProfileFile.h"

namespace vekora::app {
namespace {

int readInt(const IniDocument& profile, const char* key, int defaultValue) {
    const auto text = profile.value(kGeneralSection, key);
    // A key that exists but does not parse gets the default just like a missing one.
    return text ? ParseProfileInt(*text).value_or(defaultValue) : defaultValue;
}

std::string readString(const IniDocument& profile, const char* key) {
    return profile.value(kGeneralSection, key).value_or(std::string());
}

void writeInt(IniDocument& profile, const char* key, int value) {
    profile.setValue(kGeneralSection, key, std::to_string(value));
}

} // namespace

int Preferences::effectiveLanguage() const {
    // Numbers outside 1..5, such as 0 or 7, mean language 1.
    return (language >= 1 && language <= 5) ? language : 1;
}

int Preferences::initialBalanceFamily() const {
    // Entries 1 to 8 map to 0 to 7, so entry 3 gives 2; 0, a negative number or 9 give 5.
    return (initialInstrumentEntry > 0 && initialInstrumentEntry <= 8) ? initialInstrumentEntry - 1
                                                                       : 5;
}

Preferences LoadPreferences(const IniDocument& profile) {
    Preferences p;
    p.language = readInt(profile, "Language", 1);
    p.multipleInstances = readInt(profile, "MI", 0);
    p.vekFile = readString(profile, "VEKFile");
    p.vekPath = readString(profile, "VEKPath");
    p.txtPath = readString(profile, "TXTPath");
    p.alwaysOnTop = readInt(profile, "AlwaysOnTop", 0);
    p.transmitterVisible = readInt(profile, "TRNVIS", 1);
    p.aboutAfterInterface = readInt(profile, "AAI", 1);
    p.showTransferErrors = readInt(profile, "STTFE", 1);
    p.treeItemMaxText = readInt(profile, "TIMT", kDefaultTreeItemMaxText);
    // A stored value outside 0..255 is replaced by the default rather than clamped: 300 becomes
    // kDefaultTreeItemMaxText, not 255.
    if (p.treeItemMaxText < 0 || p.treeItemMaxText > 255) {
        p.treeItemMaxText = kDefaultTreeItemMaxText;
    }
    p.tooltips = readInt(profile, "TT", 1);
    p.hotkeyRootExpanded = readInt(profile, "HKROOTEXP", 0);
    p.commandRootExpanded = readInt(profile, "CMDROOTEXP", 0);
    p.userRootExpanded = readInt(profile, "USRROOTEXP", 0);
    p.command2RootExpanded = readInt(profile, "CMD2ROOTEXP", 0);
    p.initialCommandEntry = readInt(profile, "InitTransCmdEntry", 0);
    p.initialInstrumentEntry = readInt(profile, "InitTransInstrEntry", 0);
    p.password = readString(profile, "Password");
    return p;
}

void StoreExitPreferences(IniDocument& profile, const Preferences& p) {
    writeInt(profile, "AlwaysOnTop", p.alwaysOnTop);
    writeInt(profile, "TT", p.tooltips);
    writeInt(profile, "AAI", p.aboutAfterInterface);
    writeInt(profile, "TIMT", p.treeItemMaxText);
    writeInt(profile, "STTFE", p.showTransferErrors);
    writeInt(profile, "TRNVIS", p.transmitterVisible);
    writeInt(profile, "Language", p.language);
    // Goes through setValue like every other key, so line breaks in the file name become blanks.
    profile.setValue(kGeneralSection, "VEKFile", p.vekFile);
}

void StoreTreeState(IniDocument& profile, const Preferences& p) {
    // Only bit 0x20 is kept: 0x21 is stored as 32 and 1 as 0.
    writeInt(profile, "HKROOTEXP", p.hotkeyRootExpanded & 0x20);
    writeInt(profile, "CMDROOTEXP", p.commandRootExpanded & 0x20);
    writeInt(profile, "USRROOTEXP", p.userRootExpanded & 0x20);
    writeInt(profile, "CMD2ROOTEXP", p.command2RootExpanded & 0x20);
}

} // namespace vekora::app
