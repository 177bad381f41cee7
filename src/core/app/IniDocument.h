#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::app {

// The text of an INI file with the semantics of private profile files: sections in
// brackets, "key=value" lines, ';' comments; section and key names compared without
// regard to ASCII case; the first of duplicate sections or keys wins. Editing keeps
// every other line (comments, unknown sections, blank lines) byte for byte.
// Texts are single-byte (code page 1252) strings, as everywhere in the engine.
class IniDocument {
public:
    IniDocument() = default;
    static IniDocument parse(std::string_view text);
    std::string serialize() const;

    // The value with surrounding blanks removed and one pair of enclosing quotes
    // stripped; nullopt when the section or key does not exist.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool hasSection(std::string_view section) const;

    // Replaces the value of an existing key in place, or adds the key at the end of its
    // section, or adds the section at the end. Line breaks in the value become blanks
    // so that a value can never inject lines.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        Kind kind = Kind::Other;
        std::string raw;
        std::string name;  // section name or key name, as written
        std::string value; // key value, trimmed and unquoted
    };

    static Line parseLine(std::string raw);
    // Index of the section header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // One past the last line that belongs to the section starting at header.
    std::size_t sectionEnd(std::size_t header) const;
    std::size_t findKey(std::size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    std::string newline_ = "\r\n";
    bool endsWithNewline_ = true;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

} // namespace vekora::app
