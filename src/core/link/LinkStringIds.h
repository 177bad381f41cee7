#pragma once

// Ids of the link's own texts in the string table (English block; the language
// blocks hold the same remainder).
namespace vekora::link::ids {

inline constexpr int kReceivingFrom = 1900;  // "Receiving from %s (%s). ..."
inline constexpr int kConnectionLost = 1901; // "The connection to %s was lost. ..."
inline constexpr int kConnectionBack = 1902; // "The connection to %s is back."
inline constexpr int kLineCut = 1903;        // "A received line was longer than %d ..."
inline constexpr int kSendFailed = 1904;     // "The command could not be sent ..."
inline constexpr int kStopped = 1905;        // "Stopped."
inline constexpr int kPortKindSerial = 1906;
inline constexpr int kPortKindUsbAdapter = 1907;
inline constexpr int kPortKindUsbModem = 1908;
inline constexpr int kPortKindOther = 1909;
inline constexpr int kNoPortNumber = 1910; // "COM%d is not assigned to any device. ..."

} // namespace vekora::link::ids
