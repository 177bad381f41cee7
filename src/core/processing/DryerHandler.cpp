/*
 * Converts dryer-analyzer printouts into spreadsheet rows for three output kinds: report, journal
 * and host. DryerHandler::handleLine picks the kind from the transmitter settings, expands macros
 * with the engine's local time, and passes the outcome to DeliverOutcome. Report and host lines
 * are handled one at a time. Journal lines depend on JournalState, kept in journal_ across calls:
 * a line whose second token is "/" opens an entry with its date, the next line makes the data row,
 * and a dashed line or an empty line ends the entry. When modifyRecord is off, each handler
 * returns the line as received, both as its display and as its record.
 */
#include "processing/DryerHandler.h"

#include "processing/DryerLineSplitter.h"
#include "processing/FieldText.h"
#include "processing/OutcomeDelivery.h"
#include "processing/ProcessingEngine.h"
#include "processing/ResponseSplitter.h"
#include "processing/TransmitterSettings.h"

#include <vector>

namespace vekora::processing {
namespace {

constexpr unsigned char kPrinterDegreeSign = 29;
constexpr unsigned char kDegreeSign = 176;

HandlerOutcome asReceived(std::string text) {
    HandlerOutcome outcome;
    outcome.display = text;
    outcome.records.push_back(std::move(text));
    return outcome;
}

// The outcome carries result 0 and no record.
HandlerOutcome dropped() {
    HandlerOutcome outcome;
    outcome.result = 0;
    return outcome;
}

// Only the first symbol is replaced. With a decimal comma, "1.234" becomes "1,234".
void convertDecimalSymbol(std::string& value, bool decimalComma) {
    if (decimalComma) {
        ReplaceFirst(value, '.', ',');
    } else {
        ReplaceFirst(value, ',', '.');
    }
}

// Appends the cleaned token, after the separator when the record already holds text;
// returns the number of separators added.
int appendNormalisedToken(std::string& record, std::string_view token,
                          const std::string& separator) {
    // A token that normalises to empty adds neither text nor a separator. Because the return value
    // counts separators, the sum equals the number of cells after the first.
    const std::string text = NormaliseToken(token);
    if (text.empty()) {
        return 0;
    }
    const int separators = record.empty() ? 0 : 1;
    if (separators != 0) {
        record += separator;
    }
    record += text;
    return separators;
}

// A dashed line that ends a journal entry; it may carry one or two numbers between
// its dashes, which form the row.
HandlerOutcome journalDashedLine(std::string_view line, const JournalFormat& format,
                                 JournalState& state) {
    // The search starts after the first character, which is a dash since the caller checked for
    // "---". If no digit follows the leading dashes, the entry closes and an empty record is
    // delivered.
    std::size_t at = line.find_first_not_of('-', 1);
    if (at == std::string_view::npos || !IsDigit(line[at])) {
        state.entryOpen = 0;
        state.datePending = 0;
        return HandlerOutcome::withRecord(std::string());
    }
    // If digits are not followed by a dash, an empty record goes out and the state stays as it is.
    const std::size_t dash = line.find('-', at);
    if (dash == std::string_view::npos) {
        return HandlerOutcome::withRecord(std::string()); // the entry stays open
    }
    // For "---12.5---3.0---", the row is "12.5", the separator and "3.0", with a count of 1. A
    // second number without a closing dash is left out.
    std::string record(line.substr(at, dash - at));
    int count = 0;
    at = line.find_first_not_of('-', dash);
    if (at != std::string_view::npos && IsDigit(line[at])) {
        const std::size_t end = line.find('-', at);
        if (end != std::string_view::npos) {
            record += format.journalSeparator;
            record += line.substr(at, end - at);
            count = 1;
        }
    }
    AppendRowReturn(record, count, format.journalDownSeparator, format.journalLeftSeparator);
    state.entryOpen = 0;
    state.datePending = 0;
    return HandlerOutcome::withRecord(std::move(record));
}

HandlerOutcome journalDataLine(const std::vector<std::string>& tokens, const JournalFormat& format,
                               JournalState& state) {
    // Missing tokens read as empty strings.
    auto token = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : std::string(); };
    state.datePending = 0;
    const bool withDate = format.journalDateTime == 1;
    const bool withData = format.journalData == 1;
    // With neither date nor data selected, the outcome is dropped but still carries the display
    // text.
    HandlerOutcome outcome = withDate || withData ? HandlerOutcome() : dropped();
    outcome.display = token(1) + ' ' + token(2);
    if (!withDate && !withData) {
        return outcome;
    }
    // pendingRecord holds "date, separator, time" from the date line, or nothing when dates are
    // off. The count is 1 for date only, 2 for data only and 4 for both.
    std::string record = std::move(state.pendingRecord);
    state.pendingRecord.clear();
    int count = 1;
    if (withData) {
        std::string value = token(2);
        convertDecimalSymbol(value, format.journalDecimalComma == 1);
        if (withDate) {
            record += format.journalSeparator;
        }
        record += token(0) + format.journalSeparator + token(1) + format.journalSeparator + value;
        count = withDate ? 4 : 2;
    }
    AppendRowReturn(record, count, format.journalDownSeparator, format.journalLeftSeparator);
    outcome.records.push_back(std::move(record));
    return outcome;
}

std::string hostDisplay(std::string_view line, const std::vector<std::string>& tokens) {
    // The command is the first token without its first two characters, so "HA25" shows tokens 3
    // and 4. Each listed token adds a trailing blank, even when the token is missing. Other
    // commands show the whole line.
    const std::string command = tokens[0].substr(2);
    std::vector<std::size_t> shown; // 1-based token numbers
    if (command == "25") {
        shown = {3, 4};
    } else if (command == "80") {
        shown = {9, 10};
    } else if (command == "83") {
        shown = {6, 7, 8};
    } else {
        return std::string(line);
    }
    std::string display;
    for (const std::size_t number : shown) {
        if (number <= tokens.size()) {
            display += tokens[number - 1];
        }
        display += ' ';
    }
    return display;
}

} // namespace

