#include "output/KeystrokeTransfer.h"

#include "output/KeyQueueBuilder.h"
#include "output/TransferBusy.h"

namespace vekora::output {

KeystrokeTransfer::KeystrokeTransfer(KeystrokeTarget& target, std::function<void()> transferDone,
                                     std::atomic<int>& busy)
    : target_(target), transferDone_(std::move(transferDone)), busy_(busy) {}

KeystrokeTransfer::KeystrokeTransfer(KeystrokeTarget& target, std::function<void()> transferDone)
    : KeystrokeTransfer(target, std::move(transferDone), TransferBusy()) {}

int KeystrokeTransfer::TypeText(std::string_view text) {
    int idle = 0;
    if (!busy_.compare_exchange_strong(idle, 1)) {
        return kBusy;
    }
    // Cleared on every way out, so that a failing channel cannot hold received lines back
    // for good.
    struct ClearBusy {
        std::atomic<int>& flag;
        ~ClearBusy() { flag.store(0); }
    } clearBusy{busy_};
    // The whole queue is built before the first event goes out, so no layout lookup
    // happens between injected events.
    const KeyEventQueue queue = KeyQueueBuilder(target_.foregroundLayout()).build(text);
    if (!queue.empty()) {
        target_.send(queue);
    }
    if (transferDone_) {
        transferDone_();
    }
    return kSent;
}

} // namespace vekora::output
