#pragma once

#include <string>

namespace vekora::link {

// The request that asks an instrument who it is.
inline constexpr const char* kIdentificationRequest = "I2\r\n";

// The text shown for an answer that begins with "I2": "I2 A" followed by a quoted
// name becomes "Balance found: NAME" (in the current language); any other "I2"
// answer is shown as it came.
std::string IdentificationDisplayText(const std::string& answer);

// An answer "ES" surrounded by nothing but control characters (codes up to 24)
// means an instrument is there, even though it did not understand the request.
bool IsBareErrorAnswer(const std::string& line);

// An answer of at least two characters that begins with "I2".
bool IsIdentificationAnswer(const std::string& line);

} // namespace vekora::link
