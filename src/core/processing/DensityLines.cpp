/*
 * Turns lines from density meters into spreadsheet rows. Model 0 follows a block flag set by STX
 * and EOT lines, and model 1 keeps only STX lines. Models 2 to 4 gather a table head and the
 * values of its lines into one pending record held in DensityTableState, which is released by the
 * empty lines after the table or by the next head. The caller must pass the same state, or block
 * flag, for every line of one stream. The helpers count each cell they add so that RowRecord can
 * return the cursor to the row's first column.
 */
#include "processing/DensityLines.h"

#include "processing/FieldTable.h"
#include "processing/FieldText.h"
#include "processing/MeterLines.h"

namespace vekora::processing {
namespace {

constexpr char kStx = '\x02';
constexpr char kEot = '\x04';

// Only a field starting with a digit is a value, so "-1.2", "+3" and an empty field are not.
bool isValue(std::string_view field) {
    return !field.empty() && IsDigit(field[0]);
}

// A colon at position 0 does not count: ":x" gives false and "a:b" gives true.
bool hasInnerColon(std::string_view field) {
    const std::size_t colon = field.find(':');
    return colon != std::string_view::npos && colon > 0;
}

// Each cell is preceded by the separator, and count grows by one per cell, not counting the
// leading label.
void appendCell(std::string& record, int& count, const std::string& field,
                const InstrumentFormat& format) {
    record += format.separatorText;
    record += field;
    ++count;
}

// Model 0, inside a block: a line of a result.
HandlerOutcome blockLine(const FieldTable& fields, const InstrumentFormat& format) {
    std::string record = fields[0];
    int count = 0;
    // A second field that is not a value extends the label with a blank, so the cells start at
    // field 2. Otherwise field 1 is the first cell.
    if (!isValue(fields[1])) {
        if (!fields[1].empty()) {
            record += ' ' + fields[1];
        }
        if (fields.has(2)) {
            appendCell(record, count, fields[2], format);
        }
        // The fourth field becomes a cell when it holds an inner colon, or in any case when units
        // are requested.
        if ((fields.count() >= 4 && hasInnerColon(fields[3])) || format.withUnit != 0) {
            appendCell(record, count, fields[3], format);
        }
    } else {
        appendCell(record, count, fields[1], format);
        if ((fields.count() == 3 && hasInnerColon(fields[2])) || format.withUnit != 0) {
            appendCell(record, count, fields[2], format);
        }
    }
    return RowRecord(std::move(record), count, format);
}

// The empty lines after a table: the pending record goes out after the last of them.
HandlerOutcome emptyLine(int model, const InstrumentFormat& format, DensityTableState& state) {
    if (!state.pending) {
        return {};
    }
    // Empty lines are counted from the table head. With model 3, the first empty line returns
    // nothing and the second delivers the row; model 4 needs four.
    const int linesToClose = model == 4 ? 4 : 2;
    if (++state.emptyLines < linesToClose) {
        return {};
    }
    HandlerOutcome outcome = RowRecord(std::move(state.pendingRecord), state.valueCount, format);
    state.pendingRecord.clear();
    state.pending = false;
    state.emptyLines = 0;
    state.valueCount = 0;
    // Model 2 keeps its table open here. Models 3 and 4 close it and note this, so the next head
    // adds no extra down separator, because the row just sent already ended with its row return.
    if (model != 2) {
        state.tableOpen = false;
        state.closedByPreviousLine = true;
    }
    return outcome;
}

HandlerOutcome tableHead(const FieldTable& fields, int model, bool closedBefore,
                         const InstrumentFormat& format, DensityTableState& state) {
    HandlerOutcome outcome;
    // A table that was not closed by its empty lines still goes out first, with its row return,
    // inside the same outcome.
    if (state.pending) {
        // A table that was not closed by its empty lines still goes out, before the new one.
        outcome.records.push_back(state.pendingRecord);
        AppendRowReturn(outcome.records.back(), state.valueCount, format);
    }
    // Before a new table, the cursor moves down. Model 2 uses the literal "[Down]". The other
    // models use the down separator, but not when the line just before closed a table.
    if (!state.tableOpen) {
        if (model == 2) {
            outcome.records.emplace_back("[Down]");
        } else if (!closedBefore) {
            outcome.records.push_back(format.downSeparatorText);
        }
    }
    state.tableOpen = true;
    state.pending = true;
    state.valueCount = 0;
    state.emptyLines = 0;
    state.pendingRecord.clear();
    // Head fields 3 to 7, each followed by a blank, form the label of the row. A head with 9
    // fields gives fields 3, 4, 5, 6 and 7.
    for (std::size_t i = 3; i <= 7 && i < fields.count(); ++i) {
        state.pendingRecord += fields[i];
        state.pendingRecord += ' ';
    }
    return outcome;
}

// A line inside a table adds its values to the pending record.
void tableLine(const FieldTable& fields, int model, const InstrumentFormat& format,
               DensityTableState& state) {
    if (!state.pending) {
        return; // values without a table head belong to no row
    }
    std::string& record = state.pendingRecord;
    int& count = state.valueCount;
    if (model == 2) {
        for (const std::string& field : fields.fields()) {
            if (isValue(field)) {
                appendCell(record, count, field, format);
            }
        }
        return;
    }
    // The other models take the first value field. With units on, the field after it is added too;
    // with units off, model 3 adds the first later field that has an inner colon.
    std::size_t value = 0;
    while (value < fields.count() && !isValue(fields[value])) {
        ++value;
    }
    if (value == fields.count()) {
        return;
    }
    appendCell(record, count, fields[value], format);
    if (format.withUnit != 0) {
        if (fields.has(value + 1)) {
            appendCell(record, count, fields[value + 1], format);
        }
    } else if (model == 3) {
        for (std::size_t i = value + 1; i < fields.count(); ++i) {
            if (hasInnerColon(fields[i])) {
                appendCell(record, count, fields[i], format);
                break;
            }
        }
    }
}

HandlerOutcome lineOutsideTable(std::string_view line, const FieldTable& fields, int model,
                                const InstrumentFormat& format, DensityTableState& state) {
    // A line that starts with a blank and whose first field starts with '-' or '_' is dropped as a
    // ruler.
    if (line.starts_with(' ') && (fields[0].starts_with('-') || fields[0].starts_with('_'))) {
        return {}; // a ruler
    }
    const std::string_view text = TrimTrailingWhiteSpace(line);
    if (model != 2) {
        return RowRecord(std::string(line), state.valueCount, format);
    }
    // Model 2 holds back a "Density Definition" line. The next line outside a table supplies its
    // cells, and both go out as one row.
    if (text == "Density Definition") {
        state.definitionRecord = std::string(text);
        state.definitionOpen = true;
        return {};
    }
    if (!state.definitionOpen) {
        return RowRecord(std::string(line), 0, format);
    }
    state.definitionOpen = false;
    std::string record = std::move(state.definitionRecord);
    state.definitionRecord.clear();
    int count = 0;
    for (const std::string& field : fields.fields()) {
        appendCell(record, count, field, format);
    }
    return RowRecord(std::move(record), count, format);
}

} // namespace

HandlerOutcome HandleDensityModel0Line(std::string_view line, const InstrumentFormat& format,
                                       int& blockFlag) {
    const FieldTable fields = SplitFields(line, " ", 5);
    const std::string& first = fields[0];
    // A first field starting with EOT ends the block. A lone EOT is dropped, and any other first
    // field that starts with EOT is still checked for STX below.
    if (first.starts_with(kEot)) {
        blockFlag = 0;
        if (first.size() == 1) {
            return {};
        }
    }
    // A first field ending in STX opens a block. On that line, field 1 is the label, value fields
    // become cells, and other fields join the cell before them after a blank.
    if (first.ends_with(kStx)) {
        blockFlag = 1;
        std::string record = fields[1];
        int count = 0;
        for (std::size_t i = 2; i < fields.count(); ++i) {
            if (isValue(fields[i])) {
                appendCell(record, count, fields[i], format);
            } else {
                record += ' ' + fields[i];
            }
        }
        return RowRecord(std::move(record), count, format);
    }
    // Outside a block, each line yields an empty record.
    if (blockFlag == 0) {
        return HandlerOutcome::withRecord(std::string());
    }
    if (fields.count() == 0) {
        return {};
    }
    return blockLine(fields, format);
}

HandlerOutcome HandleDensityModel1Line(std::string_view line, const InstrumentFormat& format) {
    const FieldTable fields = SplitFields(line, " ", 6);
    // A lone EOT, or a first field that does not end in STX, is dropped.
    if (fields[0] == std::string(1, kEot) || !fields[0].ends_with(kStx)) {
        return {};
    }
    const std::string& separator = format.separatorText;
    const bool withUnit = format.withUnit != 0;
    // With units on, fields 1 to 5 give 4 separators and a count of 4. With units off, fields 1, 2
    // and 4 give a count of 2.
    HandlerOutcome outcome = RowRecord(withUnit ? JoinFields(fields, {1, 2, 3, 4, 5}, separator)
                                                : JoinFields(fields, {1, 2, 4}, separator),
                                       withUnit ? 4 : 2, format);
    outcome.display = fields[2] + ' ' + fields[3];
    return outcome;
}

HandlerOutcome HandleDensityTableLine(std::string_view line, int model,
                                      const InstrumentFormat& format, DensityTableState& state) {
    // The flag is read and then cleared on every line, so it only affects the line right after a
    // table was closed.
    const bool closedBefore = state.closedByPreviousLine;
    state.closedByPreviousLine = false;
    const FieldTable fields = SplitFields(line, " ", 9);
    if (fields.count() == 0) {
        return emptyLine(model, format, state);
    }
    // A table head is told by "." as its third field and "-" as its sixth.
    if (fields[2] == "." && fields[5] == "-") {
        return tableHead(fields, model, closedBefore, format, state);
    }
    if (state.tableOpen) {
        // For model 2, a table ends only at the trimmed line "Model:KV-904N", and that line is
        // then handled as a line outside the table. For the other models, every non-empty line of
        // an open table feeds tableLine.
        if (model != 2 || TrimTrailingWhiteSpace(line) != "Model:KV-904N") {
            tableLine(fields, model, format, state);
            return {};
        }
        state.tableOpen = false;
    }
    return lineOutsideTable(line, fields, model, format, state);
}

} // namespace vekora::processing
