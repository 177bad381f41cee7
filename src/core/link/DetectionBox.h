#pragma once

#include "link/DetectionAnimation.h"
#include "link/DetectionHost.h"

#include <string>

namespace vekora::link {

// The detection box: sends the identification request and, over six ticks of 200 ms
// (timer 130), looks at the received line for an answer; then plays the found (131)
// or not-found (132) animation at 100 ms and shows the result. An answer counts only
// when it arrives before the sixth tick. The caller sets receive state 2 around it.
class DetectionBox {
public:
    static constexpr int kCheckTimer = 130;
    static constexpr int kFoundTimer = 131;
    static constexpr int kNotFoundTimer = 132;

    explicit DetectionBox(DetectionHost& host)
        : host_(host), animation_(host, {kCheckTimer, kFoundTimer, kNotFoundTimer}) {}

    // Opening the box.
    void start();
    // Double-clicking its picture (and the About page's activation): start over,
    // showing "Checking..." even without a connection.
    void restart();
    // The About page leaves before the detection finished: frame 0, timers off,
    // receive state 0.
    void cancel();
    void onTimer(int id);

    bool finished() const { return finished_; }
    bool found() const { return found_; }
    int frame() const { return animation_.frame(); }
    // The display text of the identification answer; empty when none came.
    const std::string& responseText() const { return response_; }

private:
    void begin(bool alwaysShowChecking);
    void check();

    DetectionHost& host_;
    DetectionAnimation animation_;
    bool finished_ = false;
    bool found_ = false;
    std::string response_;
};

} // namespace vekora::link
