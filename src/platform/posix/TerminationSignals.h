#pragma once

#include <functional>
#include <thread>

namespace vekora::platform::posix {

// Turns SIGINT, SIGTERM and SIGHUP (unless ignored, as under nohup) into a call of
// `onSignal` on a thread of its own, so the main loop can stop cleanly instead of dying
// inside a system call. Construct it
// before any other thread starts: the signals are blocked in the constructing thread
// and every thread started after it inherits that. The destructor restores the mask.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void(int)> onSignal_;
    bool hangUp_;
    std::thread waiter_;
};

} // namespace vekora::platform::posix
