/*
 * Turns benchtop and portable meter lines into delimited records. HandleBenchtopLine sorts each
 * line by its leading characters, splits it with SplitFields and cleans each field with
 * CleanMeterField. It then joins the kept cells with the format's separator between the optional
 * macro texts. RowRecord receives the record with its separator count. BenchtopState keeps, across
 * lines, whether a labelled result line was seen, so that a blank row after results still yields a
 * record. HandlePortableMeterLine cleans blank-separated portable lines the same way, without line
 * classes or macros.
 */
#include "processing/BenchtopLines.h"

#include "processing/FieldTable.h"
#include "processing/FieldText.h"
#include "processing/MeterLines.h"

#include <vector>

namespace vekora::processing {
namespace {

// Decides whether a cell is a unit: "pH" after "7.01" is one.
bool endsWithDigit(std::string_view text) {
    return !text.empty() && IsDigit(text.back());
}

// The instrument prints its degree sign as 0xF8 (its own character set); code page
// 1252 has it at 0xB0.
std::string withDegreeSigns(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) == 0xF8) {
            c = static_cast<char>(0xB0);
        }
    }
    return text;
}

// Cleaned cells of one row; the row return counts the separators between them.
class CellRow {
public:
    // Keeps a reference to the format, so a row must not outlive it.
    explicit CellRow(const InstrumentFormat& format) : format_(format) {}

    // Adds the field when the clean-up keeps it; returns whether it was added.
    bool add(std::string field) {
        // add cleans the field and applies the decimal comma; addCleaned takes the cell as given.
        std::optional<std::string> cell = CleanMeterField(std::move(field));
        if (!cell) {
            return false;
        }
        ApplyDecimalComma(*cell, format_.decimalComma());
        cells_.push_back(std::move(*cell));
        return true;
    }
    void addCleaned(std::string cell) { cells_.push_back(std::move(cell)); }
    const std::vector<std::string>& cells() const { return cells_; }

    // Appends the cells joined by the separator; returns the number of separators.
    int appendTo(std::string& record) const {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (i > 0) {
                record += format_.separatorText;
            }
            record += cells_[i];
        }
        // Three cells give 2 separators; no cells give 0.
        return cells_.empty() ? 0 : static_cast<int>(cells_.size()) - 1;
    }

private:
    const InstrumentFormat& format_;
    std::vector<std::string> cells_;
};

// Runs of blanks separate words and produce no empty words: "  pH  7.01 " gives "pH" and "7.01".
std::vector<std::string> splitAtBlanks(std::string_view line) {
    std::vector<std::string> words;
    std::size_t position = 0;
    while ((position = line.find_first_not_of(' ', position)) != std::string_view::npos) {
        std::size_t end = line.find(' ', position);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.emplace_back(line.substr(position, end - position));
        position = end;
    }
    return words;
}

// A field that ends with a colon takes every field before it into one label.
void joinLabel(std::vector<std::string>& fields) {
    // Only the first field from index 1 on that ends in a colon counts. For example, {"Slope",
    // "mV/pH:", "59.1"} becomes {"Slope mV/pH:", "59.1"}.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (!fields[i].empty() && fields[i].back() == ':') {
            std::string label = fields[0];
            for (std::size_t j = 1; j <= i; ++j) {
                label += ' ';
                label += fields[j];
            }
            fields.erase(fields.begin() + 1, fields.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            fields[0] = std::move(label);
            return;
        }
    }
}

// A result line: label and values, without units unless they are asked for.
int appendResultLine(std::string& record, std::vector<std::string> fields,
                     const InstrumentFormat& format) {
    joinLabel(fields);
    CellRow row(format);
    std::string previous;
    for (std::string& field : fields) {
        std::optional<std::string> cell = CleanMeterField(field);
        if (!cell) {
            continue;
        }
        // previous is updated even for skipped units. In "7.01 pH mV", "pH" counts as a unit, but
        // "mV" follows "pH" and is kept.
        const bool unit = !endsWithDigit(*cell) && endsWithDigit(previous);
        previous = *cell;
        if (unit && format.withUnit == 0) {
            continue;
        }
        ApplyDecimalComma(*cell, format.decimalComma());
        row.addCleaned(std::move(*cell));
    }
    return row.appendTo(record);
}

// A cleaned field of a fixed cell, or an empty cell when the clean-up drops it.
std::string fixedCell(const std::string& field, const InstrumentFormat& format) {
    // A dropped field gives an empty cell, so the columns after it keep their positions.
    std::string cell = CleanMeterField(field).value_or(std::string());
    ApplyDecimalComma(cell, format.decimalComma());
    return cell;
}

void appendMacro(std::string& record, bool on, const std::string& macro,
                 const MacroExpansion& expandMacro) {
    if (on) {
        record += expandMacro(macro);
    }
}

} // namespace

// Checked in this order; any line matching none of the prefixes, including an empty one, counts as
// Result.
BenchtopLineClass ClassifyBenchtopLine(std::string_view line) {
    if (line.starts_with("EP")) {
        return BenchtopLineClass::Result;
    }
    if (line.starts_with("AE") || line.starts_with("ME")) {
        return BenchtopLineClass::TableMark;
    }
    if (line.starts_with(" ")) {
        return BenchtopLineClass::TableRow;
    }
    if (line.starts_with("Ref")) {
        return BenchtopLineClass::Reference;
    }
    return BenchtopLineClass::Result;
}