std::string ReplaceReportControlCharacters(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Code 29 becomes the degree sign, and other codes below 32 move up by 128, so code 9
        // becomes 137.
        if (code == kPrinterDegreeSign) {
            c = static_cast<char>(kDegreeSign);
        } else if (code < 32) {
            c = static_cast<char>(code + 128);
        }
    }
    return text;
}

HandlerOutcome HandleReportLine(std::string_view line, bool modifyRecord,
                                const ReportFormat& format) {
    const std::string text = ReplaceReportControlCharacters(line);
    if (!modifyRecord) {
        return asReceived(text);
    }
    // Lines starting with "---" pass '-' as the fill character, and all other lines pass a blank.
    const char fill = text.starts_with("---") ? '-' : ' ';
    const std::vector<std::string> tokens = SplitDryerLine(text, fill, DryerPrintout::Report);
    const auto rowEnd = [&](std::string& record, int count) {
        AppendRowReturn(record, count, format.reportDownSeparator, format.reportLeftSeparator);
    };
    HandlerOutcome outcome = HandlerOutcome::withRecord(std::string());
    std::string& record = outcome.records.back();
    // A line with no tokens gives a row with only its row return.
    if (tokens.empty()) {
        rowEnd(record, 0);
        return outcome;
    }
    // A line starting with ">>>" becomes one cell holding the whole converted text.
    if (text.starts_with(">>>")) {
        record = text;
        rowEnd(record, 0);
        return outcome;
    }
    const bool withUnit = format.reportUnit != 0;
    bool skipUnit = false;
    int count = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string token = tokens[i];
        const DryerTokenKind kind = KindOfDryerToken(token);
        // With units off, a text token right after a number, time or dotted group is skipped. In
        // "12.5 g 3", "12.5" and "3" are kept and "g" is dropped.
        if (skipUnit) {
            skipUnit = false;
            if (kind == DryerTokenKind::Text) {
                continue;
            }
        }
        const bool last = i + 1 == tokens.size();
        // The display is a value with the token after it, and the last such pair on the line wins.
        if (!last && (kind == DryerTokenKind::Number || kind == DryerTokenKind::DottedGroup)) {
            outcome.display = token + ' ' + tokens[i + 1];
        }
        if (kind == DryerTokenKind::Number) {
            convertDecimalSymbol(token, format.reportDecimalComma == 1);
        }
        if (!last && !withUnit && kind != DryerTokenKind::Text) {
            skipUnit = true; // the unit after a value, time or dotted group is left out
        }
        count += appendNormalisedToken(record, token, format.reportSeparator);
    }
    // If every token normalised to empty, an empty record still goes out, but without a row
    // return.
    if (!record.empty()) {
        rowEnd(record, count);
    }
    return outcome;
}

