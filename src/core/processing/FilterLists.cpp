/*
 * Turns the filter's ';'-separated texts into stored settings. Both parsers share splitList, which
 * trims blanks and drops empty pieces. ParseAcceptedValues reads every piece as a value or a range
 * and rejects the whole text if any piece is bad. ParseIgnorePrefixes keeps the pieces as text and
 * drops those beyond the slot count without complaint.
 */
#include "processing/FilterLists.h"

#include "app/StringIds.h"
#include "app/StringTable.h"
#include "processing/NumberText.h"

#include <algorithm>
#include <vector>

namespace vekora::processing {
namespace {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // Only blanks are trimmed; a tab stays in the piece.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The trimmed, non-empty pieces between ';' separators.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Running up to and including size lets the text after the last ';' be read; an empty text
    // yields one empty piece, which is then dropped.
    while (start <= text.size()) {
        auto end = text.find(';', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = trimBlanks(text.substr(start, end - start));
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        start = end + 1;
    }
    return pieces;
}

std::optional<AcceptedSlot> parseAcceptedPiece(std::string_view piece) {
    // A piece with any character other than digits, '.', '-' and blank is refused before
    // WholeNumber is asked.
    if (piece.find_first_not_of("0123456789.- ") != std::string_view::npos) {
        return std::nullopt;
    }
    AcceptedSlot slot;
    slot.used = 1;
    const auto dots = piece.find("..");
    if (dots == std::string_view::npos) {
        const auto value = WholeNumber(piece);
        if (!value) {
            return std::nullopt;
        }
        slot.low = *value;
        return slot;
    }
    const std::string_view left = trimBlanks(piece.substr(0, dots));
    const std::string_view right = trimBlanks(piece.substr(dots + 2));
    // Both ends are required, so "5.." and "..5" are refused. A reversed range is stored turned
    // round: "27..11" gives low 11 and high 27.
    const auto low = left.empty() ? std::nullopt : WholeNumber(left);
    const auto high = right.empty() ? std::nullopt : WholeNumber(right);
    if (!low || !high) {
        return std::nullopt;
    }
    slot.isRange = 1;
    slot.low = *high < *low ? *high : *low;
    slot.high = *high < *low ? *low : *high;
    return slot;
}

} // namespace

std::optional<AcceptedSlots> ParseAcceptedValues(std::string_view text) {
    const std::vector<std::string_view> pieces = splitList(text);
    // Too many pieces reject the whole text rather than dropping the extra ones, and one bad piece
    // below also rejects everything, so nothing is ever half-filled.
    if (pieces.size() > FilterSettings::kSlotCount) {
        return std::nullopt;
    }
    AcceptedSlots slots{};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto slot = parseAcceptedPiece(pieces[i]);
        if (!slot) {
            return std::nullopt;
        }
        slots[i] = *slot;
    }
    return slots;
}

std::string InvalidNumericRangeMessage() {
    return app::LoadLanguageString(app::ids::kInvalidNumericRange);
}

void ParseIgnorePrefixes(FilterSettings& filter) {
    const std::vector<std::string_view> pieces = splitList(filter.ignoreText);
    // Cleared first so that prefixes from an earlier text do not remain beyond the new count.
    filter.ignorePrefixes = {};
    const std::size_t count = std::min(pieces.size(), FilterSettings::kSlotCount);
    for (std::size_t i = 0; i < count; ++i) {
        filter.ignorePrefixes[i] = std::string(pieces[i]);
    }
    filter.ignorePrefixCount = static_cast<std::int32_t>(count);
}

} // namespace vekora::processing
