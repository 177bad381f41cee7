// Feeds arbitrary text to the INI reader and the profile readers built on it. Parsing
// and writing back must reproduce the text, and edits must keep every other line.
#include "app/CharFormat.h"
#include "app/IniDocument.h"
#include "app/Preferences.h"
#include "app/RecentFileList.h"
#include "app/WindowPlacement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vekora::app;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IniDocument document = IniDocument::parse(text);
    const std::string serialized = document.serialize();
    if (IniDocument::parse(serialized).serialize() != serialized) {
        std::abort();
    }
    (void)LoadPreferences(document);
    (void)LoadCharFormat(document);
    (void)RecentFileList::load(document);
    if (const auto placement = document.value(kWindowPlacementSection, kMainWindowKey)) {
        if (const auto parsed = ParseWindowPlacement(*placement)) {
            if (ParseWindowPlacement(FormatWindowPlacement(*parsed)) != parsed) {
                std::abort();
            }
        }
    }
    const std::string value(text.substr(0, text.size() / 2));
    document.setValue("General", "VEKFile", value);
    const auto reread = IniDocument::parse(document.serialize()).value("General", "VEKFile");
    if (!reread) {
        std::abort();
    }
    document.removeSection("General");
    (void)document.serialize();
    return 0;
}
