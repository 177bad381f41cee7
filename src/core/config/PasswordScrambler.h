#pragma once

#include <string>
#include <string_view>

namespace vekora::config {

// The stored form of the password in the profile: a keyed stream scrambler with an
// 8-character built-in key taken as four 16-bit words. Each character is combined
// with both bytes of a 16-bit keystream value, written as two upper-case hex digits,
// and then mixed into every key character, so the key changes as the text goes on.
// This keeps the password from being read at a glance; it is not encryption.
std::string ScramblePassword(std::string_view plain);

// The inverse; characters that are not hex digits are skipped, and a trailing odd
// digit is ignored.
std::string UnscramblePassword(std::string_view scrambled);

} // namespace vekora::config
