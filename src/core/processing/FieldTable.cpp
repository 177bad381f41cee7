/*
 * Stores the fields of a line and cuts a line into at most a given number of fields.
 */
#include "processing/FieldTable.h"

namespace vekora::processing {

void FieldTable::insert(std::size_t index, std::string field) {
    // An index past the end appends instead of failing.
    if (index > fields_.size()) {
        index = fields_.size();
    }
    fields_.insert(fields_.begin() + static_cast<std::ptrdiff_t>(index), std::move(field));
}

void FieldTable::eraseFirst() {
    if (!fields_.empty()) {
        fields_.erase(fields_.begin());
    }
}

FieldTable SplitFields(std::string_view line, std::string_view delimiters, std::size_t limit) {
    std::vector<std::string> fields;
    // With limit 1 the loop never runs, and the whole line, leading delimiters included, becomes
    // the only field.
    if (limit == 0) {
        return FieldTable();
    }
    std::size_t position = 0;
    while (fields.size() + 1 < limit) {
        const std::size_t start = line.find_first_not_of(delimiters, position);
        if (start == std::string_view::npos) {
            return FieldTable(std::move(fields));
        }
        std::size_t end = line.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        fields.emplace_back(line.substr(start, end - start));
        // Only one delimiter is stepped over here, so with delimiter " " and limit 3, "a b  c"
        // gives "a", "b" and " c".
        position = end < line.size() ? end + 1 : end;
    }
    if (position < line.size()) {
        fields.emplace_back(line.substr(position));
    }
    return FieldTable(std::move(fields));
}

} // namespace vekora::processing
