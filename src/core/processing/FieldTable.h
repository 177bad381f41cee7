#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// The fields of one meter line. Reading past the filled fields gives an empty text, so
// a line with fewer fields than a handler reads is treated as having empty ones.
class FieldTable {
public:
    FieldTable() = default;
    explicit FieldTable(std::vector<std::string> fields) : fields_(std::move(fields)) {}

    std::size_t count() const { return fields_.size(); }
    bool has(std::size_t index) const { return index < fields_.size(); }
    const std::string& operator[](std::size_t index) const {
        return index < fields_.size() ? fields_[index] : empty_;
    }
    const std::vector<std::string>& fields() const { return fields_; }

    void insert(std::size_t index, std::string field);
    void eraseFirst();

private:
    std::vector<std::string> fields_;
    std::string empty_;
};

// Cuts a line into at most `limit` fields: the first limit - 1 are the successive tokens
// between delimiters (runs of delimiters count as one, leading ones are skipped); the
// last receives the rest of the line after the delimiter that ends the limit - 1-th
// token, delimiters included. An empty rest is no field.
FieldTable SplitFields(std::string_view line, std::string_view delimiters, std::size_t limit);

} // namespace vekora::processing
