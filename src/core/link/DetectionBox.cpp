#include "link/DetectionBox.h"

#include "app/StringIds.h"
#include "app/StringTable.h"
#include "link/Identification.h"

namespace vekora::link {

namespace {
constexpr int kCheckPeriodMs = 200;
constexpr int kAnimationPeriodMs = 100;
constexpr int kLastCheckFrame = 5;
constexpr int kLastFrame = 7;
} // namespace

void DetectionBox::start() {
    frame_ = 0;
    finished_ = false;
    found_ = false;
    response_.clear();
    host_.killTimer(kFoundTimer);
    host_.killTimer(kNotFoundTimer);
    if (host_.isConnected()) {
        host_.showStatus(app::LoadLanguageString(app::ids::kCheckingConnection));
        host_.writePort(kIdentificationRequest);
    }
    host_.startTimer(kCheckTimer, kCheckPeriodMs);
}

void DetectionBox::cancel() {
    frame_ = 0;
    host_.drawFrame(0);
    host_.killTimer(kCheckTimer);
    host_.killTimer(kFoundTimer);
    host_.killTimer(kNotFoundTimer);
    host_.setReceiveState(0);
}

void DetectionBox::check() {
    const std::string line = host_.receivedLine();
    if (line == "ES") {
        found_ = true;
        host_.clearReceivedLine();
        return;
    }
    if (line.empty()) {
        return;
    }
    if (IsIdentificationAnswer(line)) {
        response_ = IdentificationDisplayText(line);
        found_ = true;
        host_.clearReceivedLine();
    }
    if (IsBareErrorAnswer(line)) {
        found_ = true;
        host_.clearReceivedLine();
    }
}

void DetectionBox::onTimer(int id) {
    if (id == kCheckTimer) {
        check();
        host_.drawFrame(frame_);
        if (frame_ == kLastCheckFrame) {
            host_.killTimer(kCheckTimer);
            host_.startTimer(found_ ? kFoundTimer : kNotFoundTimer, kAnimationPeriodMs);
        } else {
            ++frame_;
        }
    } else if (id == kFoundTimer) {
        host_.drawFrame(++frame_);
        if (frame_ >= kLastFrame) {
            host_.killTimer(kFoundTimer);
            host_.showStatus(response_.empty()
                                 ? app::LoadLanguageString(app::ids::kBalanceConnected)
                                 : response_);
            finished_ = true;
        }
    } else if (id == kNotFoundTimer) {
        host_.drawFrame(--frame_);
        if (frame_ <= 0) {
            host_.killTimer(kNotFoundTimer);
            host_.showStatus(app::LoadLanguageString(app::ids::kNoBalanceConnected));
            finished_ = true;
        }
    }
}

} // namespace vekora::link
