#pragma once

#include "output/KeyboardLayout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::output {

// Fixed tables of three Windows keyboards ("us", "de", "fr"), answering as VkKeyScanExA
// answers for them (dead keys excluded). They serve the dry run and the tests, where no
// live keyboard is at hand.
class BuiltinKeyboardLayout final : public KeyboardLayout {
public:
    // The layout of that name, or nullptr when there is none.
    static const BuiltinKeyboardLayout* find(std::string_view name);
    static std::vector<std::string> names();

    std::int16_t keyFor(unsigned char byte) const override { return table_[byte]; }
    const std::string& name() const { return name_; }

    // Builds a table; public so that the three built-in tables can be made in one place.
    BuiltinKeyboardLayout(std::string name, const std::array<std::int16_t, 256>& table)
        : name_(std::move(name)), table_(table) {}

private:
    std::string name_;
    std::array<std::int16_t, 256> table_;
};

} // namespace vekora::output
