/*
 * Answers questions about a command line held as a list of words: lookups search the list from the
 * start for an exact option word, and the checks for unknown, repeated and stray words share one
 * rule for what counts as an option. misplacedWord joins the repeat and operand checks into a
 * single localized message, reporting a repeated option before any stray operand.
 */
#include "cli/Arguments.h"
#include "cli/CliMessage.h"

#include "app/StringIds.h"

#include <algorithm>

namespace vekora::cli {

namespace {
bool isOption(const std::string& word) {
    // A lone "-" and the empty string are not options, so they can stand as values or operands;
    // any longer word starting with '-' is one.
    return word.size() > 1 && word[0] == '-' && word != "-";
}
} // namespace

Arguments Arguments::fromMain(int argc, char** argv) {
    std::vector<std::string> items;
    for (int i = 1; i < argc; ++i) {
        items.emplace_back(argv[i]);
    }
    return Arguments(std::move(items));
}

bool Arguments::has(const std::string& option) const {
    return std::find(items_.begin(), items_.end(), option) != items_.end();
}

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto it = std::find(items_.begin(), items_.end(), option);
    // Only the first occurrence counts; e.g. "--port --simulate" gives no value, because the word
    // after it is an option.
    if (it == items_.end() || it + 1 == items_.end() || isOption(*(it + 1)) || (it + 1)->empty()) {
        return std::nullopt;
    }
    return *(it + 1);
}

std::vector<std::string> Arguments::unknownOptions(const std::vector<std::string>& known) const {
    std::vector<std::string> unknown;
    for (const std::string& word : items_) {
        if (isOption(word) && std::find(known.begin(), known.end(), word) == known.end()) {
            unknown.push_back(word);
        }
    }
    return unknown;
}

std::vector<std::string> Arguments::operands(const std::vector<std::string>& withValue) const {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A word right after a value-taking option is its value, so with withValue {"--port"} the
        // words "--port dev extra" yield only "extra".
        const bool isValue = i > 0 && std::find(withValue.begin(), withValue.end(),
                                                items_[i - 1]) != withValue.end();
        if (!isOption(items_[i]) && !isValue) {
            found.push_back(items_[i]);
        }
    }
    return found;
}

std::optional<std::string> Arguments::repeatedOption() const {
    for (const std::string& word : items_) {
        // Returns the first option, in command-line order, that occurs more than once.
        if (isOption(word) && std::count(items_.begin(), items_.end(), word) > 1) {
            return word;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Arguments::misplacedWord(const std::vector<std::string>& withValue,
                                                    const std::string& mode) const {
    if (const auto repeated = repeatedOption()) {
        return CliMessage(app::ids::kCliGivenTwice, {*repeated});
    }
    const std::vector<std::string> stray = operands(withValue);
    if (!stray.empty()) {
        return CliMessage(app::ids::kCliUnexpectedArgumentFor, {stray.front(), mode});
    }
    return std::nullopt;
}

} // namespace vekora::cli
