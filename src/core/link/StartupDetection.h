#pragma once

#include "link/DetectionAnimation.h"
#include "link/DetectionHost.h"

#include <string>

namespace vekora::link {

// The start-up window's detection: like the detection box, but it asks again after
// noise and after a first "ES" (taken as the answer to noise), shows the result for
// two seconds (timer 129) and then closes the window. Timers 126 (checks, 200 ms),
// 127 / 128 (found / not found animation, 100 ms), 129 (close).
class StartupDetection {
public:
    static constexpr int kCheckTimer = 126;
    static constexpr int kFoundTimer = 127;
    static constexpr int kNotFoundTimer = 128;
    static constexpr int kCloseTimer = 129;

    // What the start-up window does when it closes.
    class Window {
    public:
        virtual ~Window() = default;
        virtual void hide() = 0;
        // The port is not open: message 1401, then the Interface command.
        virtual void reportPortUnavailable() = 0;
        // The window is gone: the main window is enabled again and refreshes the
        // Transmitter window.
        virtual void destroyed() = 0;
    };

    StartupDetection(DetectionHost& host, Window& window)
        : host_(host), window_(window),
          animation_(host, {kCheckTimer, kFoundTimer, kNotFoundTimer}) {}

    void start();
    void onTimer(int id);
    // The window is destroyed early (program closing): timers off.
    void destroy();

    bool found() const { return found_; }
    bool closed() const { return closed_; }
    const std::string& responseText() const { return response_; }

private:
    void check();
    void askAgain();

    DetectionHost& host_;
    Window& window_;
    DetectionAnimation animation_;
    int errorAnswers_ = 0;
    bool found_ = false;
    bool closed_ = false;
    std::string response_;
};

} // namespace vekora::link
