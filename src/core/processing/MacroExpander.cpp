#include "processing/MacroExpander.h"

#include "app/StringTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vekora::processing {
namespace {

// String table ids (English block) of the first day and month names.
constexpr int kLongDayNames = 1347;
constexpr int kShortDayNames = 1355;
constexpr int kLongMonthNames = 1363;
constexpr int kShortMonthNames = 1376;

// The day and month names of all five languages, loaded once from the string table.
class NameTables {
public:
    NameTables() {
        for (int language = 1; language <= app::kLanguageCount; ++language) {
            Names& names = names_[static_cast<std::size_t>(language - 1)];
            for (int day = 0; day < 7; ++day) {
                names.longDays[day] = app::LoadLanguageString(kLongDayNames + day, language);
                names.shortDays[day] = app::LoadLanguageString(kShortDayNames + day, language);
            }
            for (int month = 0; month < 12; ++month) {
                names.longMonths[month] =
                    app::LoadLanguageString(kLongMonthNames + month, language);
                names.shortMonths[month] =
                    app::LoadLanguageString(kShortMonthNames + month, language);
            }
        }
    }

    struct Names {
        std::array<std::string, 7> longDays;
        std::array<std::string, 7> shortDays;
        std::array<std::string, 12> longMonths;
        std::array<std::string, 12> shortMonths;
    };

    const Names& forLanguage(int language) const {
        const bool known = language >= 1 && language <= app::kLanguageCount;
        return names_[static_cast<std::size_t>(known ? language - 1 : 0)];
    }

private:
    std::array<Names, app::kLanguageCount> names_;
};

const NameTables& nameTables() {
    static const NameTables tables;
    return tables;
}

// Conversions the C++ standard library's strftime defines, and those allowed after the
// E and O modifiers. Anything else is refused (some C libraries print it, others fail).
bool isKnownConversion(char code) {
    return std::string_view("aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%").find(code) !=
           std::string_view::npos;
}
bool isKnownAfterE(char code) {
    return std::string_view("cCxXyY").find(code) != std::string_view::npos;
}
bool isKnownAfterO(char code) {
    return std::string_view("deHImMSuUVwWy").find(code) != std::string_view::npos;
}

template <std::size_t N>
const std::string& pick(const std::array<std::string, N>& names, int index) {
    return names[static_cast<std::size_t>(index >= 0 && index < static_cast<int>(N) ? index : 0)];
}

// Builds the format text for strftime with names and AM/PM inserted; clears `known`
// when a code is found that strftime does not define.
std::string insertNames(std::string_view macro, const std::tm& time, int language, bool& known) {
    const NameTables::Names& names = nameTables().forLanguage(language);
    std::string format;
    format.reserve(macro.size() + 32);
    known = true;
    for (std::size_t i = 0; i < macro.size(); ++i) {
        if (macro[i] != '%') {
            format += macro[i];
            continue;
        }
        if (i + 1 == macro.size()) {
            format += '%';
            known = false; // a lone '%' at the end is no code
            break;
        }
        const char code = macro[i + 1];
        switch (code) {
        case 'A':
            format += pick(names.longDays, time.tm_wday);
            break;
        case 'a':
            format += pick(names.shortDays, time.tm_wday);
            break;
        case 'B':
            format += pick(names.longMonths, time.tm_mon);
            break;
        case 'b':
            format += pick(names.shortMonths, time.tm_mon);
            break;
        case 'p':
            format += time.tm_hour < 12 ? "AM" : "PM";
            break;
        case 'E':
        case 'O': {
            const bool hasNext = i + 2 < macro.size();
            const bool valid = hasNext && (code == 'E' ? isKnownAfterE(macro[i + 2])
                                                       : isKnownAfterO(macro[i + 2]));
            known = known && valid;
            format += '%';
            format += code;
            if (hasNext) {
                format += macro[i + 2];
                ++i;
            }
            break;
        }
        default:
            known = known && isKnownConversion(code);
            format += '%';
            format += code;
            break;
        }
        ++i;
    }
    return format;
}

std::string expandPiece(const std::string& format, const std::tm& time) {
    if (format.empty()) {
        return {};
    }
    // No conversion produces more than a few dozen characters, so this size cannot be
    // too small; a result of 0 then means the expansion is really empty.
    std::vector<char> buffer(format.size() * 64 + 256);
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format.c_str(), &time);
    return std::string(buffer.data(), length);
}

} // namespace

std::string MacroExpander(std::string_view macro, const std::tm& time, int language) {
    if (macro.empty()) {
        return {};
    }
    bool known = true;
    const std::string format = insertNames(macro, time, language, known);
    if (!known) {
        return format;
    }
    // strftime stops at a zero byte: expand the pieces between zero bytes one by one.
    std::string expanded;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(format.find('\0', start), format.size());
        expanded += expandPiece(format.substr(start, end - start), time);
        if (end == format.size()) {
            return expanded;
        }
        expanded += '\0';
        start = end + 1;
    }
}

std::string ConvertLegacyMacroCodes(std::string_view macro) {
    static constexpr std::string_view kTimeCodes[] = {"%H", "%I", "%M", "%S", "%p"};
    static constexpr std::string_view kDateCodes[] = {"%b", "%B", "%a", "%A",
                                                      "%d", "%m", "%y", "%Y"};
    std::string converted;
    converted.reserve(macro.size());
    for (std::size_t i = 0; i < macro.size(); ++i) {
        if (i + 1 < macro.size()) {
            const char kind = macro[i];
            const int digit = macro[i + 1] - '1';
            if (kind == 't' && digit >= 0 && digit < 5) {
                converted += kTimeCodes[digit];
                ++i;
                continue;
            }
            if (kind == 'd' && digit >= 0 && digit < 8) {
                converted += kDateCodes[digit];
                ++i;
                continue;
            }
        }
        converted += macro[i];
    }
    return converted;
}

} // namespace vekora::processing
