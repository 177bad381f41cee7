#include "app/StringIds.h"
#include "app/StringTable.h"
#include "app/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace vekora::app;

namespace {

// The printf-style placeholders of a text in order ("%s", "%d", "%02d", "%1", "%%").
std::vector<std::string> placeholders(const std::string& text) {
    static const std::regex pattern(R"(%(\d+|[-+ #0]*\d*(\.\d+)?[a-zA-Z%]))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

long countOf(const std::string& text, char c) {
    return std::count(text.begin(), text.end(), c);
}

} // namespace

TEST(StringTableCompleteness, EveryLanguageHasEveryEnglishTextWithTheSamePlaceholders) {
    const std::vector<int> ids = AllStringIds();
    int englishCount = 0;
    for (int id : ids) {
        if (id < 1000 || id > 1999) {
            continue;
        }
        ++englishCount;
        const std::string english = StringById(id);
        for (int language = kGerman; language <= kItalian; ++language) {
            const int twin = LanguageStringId(id, language);
            ASSERT_TRUE(HasString(twin))
                << "missing " << twin << " for " << id << " \"" << english << "\"";
            const std::string translated = StringById(twin);
            EXPECT_FALSE(translated.empty()) << twin;
            EXPECT_EQ(placeholders(translated), placeholders(english)) << twin << " vs " << id;
            // Line breaks separate list items and prompt/tooltip pairs; tabs separate
            // menu accelerators: both must survive translation.
            EXPECT_EQ(countOf(translated, '\n'), countOf(english, '\n')) << twin;
            EXPECT_EQ(countOf(translated, '\t'), countOf(english, '\t')) << twin;
        }
    }
    EXPECT_GT(englishCount, 250);
}

TEST(StringTableCompleteness, NoLanguageBlockHasTextsThatEnglishLacks) {
    for (int id : AllStringIds()) {
        if (id >= 2000 && id <= 5999) {
            EXPECT_TRUE(HasString(1000 + id % 1000)) << id;
        }
    }
}

namespace {

struct RawEntry {
    int id;
    const char* utf8;
};

#define VEKORA_STRING(id, text) {id, text},
constexpr RawEntry kRawEntries[] = {
#include "app/strings/common.inc"
#include "app/strings/english.inc"
#include "app/strings/french.inc"
#include "app/strings/german.inc"
#include "app/strings/italian.inc"
#include "app/strings/spanish.inc"
};
#undef VEKORA_STRING

} // namespace

TEST(StringTableCompleteness, EveryIdIsDefinedOnceAndEveryTextFitsTheSingleByteCodePage) {
    std::vector<int> seen;
    for (const RawEntry& entry : kRawEntries) {
        seen.push_back(entry.id);
        EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(entry.utf8)), entry.utf8)
            << entry.id << " holds a character outside code page 1252";
    }
    std::sort(seen.begin(), seen.end());
    const auto duplicate = std::adjacent_find(seen.begin(), seen.end());
    EXPECT_EQ(duplicate, seen.end()) << "id " << *duplicate << " is defined twice";
}

TEST(StringTableCompleteness, QuotedMessagesAreLoadedInTheCurrentLanguage) {
    EXPECT_EQ(LoadLanguageString(ids::kInvalidConfigurationFile, kEnglish),
              "%1\nInvalid configuration file.");
    EXPECT_EQ(Cp1252ToUtf8(LoadLanguageString(ids::kInvalidConfigurationFile, kGerman)),
              "%1\nUngültige Konfigurationsdatei.");
    EXPECT_EQ(LoadLanguageString(ids::kBalanceFound, kItalian), "Bilancia trovata: %s");
    EXPECT_EQ(LoadLanguageString(ids::kCannotCreateFile, kSpanish), "Cannot create file!");
    EXPECT_EQ(LoadLanguageString(ids::kFileErrorNone + 14, kEnglish),
              "An attempt was made to access %1 past its end.");
}

TEST(StringTableCompleteness, MenuTextsTranslateWithinTheMenuRange) {
    EXPECT_EQ(TranslateText("&Disconnect", ids::kFirstMenuText, ids::kLastMenuText, kGerman),
              "&Trennen");
    EXPECT_EQ(TranslateText("System Menu", ids::kFirstMenuText, ids::kLastMenuText, kFrench),
              Utf8ToCp1252("Menu système"));
    // The language menu's own entries are not in the table and stay as they are.
    EXPECT_EQ(TranslateText("Deutsch", ids::kFirstMenuText, ids::kLastMenuText, kFrench),
              "Deutsch");
    // Texts outside the menu range ("Monday" is a table text, but not a menu text) keep
    // their English in every language, as do the language names.
    for (int language = kEnglish; language <= kLanguageCount; ++language) {
        for (const std::string& text :
             {std::string("English"), Utf8ToCp1252("Français"), Utf8ToCp1252("Español"),
              std::string("Italiano"), std::string("Monday")}) {
            EXPECT_EQ(TranslateText(text, ids::kFirstMenuText, ids::kLastMenuText, language), text)
                << text << " in language " << language;
        }
    }
    EXPECT_EQ(TranslateText("Old password:", ids::kFirstPasswordDialogText,
                            ids::kLastPasswordDialogText, kSpanish),
              Utf8ToCp1252("Contraseña anterior:"));
}
