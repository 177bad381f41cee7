#pragma once

// Runs the receiver client (XKeyReceiver.cpp) as a process of its own and reads what it
// writes. Shared by the X11 typing tests and the typing benchmark.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

extern char** environ;

namespace vekora::testsupport {

// The receiver process: its window has the focus while it runs.
class XKeyReceiverProcess {
public:
    explicit XKeyReceiverProcess(const char* program) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        const bool started =
            ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
        if (started && readUntil("ready\n", std::chrono::seconds(10))) {
            received_.clear();
            ready_ = true;
        }
    }
    ~XKeyReceiverProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(fd_);
    }
    XKeyReceiverProcess(const XKeyReceiverProcess&) = delete;
    XKeyReceiverProcess& operator=(const XKeyReceiverProcess&) = delete;

    bool ready() const { return ready_; }

    // Everything received until it ends with the expected text (or a pause of a second
    // without input).
    std::string receive(const std::string& expected) {
        readUntil(expected, std::chrono::seconds(1));
        std::string all;
        all.swap(received_);
        return all;
    }

private:
    bool readUntil(const std::string& end, std::chrono::milliseconds quiet) {
        const int fd = fd_;
        for (;;) {
            if (received_.size() >= end.size() &&
                received_.compare(received_.size() - end.size(), end.size(), end) == 0) {
                return true;
            }
            pollfd poller{fd, POLLIN, 0};
            if (::poll(&poller, 1, static_cast<int>(quiet.count())) <= 0) {
                return false;
            }
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            received_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string received_;
    bool ready_ = false;
};

} // namespace vekora::testsupport
