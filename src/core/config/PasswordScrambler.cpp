/*
 * Turns a password into upper-case hex text and back, using a keystream that depends on a fixed
 * key and on every character already handled. Keystream reads its eight key bytes as four 16-bit
 * words and derives one 16-bit value from them, and combine XORs a byte with both halves of that
 * value. Both directions call next() and then mix() with the plain character, in the same order,
 * so the key changes the same way when scrambling and when unscrambling.
 */
#include "config/PasswordScrambler.h"

#include "app/TextEncoding.h"

#include <array>
#include <cstdint>

namespace vekora::config {
namespace {

constexpr std::uint16_t kMultiplier = 998;
constexpr std::uint16_t kIncrement = 16179;
constexpr std::array<unsigned char, 8> kKey = {'V', 'k', '4', 'p', 'R', 'o', 'f', '!'};

class Keystream {
public:
    Keystream() : key_(kKey) {}

    // next() only reads the key, so it returns the same value until mix() changes the key; the
    // value therefore depends on all preceding plain characters.
    std::uint16_t next() const {
        std::uint16_t value = word(0);
        for (int i = 1; i < 4; ++i) {
            value = static_cast<std::uint16_t>(value * kMultiplier + kIncrement + word(i));
        }
        return static_cast<std::uint16_t>(value * kMultiplier + kIncrement);
    }

    void mix(unsigned char plain) {
        for (unsigned char& k : key_) {
            k = static_cast<unsigned char>(k ^ plain);
        }
    }

private:
    std::uint16_t word(int i) const {
        // Word i takes key byte 2i as its high byte and byte 2i+1 as its low byte; word 1, for
        // example, is bytes 2 and 3.
        return static_cast<std::uint16_t>((key_[2 * i] << 8) | key_[2 * i + 1]);
    }

    std::array<unsigned char, 8> key_;
};

unsigned char combine(unsigned char byte, std::uint16_t stream) {
    // XOR is its own inverse, so the same combine with the same stream value both scrambles and
    // unscrambles a byte.
    return static_cast<unsigned char>(byte ^ (stream >> 8) ^ (stream & 0xFF));
}

} // namespace

std::string ScramblePassword(std::string_view plain) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Keystream stream;
    std::string out;
    out.reserve(plain.size() * 2);
    for (char c : plain) {
        const auto p = static_cast<unsigned char>(c);
        const unsigned char s = combine(p, stream.next());
        out += kDigits[s >> 4];
        out += kDigits[s & 0x0F];
        // The plain byte is mixed in, not the scrambled one, because that is the byte the
        // unscrambler has just recovered and can mix in the same way.
        stream.mix(p);
    }
    return out;
}

std::string UnscramblePassword(std::string_view scrambled) {
    Keystream stream;
    std::string out;
    // Holds the first digit of a pair, or -1 while none is pending; an odd last digit stays here
    // and is dropped when the loop ends.
    int high = -1;
    for (char c : scrambled) {
        const int digit = app::HexDigitValue(c);
        if (digit < 0) {
            continue;
        }
        if (high < 0) {
            high = digit;
            continue;
        }
        const auto s = static_cast<unsigned char>((high << 4) | digit);
        high = -1;
        const unsigned char p = combine(s, stream.next());
        out += static_cast<char>(p);
        stream.mix(p);
    }
    return out;
}

} // namespace vekora::config
