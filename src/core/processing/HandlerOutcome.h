#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// Expands a macro text (date and time codes; key tokens pass unchanged) at the time the
// caller chose for the line.
using MacroExpansion = std::function<std::string(std::string_view)>;

// What the handler of one instrument line produced. Handlers only build this; the
// caller shows `display` in the Transmitter window's display line first and then hands
// each record, in order, to DeliverRecord. Keeping the handlers free of channels lets
// the same code run live, in the replay and in tests.
struct HandlerOutcome {
    int result = 1; // 1 consumed (with or without a record), 0 dropped
    std::optional<std::string> display;
    std::vector<std::string> records;

    static HandlerOutcome withRecord(std::string record) {
        HandlerOutcome outcome;
        outcome.records.push_back(std::move(record));
        return outcome;
    }

    bool operator==(const HandlerOutcome&) const = default;
};

} // namespace vekora::processing
