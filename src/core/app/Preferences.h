#pragma once

#include "app/IniDocument.h"

#include <string>

namespace vekora::app {

// The program preferences of section "General" of the profile file, with their
// defaults. Values are kept as stored; the checks that the program applies when it
// uses them are applied on loading (see LoadPreferences).
struct Preferences {
    int language = 1;               // "Language": 1 English .. 5 Italian; others mean English
    int multipleInstances = 0;      // "MI"
    std::string vekFile;            // "VEKFile": configuration loaded at start-up
    std::string vekPath;            // "VEKPath": start folder of configuration dialogs
    std::string txtPath;            // "TXTPath": start folder of text dialogs
    int alwaysOnTop = 0;            // "AlwaysOnTop"
    int transmitterVisible = 1;     // "TRNVIS"
    int aboutAfterInterface = 1;    // "AAI"
    int showTransferErrors = 1;     // "STTFE"
    int treeItemMaxText = 100;      // "TIMT", 0..255
    int tooltips = 1;               // "TT"
    int hotkeyRootExpanded = 0;     // "HKROOTEXP" (0 or 32)
    int commandRootExpanded = 0;    // "CMDROOTEXP"
    int userRootExpanded = 0;       // "USRROOTEXP"
    int command2RootExpanded = 0;   // "CMD2ROOTEXP"
    int initialCommandEntry = 0;    // "InitTransCmdEntry"
    int initialInstrumentEntry = 0; // "InitTransInstrEntry"
    std::string password;           // "Password": scrambled form

    // The language actually used: 1..5, anything else English.
    int effectiveLanguage() const;
    // The balance family of a new configuration: "InitTransInstrEntry" - 1 when that is
    // above 0 (and names a family), else 5.
    int initialBalanceFamily() const;
};

inline constexpr const char* kGeneralSection = "General";
inline constexpr int kDefaultTreeItemMaxText = 100;

Preferences LoadPreferences(const IniDocument& profile);

// Writes the keys that the main window saves at exit: "AlwaysOnTop", "TT", "AAI",
// "TIMT", "STTFE", "TRNVIS", "Language" and "VEKFile".
void StoreExitPreferences(IniDocument& profile, const Preferences& preferences);
// Writes the four expanded-state keys of the command tree.
void StoreTreeState(IniDocument& profile, const Preferences& preferences);

} // namespace vekora::app
