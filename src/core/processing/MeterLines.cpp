/*
 * Lays out lines of the meter group and of model 9 as one spreadsheet row: fields are cut from the
 * line, joined with the block's separator text, optionally followed by one expanded macro, and
 * closed by a row return. Every layout passes its count of written separators to the row return,
 * so the cursor goes back to the first column. A phase flag owned by the caller tells an "EP" head
 * line apart from the measurement line that follows it, and each measurement line clears the flag
 * again.
 */
#include "processing/MeterLines.h"

#include "processing/FieldText.h"

namespace vekora::processing {

// A separator goes only between fields, so three indexes give two separators.
std::string JoinFields(const FieldTable& fields, std::initializer_list<std::size_t> indexes,
                       std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const std::size_t index : indexes) {
        if (!first) {
            joined += separator;
        }
        joined += fields[index];
        first = false;
    }
    return joined;
}

bool FirstFieldEmpty(std::string_view line, std::string_view delimiters) {
    // Without a delimiter the whole line is the first field; blanks around it do not count as
    // content.
    const std::size_t end = line.find_first_of(delimiters);
    return TrimWhiteSpace(line.substr(0, end)).empty();
}

void AppendRowReturn(std::string& record, int count, const InstrumentFormat& format) {
    AppendRowReturn(record, count, format.downSeparatorText, format.leftSeparatorText);
}

HandlerOutcome RowRecord(std::string record, int count, const InstrumentFormat& format) {
    AppendRowReturn(record, count, format);
    return HandlerOutcome::withRecord(std::move(record));
}

namespace {

void appendMacro(std::string& record, int& count, const InstrumentFormat& format,
                 const MacroExpansion& expandMacro) {
    // The macro adds one separator and one column, so the count grows by one to keep the row
    // return aligned.
    if (format.withMacro != 0) {
        record += format.separatorText;
        record += expandMacro(format.macroText);
        ++count;
    }
}

HandlerOutcome handlePrintedResult(std::string_view line, const InstrumentFormat& format,
                                   const MacroExpansion& expandMacro) {
    // A blank printed line gives result 0 and is dropped, unlike the empty outcome with result 1
    // used elsewhere.
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        HandlerOutcome nothing;
        nothing.result = 0;
        return nothing;
    }
    const FieldTable fields = SplitFields(line.substr(start), " ", 6);
    const std::string& separator = format.separatorText;
    // With units all five fields are written with four separators; without units only fields 0, 2
    // and 4 are written with two separators, matching the counts below.
    std::string record = format.withUnit != 0 ? JoinFields(fields, {0, 1, 2, 3, 4}, separator)
                                              : JoinFields(fields, {0, 2, 4}, separator);
    int count = format.withUnit != 0 ? 4 : 2;
    appendMacro(record, count, format, expandMacro);
    return RowRecord(std::move(record), count, format);
}

} // namespace

HandlerOutcome HandleMeterGroupLine(std::string_view line, bool printOutput,
                                    const InstrumentFormat& format,
                                    const MacroExpansion& expandMacro, int& meterPhase) {
    // The printed layout ignores and keeps the phase flag.
    if (printOutput) {
        return handlePrintedResult(line, format, expandMacro);
    }
    const FieldTable fields = SplitFields(line, ",", 7);
    const std::string& separator = format.separatorText;
    const bool withUnit = format.withUnit != 0;
    // Only the first "EP" line of a pair is a head line; the head carries no macro. With units it
    // writes fields 0 to 4 with four separators; without units it writes fields 0, 1 and 3 with
    // two.
    if (meterPhase == 0 && fields[0] == "EP") {
        meterPhase = 1;
        std::string record = JoinFields(fields, {0, 1}, separator) + separator;
        record += withUnit ? JoinFields(fields, {2, 3, 4}, separator) : fields[3];
        return RowRecord(std::move(record), withUnit ? 4 : 2, format);
    }
    // Any other line, including a second "EP" line while the phase is 1, is laid out as a
    // measurement.
    meterPhase = 0; // a measurement line ends the pair
    // Under end-point-only, a line with an empty first field gives the empty outcome: it is
    // consumed, but no record is delivered.
    if (format.endPointOnly != 0 && FirstFieldEmpty(line, ",")) {
        return {};
    }
    std::string record = withUnit ? JoinFields(fields, {0, 1, 2, 3, 4}, separator)
                                  : JoinFields(fields, {0, 1, 3}, separator);
    int count = withUnit ? 4 : 2;
    appendMacro(record, count, format, expandMacro);
    return RowRecord(std::move(record), count, format);
}

HandlerOutcome HandleModel9Line(std::string_view line, const InstrumentFormat& format,
                                const MacroExpansion& expandMacro, int& flag) {
    FieldTable fields = SplitFields(line, ",", 8);
    const std::string& separator = format.separatorText;
    if (flag == 0 && fields[0] == "EP") {
        flag = 1;
        if (fields[1] == "Value") {
            fields.insert(1, std::string()); // the head has no field under the marker
        }
        std::string record = fields[0];
        for (std::size_t i = 1; i < fields.count(); ++i) {
            record += separator;
            record += fields[i];
        }
        // The count equals the separators written: four fields give three separators and a count
        // of 3.
        return RowRecord(std::move(record), static_cast<int>(fields.count()) - 1, format);
    }
    flag = 0;
    if (format.endPointOnly != 0 && FirstFieldEmpty(line, ",")) {
        return {};
    }
    // The row return counts the separators actually written, so the cursor always comes
    // back to the first column.
    std::string record = JoinFields(fields, {0, 1, 2}, separator) + separator;
    int count = 3;
    // Field 3 is always skipped; field 4 and its separator appear only when the line has it.
    if (fields.has(4)) {
        record += fields[4];
        record += separator;
        ++count;
    }
    // The macro follows only when field 6 exists; field 5 is never written.
    if (fields.has(6)) {
        record += fields[6];
        appendMacro(record, count, format, expandMacro);
    }
    return RowRecord(std::move(record), count, format);
}

} // namespace vekora::processing
