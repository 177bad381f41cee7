/*
 * Recognises COM port names and collects their numbers from a list of names, each ended by a zero
 * byte. ComPortsInDeviceList splits the list and passes each name to ComPortNumber.
 */
#include "link/ComPortNames.h"

#include <charconv>

namespace vekora::link {

namespace {
bool isComPrefix(std::string_view name) {
    // Reads name[0..2] without a size check, so the caller must pass at least three characters, as
    // ComPortNumber does. Only ASCII letters are folded to upper case.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return upper(name[0]) == 'C' && upper(name[1]) == 'O' && upper(name[2]) == 'M';
}
} // namespace

std::optional<int> ComPortNumber(std::string_view name) {
    if (name.size() <= 3 || !isComPrefix(name)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(3);
    // std::from_chars would accept a leading minus sign, so every character is checked first;
    // "COM-1" gives nullopt.
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A number too large for an int, such as in "COM99999999999", sets an error, so the result is
    // nullopt.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::vector<int> ComPortsInDeviceList(std::string_view zeroSeparatedNames) {
    std::vector<int> numbers;
    while (!zeroSeparatedNames.empty()) {
        const std::size_t end = zeroSeparatedNames.find('\0');
        const std::string_view name = zeroSeparatedNames.substr(0, end);
        if (const auto number = ComPortNumber(name)) {
            numbers.push_back(*number);
        }
        // A last name without a closing zero is still examined before the loop stops. An empty
        // name between two zero bytes gives no number.
        if (end == std::string_view::npos) {
            break;
        }
        zeroSeparatedNames.remove_prefix(end + 1);
    }
    return numbers;
}

} // namespace vekora::link
