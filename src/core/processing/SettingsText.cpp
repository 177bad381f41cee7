/*
 * Reads and writes the INI-like settings text. Each SettingsSection holds one Field per key, a
 * pair of closures bound to a record field: write formats the current value, and read validates a
 * value text and stores it only when valid, returning an error message otherwise.
 * SettingsText::read walks the text line by line, hands each key to its section, records which
 * keys were given on which line, and after the last line runs every section's afterRead checks
 * with those keys. Text values pass through QuoteSettingsText and UnquoteSettingsText.
 */
#include "processing/SettingsText.h"

#include "app/TextEncoding.h"
#include "processing/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vekora::processing {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// std::from_chars takes no leading '+' and no blanks, and the whole text must be used, so "+5", "5
// " and "5x" are refused; a value beyond int32 yields an error code and is refused too.
bool readInteger(std::string_view text, std::int32_t& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == last;
}

// Returns an empty text on success, with the number in parsed, otherwise the message.
std::string integerError(std::string_view value, std::int32_t& parsed) {
    return readInteger(value, parsed) ? std::string() : "not an integer: " + std::string(value);
}

// Converts a run of non-ASCII bytes read from the file (UTF-8) to code page 1252.
bool appendUtf8Run(std::string_view run, std::string& bytes) {
    // A run is accepted only when turning the result back into UTF-8 gives the same bytes, so a
    // run that does not survive the round trip is refused rather than stored altered.
    const std::string converted = app::Utf8ToCp1252(run);
    if (app::Cp1252ToUtf8(converted) != run) {
        return false;
    }
    bytes += converted;
    return true;
}

// The message quotes the text it refuses: control bytes in it are shown as \xHH, so a
// hostile file can neither cut the message (NUL) nor send escape sequences to a terminal.
std::string withVisibleControls(std::string_view message) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0x0F];
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

// Only printable ASCII other than backslash and double quote is copied as is; tab, CR, LF,
// backslash and quote get short escapes, and every other byte, including each byte at or above
// 0x80, becomes \xHH with upper-case digits, so the output is plain ASCII (byte 0x01 gives \x01).
std::string QuoteSettingsText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        default:
            if (byte >= 0x20 && byte < 0x7F) {
                quoted += c;
            } else {
                quoted += "\\x";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0x0F];
            }
        }
    }
    quoted += '"';
    return quoted;
}

bool UnquoteSettingsText(std::string_view quoted, std::string& bytes, std::string& error) {
    bytes.clear();
    // The size check refuses a lone " whose first and last character are the same quote.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        error = "a text must stand in double quotes";
        return false;
    }
    const std::string_view body = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // Bytes at or above 0x80 are converted as one run, since one UTF-8 character spans several
        // of them; i is then set to the run's last byte so the loop's ++i continues after it.
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t end = i;
            while (end < body.size() && static_cast<unsigned char>(body[end]) >= 0x80) {
                ++end;
            }
            if (!appendUtf8Run(body.substr(i, end - i), bytes)) {
                error = "a character is not UTF-8 or has no code page 1252 byte (write \\xHH)";
                return false;
            }
            i = end - 1;
            continue;
        }
        if (c == '"') {
            error = "a double quote inside a text must be written \\\"";
            return false;
        }
        // A raw tab is the one control byte allowed unescaped.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            error = "a control character inside a text must be written \\xHH";
            return false;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // Moves i onto the escape letter; a backslash as the last body byte has nothing to escape.
        if (++i == body.size()) {
            error = "a text ends with a lone backslash";
            return false;
        }
        switch (body[i]) {
        case 't':
            bytes += '\t';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case '\\':
            bytes += '\\';
            break;
        case '"':
            bytes += '"';
            break;
        case 'x': {
            // Each digit position is checked against the body size before reading, so \x at the
            // very end fails; \x41 yields 4 * 16 + 1 = 65, and i then skips both digits.
            const int high = i + 1 < body.size() ? app::HexDigitValue(body[i + 1]) : -1;
            const int low = i + 2 < body.size() ? app::HexDigitValue(body[i + 2]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x must be followed by two hexadecimal digits";
                return false;
            }
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + body[i];
            return false;
        }
    }
    return true;
}

