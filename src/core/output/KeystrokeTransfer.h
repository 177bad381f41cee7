#pragma once

#include "output/KeystrokeTarget.h"
#include "output/OutputChannels.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace vekora::output {

// Types output text into the focused window of another application (TypeText).
// Runs on the GUI thread; TransferBusy tells the dispatch thread to hold lines back
// meanwhile, and the completion notice lets the main window process them afterwards.
class KeystrokeTransfer final : public KeystrokeChannel {
public:
    static constexpr int kSent = 0;
    static constexpr int kBusy = 7;

    KeystrokeTransfer(KeystrokeTarget& target, std::function<void()> transferDone,
                      std::atomic<int>& busy);
    KeystrokeTransfer(KeystrokeTarget& target, std::function<void()> transferDone);

    // kSent when the text was sent; kBusy when a transfer was already running, and then
    // nothing at all is done.
    int TypeText(std::string_view text);

    bool foregroundIsOwnWindow() const override { return target_.foregroundIsOwnWindow(); }
    bool typeText(const std::string& text) override { return TypeText(text) == kSent; }

private:
    KeystrokeTarget& target_;
    std::function<void()> transferDone_;
    std::atomic<int>& busy_;
};

} // namespace vekora::output