HandlerOutcome HandleJournalLine(std::string_view line, bool modifyRecord,
                                 const JournalFormat& format, JournalState& state,
                                 const MacroExpansion& expandMacro) {
    if (!modifyRecord) {
        return asReceived(std::string(line));
    }
    const std::vector<std::string> tokens = SplitDryerLine(line, ' ', DryerPrintout::Journal);
    const auto rowEnd = [&](std::string& record, int count) {
        AppendRowReturn(record, count, format.journalDownSeparator, format.journalLeftSeparator);
    };
    // The first empty line after a date line moves entryOpen to 2 and, if enabled, sends the end
    // macro. Every empty line gets a row return.
    if (tokens.empty()) {
        std::string record;
        if (state.entryOpen == 1) {
            state.entryOpen = 2;
            if (format.journalEndMacroOn == 1) {
                record = expandMacro(format.journalEndMacroText);
            }
        }
        rowEnd(record, 0);
        return HandlerOutcome::withRecord(std::move(record));
    }
    if (tokens.size() >= 2 && tokens[1] == "/") {
        HandlerOutcome outcome;
        // The header macro appears only when no entry is open, so a date line that follows a
        // closed or ending entry does not repeat it.
        if (state.entryOpen == 0 && format.journalHeaderMacroOn == 1) {
            std::string header = expandMacro(format.journalHeaderMacroText);
            rowEnd(header, 0);
            outcome.records.push_back(std::move(header));
        }
        state.pendingRecord.clear();
        if (format.journalDateTime == 1) {
            state.pendingRecord = tokens[0] + format.journalSeparator +
                                  (tokens.size() > 2 ? tokens[2] : std::string());
        }
        state.datePending = 1;
        state.entryOpen = 1;
        return outcome;
    }
    // The line right after a date line is the data line of the entry.
    if (state.datePending == 1) {
        return journalDataLine(tokens, format, state);
    }
    // While an entry is open, or after its empty line, only "---" lines are used and all others
    // are dropped.
    if (state.entryOpen != 0) {
        return line.starts_with("---") ? journalDashedLine(line, format, state) : dropped();
    }
    // Lines outside any entry become rows of their normalised tokens, but only when journal
    // headers are on.
    if (format.journalHeader == 0) {
        return dropped();
    }
    std::string record;
    int count = 0;
    for (const std::string& token : tokens) {
        count += appendNormalisedToken(record, token, format.journalSeparator);
    }
    rowEnd(record, count);
    return HandlerOutcome::withRecord(std::move(record));
}

HandlerOutcome HandleHostLine(std::string_view line, bool modifyRecord, const HostFormat& format,
                              const MacroExpansion& expandMacro) {
    if (!modifyRecord) {
        return asReceived(std::string(line));
    }
    const std::vector<std::string> tokens = SplitHostLine(line);
    // A host line needs at least two tokens and a first token of four characters that starts with
    // "HA". Anything else gives an empty outcome.
    if (tokens.size() < 2 || tokens[0].size() != 4 || !tokens[0].starts_with("HA")) {
        return {};
    }
    const std::string& separator = format.hostSeparator;
    std::string record = tokens[0];
    int count = 0;
    HandlerOutcome outcome;
    // On an "A" line, every token from the second onward becomes a cell, with numbers converted to
    // the chosen decimal symbol, and an optional macro cell is added last. An "EOB" line gives one
    // cell, and any other second token is dropped.
    if (tokens[1] == "A") {
        outcome.display = hostDisplay(line, tokens);
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            std::string token = tokens[i];
            if (KindOfDryerToken(token) == DryerTokenKind::Number) {
                convertDecimalSymbol(token, format.hostDecimalComma == 1);
            }
            record += separator + token;
            ++count;
        }
        if (format.hostMacroOn == 1) {
            record += separator + expandMacro(format.hostMacroText);
            ++count;
        }
    } else if (tokens[1] == "EOB") {
        record += separator + tokens[1];
        count = 1;
    } else {
        return {};
    }
    AppendRowReturn(record, count, format.hostDownSeparator, format.hostLeftSeparator);
    outcome.records.push_back(std::move(record));
    return outcome;
}

HandlerOutcome HandleDryerLine(std::string_view line, int outputKind, bool modifyRecord,
                               const DryerSettings& settings, JournalState& journal,
                               const MacroExpansion& expandMacro) {
    switch (outputKind) {
    case kDryerReport:
        return HandleReportLine(line, modifyRecord, settings.reportFormat);
    case kDryerJournal:
        return HandleJournalLine(line, modifyRecord, settings.journalFormat, journal, expandMacro);
    case kDryerHost:
        return HandleHostLine(line, modifyRecord, settings.hostFormat, expandMacro);
    // Output kinds other than report, journal and host are dropped.
    default:
        return dropped();
    }
}

int DryerHandler::handleLine(ProcessingEngine& engine, std::int64_t) {
    const OutputOptions& switches = engine.settings().outputOptions;
    // The time is read once, so every macro on the line sees the same moment.
    const std::tm time = engine.localTime();
    const MacroExpansion expand = [&](std::string_view macro) {
        return engine.expandMacro(macro, time);
    };
    HandlerOutcome outcome =
        HandleDryerLine(engine.receivedLine(), transmitter_.analyzerOutputKind,
                        switches.modifyRecord == 1, settings_, journal_, expand);
    return DeliverOutcome(engine, outcome, switches);
}

} // namespace vekora::processing
