/*
 * Decides whether a received balance line, and then its value, may go on. LineFilter looks at no
 * more than the first kFilteredLineLength characters and runs the switched-on prefix tests in a
 * fixed order, refusing the line at the first one that matches. AcceptedValueTest checks the
 * leading number against the accepted-values list and then applies the near-zero rule. A switch
 * acts only when it holds exactly 1.
 */
#include "processing/LineFilter.h"

#include "processing/NumberText.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace vekora::processing {
namespace {

// A position past the end never matches; a position equal to the length leaves an empty rest,
// which matches only an empty prefix.
bool startsWithAny(std::string_view line, std::initializer_list<std::string_view> prefixes,
                   std::size_t position = 0) {
    if (position > line.size()) {
        return false;
    }
    const std::string_view rest = line.substr(position);
    for (std::string_view prefix : prefixes) {
        if (rest.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

bool isDynamic(std::string_view line) {
    return startsWithAny(line, {"D ", "SD ", "S D "});
}

bool isTareAnswer(std::string_view line) {
    return startsWithAny(line, {"T +",  "T -",  "T I",  "T S",  "T+",   "T-",   "TA",  "TB",
                                "TI S", "TI D", "TI I", "TI +", "TI -", "TI L", "Z +", "Z -",
                                "Z A",  "Z I",  "Z+",   "Z-",   "ZA",   "ZB"});
}

bool isSwitchOnMessage(std::string_view line) {
    // "ST" is looked for at offsets 0, 1 and 2, "I4" only at the start and "I4 A" at offsets 1 and
    // 2, so one or two leading characters before these codes are tolerated.
    return startsWithAny(line, {"ST"}, 0) || startsWithAny(line, {"ST"}, 1) ||
           startsWithAny(line, {"ST"}, 2) || startsWithAny(line, {"I4"}, 0) ||
           startsWithAny(line, {"I4 A"}, 1) || startsWithAny(line, {"I4 A"}, 2);
}

bool isError(std::string_view line) {
    return startsWithAny(line, {"EL", "ES", "ET"});
}

bool isEmpty(std::string_view line) {
    // An empty line or one of spaces only counts as empty; a tab or any other character makes it
    // non-empty.
    return line.find_first_not_of(' ') == std::string_view::npos;
}

bool isIgnored(std::string_view line, const FilterSettings& filter) {
    // A negative count counts as 0 and a count above the slot count is capped, so the loop never
    // reads past the prefix array.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(filter.ignorePrefixCount, 0)),
                              FilterSettings::kSlotCount);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& prefix = filter.ignorePrefixes[i];
        // Empty slots are skipped because an empty prefix would match every line.
        if (!prefix.empty() && line.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

bool inAcceptedList(double x, const FilterSettings& filter) {
    for (const AcceptedSlot& slot : filter.acceptedSlots) {
        // Unused slots are skipped; a range includes both of its ends, and a single value must
        // equal the number exactly.
        if (slot.used != 1) {
            continue;
        }
        if (slot.isRange == 1 ? (slot.low <= x && x <= slot.high) : x == slot.low) {
            return true;
        }
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The near-zero test: the first number-like run of the text (sign, digits, one point,
// at most 31 characters) is dropped when |number| <= 9 x 10^-d, d being its count of
// decimals (at most 12 count). Decided on the digits, so no binary rounding interferes.
bool isNearZero(std::string_view text) {
    std::size_t i = 0;
    // A '+' is skipped like any other non-number character, so "+0.003" is read as 0.003; only the
    // magnitude matters here.
    while (i < text.size() && text[i] != '-' && text[i] != '.' && !isDigit(text[i])) {
        ++i;
    }
    constexpr std::size_t kMaxRun = 31;
    // The 31-character limit is counted from the start of the run, including a '-' sign.
    const std::size_t end = std::min(text.size(), i + kMaxRun);
    if (i < end && text[i] == '-') {
        ++i;
    }
    std::string digits;
    std::size_t decimals = 0;
    bool point = false;
    for (; i < end; ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            decimals += point ? 1 : 0;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // |number| = N x 10^-decimals; the bound is 9 x 10^-min(decimals, 12).
    constexpr std::size_t kMaxDecimals = 12;
    // With 12 decimals or fewer the bound is the single digit 9. "0.003" gives digits "0003", 3
    // decimals and n = "3", which is at most "9", so the value is dropped; "0.010" gives n = "10",
    // longer than the bound, so it is kept. With 13 decimals the bound becomes "90".
    const std::size_t extraZeros = decimals > kMaxDecimals ? decimals - kMaxDecimals : 0;
    // When there are no digits, or only zeros, n is empty and shorter than the bound, so such a
    // text always counts as near zero.
    const auto significant = digits.find_first_not_of('0');
    const std::string_view n = significant == std::string::npos
                                   ? std::string_view()
                                   : std::string_view(digits).substr(significant);
    const std::string bound = "9" + std::string(extraZeros, '0');
    // Both strings hold digits without leading zeros, so comparing their lengths first and then
    // their text compares the numbers exactly.
    return n.size() < bound.size() || (n.size() == bound.size() && n <= bound);
}

} // namespace

bool LineFilter(std::string_view line, const FilterSettings& filter) {
    line = line.substr(0, std::min(line.size(), kFilteredLineLength));
    // The tests run in this order, and the first active test that matches refuses the line without
    // trying the rest.
    if (filter.dropDynamic == 1 && isDynamic(line)) {
        return false;
    }
    if (filter.dropTareAnswer == 1 && isTareAnswer(line)) {
        return false;
    }
    if (filter.dropSwitchOn == 1 && isSwitchOnMessage(line)) {
        return false;
    }
    if (filter.dropErrors == 1 && isError(line)) {
        return false;
    }
    if (filter.dropEmptyLines == 1 && isEmpty(line)) {
        return false;
    }
    if (filter.ignoreOn == 1 && isIgnored(line, filter)) {
        return false;
    }
    return true;
}

bool AcceptedValueTest(std::string_view value, const FilterSettings& filter) {
    // The accepted list is tested first and the near-zero rule second; failing either drops the
    // value.
    if (filter.acceptedValuesOn == 1 && !inAcceptedList(LeadingNumber(value), filter)) {
        return false;
    }
    if (filter.discardNearZero == 1 && isNearZero(value)) {
        return false;
    }
    return true;
}

} // namespace vekora::processing
