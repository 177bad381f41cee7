#pragma once

#include <string>

namespace vekora::link {

// What the detection state machines need from around them. The GUI implements it
// over its timers, widgets, the engine's received line and the serial link; tests
// implement it with a fake. Every call comes on the main thread.
class DetectionHost {
public:
    virtual ~DetectionHost() = default;

    // The line the engine left for a waiting window (receive states 1 and 2), and
    // emptying it once read.
    virtual std::string receivedLine() const = 0;
    virtual void clearReceivedLine() = 0;
    virtual void setReceiveState(int state) = 0;

    virtual bool isConnected() const = 0;
    virtual bool writePort(const std::string& text) = 0;

    // Periodic timers by id (126..132), as on the window that runs the detection.
    virtual void startTimer(int id, int periodMs) = 0;
    virtual void killTimer(int id) = 0;

    // The status text (code page 1252) and the animation frame (0..7).
    virtual void showStatus(const std::string& text) = 0;
    virtual void drawFrame(int frame) = 0;
};

} // namespace vekora::link
