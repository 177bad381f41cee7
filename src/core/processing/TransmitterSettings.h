#pragma once

#include <cstdint>

namespace vekora::processing {

// The instrument type and model chosen on the Transmitter page (the transmitter block
// of a configuration file).
struct TransmitterSettings {
    static constexpr int kMaxMode = 3;
    static constexpr int kMaxBalanceFamily = 7;
    static constexpr int kBlockListFamily = 4; // this family sends block lists
    static constexpr int kMaxAnalyzerOutputKind = 2;
    static constexpr int kMaxMeterModel = 14;
    static constexpr int kMaxAnalyzerModel = 4;
    static constexpr int kPrintModePrint = 1035;
    static constexpr int kPrintModeContinuous = 1037;

    // 0 balance, 1 generic transmitter, 2 laboratory meters, 3 moisture analyzer.
    std::int32_t TransmitterMode = 0;
    std::int32_t balanceFamily = 5;
    std::int32_t analyzerOutputKind = 0; // 0 report, 1 journal, 2 host
    std::int32_t meterModel = 0;
    std::int32_t printModeControl = kPrintModePrint;
    std::int32_t analyzerModel = 0;

    bool operator==(const TransmitterSettings&) const = default;
};

} // namespace vekora::processing
