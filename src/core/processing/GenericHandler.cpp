/*
 * Builds the record the generic transmitter delivers for one received line. HandleGenericLine
 * either passes the line through unchanged, or checks the identification and can cut it out before
 * splitting the rest at blanks or at the configured separator. Each field is cleaned of stray
 * signs and leading characters and gets the decimal comma. The fields are then joined with the
 * separator text, between the two optional macros and ahead of the row return. GenericHandler
 * reads the engine's local time once, so both macros of a line see the same time, and it delivers
 * with this mode's own output switches.
 */
#include "processing/GenericHandler.h"

#include "processing/FieldText.h"
#include "processing/OutcomeDelivery.h"
#include "processing/ProcessingEngine.h"

#include <algorithm>

namespace vekora::processing {
namespace {

// Where a piece of a custom-separated line ends, so that the clean-up of a lone "-"
// can take the number behind the separator and move the split past it.
struct SplitPosition {
    std::string_view line;
    std::string_view separator;
    std::size_t position = 0; // first character after the piece
};

void stripLeadingSign(std::string& field) {
    // A field made only of two or more '-' is cleared; a single "-" is left for the join with the
    // following number.
    if (field.size() > 1 && field.find_first_not_of('-') == std::string::npos) {
        field.clear();
    } else {
        StripLooseSign(field);
    }
}

// A lone "-" before a separator: the number behind the separator joins it, after a blank.
void joinNumberAfterLoneSign(std::string& field, SplitPosition& split) {
    std::size_t at = split.position;
    // Example: for the line "-;5.2;x" with separator ";", the piece "-" ends at 1. The ';' is
    // skipped and "5.2" joins as "- 5.2", and the split moves to 5, so the next piece is "x".
    if (split.line.substr(at, split.separator.size()) == split.separator) {
        at += split.separator.size();
    } else if (at < split.line.size()) {
        ++at;
    }
    std::size_t end = at;
    while (end < split.line.size() && IsDigitOrPoint(split.line[end])) {
        ++end;
    }
    if (end > at) {
        field += ' ';
        field += split.line.substr(at, end - at);
        split.position = end;
    }
}

bool normaliseField(std::string& field, SplitPosition* split) {
    if (field.empty()) {
        return false;
    }
    stripLeadingSign(field);
    if (split != nullptr && field == "-") {
        joinNumberAfterLoneSign(field, *split);
    }
    // Trailing signs are removed one by one together with the blanks before them, so "5 - -" ends
    // as "5".
    while (!field.empty() && field.back() == '-') {
        field.pop_back();
        field.resize(TrimTrailingWhiteSpace(field).size());
    }
    field = std::string(TrimWhiteSpace(field));
    // Looked at after trimming, so that a slash behind blanks is protected as well.
    if (!field.empty() && field[0] == '/') {
        field.insert(0, 1, '\'');
    }
    // The blank that replaces a leading '+' or '=' is not trimmed away. So "+7" becomes " 7", and
    // a lone "+" stays as a non-empty field.
    if (!field.empty() && (field[0] == '+' || field[0] == '=')) {
        field[0] = ' ';
    }
    return !field.empty();
}

// A cleaned piece that begins with "-": the sign stays only on a number that is followed
// by a blank or the end; text after that blank becomes a field of its own.
void addSignedPiece(std::string piece, std::vector<std::string>& fields) {
    std::size_t digitsStart = 1;
    while (digitsStart < piece.size() && piece[digitsStart] == ' ') {
        ++digitsStart;
    }
    std::size_t digitsEnd = digitsStart;
    while (digitsEnd < piece.size() && IsDigitOrPoint(piece[digitsEnd])) {
        ++digitsEnd;
    }
    // Examples: "-12.5 kg" gives "-12.5" and "kg", and "- 3" stays whole. "-12kg" is not a signed
    // number and becomes "12kg" without its sign.
    const bool signedNumber =
        digitsEnd > digitsStart && (digitsEnd == piece.size() || piece[digitsEnd] == ' ');
    if (!signedNumber) {
        piece = std::string(TrimWhiteSpace(std::string_view(piece).substr(1)));
        if (!piece.empty()) {
            fields.push_back(std::move(piece));
        }
        return;
    }
    const std::string_view rest = TrimWhiteSpace(std::string_view(piece).substr(digitsEnd));
    std::string unit(rest);
    piece.resize(digitsEnd);
    fields.push_back(std::move(piece));
    if (!unit.empty()) {
        fields.push_back(std::move(unit));
    }
}

std::vector<std::string> splitAtSeparator(std::string_view line, std::string_view separator) {
    std::vector<std::string> fields;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t next = line.find(separator, position);
        std::size_t end = next == std::string_view::npos ? line.size() : next;
        // Two adjacent separators give an empty piece, which is skipped.
        if (end > position) {
            std::string piece(line.substr(position, end - position));
            SplitPosition split{line, separator, end};
            if (normaliseField(piece, &split)) {
                if (piece[0] == '-') {
                    addSignedPiece(std::move(piece), fields);
                } else {
                    fields.push_back(std::move(piece));
                }
            }
            // A join can move the position past the separator. When it stops on other text, the
            // next piece begins there, without stepping over a separator.
            end = split.position;
        }
        if (end >= line.size()) {
            break;
        }
        position = line.substr(end, separator.size()) == separator ? end + separator.size() : end;
    }
    return fields;
}

} // namespace

