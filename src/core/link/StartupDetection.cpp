#include "link/StartupDetection.h"

#include "app/StringIds.h"
#include "app/StringTable.h"
#include "link/Identification.h"

namespace vekora::link {

namespace {
constexpr int kCheckPeriodMs = 200;
constexpr int kAnimationPeriodMs = 100;
constexpr int kShowResultMs = 2000;
constexpr int kLastCheckFrame = 5;
constexpr int kLastFrame = 7;
constexpr int kReceiveNormal = 0;
constexpr int kReceiveIdentification = 1;
} // namespace

void StartupDetection::start() {
    frame_ = 0;
    found_ = false;
    errorAnswers_ = 0;
    closed_ = false;
    response_.clear();
    if (host_.isConnected()) {
        host_.showStatus(app::LoadLanguageString(app::ids::kCheckingConnection));
        host_.writePort(kIdentificationRequest);
        host_.setReceiveState(kReceiveIdentification);
    }
    host_.startTimer(kCheckTimer, kCheckPeriodMs);
}

void StartupDetection::askAgain() {
    host_.setReceiveState(kReceiveIdentification);
    host_.writePort(kIdentificationRequest);
}

void StartupDetection::check() {
    const std::string line = host_.receivedLine();
    if (line == "ES") {
        // The line is emptied either way, so one "ES" is never counted twice.
        host_.clearReceivedLine();
        if (errorAnswers_ > 0) {
            found_ = true;
        } else {
            ++errorAnswers_;
            askAgain();
        }
        return;
    }
    if (line.empty()) {
        return;
    }
    if (IsIdentificationAnswer(line)) {
        response_ = IdentificationDisplayText(line);
        found_ = true;
        host_.clearReceivedLine();
        return;
    }
    if (found_) {
        return;
    }
    if (line.find("ES") != std::string::npos) {
        found_ = IsBareErrorAnswer(line);
    } else if (host_.isConnected()) {
        host_.clearReceivedLine(); // noise: ask once more
        askAgain();
    }
}

void StartupDetection::onTimer(int id) {
    if (closed_) {
        return;
    }
    if (id == kCheckTimer) {
        check();
        host_.drawFrame(frame_);
        if (frame_ == kLastCheckFrame) {
            host_.killTimer(kCheckTimer);
            host_.setReceiveState(kReceiveNormal);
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
            host_.startTimer(kCloseTimer, kShowResultMs);
        }
    } else if (id == kNotFoundTimer) {
        host_.drawFrame(--frame_);
        if (frame_ <= 0) {
            host_.killTimer(kNotFoundTimer);
            host_.showStatus(app::LoadLanguageString(app::ids::kNoBalanceConnected));
            host_.startTimer(kCloseTimer, kShowResultMs);
        }
    } else if (id == kCloseTimer) {
        host_.killTimer(kCloseTimer);
        window_.hide();
        if (!host_.isConnected()) {
            window_.reportPortUnavailable();
        }
        destroy();
    }
}

void StartupDetection::destroy() {
    if (closed_) {
        return;
    }
    closed_ = true;
    for (int id = kCheckTimer; id <= kCloseTimer; ++id) {
        host_.killTimer(id);
    }
    window_.destroyed();
}

} // namespace vekora::link