// A flag is an integer limited to 0 or 1.
SettingsSection& SettingsSection::flag(std::string key, std::int32_t& field) {
    return integer(std::move(key), field, 0, 1);
}

SettingsSection& SettingsSection::integer(std::string key, std::int32_t& field, std::int32_t min,
                                          std::int32_t max) {
    // The closures hold a reference to the field, hence the record must outlive the section; read
    // assigns only after both checks pass, so a refused value leaves the field as it was.
    fields_.push_back({std::move(key), [&field] { return std::to_string(field); },
                       [&field, min, max](std::string_view value) {
                           std::int32_t parsed = 0;
                           if (std::string error = integerError(value, parsed); !error.empty()) {
                               return error;
                           }
                           // Bounds are inclusive: with 0..3, 3 is taken and 4 gives "4 is out of
                           // range 0..3".
                           if (parsed < min || parsed > max) {
                               return std::to_string(parsed) + " is out of range " +
                                      std::to_string(min) + ".." + std::to_string(max);
                           }
                           field = parsed;
                           return std::string();
                       }});
    return *this;
}

SettingsSection& SettingsSection::choice(std::string key, std::int32_t& field,
                                         std::vector<std::int32_t> allowed) {
    fields_.push_back({std::move(key), [&field] { return std::to_string(field); },
                       [&field, allowed](std::string_view value) {
                           std::int32_t parsed = 0;
                           if (std::string error = integerError(value, parsed); !error.empty()) {
                               return error;
                           }
                           if (std::find(allowed.begin(), allowed.end(), parsed) == allowed.end()) {
                               // Joins the allowed values with " or ": allowed {3, 7} and value 5
                               // give "5 is not allowed (3 or 7)".
                               std::string list;
                               for (const std::int32_t a : allowed) {
                                   list += (list.empty() ? "" : " or ") + std::to_string(a);
                               }
                               return std::to_string(parsed) + " is not allowed (" + list + ")";
                           }
                           field = parsed;
                           return std::string();
                       }});
    return *this;
}

SettingsSection& SettingsSection::number(std::string key, double& field) {
    fields_.push_back({std::move(key), [&field] { return FormatShortest(field); },
                       [&field](std::string_view value) {
                           const auto parsed = WholeNumber(value);
                           // The trim comparison refuses blanks or tabs around the value whatever
                           // WholeNumber accepts; values coming from SettingsText::read are
                           // already trimmed.
                           if (!parsed || value != trim(value)) {
                               return "not a number: " + std::string(value);
                           }
                           // Refuses an infinite or NaN result, so this read stores finite numbers
                           // only.
                           if (!std::isfinite(*parsed)) {
                               return std::string(value) + " is not a finite number";
                           }
                           field = *parsed;
                           return std::string();
                       }});
    return *this;
}

SettingsSection& SettingsSection::text(std::string key, std::string& field, std::size_t maxLength) {
    fields_.push_back({std::move(key), [&field] { return QuoteSettingsText(field); },
                       [&field, maxLength](std::string_view value) {
                           std::string bytes;
                           std::string error;
                           if (!UnquoteSettingsText(value, bytes, error)) {
                               return error;
                           }
                           // The limit counts bytes after unescaping, so each \xHH escape counts
                           // as one.
                           if (bytes.size() > maxLength) {
                               return "the text is longer than " + std::to_string(maxLength) +
                                      " characters";
                           }
                           field = std::move(bytes);
                           return std::string();
                       }});
    return *this;
}

// Checks run in the order added; finish stops at the first that reports an error.
SettingsSection& SettingsSection::afterRead(AfterRead check) {
    afterRead_.push_back(std::move(check));
    return *this;
}

void SettingsSection::write(std::string& out) const {
    out += '[' + name_ + "]\n";
    for (const Field& field : fields_) {
        out += field.key + " = " + field.write() + '\n';
    }
}

