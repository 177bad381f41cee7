#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vekora::link {

// Bits per second by baud index. The port is programmed from all nine rows; a
// settings record accepts only the first six (kMaxSettingsBaudIndex).
inline constexpr std::array<int, 9> kBaudTable{300,   1200,  2400,  4800,  9600,
                                               19200, 38400, 57600, 115200};
inline constexpr int kMaxSettingsBaudIndex = 5;

inline constexpr std::int32_t kParityNone = 0;
inline constexpr std::int32_t kParityOdd = 1;
inline constexpr std::int32_t kParityEven = 2;

// The serial parameters of one configuration. Plain 32-bit fields because the
// configuration file stores them as such (in the order port index, baud index,
// data bits, parity, stop bits, XON/XOFF).
struct SerialSettings {
    std::int32_t portIndex = 1;    // COM number minus one
    std::int32_t dataBitsFlag = 1; // 0 = 7 data bits, 1 = 8
    std::int32_t stopBitsFlag = 0; // 0 = one stop bit, 1 = two
    std::int32_t parity = kParityNone;
    std::int32_t baudIndex = 4; // into kBaudTable, 0..kMaxSettingsBaudIndex
    std::int32_t xonXoffFlag = 1;
    std::string text; // text form, rebuilt by rebuildText() after each connect

    // Every ranged field lies in its range (the port index is free).
    bool isValid() const;
    int baudRate() const; // 0 when the index is out of the table
    int dataBits() const { return dataBitsFlag ? 8 : 7; }
    int stopBits() const { return stopBitsFlag == 1 ? 2 : 1; }

    // The six fields (not the text form) are equal.
    bool sameParameters(const SerialSettings& other) const;

    // "COM2,9600,1,7,E": port, baud, stop bits, data bits, parity. XON/XOFF is not shown.
    std::string textForm() const;
    void rebuildText() { text = textForm(); }
};

// A record whose fields take the given values, or the default where -1 is given
// (port index 1, baud index 4, 8 data bits, no parity, one stop bit, XON/XOFF on).
SerialSettings MakeSerialSettings(std::int32_t portIndex = -1, std::int32_t baudIndex = -1,
                                  std::int32_t dataBitsFlag = -1, std::int32_t parity = -1,
                                  std::int32_t stopBitsFlag = -1, std::int32_t xonXoffFlag = -1);

// Serial defaults of a new configuration by transmitter type and model index: COM1,
// XON/XOFF on, and the line parameters each instrument family ships with.
SerialSettings DefaultSerialSettingsFor(int transmitterType, int modelIndex);

} // namespace vekora::link