std::optional<std::string> CleanMeterField(std::string field) {
    if (field.empty()) {
        return std::nullopt;
    }
    bool dashesOnly = false;
    // A field of dashes only, such as "---", ends up empty but is still kept as an empty cell.
    if (field.starts_with("--")) {
        field.erase(0, field.find_first_not_of('-'));
        dashesOnly = field.empty();
    } else {
        StripLooseSign(field);
    }
    // Trailing dashes that come after a blank or another dash are removed: "12.5 -" becomes
    // "12.5", while "-5" and "1-2" are unchanged.
    const std::size_t lastDash = field.rfind('-');
    if (lastDash != std::string::npos && lastDash > 0 &&
        (field[lastDash - 1] == ' ' || field[lastDash - 1] == '-')) {
        while (!field.empty() && field.back() == '-') {
            field.pop_back();
            field.resize(TrimTrailingWhiteSpace(field).size());
        }
    }
    field = std::string(TrimWhiteSpace(field));
    // Looked at after trimming, so that a slash behind blanks is protected as well.
    if (field.size() > 1 && field[0] == '/') {
        field.insert(0, 1, '\'');
    }
    // Done after trimming, so "+3" becomes " 3" and the cell keeps a leading blank.
    if (!field.empty() && (field[0] == '+' || field[0] == '=')) {
        field[0] = ' ';
    }
    if (field.empty() && !dashesOnly) {
        return std::nullopt;
    }
    return field;
}

HandlerOutcome HandleBenchtopLine(std::string_view line, int model, const InstrumentFormat& format,
                                  const MacroExpansion& expandMacro, BenchtopState& state) {
    // The degree signs are converted before the line is sorted and split, so every later step sees
    // code page 1252 text.
    const std::string text = withDegreeSigns(line);
    const BenchtopLineClass lineClass = ClassifyBenchtopLine(text);
    FieldTable fields = SplitFields(text, ", ", 7);
    const bool withMacro = format.withMacro != 0;
    const bool withMacro2 = format.withMacro2 != 0;
    const bool endPointOnly = format.endPointOnly != 0;
    std::string record;
    int count = 0;

    switch (lineClass) {
    case BenchtopLineClass::Result:
        // A fieldless line before any labelled result line is ignored; after one, it becomes an
        // empty row.
        if (fields.count() == 0) {
            if (!state.resultSeen) {
                return {};
            }
            break; // a blank row after results
        }
        if (fields[0] == "EP") {
            if (endPointOnly) {
                return {};
            }
            fields.eraseFirst();
            appendMacro(record, withMacro, format.macroText, expandMacro);
            // Fixed cells: value, unit (on request), temperature; a missing or dropped
            // field leaves its cell empty so the columns stay in place.
            std::vector<std::size_t> cells{0, 2};
            if (format.withUnit != 0) {
                cells.insert(cells.begin() + 1, 1);
            }
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) {
                    record += format.separatorText;
                }
                record += fixedCell(fields[cells[i]], format);
            }
            count = static_cast<int>(cells.size()) - 1;
        } else {
            // A labelled result line arms resultSeen for a following blank row.
            state.resultSeen = true;
            appendMacro(record, withMacro, format.macroText, expandMacro);
            // For model 12 the whole line is split at blanks instead of using the split fields.
            count = appendResultLine(record, model == 12 ? splitAtBlanks(text) : fields.fields(),
                                     format);
        }
        appendMacro(record, withMacro2, format.macro2Text, expandMacro);
        break;
    case BenchtopLineClass::TableRow:
    case BenchtopLineClass::TableMark: {
        // Any table line ends the result block, so a later blank row is ignored.
        state.resultSeen = false;
        if (lineClass == BenchtopLineClass::TableMark) {
            // A table mark drops its "AE" or "ME" field and is kept even with endPointOnly set; a
            // plain row is dropped then.
            fields.eraseFirst();
        } else if (endPointOnly) {
            return {};
        }
        appendMacro(record, withMacro, format.macroText, expandMacro);
        CellRow row(format);
        for (std::size_t i = 0; i < fields.count(); ++i) {
            if (format.withUnit == 0 && (i == 1 || i == 3)) {
                continue; // the units of the first two values
            }
            // A field the clean-up rejects adds no cell, so the cells after it move one column
            // left.
            row.add(fields[i]);
        }
        count = row.appendTo(record);
        appendMacro(record, withMacro2, format.macro2Text, expandMacro);
        break;
    }
    case BenchtopLineClass::Reference:
        if (endPointOnly) {
            // With endPointOnly set, a reference line reaches RowRecord as an empty record with
            // count 0.
            break;
        }
        appendMacro(record, withMacro, format.macroText, expandMacro);
        {
            const std::string reference = fixedCell(fields[0], format);
            std::string value = fixedCell(fields[1], format);
            if (format.decimalComma() && value.size() > 8 && value[8] == '.') {
                value[8] = ',';
            }
            // The doubled separator leaves an empty middle column between reference and value,
            // which gives the count of 2.
            record += reference + format.separatorText + format.separatorText + value;
        }
        appendMacro(record, withMacro2, format.macro2Text, expandMacro);
        count = 2;
        break;
    }
    return RowRecord(std::move(record), count, format);
}

HandlerOutcome HandlePortableMeterLine(std::string_view line, const InstrumentFormat& format) {
    const std::string text = withDegreeSigns(line);
    const FieldTable fields = SplitFields(text, " ", 7);
    std::string record;
    int count = 0;
    for (std::size_t i = 0; i < fields.count(); ++i) {
        std::optional<std::string> cell = CleanMeterField(fields[i]);
        if (!cell) {
            continue;
        }
        ApplyDecimalComma(*cell, format.decimalComma());
        record += *cell;
        // The separator follows a kept cell unless that cell came from the last field. If the last
        // field is dropped, the record ends in a separator, and count includes it.
        if (i + 1 < fields.count()) {
            record += format.separatorText;
            ++count;
        }
    }
    return RowRecord(std::move(record), count, format);
}

} // namespace vekora::processing
