#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vekora::cli {

// The program's command line: options ("--name" or "--name value") and plain operands.
class Arguments {
public:
    Arguments() = default;
    explicit Arguments(std::vector<std::string> items) : items_(std::move(items)) {}
    static Arguments fromMain(int argc, char** argv);

    bool has(const std::string& option) const;
    // The word after the option, when there is one that is not itself an option
    // (a lone "-" counts as a value: standard input).
    std::optional<std::string> value(const std::string& option) const;
    // Options this program does not know, for a clear error message.
    std::vector<std::string> unknownOptions(const std::vector<std::string>& known) const;
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
};

} // namespace vekora::cli
