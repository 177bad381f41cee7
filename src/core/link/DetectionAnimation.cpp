/*
 * Drives the detection picture through three host timers. start() resets to frame 0 and starts the
 * check timer. Each check tick draws the current frame and advances it; the tick that draws frame
 * 5 switches to the found or not-found timer, depending on the verdict passed in on that tick. The
 * found timer counts up to 7 and the not-found timer counts back to 0; each stops its timer at the
 * end and shows the result text.
 */
#include "link/DetectionAnimation.h"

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

void DetectionAnimation::start(bool alwaysShowChecking) {
    frame_ = 0;
    const bool connected = host_.isConnected();
    // Without a connection no request is written, but the check timer still starts, so the
    // not-found animation plays.
    if (connected || alwaysShowChecking) {
        host_.showStatus(app::LoadLanguageString(app::ids::kCheckingConnection));
    }
    if (connected) {
        host_.writePort(kIdentificationRequest);
    }
    host_.startTimer(timers_.check, kCheckPeriodMs);
}

DetectionAnimation::Step DetectionAnimation::onTimer(int id, bool found,
                                                     const std::string& response) {
    if (id == timers_.check) {
        host_.drawFrame(frame_);
        // Six check ticks draw frames 0 to 5. The sixth tick, which draws frame 5, ends the
        // checks, so the verdict given on that tick decides which animation follows.
        if (frame_ < kLastCheckFrame) {
            ++frame_;
            return Step::Checking;
        }
        host_.killTimer(timers_.check);
        host_.startTimer(found ? timers_.found : timers_.notFound, kAnimationPeriodMs);
        return Step::ChecksDone;
    }
    if (id == timers_.found) {
        // Starting from frame 5, the found ticks draw 6 and then 7, so the second tick finishes.
        host_.drawFrame(++frame_);
        if (frame_ < kLastFrame) {
            return Step::Animating;
        }
        host_.killTimer(timers_.found);
        host_.showStatus(response.empty() ? app::LoadLanguageString(app::ids::kBalanceConnected)
                                          : response);
        return Step::Finished;
    }
    if (id == timers_.notFound) {
        // From frame 5, the not-found ticks draw 4, 3, 2, 1 and 0, and the fifth tick finishes.
        host_.drawFrame(--frame_);
        if (frame_ > 0) {
            return Step::Animating;
        }
        host_.killTimer(timers_.notFound);
        host_.showStatus(app::LoadLanguageString(app::ids::kNoBalanceConnected));
        return Step::Finished;
    }
    // Any other id does not belong to this animation and leaves the frame and the timers
    // untouched.
    return Step::Animating;
}

void DetectionAnimation::killTimers() {
    host_.killTimer(timers_.check);
    host_.killTimer(timers_.found);
    host_.killTimer(timers_.notFound);
}

} // namespace vekora::link
