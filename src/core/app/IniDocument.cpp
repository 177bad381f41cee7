/*
 * Keeps an INI text as a vector of lines, each holding its raw text plus, for section headers and
 * key lines, the parsed name and value. Lookups walk the lines: findSection finds the first
 * matching header, sectionEnd the next header, and findKey the first matching key between them.
 * Edits replace, insert or erase whole lines, and serialize joins the raw texts with the newline
 * style detected on parse, so untouched lines come back unchanged.
 */
#include "app/IniDocument.h"

#include <algorithm>

namespace vekora::app {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool isBlank(char c) {
    // Line feed is left out because parse has already split the text on it.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char lower(char c) {
    // ASCII only; bytes 0x80 and above compare exactly, so accented code page 1252 letters differ
    // by case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string singleLine(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\r', ' ');
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

IniDocument::Line IniDocument::parseLine(std::string raw) {
    Line line;
    const std::string_view text = trim(raw);
    if (!text.empty() && text.front() == '[') {
        std::string_view name = text.substr(1);
        const std::size_t close = name.find(']');
        // Text after the closing bracket is ignored, and a header without one takes the rest of
        // the line: "[ Net ] x" and "[Net" both name "Net".
        if (close != std::string_view::npos) {
            name = name.substr(0, close);
        }
        line.kind = Kind::Section;
        line.name = std::string(trim(name));
    } else if (!text.empty() && text.front() != ';') {
        const std::size_t equals = text.find('=');
        // A non-comment line without '=' stays Other and is never found as a key.
        if (equals != std::string_view::npos) {
            std::string_view value = trim(text.substr(equals + 1));
            // Quotes are stripped only when both ends match: "abc" in quotes gives abc, while a
            // lone quote or a mismatched pair stays as written.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            line.kind = Kind::Key;
            line.name = std::string(trim(text.substr(0, equals)));
            line.value = std::string(value);
        }
    }
    line.raw = std::move(raw);
    return line;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument document;
    if (text.empty()) {
        return document;
    }
    const std::size_t firstBreak = text.find('\n');
    // The first break decides: "a\r\nb" gives "\r\n", "a\nb" gives "\n", and text with no break at
    // all gets "\r\n".
    document.newline_ =
        (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r')
            ? "\r\n"
            : (firstBreak == std::string_view::npos ? "\r\n" : "\n");
    document.endsWithNewline_ = text.back() == '\n';
    std::size_t start = 0;
    // A final "\n" adds no empty last line; endsWithNewline_ restores it, so "a=1\n" parses to one
    // line and serializes back to "a=1\n".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        // In a file of "\r\n" line breaks the "\r" before each "\n" belongs to the
        // break; elsewhere a "\r" is part of the line, so writing back changes nothing.
        if (document.newline_ == "\r\n" && end < text.size() && !raw.empty() &&
            raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        document.lines_.push_back(parseLine(std::string(raw)));
        start = end + 1;
    }
    return document;
}

std::string IniDocument::serialize() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        // Breaks go between lines, and after the last one only if the text had one there.
        if (i + 1 < lines_.size() || endsWithNewline_) {
            out += newline_;
        }
    }
    return out;
}

std::size_t IniDocument::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && EqualsIgnoringCase(lines_[i].name, section)) {
            return i;
        }
    }
    return npos;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    // Comments, blank lines and any other text up to the next header all belong to the section.
    while (i < lines_.size() && lines_[i].kind != Kind::Section) {
        ++i;
    }
    return i;
}

std::size_t IniDocument::findKey(std::size_t header, std::string_view key) const {
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && EqualsIgnoringCase(lines_[i].name, key)) {
            return i;
        }
    }
    return npos;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) {
        return std::nullopt;
    }
    const std::size_t line = findKey(header, key);
    if (line == npos) {
        return std::nullopt;
    }
    return lines_[line].value;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section) != npos;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string keyName = singleLine(key);
    const std::string newRaw = keyName + "=" + singleLine(value);
    std::size_t header = findSection(section);
    if (header == npos) {
        // The new section goes at the end of the document, and the trailing break is forced so the
        // file ends with a newline.
        lines_.push_back(parseLine("[" + singleLine(section) + "]"));
        lines_.push_back(parseLine(newRaw));
        endsWithNewline_ = true;
        return;
    }
    const std::size_t existing = findKey(header, keyName);
    if (existing != npos) {
        // The key keeps its name as written in the file, but spacing and quotes around the old
        // value are lost.
        lines_[existing] = parseLine(lines_[existing].name + "=" + singleLine(value));
        return;
    }
    // After the last non-blank line of the section, so blank separators stay last.
    std::size_t insertAt = sectionEnd(header);
    // For "[S]", "a=1", "", "[T]" the end is 3 and the blank line moves it to 2, giving "[S]",
    // "a=1", "b=2", "", "[T]"; the loop never moves before the line after the header.
    while (insertAt > header + 1 && trim(lines_[insertAt - 1].raw).empty()) {
        --insertAt;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), parseLine(newRaw));
    // The key became the document's last line, so a trailing break is forced as for a new section.
    if (insertAt == lines_.size() - 1) {
        endsWithNewline_ = true;
    }
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const std::size_t header = findSection(section);
    if (header == npos) {
        return false;
    }
    const std::size_t line = findKey(header, key);
    if (line == npos) {
        return false;
    }
    // Only the first matching key goes; a duplicate further down then becomes the one that value()
    // returns.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    const std::size_t header = findSection(section);
    if (header == npos) {
        return false;
    }
    // Everything up to the next header goes with it, including its comments and blank lines.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
    return true;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind == Kind::Section) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    const std::size_t header = findSection(section);
    if (header == npos) {
        return names;
    }
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key) {
            names.push_back(lines_[i].name);
        }
    }
    return names;
}

} // namespace vekora::app
