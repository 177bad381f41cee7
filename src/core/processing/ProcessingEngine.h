#pragma once

#include "output/OutputChannels.h"
#include "processing/ProcessingSettings.h"
#include "processing/ResponseHandler.h"
#include "processing/ResponseSplitter.h"
#include "processing/TransmitterSettings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace vekora::processing {

class IntakeHost;
class LocalClock;

// Receive states: who takes the received lines.
enum ReceiveState : int {
    kReceiveNormal = 0,
    kReceiveIdentification = 1,  // a window waits for the identification answer
    kReceiveDetection = 2,       // instrument detection runs
    kReceivePropertySheet = 3,   // the balance property sheet previews lines
    kReceiveTransmitterPage = 4, // the Transmitter page is active
};

// The measurement-processing engine: takes one received line at a time, picks the
// response handler of the transmitter mode and lets it build and deliver the record.
// It reads the settings it was given and never writes them (except the output toggles,
// which the user asks for). Everything but the receive state belongs to the thread that
// dispatches lines.
class ProcessingEngine {
public:
    static constexpr int kModeCount = 4;

    ProcessingEngine(ProcessingSettings& settings, const LocalClock& clock, IntakeHost& host,
                     output::OutputChannels channels);
    ~ProcessingEngine();
    ProcessingEngine(const ProcessingEngine&) = delete;
    ProcessingEngine& operator=(const ProcessingEngine&) = delete;

    // Dispatches one line (text without its "\r\n") received at receptionTime (seconds
    // since 1970). Returns the handler's result: 1 consumed or delivered, 0 dropped by a
    // filter, 99 no handler for the mode.
    int dispatch(std::string_view line, std::int64_t receptionTime);

    int receiveState() const { return receiveState_.load(); }
    void setReceiveState(int state) { receiveState_.store(state); }

    // Installs the handler of transmitter mode 1, 2 or 3 (generic transmitter,
    // laboratory meters, moisture analyzer). Until one is installed the mode gets the
    // do-nothing handler. Call selectHandler() again to make it active.
    void installHandler(int mode, std::unique_ptr<ResponseHandler> handler);
    // Makes the handler of the transmitter mode active (balances: the block-list variant
    // for its family, the standard handler otherwise); the output toggles then act on
    // its switch set.
    void selectHandler(const TransmitterSettings& transmitter);

    // Inverts one output switch of the active switch set in place / reads it.
    void toggleOutput(OutputSwitch which);
    bool outputSwitch(OutputSwitch which) const;

    // Empties the response parts, the record and the display text (new configuration).
    void resetResponseState();

    // Offline delivery: every record goes to the result window only, whatever the
    // switches say (the carriage return switch still applies to the record).
    void setOfflineDelivery(bool offline) { offlineDelivery_ = offline; }

    // --- For response handlers ---
    const std::string& receivedLine() const { return receivedLine_; }
    const ProcessingSettings& settings() const { return settings_; }
    ResponseParts& parts() { return parts_; }
    std::string& outputRecord() { return outputRecord_; }
    std::string& displayText() { return displayText_; }
    IntakeHost& host() { return host_; }

    std::tm localTime() const;
    // Macro expansion in the current UI language.
    std::string expandMacro(std::string_view macro, const std::tm& time) const;
    // Value and unit for the record by the given settings (the engine's own when null).
    std::string modifiedValue(std::string_view valuePart,
                              const ProcessingSettings* settings = nullptr) const;
    std::string modifiedUnit(std::string_view unitPart,
                             const ProcessingSettings* settings = nullptr) const;
    // DeliverRecord over the engine's channels; the record gets "\r\n" appended when the
    // switches ask for a carriage return.
    void deliver(std::string& record, const output::OutputOptions& switches);

private:
    std::int32_t& activeFlag(OutputSwitch which) const;

    ProcessingSettings& settings_;
    const LocalClock& clock_;
    IntakeHost& host_;
    output::OutputChannels channels_;
    std::atomic<int> receiveState_{kReceiveNormal};
    bool offlineDelivery_ = false;

    std::unique_ptr<ResponseHandler> standardBalance_;
    std::unique_ptr<ResponseHandler> blockListBalance_;
    std::unique_ptr<ResponseHandler> noHandler_;
    std::array<std::unique_ptr<ResponseHandler>, kModeCount> modeHandlers_;
    ResponseHandler* active_ = nullptr;

    std::string receivedLine_;
    ResponseParts parts_;
    std::string outputRecord_;
    std::string displayText_;
};

} // namespace vekora::processing
