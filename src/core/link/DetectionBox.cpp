/*
 * Runs one identification check on top of the shared animation: on each check tick it reads the
 * host's received line and records whether an instrument answered. onTimer calls check() before
 * passing the verdict to the animation, so an answer read on the sixth check tick still counts.
 */
#include "link/DetectionBox.h"

#include "link/Identification.h"

namespace vekora::link {

void DetectionBox::start() {
    begin(false);
}

void DetectionBox::restart() {
    begin(true);
}

void DetectionBox::begin(bool alwaysShowChecking) {
    finished_ = false;
    found_ = false;
    // A new run shows only its own answer, never the previous run's.
    response_.clear();
    // All timers are stopped before the new start, so that a restart does not leave the previous
    // run's found or not-found timer running beside the new check timer.
    animation_.killTimers();
    animation_.start(alwaysShowChecking);
}

void DetectionBox::cancel() {
    animation_.setFrame(0);
    host_.drawFrame(0);
    animation_.killTimers();
    host_.setReceiveState(0);
}

void DetectionBox::check() {
    const std::string line = host_.receivedLine();
    // A bare "ES" sets found but leaves the response empty, so the animation shows its generic
    // connected text.
    if (line == "ES") {
        found_ = true;
        host_.clearReceivedLine();
        return;
    }
    if (line.empty()) {
        return;
    }
    // An identification answer sets the display text and is consumed. A line that matches neither
    // test stays in place and is checked again on the next tick.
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
    }
    if (animation_.onTimer(id, found_, response_) == DetectionAnimation::Step::Finished) {
        finished_ = true;
    }
}

} // namespace vekora::link
