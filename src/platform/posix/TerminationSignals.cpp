#include "platform/posix/TerminationSignals.h"

#include <csignal>
#include <pthread.h>

namespace vekora::platform::posix {

namespace {
// Sent by the destructor to end the waiting thread; never sent by anyone else.
constexpr int kQuitWaiter = SIGUSR2;

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, kQuitWaiter);
    return set;
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
    const sigset_t set = handledSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this] {
        const sigset_t waitSet = handledSignals();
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
    const sigset_t set = handledSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace vekora::platform::posix
