#include "link/DetectionBox.h"

#include "link/Identification.h"

namespace vekora::link {

void DetectionBox::start() {
    finished_ = false;
    found_ = false;
    response_.clear();
    animation_.killTimers();
    animation_.start();
}

void DetectionBox::cancel() {
    animation_.setFrame(0);
    host_.drawFrame(0);
    animation_.killTimers();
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
    }
    if (animation_.onTimer(id, found_, response_) == DetectionAnimation::Step::Finished) {
        finished_ = true;
    }
}

} // namespace vekora::link
