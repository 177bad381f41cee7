#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// One "[Section]" of the settings text: named fields bound by reference to a live
// record, which must outlive the section. Each subsystem adds the sections of its own
// records (see AddProcessingSections).
class SettingsSection {
public:
    // The keys a text gave in this section, each with its line number.
    using GivenKeys = std::map<std::string, int, std::less<>>;
    // Runs after a text was read; returns an error message for the key it names, or
    // nothing. `key` is set to the key the error belongs to.
    using AfterRead = std::function<std::string(const GivenKeys& given, std::string& key)>;

    explicit SettingsSection(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    SettingsSection& flag(std::string key, std::int32_t& field);
    SettingsSection& integer(std::string key, std::int32_t& field, std::int32_t min,
                             std::int32_t max);
    // An integer that must be one of the listed values.
    SettingsSection& choice(std::string key, std::int32_t& field,
                            std::vector<std::int32_t> allowed);
    // A finite double.
    SettingsSection& number(std::string key, double& field);
    SettingsSection& text(std::string key, std::string& field,
                          std::size_t maxLength = std::numeric_limits<std::size_t>::max());
    SettingsSection& afterRead(AfterRead check);

    // Writes "[name]" and one "key = value" line per field.
    void write(std::string& out) const;
    // Sets the field from a value text; returns an error message or an empty text.
    // `known` is false when the section has no such key.
    std::string read(std::string_view key, std::string_view value, bool& known) const;
    std::string finish(const GivenKeys& given, std::string& key) const;

private:
    struct Field {
        std::string key;
        std::function<std::string()> write;
        std::function<std::string(std::string_view)> read;
    };
    std::string name_;
    std::vector<Field> fields_;
    std::vector<AfterRead> afterRead_;
};

// The readable text form of a set-up: INI-like, one "[Section]" per record, one
// "key = value" per field; integers in decimal, doubles in shortest round-trip form,
// texts in double quotes with C-style escapes (\t \r \n \\ \" and \xHH for any other
// byte outside printable ASCII). A text read back may hold UTF-8 characters, which are
// turned into code page 1252. Lines starting with ';' or '#' are comments.
class SettingsText {
public:
    // Adds a section; its name must be new.
    SettingsSection& addSection(std::string name);
    SettingsSection* findSection(std::string_view name);

    std::string write() const;

    // Reads a text into the bound records: any subset of sections and keys; unknown
    // sections or keys, keys given twice and values out of range are refused with a
    // message "fileName:line: ..." in `error`. After a failure the records may hold
    // part of the text: bind copies and keep them only on success.
    bool read(std::string_view text, std::string_view fileName, std::string& error);

private:
    std::vector<std::unique_ptr<SettingsSection>> sections_;
};

// Text value encoding, shared with other text forms.
std::string QuoteSettingsText(std::string_view bytes);
// Reads a quoted value; false with a message when it is not one.
bool UnquoteSettingsText(std::string_view quoted, std::string& bytes, std::string& error);

} // namespace vekora::processing
