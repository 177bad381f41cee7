#pragma once

#include "sim/SimDevice.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vekora::sim {

// Runs a simulated instrument on the controlling side of a pseudo-terminal pair; a
// program opens the terminal side (terminalPath()) as its serial port. Commands
// arriving from the program go to the device, its lines go back paced like a real
// line at the given baud rate.
class PtySimulator {
public:
    struct Options {
        // A symbolic link to the terminal, kept pointing at it across unplug/replug
        // (a replugged terminal gets a new /dev/pts number). Empty: no link.
        std::string linkPath;
        int baud = 9600; // pacing of sent bytes (10 bits each); 0 = unpaced
    };

    // Creates the pair and starts the device thread; nullptr and `error` on failure.
    static std::unique_ptr<PtySimulator> start(std::unique_ptr<SimDevice> device, Options options,
                                               std::string& error);
    ~PtySimulator();
    PtySimulator(const PtySimulator&) = delete;
    PtySimulator& operator=(const PtySimulator&) = delete;

    // The link path when one was asked for, else the terminal's own path.
    std::string terminalPath() const;
    // The current /dev/pts path.
    std::string ptsPath() const;

    // Queues raw bytes to send (after what is already queued).
    void send(const std::string& bytes);
    // The terminal disappears (the program sees a hang-up) / comes back (a new pair,
    // the link repointed to it).
    bool unplug();
    bool replug();
    bool plugged() const;
    // A break condition on the line. Only a real serial line carries one; on a
    // pseudo-terminal the request is accepted and has no effect.
    void sendBreak();
    // Commands received so far (for tests and the console).
    std::size_t commandsReceived() const { return commands_.load(); }

    void stop();

private:
    PtySimulator(std::unique_ptr<SimDevice> device, Options options);
    bool openPair(std::string& error);
    void closePair();
    void run();
    void pumpOutput(SimClock::time_point now);
    void handleInput(int master, SimClock::time_point now);
    void wake();

    std::unique_ptr<SimDevice> device_;
    Options options_;
    mutable std::mutex mutex_; // everything below, between the control calls and run()
    int master_ = -1;
    int slave_ = -1; // kept open so the controlling side never sees a hang-up
    std::string ptsPath_;
    std::deque<char> outgoing_;
    double sendBudget_ = 0.0;
    SimClock::time_point lastPump_;
    std::string inputLine_;
    bool breakRequested_ = false;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> commands_{0};
    std::thread thread_;
};

} // namespace vekora::sim
