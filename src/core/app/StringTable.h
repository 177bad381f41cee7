#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

namespace vekora::app {

// Language numbers: 1 English, 2 German, 3 French, 4 Spanish, 5 Italian.
// Every language-dependent text has one id per language block (1000 English ..
// 5000 Italian); the same remainder modulo 1000 is the same text.
constexpr int kEnglish = 1;
constexpr int kGerman = 2;
constexpr int kFrench = 3;
constexpr int kSpanish = 4;
constexpr int kItalian = 5;
constexpr int kLanguageCount = 5;

// The process-wide current language. Setting a language moves the current number
// to "previous". Atomic because the reader thread may format messages too.
class CLanguageSelector {
public:
    int current() const { return current_.load(); }
    int previous() const { return previous_.load(); }
    void setLanguage(int language) {
        previous_.store(current_.load());
        current_.store(language);
    }

private:
    std::atomic<int> current_{kEnglish};
    std::atomic<int> previous_{kEnglish};
};

CLanguageSelector& languageSelector();

// Maps an id to the same text's id in the given language; numbers outside 2..5 mean English.
int LanguageStringId(int id, int language);
int LanguageStringId(int id);

// The text (code page 1252) of LanguageStringId(id), or of id itself when that id
// does not exist; empty when neither exists.
std::string LoadLanguageString(int id, int language);
std::string LoadLanguageString(int id);

// Whether the table holds this exact id.
bool HasString(int id);
// The text of exactly this id (code page 1252), empty when it does not exist.
std::string StringById(int id);

// Translates an English text: the first English string among ids first..last equal
// to text gives the id whose twin in the language is returned; the text itself is
// returned when nothing matches or the twin is missing or empty.
std::string TranslateText(const std::string& text, int firstId, int lastId, int language);
std::string TranslateText(const std::string& text, int firstId, int lastId);

// Replaces each "%s" or "%d" of a table text, in order, by the next value; values are
// never searched again, so a value holding "%s" stays as it is.
std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values);

// Every id in the table, ascending (for completeness checks).
std::vector<int> AllStringIds();

} // namespace vekora::app
