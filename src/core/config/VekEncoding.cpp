/*
 * Implements the little-endian integer, double and length-prefixed string encodings of
 * configuration files. VekReader walks a borrowed byte view, and its position advances only after
 * a read has succeeded; a short read throws VekFormatError. VekWriter appends to a string it owns.
 * readString and writeString must agree on the escape values 0xFF and 0xFFFF, which is why the
 * writer changes form at lengths 0xFF and 0xFFFE.
 */
#include "config/VekEncoding.h"

#include <bit>
#include <cstring>

namespace vekora::config {

std::uint64_t VekReader::readLittleEndian(std::size_t width, const char* what) {
    if (remaining() < width) {
        throw VekFormatError(std::string("file ends inside ") + what);
    }
    std::uint64_t value = 0;
    // Byte i goes to bits 8i and up, so the bytes 01 02 00 00 read with width 4 give 0x0201, which
    // is 513.
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[position_ + i]))
                 << (8 * i);
    }
    position_ += width;
    return value;
}

std::int32_t VekReader::readInt32(const char* what) {
    // Going through uint32_t keeps the bit pattern, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian(4, what)));
}

double VekReader::readDouble(const char* what) {
    return std::bit_cast<double>(readLittleEndian(8, what));
}

std::string_view VekReader::readBytes(std::size_t count, const char* what) {
    if (remaining() < count) {
        throw VekFormatError(std::string("file ends inside ") + what);
    }
    // The returned view points into the buffer given to the constructor and stays valid only as
    // long as that buffer does.
    const std::string_view view = bytes_.substr(position_, count);
    position_ += count;
    return view;
}

std::string VekReader::readString(const char* what) {
    std::uint64_t length = readLittleEndian(1, what);
    // For example, FF 2C 01 gives a length of 300, and FF FF FF followed by four bytes takes the
    // 32-bit length from those four bytes.
    if (length == 0xFF) {
        length = readLittleEndian(2, what);
        if (length == 0xFFFE) {
            throw VekFormatError(std::string("wide-character string in ") + what);
        }
        if (length == 0xFFFF) {
            length = readLittleEndian(4, what);
            if (length == 0xFFFFFFFFu) {
                throw VekFormatError(std::string("oversized string length in ") + what);
            }
        }
    }
    // Checked before any string is built, so a large stated length throws instead of allocating.
    if (length > remaining()) {
        throw VekFormatError(std::string("string length beyond the end of the file in ") + what);
    }
    return std::string(readBytes(static_cast<std::size_t>(length), what));
}

void VekWriter::writeLittleEndian(std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void VekWriter::writeInt32(std::int32_t value) {
    writeLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void VekWriter::writeDouble(double value) {
    writeLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void VekWriter::writeString(std::string_view text) {
    const std::uint64_t length = text.size();
    // readString rejects a 32-bit length of 0xFFFFFFFF, so that length is never written.
    if (length >= 0xFFFFFFFFu) {
        throw VekFormatError("string too long for a configuration file");
    }
    // Lengths 255 and 65534 take the longer form because their short forms would be the escape
    // values the reader treats specially; 255 is written as FF FF 00.
    if (length < 0xFF) {
        writeLittleEndian(length, 1);
    } else if (length < 0xFFFE) {
        writeLittleEndian(0xFF, 1);
        writeLittleEndian(length, 2);
    } else {
        writeLittleEndian(0xFF, 1);
        writeLittleEndian(0xFFFF, 2);
        writeLittleEndian(length, 4);
    }
    out_.append(text);
}

} // namespace vekora::config
