/*
 * Splits a received balance line into header, value and unit texts. SplitResponse removes one
 * bracket pair, cuts the line into normalised blank-separated tokens, picks the first numeric
 * token as the value and then slices the working line by token offsets: what stands before the
 * value is the header, and everything from the token after it is the unit. FindValuePart runs the
 * same first steps on a copy to get only the value. Token offsets point at the raw piece, so the
 * slices keep the original characters.
 */
#include "processing/ResponseSplitter.h"

namespace vekora::processing {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Accepts digits with at most one '.' and one ',' and a sign only at index 0; at least one digit
// is needed, so "-" or "." alone is refused, while "-12,5" passes and "1-2" fails.
bool isNumericToken(std::string_view text) {
    int plus = 0;
    int minus = 0;
    int points = 0;
    int commas = 0;
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digit = true;
        } else if (c == '+' || c == '-') {
            if (i != 0 || ++(c == '+' ? plus : minus) > 1) {
                return false;
            }
        } else if (c == '.') {
            if (++points > 1) {
                return false;
            }
        } else if (c == ',') {
            if (++commas > 1) {
                return false;
            }
        } else {
            return false;
        }
    }
    return digit;
}

// Decided by the second character: another dash drops the whole leading dash run, a digit keeps
// the text as a negative number, any other non-blank drops just one dash, and "- " is dropped
// before trying again; "- " with nothing after clears the text.
void stripLeadingDashes(std::string& text) {
    while (text.size() > 1 && text[0] == '-') {
        const char second = text[1];
        if (second == '-') {
            text.erase(0, text.find_first_not_of('-')); // dashes only: all of it
            return;
        }
        if (isDigit(second)) {
            return;
        }
        if (second != ' ') {
            text.erase(0, 1);
            return;
        }
        if (text.size() < 3) {
            text.clear();
            return;
        }
        text.erase(0, 2); // "- " in front: try again with what follows
    }
}

} // namespace

void RemoveBracketPair(std::string& line) {
    static constexpr char kPairs[][2] = {{'[', ']'}, {'<', '>'}, {'(', ')'}, {'{', '}'}};
    for (const auto& pair : kPairs) {
        const auto open = line.find(pair[0]);
        const auto close = line.find(pair[1]);
        if (open != std::string::npos && close != std::string::npos && open < close) {
            // The closing character is erased first so the index of the opening one stays valid.
            line.erase(close, 1);
            line.erase(open, 1);
            return;
        }
    }
}

std::string NormaliseToken(std::string_view text) {
    std::string result(text);
    if (result.empty()) {
        return result;
    }
    stripLeadingDashes(result);
    // Each trailing dash goes together with the blanks before it, so "12 - -" ends as "12".
    while (!result.empty() && result.back() == '-') {
        result.pop_back();
        result.erase(result.find_last_not_of(' ') + 1);
    }
    if (!result.empty() && result[0] == '/') {
        result.insert(result.begin(), '\'');
    }
    result = std::string(trimBlanks(result));
    // Trimming comes before this, so a token "+" turns into a single blank, which is not empty and
    // is kept by Tokenise.
    if (!result.empty() && (result[0] == '+' || result[0] == '=')) {
        result[0] = ' ';
    }
    return result;
}

std::vector<Token> Tokenise(std::string_view line, std::size_t limit) {
    std::vector<Token> tokens;
    std::size_t position = 0;
    while (tokens.size() < limit) {
        const auto start = line.find_first_not_of(' ', position);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        // The offset kept is where the raw piece starts, before normalisation changed it.
        std::string text = NormaliseToken(line.substr(start, end - start));
        if (!text.empty()) {
            tokens.push_back({std::move(text), start});
        }
        position = end;
    }
    return tokens;
}

std::optional<std::size_t> FindValueToken(std::vector<Token>& tokens) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (isNumericToken(tokens[i].text)) {
            const auto comma = tokens[i].text.find(',');
            if (comma != std::string::npos) {
                tokens[i].text[comma] = '.';
            }
            // Scanning goes on past the first match so the comma of every later numeric token is
            // replaced as well.
            if (!found) {
                found = i;
            }
        }
    }
    return found;
}

ResponseParts SplitResponse(std::string& workingLine) {
    RemoveBracketPair(workingLine);
    // One token beyond the limit shows where a unit starts after the last kept token.
    std::vector<Token> tokens = Tokenise(workingLine, kMaxTokens + 1);
    // The token read beyond the limit is never a value candidate; its offset only starts the unit
    // when the value is the last kept token.
    std::optional<Token> beyond;
    if (tokens.size() > kMaxTokens) {
        beyond = std::move(tokens.back());
        tokens.pop_back();
    }
    const auto value = FindValueToken(tokens);
    ResponseParts parts;
    // With no numeric token the working line, bracket pair already removed, is normalised and
    // stored back; value and unit stay empty.
    if (!value) {
        workingLine = NormaliseToken(workingLine);
        parts.headerPart = workingLine;
        return parts;
    }
    const Token& token = tokens[*value];
    parts.valuePart = token.text;
    // Example: "G 12,5 kg" gives tokens "G" at 0, "12.5" at 2 and "kg" at 7, so the header is "G",
    // the value "12.5" and the unit "kg".
    parts.headerPart =
        NormaliseToken(trimBlanks(std::string_view(workingLine).substr(0, token.offset)));
    const Token* next = *value + 1 < tokens.size() ? &tokens[*value + 1]
                        : beyond                   ? &*beyond
                                                   : nullptr;
    if (next) {
        // The unit is raw text from the next token's offset to the line end, so later tokens and
        // the blanks between them stay; only trailing blanks are cut.
        parts.unitPart = workingLine.substr(next->offset);
        parts.unitPart.erase(parts.unitPart.find_last_not_of(' ') + 1);
    }
    return parts;
}

std::string FindValuePart(std::string_view line) {
    std::string working(line);
    RemoveBracketPair(working);
    std::vector<Token> tokens = Tokenise(working);
    const auto value = FindValueToken(tokens);
    return value ? tokens[*value].text : std::string();
}

} // namespace vekora::processing
