#pragma once

#include <string>
#include <string_view>

namespace vekora::app {

// Texts inside the engine are single-byte code page 1252 ("ANSI") strings, as the
// instrument lines, configuration files and typed keystrokes are. These convert at
// the edges: the string table and the GUI speak UTF-8.

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D hold no character in code page 1252; they map
// to the C1 control of the same value so that a round trip keeps every byte.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Returns the code page 1252 byte for a code point, or -1 when it has none.
int CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view cp1252);

// Characters without a code page 1252 byte (and malformed UTF-8) become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c);

} // namespace vekora::app
