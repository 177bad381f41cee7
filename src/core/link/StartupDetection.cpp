/*
 * Runs the start-up window's identification check on timer ticks. start() resets the result and,
 * when connected, switches the host to identification receiving; each check tick inspects the
 * received line. The animation reports when the checks end and when its display is done, which
 * arms the close timer. destroy() tears everything down once, whether it is reached through that
 * timer or called early.
 */
#include "link/StartupDetection.h"

#include "link/Identification.h"

namespace vekora::link {

namespace {
constexpr int kShowResultMs = 2000;
constexpr int kReceiveNormal = 0;
constexpr int kReceiveIdentification = 1;
} // namespace

void StartupDetection::start() {
    found_ = false;
    errorAnswers_ = 0;
    closed_ = false;
    response_.clear();
    if (host_.isConnected()) {
        host_.setReceiveState(kReceiveIdentification);
    }
    animation_.start();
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
        // The first bare "ES" only triggers a second request; a second one counts as found.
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
    // An "ES" inside a longer line is judged by IsBareErrorAnswer, and the line is not cleared.
    // Without a connection, noise stays in the line and no request is sent.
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
    if (id == kCloseTimer) {
        host_.killTimer(kCloseTimer);
        window_.hide();
        if (!host_.isConnected()) {
            window_.reportPortUnavailable();
        }
        destroy();
        return;
    }
    if (id == kCheckTimer) {
        check();
    }
    // Every tick other than the close timer reaches the animation, including the check tick just
    // handled. ChecksDone returns receiving to normal; Finished shows the result for kShowResultMs
    // before the window closes.
    switch (animation_.onTimer(id, found_, response_)) {
    case DetectionAnimation::Step::ChecksDone:
        host_.setReceiveState(kReceiveNormal);
        break;
    case DetectionAnimation::Step::Finished:
        host_.startTimer(kCloseTimer, kShowResultMs);
        break;
    default:
        break;
    }
}

void StartupDetection::destroy() {
    if (closed_) {
        return;
    }
    closed_ = true;
    animation_.killTimers();
    host_.killTimer(kCloseTimer);
    window_.destroyed();
}

} // namespace vekora::link
