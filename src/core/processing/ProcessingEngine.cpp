/*
 * The engine keeps one received line and the response state that the handlers share. dispatch
 * stores the line, routes it by receive state, and passes it to the active handler. installHandler
 * and selectHandler keep active_ pointing at a handler that is owned by the engine. The output
 * toggles act either on the active handler's own switches or on the settings' switches.
 */
#include "processing/ProcessingEngine.h"

#include "app/StringTable.h"
#include "output/DeliverRecord.h"
#include "processing/BalanceHandler.h"
#include "processing/BlockListHandler.h"
#include "processing/IntakeHost.h"
#include "processing/LocalClock.h"
#include "processing/MacroExpander.h"
#include "processing/NoHandler.h"
#include "processing/ValueScaler.h"

namespace vekora::processing {

ProcessingEngine::ProcessingEngine(ProcessingSettings& settings, const LocalClock& clock,
                                   IntakeHost& host, output::OutputChannels channels)
    : settings_(settings), clock_(clock), host_(host), channels_(channels),
      standardBalance_(std::make_unique<BalanceHandler>()),
      blockListBalance_(std::make_unique<BlockListHandler>()),
      noHandler_(std::make_unique<NoHandler>()) {
    // The engine starts with a handler for the default transmitter, so active_ is never null when
    // dispatch runs. Modes 1..3 have nothing installed at this point and get noHandler_.
    selectHandler(TransmitterSettings{});
}

ProcessingEngine::~ProcessingEngine() = default;

int ProcessingEngine::dispatch(std::string_view line, std::int64_t receptionTime) {
    // Stored before the state checks, because the waiting windows and the handlers read it through
    // receivedLine().
    receivedLine_.assign(line);
    host_.showReceivedLine(receivedLine_);
    switch (receiveState()) {
    case kReceiveIdentification:
    case kReceiveDetection:
        return kLineConsumed; // the waiting window reads receivedLine()
    case kReceivePropertySheet:
        host_.showDisplayLine(receivedLine_);
        host_.forwardToPreview(receivedLine_);
        return kLineConsumed;
    // Normal and Transmitter-page states both go on to the handler.
    default:
        break;
    }
    // While a modal dialog is open, the line is consumed without processing.
    if (host_.modalDialogOpen()) {
        return kLineConsumed;
    }
    return active_->handleLine(*this, receptionTime);
}

void ProcessingEngine::installHandler(int mode, std::unique_ptr<ResponseHandler> handler) {
    // Mode 0, which belongs to the balances, and any mode outside 1..3 are ignored.
    if (mode >= 1 && mode < kModeCount) {
        // Replacing the active handler would free it while active_ still points at it.
        if (active_ == modeHandlers_[static_cast<std::size_t>(mode)].get()) {
            active_ = noHandler_.get(); // never leave a dangling selection
        }
        modeHandlers_[static_cast<std::size_t>(mode)] = std::move(handler);
    }
}

void ProcessingEngine::selectHandler(const TransmitterSettings& transmitter) {
    const int mode = transmitter.TransmitterMode;
    // Mode 0 never reads modeHandlers_; the balance family picks between the two owned balance
    // handlers.
    if (mode == 0) {
        active_ = transmitter.balanceFamily == TransmitterSettings::kBlockListFamily
                      ? blockListBalance_.get()
                      : standardBalance_.get();
    } else if (mode > 0 && mode < kModeCount && modeHandlers_[static_cast<std::size_t>(mode)]) {
        active_ = modeHandlers_[static_cast<std::size_t>(mode)].get();
    } else {
        active_ = noHandler_.get();
    }
}

std::int32_t& ProcessingEngine::activeFlag(OutputSwitch which) const {
    // The active handler's own switch set comes first; only when it returns null are the settings'
    // switches used.
    if (std::int32_t* own = active_->outputFlag(which)) {
        return *own;
    }
    output::OutputOptions& switches = settings_.outputOptions;
    switch (which) {
    case OutputSwitch::Beep:
        return switches.beep;
    case OutputSwitch::DisplayInWindow:
        return switches.displayInWindow;
    case OutputSwitch::TransferToWindow:
        return switches.transferToWindow;
    case OutputSwitch::TransferToFile:
        // TransferToFile, and any value outside the four names, ends at transferToFile.
        break;
    }
    return switches.transferToFile;
}

void ProcessingEngine::toggleOutput(OutputSwitch which) {
    std::int32_t& flag = activeFlag(which);
    // Any value other than 1, such as a loaded 2, becomes 1 on the first toggle.
    flag = flag == 1 ? 0 : 1;
}

bool ProcessingEngine::outputSwitch(OutputSwitch which) const {
    // Only exactly 1 counts as on.
    return activeFlag(which) == 1;
}

void ProcessingEngine::resetResponseState() {
    parts_ = {};
    outputRecord_.clear();
    displayText_.clear();
}

std::tm ProcessingEngine::localTime() const {
    return clock_.now();
}

std::string ProcessingEngine::expandMacro(std::string_view macro, const std::tm& time) const {
    return MacroExpander(macro, time, app::languageSelector().current());
}

std::string ProcessingEngine::modifiedValue(std::string_view valuePart,
                                            const ProcessingSettings* settings) const {
    // With a null pointer the engine's settings are used, so a handler can format by other
    // settings without changing the engine's.
    return ValueScaler(valuePart, (settings ? *settings : settings_).valueFormat);
}

std::string ProcessingEngine::modifiedUnit(std::string_view unitPart,
                                           const ProcessingSettings* settings) const {
    return ModifyUnit(unitPart, (settings ? *settings : settings_).unitFormat);
}

void ProcessingEngine::deliver(std::string& record, const output::OutputOptions& switches) {
    if (!offlineDelivery_) {
        output::DeliverRecord(record, switches, channels_);
        return;
    }
    // Offline, a copy of the switches sends the record to the result window alone.
    // addCarriageReturn is left in the copy, so the record still gets its "\r\n".
    output::OutputOptions resultWindowOnly = switches;
    resultWindowOnly.transferToWindow = 0;
    resultWindowOnly.displayInWindow = 1;
    resultWindowOnly.transferToFile = 0;
    resultWindowOnly.beep = 0;
    output::DeliverRecord(record, resultWindowOnly, channels_);
}

} // namespace vekora::processing
