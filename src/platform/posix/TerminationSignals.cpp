#include "platform/posix/TerminationSignals.h"

#include <csignal>
#include <pthread.h>

namespace vekora::platform::posix {

namespace {
// Sent by the destructor to end the waiting thread; never sent by anyone else.
constexpr int kQuitWaiter = SIGUSR2;

// A closed terminal (SIGHUP) stops the program like Ctrl+C, unless it was started to
// outlive its terminal (nohup leaves SIGHUP ignored).
bool hangUpIsIgnored() {
    struct sigaction current {};
    return sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

sigset_t handledSignals(bool hangUp) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    if (hangUp) {
        sigaddset(&set, SIGHUP);
    }
    sigaddset(&set, kQuitWaiter);
    return set;
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)), hangUp_(!hangUpIsIgnored()) {
    const sigset_t set = handledSignals(hangUp_);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this] {
        const sigset_t waitSet = handledSignals(hangUp_);
        for (;;) {
            int received = 0;
            if (sigwait(&waitSet, &received) != 0) {
                continue;
            }
            if (received == kQuitWaiter) {
                return;
            }
            onSignal_(received);
        }
    });
}

TerminationSignals::~TerminationSignals() {
    pthread_kill(waiter_.native_handle(), kQuitWaiter);
    waiter_.join();
    const sigset_t set = handledSignals(hangUp_);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace vekora::platform::posix
