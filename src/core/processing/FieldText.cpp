/*
 * Character-level helpers for the handlers: trimming, a number test, blank splitting that keeps a
 * detached sign, sign clean-up, decimal-comma replacement and the row return of a spreadsheet
 * record.
 */
#include "processing/FieldText.h"

namespace vekora::processing {

std::string_view TrimTrailingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    text = TrimTrailingWhiteSpace(text);
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool IsNumberField(std::string_view text) {
    int points = 0;
    int minus = 0;
    int digits = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else if (c == '-') {
            ++minus;
        } else if (c != ' ') {
            return false;
        }
    }
    // A single '.' or '-' with no digit is refused. An empty or all-blank text passes, but it
    // holds no '.' for ApplyDecimalComma to change.
    const bool loneMark = digits == 0 && points + minus == 1;
    return points <= 1 && minus <= 1 && !loneMark;
}

std::vector<std::string> SplitAtBlanksKeepingSigns(std::string_view line) {
    std::vector<std::string> fields;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != ' ') {
            current += c;
            continue;
        }
        // Only a single blank is kept: "- 12 kg" gives "- 12" and "kg", while "-  12" gives "-"
        // and "12".
        const bool signBeforeNumber =
            i > 0 && line[i - 1] == '-' && i + 1 < line.size() && IsDigit(line[i + 1]);
        if (signBeforeNumber) {
            current += c;
        } else if (!current.empty()) {
            fields.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) {
        fields.push_back(std::move(current));
    }
    return fields;
}

void StripLooseSign(std::string& field) {
    // Examples: "- 5" and "-5" stay, "- kg" and "-kg" become "kg", and "- " becomes empty; a lone
    // "-" is too short to change.
    if (field.size() < 2 || field[0] != '-') {
        return;
    }
    if (field[1] == ' ') {
        if (field.size() < 3) {
            field.clear();
        } else if (!IsDigitOrPoint(field[2])) {
            field.erase(0, 2);
        }
    } else if (!IsDigitOrPoint(field[1])) {
        field.erase(0, 1);
    }
}

bool ReplaceFirst(std::string& text, char from, char to) {
    const auto at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    text[at] = to;
    return true;
}

void ApplyDecimalComma(std::string& field, bool decimalComma) {
    if (decimalComma && IsNumberField(field)) {
        ReplaceFirst(field, '.', ',');
    }
}

void AppendRowReturn(std::string& record, int count, std::string_view downSeparator,
                     std::string_view leftSeparator) {
    record += downSeparator;
    // With count 2 this adds the down separator, then the left separator twice; a count of 0 or
    // less adds only the down separator.
    for (int i = 0; i < count; ++i) {
        record += leftSeparator;
    }
}

} // namespace vekora::processing
