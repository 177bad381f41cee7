/*
 * Builds three fixed 256-entry tables that map each code-page byte to the key answer a Windows
 * layout gives, and looks them up by name. Each table starts from the shared control-character
 * part, then adds digits, letters and punctuation through put(). Because put() never overwrites an
 * entry, the order of these calls decides which key wins when two keys type the same byte. The
 * tables are built once, on the first use of layouts().
 */
#include "output/BuiltinKeyboardLayout.h"

#include <initializer_list>
#include <utility>

namespace vekora::output {
namespace {

using Table = std::array<std::int16_t, 256>;

// Windows virtual keys of the punctuation keys.
constexpr std::uint8_t kOem1 = 0xBA;
constexpr std::uint8_t kOemPlus = 0xBB;
constexpr std::uint8_t kOemComma = 0xBC;
constexpr std::uint8_t kOemMinus = 0xBD;
constexpr std::uint8_t kOemPeriod = 0xBE;
constexpr std::uint8_t kOem2 = 0xBF;
constexpr std::uint8_t kOem3 = 0xC0;
constexpr std::uint8_t kOem4 = 0xDB;
constexpr std::uint8_t kOem5 = 0xDC;
constexpr std::uint8_t kOem6 = 0xDD;
constexpr std::uint8_t kOem7 = 0xDE;
constexpr std::uint8_t kOem8 = 0xDF;
constexpr std::uint8_t kOem102 = 0xE2;

constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kShifted = kShiftStateShift;
// AltGr is recorded as Ctrl plus Alt, which the keystroke builder presses together.
constexpr std::uint8_t kAltGr = kShiftStateCtrl | kShiftStateAlt;

// One key: the characters it types unshifted, with Shift and with AltGr (0 = none).
struct Key {
    std::uint8_t virtualKey;
    unsigned char plain;
    unsigned char shifted;
    unsigned char altGr;
};

// Byte 0 is skipped because 0 in a Key means that state types nothing.
void put(Table& table, unsigned char byte, std::uint8_t state, std::uint8_t virtualKey) {
    // The first key found wins, as in the Windows search.
    if (byte != 0 && table[byte] == kNoKey) {
        table[byte] = KeyAnswer(state, virtualKey);
    }
}

// What every Windows layout shares: control characters, space, letters as virtual keys.
Table commonTable() {
    Table table;
    table.fill(kNoKey);
    // These come before the Ctrl+letter loop, so that 0x08 answers the Backspace key rather than
    // Ctrl+H, and 0x0D the Enter key rather than Ctrl+M.
    put(table, '\b', kPlain, 0x08);
    put(table, '\t', kPlain, 0x09);
    put(table, '\r', kPlain, 0x0D);
    // Line feed is typed as Ctrl+Enter; the loop's Ctrl+J for the same byte is then ignored.
    put(table, '\n', kShiftStateCtrl, 0x0D);
    put(table, 0x1B, kPlain, 0x1B);
    put(table, ' ', kPlain, 0x20);
    put(table, 0x7F, kShiftStateCtrl, 0x08);
    // Bytes 1 to 26 map to Ctrl with the letter's virtual key, e.g. byte 3 to Ctrl+C.
    for (unsigned char c = 1; c <= 26; ++c) {
        put(table, c, kShiftStateCtrl, static_cast<std::uint8_t>('A' + c - 1));
    }
    return table;
}

void putLetters(Table& table) {
    for (char c = 'a'; c <= 'z'; ++c) {
        const auto virtualKey = static_cast<std::uint8_t>(c - 'a' + 'A');
        put(table, static_cast<unsigned char>(c), kPlain, virtualKey);
        // Upper-case letters use Shift with the same virtual key, which is the letter's upper-case
        // code.
        put(table, static_cast<unsigned char>(c - 'a' + 'A'), kShifted, virtualKey);
    }
}

void putKeys(Table& table, std::initializer_list<Key> keys) {
    for (const Key& key : keys) {
        put(table, key.plain, kPlain, key.virtualKey);
        put(table, key.shifted, kShifted, key.virtualKey);
        put(table, key.altGr, kAltGr, key.virtualKey);
    }
}

Table usTable() {
    Table table = commonTable();
    // Digit keys use the digit characters as their virtual keys, so '!' answers Shift with the '1'
    // key.
    putKeys(table, {{'1', '1', '!', 0},
                    {'2', '2', '@', 0},
                    {'3', '3', '#', 0},
                    {'4', '4', '$', 0},
                    {'5', '5', '%', 0},
                    {'6', '6', '^', 0},
                    {'7', '7', '&', 0},
                    {'8', '8', '*', 0},
                    {'9', '9', '(', 0},
                    {'0', '0', ')', 0}});
    putLetters(table);
    // kOem102 repeats the backslash and bar of kOem5; because kOem5 comes first, those two bytes
    // keep kOem5.
    putKeys(table, {{kOem1, ';', ':', 0},
                    {kOemPlus, '=', '+', 0},
                    {kOemComma, ',', '<', 0},
                    {kOemMinus, '-', '_', 0},
                    {kOemPeriod, '.', '>', 0},
                    {kOem2, '/', '?', 0},
                    {kOem3, '`', '~', 0},
                    {kOem4, '[', '{', 0},
                    {kOem5, '\\', '|', 0},
                    {kOem6, ']', '}', 0},
                    {kOem7, '\'', '"', 0},
                    {kOem102, '\\', '|', 0}});
    // Bytes 0x1C to 0x1F lie past the Ctrl+letter range; 0x1E needs Ctrl+Shift+6.
    put(table, 0x1C, kShiftStateCtrl, kOem5);
    put(table, 0x1D, kShiftStateCtrl, kOem6);
    put(table, 0x1E, kShiftStateCtrl | kShiftStateShift, '6');
    put(table, 0x1F, kShiftStateCtrl | kShiftStateShift, kOemMinus);
    return table;
}

// German (QWERTZ): y and z change places on the keyboard but keep their virtual keys.
// '^', '´' and '`' are dead keys and so answer -1.
Table deTable() {
    Table table = commonTable();
    // Q, E and M come before putLetters only to add their AltGr characters; their plain and
    // shifted entries match what putLetters would set.
    putKeys(table, {{'1', '1', '!', 0},
                    {'2', '2', '"', 0xB2},  // ²
                    {'3', '3', 0xA7, 0xB3}, // § ³
                    {'4', '4', '$', 0},
                    {'5', '5', '%', 0},
                    {'6', '6', '&', 0},
                    {'7', '7', '/', '{'},
                    {'8', '8', '(', '['},
                    {'9', '9', ')', ']'},
                    {'0', '0', '=', '}'},
                    {'Q', 'q', 'Q', '@'},
                    {'E', 'e', 'E', 0x80},   // €
                    {'M', 'm', 'M', 0xB5}}); // µ
    putLetters(table);
    // A 0 leaves that state without a byte, as for the dead ^ on kOem5, so '^' stays kNoKey in
    // this table.
    putKeys(table, {{kOem1, 0xFC, 0xDC, 0}, // ü Ü
                    {kOemPlus, '+', '*', '~'},
                    {kOemComma, ',', ';', 0},
                    {kOemMinus, '-', '_', 0},
                    {kOemPeriod, '.', ':', 0},
                    {kOem2, '#', '\'', 0},
                    {kOem3, 0xF6, 0xD6, 0},   // ö Ö
                    {kOem4, 0xDF, '?', '\\'}, // ß
                    {kOem5, 0, 0xB0, 0},      // dead ^, °
                    {kOem7, 0xE4, 0xC4, 0},   // ä Ä
                    {kOem102, '<', '>', '|'}});
    return table;
}

// French (AZERTY): the digits need Shift; '~', '`', '^' (on its own key) and '¨' are
// dead keys and so answer -1.
Table frTable() {
    Table table = commonTable();
    // The plain state types symbols and Shift types the digits, so '&' answers the plain '1' key
    // and '1' answers Shift with it.
    putKeys(table, {{'1', '&', '1', 0},
                    {'2', 0xE9, '2', 0}, // é
                    {'3', '"', '3', '#'},
                    {'4', '\'', '4', '{'},
                    {'5', '(', '5', '['},
                    {'6', '-', '6', '|'},
                    {'7', 0xE8, '7', 0}, // è
                    {'8', '_', '8', '\\'},
                    {'9', 0xE7, '9', '^'},   // ç
                    {'0', 0xE0, '0', '@'},   // à
                    {'E', 'e', 'E', 0x80}}); // €
    putLetters(table);
    // '^' still has an answer here, AltGr on the '9' key above, since only its own dead key is
    // left out.
    putKeys(table, {{kOem1, '$', 0xA3, 0xA4}, // £ ¤
                    {kOemPlus, '=', '+', '}'},
                    {kOemComma, ',', '?', 0},
                    {kOemPeriod, ';', '.', 0},
                    {kOem2, ':', '/', 0},
                    {kOem3, 0xF9, '%', 0},   // ù
                    {kOem4, ')', 0xB0, ']'}, // °
                    {kOem5, '*', 0xB5, 0},   // µ
                    {kOem7, 0xB2, 0, 0},     // ²
                    {kOem8, '!', 0xA7, 0},   // §
                    {kOem102, '<', '>', 0}});
    return table;
}

// find() hands out pointers into this vector, which stay valid for the rest of the program.
const std::vector<BuiltinKeyboardLayout>& layouts() {
    static const std::vector<BuiltinKeyboardLayout> all{
        BuiltinKeyboardLayout("us", usTable()),
        BuiltinKeyboardLayout("de", deTable()),
        BuiltinKeyboardLayout("fr", frTable()),
    };
    return all;
}

} // namespace

// Names are compared exactly, so an unknown or differently cased name yields nullptr.
const BuiltinKeyboardLayout* BuiltinKeyboardLayout::find(std::string_view name) {
    for (const auto& layout : layouts()) {
        if (layout.name() == name) {
            return &layout;
        }
    }
    return nullptr;
}

std::vector<std::string> BuiltinKeyboardLayout::names() {
    std::vector<std::string> result;
    for (const auto& layout : layouts()) {
        result.push_back(layout.name());
    }
    return result;
}

} // namespace vekora::output
