/*
 * Validates, compares and formats the six serial fields, and builds records from explicit values
 * or from per-instrument defaults. MakeSerialSettings replaces each -1 argument with its default
 * and then rebuilds the stored text, so every record it returns carries a text that matches its
 * fields. DefaultSerialSettingsFor only chooses the arguments, by transmitter type and model.
 */
#include "link/SerialSettings.h"

namespace vekora::link {

namespace {
bool inRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}
// -1 marks an argument left to its default; any other value, even one out of range, is kept as
// given and only isValid() would reject it.
std::int32_t orDefault(std::int32_t value, std::int32_t fallback) {
    return value == -1 ? fallback : value;
}
} // namespace

// portIndex is not checked at all, and baud indexes 6 to 8 fail here although baudRate() still
// maps them.
bool SerialSettings::isValid() const {
    return inRange(dataBitsFlag, 0, 1) && inRange(stopBitsFlag, 0, 1) &&
           inRange(parity, kParityNone, kParityEven) &&
           inRange(baudIndex, 0, kMaxSettingsBaudIndex) && inRange(xonXoffFlag, 0, 1);
}

// Bounded by the whole table, not by the settings limit: index 8 gives 115200, while 9 or -1 gives
// 0.
int SerialSettings::baudRate() const {
    if (!inRange(baudIndex, 0, static_cast<std::int32_t>(kBaudTable.size()) - 1)) {
        return 0;
    }
    return kBaudTable[static_cast<std::size_t>(baudIndex)];
}

bool SerialSettings::sameParameters(const SerialSettings& other) const {
    return portIndex == other.portIndex && dataBitsFlag == other.dataBitsFlag &&
           stopBitsFlag == other.stopBitsFlag && parity == other.parity &&
           baudIndex == other.baudIndex && xonXoffFlag == other.xonXoffFlag;
}

std::string SerialSettings::textForm() const {
    // Only the six rates of the settings record have a text; anything else shows empty.
    const std::string baud =
        inRange(baudIndex, 0, kMaxSettingsBaudIndex) ? std::to_string(baudRate()) : std::string();
    const char parityLetter = parity == kParityOdd ? 'O' : parity == kParityEven ? 'E' : 'N';
    // The port number is computed in 64 bits so that an extreme index cannot overflow.
    return "COM" + std::to_string(static_cast<std::int64_t>(portIndex) + 1) + "," + baud + "," +
           std::to_string(stopBits()) + "," + std::to_string(dataBits()) + "," + parityLetter;
}

SerialSettings MakeSerialSettings(std::int32_t portIndex, std::int32_t baudIndex,
                                  std::int32_t dataBitsFlag, std::int32_t parity,
                                  std::int32_t stopBitsFlag, std::int32_t xonXoffFlag) {
    SerialSettings settings;
    // With every argument -1 the record reads "COM2,9600,1,8,N".
    settings.portIndex = orDefault(portIndex, 1);
    settings.baudIndex = orDefault(baudIndex, 4);
    settings.dataBitsFlag = orDefault(dataBitsFlag, 1);
    settings.parity = orDefault(parity, kParityNone);
    settings.stopBitsFlag = orDefault(stopBitsFlag, 0);
    settings.xonXoffFlag = orDefault(xonXoffFlag, 1);
    settings.rebuildText();
    return settings;
}

SerialSettings DefaultSerialSettingsFor(int transmitterType, int modelIndex) {
    constexpr std::int32_t kCom1 = 0;
    constexpr std::int32_t k1200 = 1;
    constexpr std::int32_t k2400 = 2;
    constexpr std::int32_t k9600 = 4;
    // Type 0 with model 1 yields "COM1,2400,1,7,E", and model 4 the same with two stop bits; type
    // 2 with models 5 to 11 yields "COM1,1200,1,8,N"; every other pair yields "COM1,9600,1,8,N".
    if (transmitterType == 0 && modelIndex == 1) {
        return MakeSerialSettings(kCom1, k2400, 0, kParityEven, 0, 1);
    }
    if (transmitterType == 0 && modelIndex == 4) {
        return MakeSerialSettings(kCom1, k2400, 0, kParityEven, 1, 1);
    }
    if (transmitterType == 2 && modelIndex >= 5 && modelIndex <= 11) {
        return MakeSerialSettings(kCom1, k1200, 1, kParityNone, 0, 1);
    }
    return MakeSerialSettings(kCom1, k9600, 1, kParityNone, 0, 1);
}

} // namespace vekora::link
