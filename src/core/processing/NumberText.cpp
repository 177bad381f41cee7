#include "processing/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vekora::processing {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Parses a number at the start of text; from_chars takes no leading '+', so it is
// stepped over here. Returns the count of characters used (0: no number).
std::size_t parseNumber(std::string_view text, double& value) {
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    std::size_t digits = start;
    bool negative = false;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        negative = text[digits] == '-';
        ++digits;
    }
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        return 0; // from_chars would take a second sign
    }
    const char* first = text.data() + digits;
    const char* last = text.data() + text.size();
    double parsed = 0.0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ptr == first) {
        return 0;
    }
    // Out of range: from_chars leaves the value alone, strtod gives +-HUGE_VAL or 0.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view body(first, static_cast<std::size_t>(result.ptr - first));
        const auto exponent = body.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < body.size() &&
                          body[exponent + 1] == '-';
        parsed = tiny ? 0.0 : HUGE_VAL;
    }
    value = negative ? -parsed : parsed;
    return static_cast<std::size_t>(result.ptr - text.data());
}

} // namespace

double LeadingNumber(std::string_view text) {
    double value = 0.0;
    return parseNumber(text, value) > 0 ? value : 0.0;
}

std::optional<double> WholeNumber(std::string_view text) {
    double value = 0.0;
    std::size_t used = parseNumber(text, value);
    if (used == 0) {
        return std::nullopt;
    }
    while (used < text.size() && isSpace(text[used])) {
        ++used;
    }
    if (used != text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatFixed(double x, int decimals) {
    // A double has at most 309 integral digits; the buffer is sized from the request.
    std::string text(static_cast<std::size_t>(330 + (decimals > 0 ? decimals : 0)), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), x,
                                      std::chars_format::fixed, decimals > 0 ? decimals : 0);
    text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
    return text;
}

std::string FormatShortest(double x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

} // namespace vekora::processing
