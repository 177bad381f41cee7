#pragma once

#include "link/DetectionHost.h"

#include <string>

namespace vekora::link {

// The picture and timing shared by both detections: frames 0..5 at the check period
// while the line is examined, then up to frame 7 (found) or back down to 0 (not found)
// at 100 ms, and the result text.
class DetectionAnimation {
public:
    struct Timers {
        int check;
        int found;
        int notFound;
    };
    enum class Step { Checking, ChecksDone, Finished, Animating };

    DetectionAnimation(DetectionHost& host, Timers timers) : host_(host), timers_(timers) {}

    // Frame 0; when connected, "Checking..." and the identification request; the
    // check timer starts either way. `alwaysShowChecking` shows "Checking..." also
    // without a connection (a restart, where the previous result must go).
    void start(bool alwaysShowChecking = false);
    // Advances on one timer tick. `found` and `response` are the detection's verdict
    // so far; the result text is shown with Finished.
    Step onTimer(int id, bool found, const std::string& response);
    void killTimers();

    int frame() const { return frame_; }
    void setFrame(int frame) { frame_ = frame; }

private:
    DetectionHost& host_;
    Timers timers_;
    int frame_ = 0;
};

} // namespace vekora::link
