#pragma once

#include <string>

namespace vekora::link {

// Instruments speak an OEM code page on the wire (850 by default, 437 selectable);
// the program works in code page 1252. ASCII passes unchanged both ways.
inline constexpr int kDefaultOemCodePage = 850;

bool IsSupportedOemCodePage(int codePage);

// Any code page other than 437 is treated as 850.
void OemToAnsiInPlace(std::string& text, int oemCodePage = kDefaultOemCodePage);
void AnsiToOemInPlace(std::string& text, int oemCodePage = kDefaultOemCodePage);
std::string OemToAnsi(std::string text, int oemCodePage = kDefaultOemCodePage);
std::string AnsiToOem(std::string text, int oemCodePage = kDefaultOemCodePage);

} // namespace vekora::link
