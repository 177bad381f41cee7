#pragma once

#include "processing/HandlerOutcome.h"

#include <string>
#include <string_view>

namespace vekora::processing::testing {

// Shows where a macro landed without depending on the clock: "{text}".
inline std::string markMacro(std::string_view macro) {
    return "{" + std::string(macro) + "}";
}

inline const MacroExpansion& macroMarker() {
    static const MacroExpansion expand = markMacro;
    return expand;
}

// The single record of an outcome, or "<none>" / "<n records>".
inline std::string onlyRecord(const HandlerOutcome& outcome) {
    if (outcome.records.empty()) {
        return "<none>";
    }
    if (outcome.records.size() > 1) {
        return "<" + std::to_string(outcome.records.size()) + " records>";
    }
    return outcome.records.front();
}

} // namespace vekora::processing::testing
