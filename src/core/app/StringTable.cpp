/*
 * Holds every language's texts in one id-keyed table, built from the included string files and
 * converted from UTF-8 to code page 1252 once, on first use. Lookups map an id to its twin in a
 * language block through LanguageStringId and fall back to the id itself. The language comes from
 * the process-wide selector unless one is passed.
 */
#include "app/StringTable.h"

#include "app/TextEncoding.h"

#include <algorithm>
#include <unordered_map>

namespace vekora::app {
namespace {

struct Entry {
    int id;
    const char* utf8;
};

// Each VEKORA_STRING line in the included files expands to one Entry initializer.
#define VEKORA_STRING(id, text) {id, text},
constexpr Entry kEntries[] = {
#include "app/strings/common.inc"
#include "app/strings/english.inc"
#include "app/strings/french.inc"
#include "app/strings/german.inc"
#include "app/strings/italian.inc"
#include "app/strings/spanish.inc"
};
#undef VEKORA_STRING

// Built once, on first use, then only read: safe from any thread.
const std::unordered_map<int, std::string>& table() {
    static const std::unordered_map<int, std::string> converted = [] {
        std::unordered_map<int, std::string> map;
        map.reserve(std::size(kEntries));
        for (const Entry& entry : kEntries) {
            // emplace keeps the first entry for a repeated id, so the earlier included file wins.
            map.emplace(entry.id, Utf8ToCp1252(entry.utf8));
        }
        return map;
    }();
    return converted;
}

const std::string* find(int id) {
    const auto& map = table();
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

CLanguageSelector& languageSelector() {
    static CLanguageSelector selector;
    return selector;
}

int LanguageStringId(int id, int language) {
    // Example: id 1234 in language 3 becomes 234 + 3000 = 3234, while language 0 or 7 uses block 1
    // and gives 1234.
    const int block = (language >= kGerman && language <= kItalian) ? language : kEnglish;
    return id % 1000 + 1000 * block;
}

int LanguageStringId(int id) {
    return LanguageStringId(id, languageSelector().current());
}

std::string LoadLanguageString(int id, int language) {
    if (const std::string* text = find(LanguageStringId(id, language))) {
        return *text;
    }
    if (const std::string* text = find(id)) {
        return *text;
    }
    return {};
}

std::string LoadLanguageString(int id) {
    return LoadLanguageString(id, languageSelector().current());
}

bool HasString(int id) {
    return find(id) != nullptr;
}

std::string StringById(int id) {
    const std::string* text = find(id);
    return text ? *text : std::string();
}

std::string TranslateText(const std::string& text, int firstId, int lastId, int language) {
    for (int id = firstId; id <= lastId; ++id) {
        const std::string* english = find(id);
        if (english && *english == text) {
            // Out-of-range numbers return the English text unchanged.
            if (language < kEnglish || language > kItalian) {
                return text;
            }
            const std::string* translated = find(LanguageStringId(id, language));
            return (translated && !translated->empty()) ? *translated : text;
        }
    }
    return text;
}

std::string TranslateText(const std::string& text, int firstId, int lastId) {
    return TranslateText(text, firstId, lastId, languageSelector().current());
}

// Example: "%s of %d" with {"3", "9"} gives "3 of 9".
std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        std::size_t at = text.find('%', from);
        // A '%' followed by anything but 's' or 'd' is passed over, so in "100%% %s" only the %s
        // is filled.
        while (at != std::string::npos && at + 1 < text.size() && text[at + 1] != 's' &&
               text[at + 1] != 'd') {
            at = text.find('%', at + 1);
        }
        // Stops at the last placeholder; leftover values are dropped, and placeholders beyond the
        // values stay in the text.
        if (at == std::string::npos || at + 1 >= text.size()) {
            break;
        }
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

std::vector<int> AllStringIds() {
    std::vector<int> ids;
    for (const auto& [id, text] : table()) {
        ids.push_back(id);
    }
    // Sorted because unordered_map iteration order is unspecified.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace vekora::app
