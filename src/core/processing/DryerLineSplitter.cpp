/*
 * Cuts moisture-analyzer report and journal lines into tokens and sorts each token by kind.
 * SplitDryerLine walks the line once and asks endsToken, at each fill character, whether the
 * current token ends there. It then applies one label fix: splitDottedLabel when the line stayed a
 * single token, otherwise joinLabel. KindOfDryerToken counts digits, points, signs and colons to
 * tell text, numbers, times and dotted groups apart.
 */
#include "processing/DryerLineSplitter.h"

#include "processing/FieldText.h"

namespace vekora::processing {
namespace {

// Only called while a token is being built, so at is at least 1 and line[at - 1] exists; past the
// line's end next reads as '\0'. The token ends at a second fill character, or after a digit or a
// '-' that no digit follows. Failing that, a report ends it after a '.' that a digit follows, and
// a journal ends it after a '/'.
bool endsToken(std::string_view line, std::size_t at, char fill, DryerPrintout printout) {
    const char previous = line[at - 1];
    const char next = at + 1 < line.size() ? line[at + 1] : '\0';
    if (next == fill || (IsDigit(previous) && !IsDigit(next)) ||
        (previous == '-' && !IsDigit(next))) {
        return true;
    }
    if (printout == DryerPrintout::Report) {
        return previous == '.' && IsDigit(next);
    }
    return previous == '/';
}

// "Label:value.." printed as one token: the label with its ':' and the rest.
bool splitDottedLabel(std::string_view line, std::vector<std::string>& tokens) {
    const std::size_t colon = line.find(':');
    // Applies only when the whole line became one token, and cuts at the first ':'; for example
    // "Result:12.3.." becomes "Result:" and "12.3..".
    if (tokens.size() != 1 || !line.ends_with("..") || colon == std::string_view::npos) {
        return false;
    }
    tokens = {std::string(line.substr(0, colon + 1)), std::string(line.substr(colon + 1))};
    return true;
}

// The words before the first later token that ends with ':' belong to the first token.
void joinLabel(std::vector<std::string>& tokens) {
    // Example: the tokens "Sample", "ID", "Lot:", "7" become "Sample ID Lot:" and "7". Only the
    // first later token ending with ':' is used, and the words are rejoined with a blank whatever
    // the fill character was.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].ends_with(':')) {
            for (std::size_t j = 1; j <= i; ++j) {
                tokens[0] += ' ';
                tokens[0] += tokens[j];
            }
            tokens.erase(tokens.begin() + 1, tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return;
        }
    }
}

} // namespace

DryerTokenKind KindOfDryerToken(std::string_view token) {
    int points = 0;
    int minus = 0;
    int colons = 0;
    int digits = 0;
    bool other = false;
    for (const char c : token) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else if (c == '-') {
            ++minus;
        } else if (c == ':') {
            ++colons;
        } else if (c != ' ') {
            other = true;
        }
    }
    if (other || digits == 0) {
        return DryerTokenKind::Text;
    }
    if (colons == 0) {
        if (points <= 1 && minus <= 1) {
            return DryerTokenKind::Number;
        }
        if (points == 3) {
            return DryerTokenKind::DottedGroup;
        }
        return DryerTokenKind::Text;
    }
    return points == 0 && minus == 0 ? DryerTokenKind::Time : DryerTokenKind::Text;
}

std::vector<std::string> SplitDryerLine(std::string_view line, char fill, DryerPrintout printout) {
    line = TrimTrailingBlanks(line);
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != fill) {
            current += c;
        } else if (!current.empty() && endsToken(line, i, fill, printout)) {
            tokens.push_back(std::move(current));
            current.clear();
            // Skipping the rest of the run keeps those fill characters from opening the next
            // token.
            while (i + 1 < line.size() && line[i + 1] == fill) {
                ++i;
            }
        } else {
            // A fill character that does not end the token, or that comes before anything else in
            // it, stays in the token.
            current += c;
        }
    }
    if (!current.empty()) {
        tokens.push_back(std::move(current));
    }
    if (!splitDottedLabel(line, tokens)) {
        joinLabel(tokens);
    }
    return tokens;
}

std::vector<std::string> SplitHostLine(std::string_view line) {
    return SplitAtBlanksKeepingSigns(line);
}

} // namespace vekora::processing
