#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vekora::config {

// A configuration file that cannot be read: a wrong mark, a value out of range, a
// read past the end. The reader turns it into the invalid-file message.
class VekFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the encodings of configuration files: little-endian 32-bit integers and
// 64-bit doubles, and strings preceded by their length (one byte below 255; else
// 0xFF and 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32 bits). Every read checks
// the bytes left first, so no length can make it allocate more than the file holds.
class VekReader {
public:
    explicit VekReader(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t readInt32(const char* what);
    double readDouble(const char* what);
    std::string readString(const char* what);
    std::string_view readBytes(std::size_t count, const char* what);

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    std::uint64_t readLittleEndian(std::size_t width, const char* what);

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Writes the same encodings.
class VekWriter {
public:
    void writeInt32(std::int32_t value);
    void writeDouble(double value);
    void writeString(std::string_view text);
    void writeBytes(std::string_view bytes) { out_.append(bytes); }

    const std::string& bytes() const { return out_; }

private:
    void writeLittleEndian(std::uint64_t value, std::size_t width);

    std::string out_;
};

} // namespace vekora::config