bool NormaliseField(std::string& field) {
    // Without a split position, a lone "-" cannot take a following number and stays as it is.
    return normaliseField(field, nullptr);
}

GenericFieldList SplitGenericLine(std::string_view line, std::string_view inputSeparator) {
    line = TrimTrailingWhiteSpace(line);
    // A single blank as separator also uses the blank splitting; its fields are still raw, hence
    // cleaned is false.
    if (inputSeparator.empty() || inputSeparator == " ") {
        return {SplitAtBlanksKeepingSigns(line), false};
    }
    return {splitAtSeparator(line, inputSeparator), true};
}

HandlerOutcome HandleGenericLine(std::string_view line, const GenericFormat& format,
                                 const MacroExpansion& expandMacro) {
    HandlerOutcome outcome;
    if (format.outputOptions.modifyRecord == 0) {
        outcome.display = std::string(line);
        outcome.records.emplace_back(line);
        return outcome;
    }

    std::string working(line);
    if (format.identifierOn() && !format.identification.empty()) {
        // A position below 1 counts as 1. A line too short to hold the identification fails the
        // comparison, because compare takes only what is there. Example: position 3 with "AB"
        // matches "xxAB 12", which becomes "xx 12" when transmitIdentification is 0.
        const std::size_t position =
            static_cast<std::size_t>(std::max<std::int32_t>(format.identificationPosition, 1) - 1);
        if (position > working.size() ||
            working.compare(position, format.identification.size(), format.identification) != 0) {
            return outcome; // not this device's line: nothing is shown or delivered
        }
        if (format.transmitIdentification == 0) {
            working.erase(position, format.identification.size());
        }
    }
    outcome.display = working;

    GenericFieldList list = SplitGenericLine(working, format.inputSeparatorText);
    std::string record;
    if (!list.fields.empty()) {
        if (format.withMacro1 != 0) {
            record += expandMacro(format.macro1Text);
        }
        int separators = 0;
        for (std::size_t i = 0; i < list.fields.size(); ++i) {
            std::string& field = list.fields[i];
            // Fields split at a custom separator were already cleaned in splitAtSeparator.
            if (!list.cleaned && !NormaliseField(field)) {
                continue;
            }
            ApplyDecimalComma(field, format.decimalComma());
            record += field;
            // Example: the fields "1", "2", "3" with "[Tab]" give "1[Tab]2[Tab]3" and separators
            // 2, so the row return moves left twice.
            if (i + 1 < list.fields.size()) {
                record += format.separatorText;
                ++separators;
            }
        }
        if (format.withMacro2 != 0) {
            record += expandMacro(format.macro2Text);
        }
        AppendRowReturn(record, separators, format.downSeparatorText, format.leftSeparatorText);
    }
    // A line without fields still delivers an empty record.
    outcome.records.push_back(std::move(record));
    return outcome;
}

int GenericHandler::handleLine(ProcessingEngine& engine, std::int64_t) {
    const std::tm time = engine.localTime();
    const MacroExpansion expand = [&](std::string_view macro) {
        return engine.expandMacro(macro, time);
    };
    HandlerOutcome outcome = HandleGenericLine(engine.receivedLine(), format_, expand);
    return DeliverOutcome(engine, outcome, format_.outputOptions);
}

// Returns the address of the stored switch, so the caller changes this mode's setting in place; an
// OutputSwitch value not listed gives nullptr.
std::int32_t* GenericHandler::outputFlag(OutputSwitch which) {
    output::OutputOptions& switches = format_.outputOptions;
    switch (which) {
    case OutputSwitch::Beep:
        return &switches.beep;
    case OutputSwitch::DisplayInWindow:
        return &switches.displayInWindow;
    case OutputSwitch::TransferToWindow:
        return &switches.transferToWindow;
    case OutputSwitch::TransferToFile:
        return &switches.transferToFile;
    }
    return nullptr;
}

} // namespace vekora::processing
