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
    // The word after the option, when there is one that is neither empty nor itself an
    // option (a lone "-" counts as a value: standard input).
    std::optional<std::string> value(const std::string& option) const;
    // Options this program does not know, for a clear error message.
    std::vector<std::string> unknownOptions(const std::vector<std::string>& known) const;
    // The words that are neither options nor the value of one of the options `withValue`
    // (a second file, a value given to an option that takes none).
    std::vector<std::string> operands(const std::vector<std::string>& withValue) const;
    // The first option given more than once: which one counts would be a guess.
    std::optional<std::string> repeatedOption() const;
    // A message for the first repeated option or operand of a mode that takes none
    // beside its options: such words are refused, never silently ignored.
    std::optional<std::string> misplacedWord(const std::vector<std::string>& withValue,
                                             const std::string& mode) const;
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
};

} // namespace vekora::cli