// A linear search; the first field with this key takes the value.
std::string SettingsSection::read(std::string_view key, std::string_view value, bool& known) const {
    for (const Field& field : fields_) {
        if (field.key == key) {
            known = true;
            return field.read(value);
        }
    }
    known = false;
    return {};
}

std::string SettingsSection::finish(const GivenKeys& given, std::string& key) const {
    for (const AfterRead& check : afterRead_) {
        if (std::string error = check(given, key); !error.empty()) {
            return error;
        }
    }
    return {};
}

// Sections are held by unique_ptr, so the returned reference stays valid when later sections grow
// the vector.
SettingsSection& SettingsText::addSection(std::string name) {
    if (findSection(name)) {
        throw std::logic_error("settings section added twice: " + name);
    }
    sections_.push_back(std::make_unique<SettingsSection>(std::move(name)));
    return *sections_.back();
}

SettingsSection* SettingsText::findSection(std::string_view name) {
    for (const auto& section : sections_) {
        if (section->name() == name) {
            return section.get();
        }
    }
    return nullptr;
}

// A blank line separates sections; the text ends with the last field's newline.
std::string SettingsText::write() const {
    std::string out;
    for (const auto& section : sections_) {
        if (!out.empty()) {
            out += '\n';
        }
        section->write(out);
    }
    return out;
}

bool SettingsText::read(std::string_view text, std::string_view fileName, std::string& error) {
    // Prefixes the file name and line number and shows control bytes in the message as \xHH.
    const auto fail = [&](int line, std::string_view message) {
        error = std::string(fileName) + ':' + std::to_string(line) + ": " +
                withVisibleControls(message);
        return false;
    };
    // Editors on Windows often start a UTF-8 file with a byte order mark.
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // given holds, per section, each accepted key with its line; sectionLines holds each section's
    // header line and detects a section given twice.
    std::map<SettingsSection*, SettingsSection::GivenKeys> given;
    std::map<SettingsSection*, int> sectionLines;
    SettingsSection* current = nullptr;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        // Line numbers count every physical line, blank and comment lines included, so messages
        // point at the line an editor shows; a last line without a newline is still read.
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        // CRLF line ends are accepted by dropping the CR before trimming.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                return fail(lineNumber, "a section line must end with ']'");
            }
            // Blanks inside the brackets are ignored, so "[ Transmitter ]" finds the section
            // Transmitter.
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            current = findSection(name);
            if (!current) {
                return fail(lineNumber, "unknown section [" + std::string(name) + "]");
            }
            if (!sectionLines.emplace(current, lineNumber).second) {
                return fail(lineNumber, "section [" + std::string(name) + "] given twice");
            }
            continue;
        }
        // The first '=' splits the line, so a value may itself contain '='.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return fail(lineNumber, "expected a [Section] or a 'key = value' line");
        }
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        if (!current) {
            return fail(lineNumber, "key '" + std::string(key) + "' stands before any section");
        }
        const std::string where = "[" + current->name() + "] " + std::string(key) + ": ";
        bool known = false;
        // The section parses and stores the value first; the checks below then decide whether the
        // line is refused.
        const std::string message = current->read(key, value, known);
        if (!known) {
            return fail(lineNumber,
                        "unknown key '" + std::string(key) + "' in [" + current->name() + "]");
        }
        if (!given[current].emplace(std::string(key), lineNumber).second) {
            return fail(lineNumber, where + "given twice");
        }
        if (!message.empty()) {
            return fail(lineNumber, where + message);
        }
    }
    // After all lines every bound section is finished, also one the text never named, whose given
    // keys are then empty.
    for (const auto& section : sections_) {
        std::string key;
        const auto& keys = given[section.get()];
        if (const std::string message = section->finish(keys, key); !message.empty()) {
            const auto at = keys.find(key);
            // The message points at the line of the key the check named, else at the section's
            // header line; for a section absent from the text sectionLines[] yields 0.
            const int line = at != keys.end() ? at->second : sectionLines[section.get()];
            return fail(line, "[" + section->name() + "] " + key + ": " + message);
        }
    }
    return true;
}

} // namespace vekora::processing
