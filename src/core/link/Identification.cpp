/*
 * Recognises the answers to the identification request and turns them into the status text.
 */
#include "link/Identification.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

#include <algorithm>

namespace vekora::link {

std::string IdentificationDisplayText(const std::string& answer) {
    // For example, 'I2 A "XY12"' leaves '"XY12"' after its first five characters are dropped, and
    // 'XY12' once the quotes are removed.
    if (answer.size() <= 4 || answer.compare(0, 4, "I2 A") != 0) {
        return answer;
    }
    std::string name = answer.size() > 5 ? answer.substr(5) : std::string();
    if (!name.empty() && name.front() == '"') {
        name.erase(0, 1);
    }
    if (!name.empty() && name.back() == '"') {
        name.pop_back();
    }
    const std::string text = app::LoadLanguageString(app::ids::kBalanceFound);
    // A translation without %s gets the name appended, so the name is still shown.
    if (text.find("%s") == std::string::npos) {
        return text + name;
    }
    return app::FillPlaceholders(text, {name});
}

bool IsBareErrorAnswer(const std::string& line) {
    std::string marked = line;
    const std::size_t at = marked.find("ES");
    if (at == std::string::npos) {
        return false;
    }
    // Replacing the two letters with code 1 lets one control-character test cover the whole line.
    // Only the first "ES" is replaced, so "ESES" fails.
    marked[at] = '\x01';
    marked[at + 1] = '\x01';
    return std::all_of(marked.begin(), marked.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 24; });
}

bool IsIdentificationAnswer(const std::string& line) {
    return line.size() >= 2 && line.compare(0, 2, "I2") == 0;
}

} // namespace vekora::link
