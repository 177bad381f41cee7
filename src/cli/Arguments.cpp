#include "cli/Arguments.h"

#include <algorithm>

namespace vekora::cli {

namespace {
bool isOption(const std::string& word) {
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
    if (it == items_.end() || it + 1 == items_.end() || isOption(*(it + 1))) {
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

} // namespace vekora::cli
