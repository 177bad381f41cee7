#pragma once

#include "processing/DryerSettings.h"
#include "processing/HandlerOutcome.h"
#include "processing/ResponseHandler.h"

#include <string>
#include <string_view>

namespace vekora::processing {

struct TransmitterSettings;

// Where the journal stands between lines. Changing the output kind does not reset it.
struct JournalState {
    int entryOpen = 0;         // 1 after a date/time line opened an entry, 2 after its blank line
    int datePending = 0;       // 1 between a date/time line and its data line
    std::string pendingRecord; // date and time waiting for the data line

    bool operator==(const JournalState&) const = default;
};

// Every control character of a report line becomes a printable one: 29 (the printer's
// degree sign) becomes 176, any other code c becomes c + 128.
std::string ReplaceReportControlCharacters(std::string_view line);

// The report: each line one spreadsheet row of its values, labels and (optionally) units.
HandlerOutcome HandleReportLine(std::string_view line, bool modifyRecord,
                                const ReportFormat& format);

// The journal: an entry's date/time line and data line become one row; lines around
// entries are delivered as rows of their own when "Header" is on.
HandlerOutcome HandleJournalLine(std::string_view line, bool modifyRecord,
                                 const JournalFormat& format, JournalState& state,
                                 const MacroExpansion& expandMacro);

// Answers to host commands: "HAnn A ..." answers with data and "HAnn EOB" block ends.
HandlerOutcome HandleHostLine(std::string_view line, bool modifyRecord, const HostFormat& format,
                              const MacroExpansion& expandMacro);

// The mode-3 handler: output kind 0 report, 1 journal, 2 host; any other kind gives
// result 0 without output. Deliver with the program-wide OutputOptions.
HandlerOutcome HandleDryerLine(std::string_view line, int outputKind, bool modifyRecord,
                               const DryerSettings& settings, JournalState& journal,
                               const MacroExpansion& expandMacro);

// The response handler of transmitter mode 3 over the engine; macros see the local time
// at which the line is handled.
class DryerHandler final : public ResponseHandler {
public:
    DryerHandler(const DryerSettings& settings, const TransmitterSettings& transmitter)
        : settings_(settings), transmitter_(transmitter) {}
    int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) override;
    const JournalState& journal() const { return journal_; }

private:
    const DryerSettings& settings_;
    const TransmitterSettings& transmitter_;
    JournalState journal_;
};

} // namespace vekora::processing
