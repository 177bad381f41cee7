#pragma once

#include <cstdint>
#include <string>

namespace vekora::processing {

// Settings of the moisture analyzer (mode 3), one sub-record per output kind. Each has
// its decimal symbol and four separator texts: between fields, a second one that is
// only stored, the down separator and the left separator of the row end. Flags are
// 32-bit integers holding 0 or 1.

struct ReportFormat {
    std::int32_t reportDecimalComma = 0;
    std::int32_t reportUnit = 1; // 0 leaves out the unit after a value
    std::string reportSeparator = "[Tab]";
    std::string reportSpareSeparator = "[Down][Home]";
    std::string reportDownSeparator = "[Down]";
    std::string reportLeftSeparator = "[Left]";

    bool operator==(const ReportFormat&) const = default;
};

struct JournalFormat {
    std::int32_t journalDecimalComma = 0;
    std::int32_t journalHeader = 1; // lines outside an entry are delivered
    std::int32_t journalHeaderMacroOn = 0;
    std::int32_t journalData = 1;     // the data line of an entry is delivered
    std::int32_t journalDateTime = 1; // the entry's date and time are delivered
    std::int32_t journalEndMacroOn = 0;
    std::string journalHeaderMacroText;
    std::string journalEndMacroText;
    std::string journalSeparator = "[Tab]";
    std::string journalSpareSeparator = "[Down][Home]";
    std::string journalDownSeparator = "[Down]";
    std::string journalLeftSeparator = "[Left]";

    bool operator==(const JournalFormat&) const = default;
};

struct HostFormat {
    std::int32_t hostDecimalComma = 0;
    std::int32_t hostMacroOn = 0;
    std::string hostMacroText;
    std::string hostSeparator = "[Tab]";
    std::string hostSpareSeparator = "[Down][Home]";
    std::string hostDownSeparator = "[Down]";
    std::string hostLeftSeparator = "[Left]";

    bool operator==(const HostFormat&) const = default;
};

// Output kinds of the moisture analyzer.
inline constexpr int kDryerReport = 0;
inline constexpr int kDryerJournal = 1;
inline constexpr int kDryerHost = 2;

struct DryerSettings {
    ReportFormat reportFormat;
    JournalFormat journalFormat;
    HostFormat hostFormat;

    // The flags hold 0 or 1.
    bool isValid() const {
        const auto flag = [](std::int32_t value) { return value == 0 || value == 1; };
        const JournalFormat& j = journalFormat;
        return flag(reportFormat.reportDecimalComma) && flag(reportFormat.reportUnit) &&
               flag(j.journalDecimalComma) && flag(j.journalHeader) &&
               flag(j.journalHeaderMacroOn) && flag(j.journalData) && flag(j.journalDateTime) &&
               flag(j.journalEndMacroOn) && flag(hostFormat.hostDecimalComma) &&
               flag(hostFormat.hostMacroOn);
    }

    bool operator==(const DryerSettings&) const = default;
};

} // namespace vekora::processing
