// The live X11 keystroke channel against a real X server (run by run_with_xvfb.sh) and a
// receiver client that records every character it gets.
#include "app/TextEncoding.h"
#include "output/DeliverRecord.h"
#include "output/KeystrokeTransfer.h"
#include "platform/x11/X11KeystrokeTarget.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vekora;

namespace {

// The receiver process: its window has the focus while it runs.
class Receiver {
public:
    Receiver() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char program[] = VEKORA_X_RECEIVER;
        char* argv[] = {program, nullptr};
        const bool started = ::posix_spawn(&pid_, program, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        fd_ = fds[0];
        if (started && readUntil("ready\n", std::chrono::seconds(10))) {
            received_.clear();
            ready_ = true;
        }
    }
    ~Receiver() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(fd_);
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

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

void setLayout(const char* layout) {
    ASSERT_EQ(std::system((std::string("setxkbmap -layout ") + layout).c_str()), 0);
}

class X11Typing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display";
        }
        output::KeystrokePacing pacing;
        pacing.eventPauseMs = 0; // the receiver reads raw events and loses nothing
        pacing.navigationPauseMs = 0;
        target_ = platform::X11KeystrokeTarget::open(nullptr, pacing);
        ASSERT_NE(target_, nullptr);
        transfer_ = std::make_unique<output::KeystrokeTransfer>(*target_, nullptr);
    }
    void TearDown() override { std::system("setxkbmap -layout us >/dev/null 2>&1"); }

    // Types UTF-8 text (converted to code page 1252) and returns what arrived.
    std::string type(Receiver& receiver, const std::string& utf8, const std::string& expected) {
        EXPECT_EQ(transfer_->TypeText(app::Utf8ToCp1252(utf8)), output::KeystrokeTransfer::kSent);
        return receiver.receive(expected);
    }

    std::unique_ptr<platform::X11KeystrokeTarget> target_;
    std::unique_ptr<output::KeystrokeTransfer> transfer_;
};

struct TypingCase {
    const char* layout;
    const char* text;     // UTF-8
    const char* expected; // UTF-8, as the receiver writes it
};

TEST_F(X11Typing, RecordsArriveExactlyOnEachLayout) {
    const TypingCase cases[] = {
        {"us", "12.35[Tab]g[Enter]", "12.35[Tab]g[Enter]"},
        {"us", "1100.077 [Down][Left][Left]", "1100.077 [Down][Left][Left]"},
        {"us", "Ab[+][Tab]x[^][+][Left]", "Ab[+][Tab]x[^][+][Left]"},
        {"us", "[tab] [Foo] [", "[tab] [Foo] ["},
        // Not on the US keymap: typed on a spare key.
        {"us", "° µ ² € ‰", "° µ ² € ‰"},
        {"de", "zy@€µ°²{[]}\\|~ äöüß", "zy@€µ°²{[]}\\|~ äöüß"},
        {"de", "^`´", "^`´"}, // dead keys on "de": typed on a spare key
        {"fr", "1&2é0à@#|", "1&2é0à@#|"},
        {"fr", "azqw.;:!", "azqw.;:!"},
    };
    for (const TypingCase& c : cases) {
        setLayout(c.layout);
        Receiver receiver;
        ASSERT_TRUE(receiver.ready());
        EXPECT_EQ(type(receiver, c.text, c.expected), c.expected) << c.layout << ": " << c.text;
    }
}

TEST_F(X11Typing, CapsLockDoesNotChangeTheCaseAndStaysOn) {
    setLayout("us");
    Receiver receiver;
    ASSERT_TRUE(receiver.ready());
    std::system("xdotool key Caps_Lock");
    EXPECT_EQ(type(receiver, "aB1", "aB1"), "aB1");
    // Caps Lock is on again afterwards.
    EXPECT_EQ(type(receiver, "", ""), "");
    std::system("xdotool key a");
    EXPECT_EQ(receiver.receive("A"), "A");
    std::system("xdotool key Caps_Lock");
}

class CollectingWindow final : public output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override { text_ += text; }
    std::string text_;
};

TEST_F(X11Typing, NothingIsTypedWhileItsOwnWindowHasTheFocus) {
    setLayout("us");
    CollectingWindow resultWindow;
    const output::OutputChannels channels{transfer_.get(), &resultWindow, nullptr, nullptr};
    output::OutputOptions switches; // type, display, carriage return

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(display, window, StructureNotifyMask | KeyPressMask);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(target_->foregroundIsOwnWindow());

    std::string record = "12.5 g";
    output::DeliverRecord(record, switches, channels);
    ::usleep(200 * 1000);
    XSync(display, False);
    int keyPresses = 0;
    for (XEvent event; XCheckTypedWindowEvent(display, window, KeyPress, &event);) {
        ++keyPresses;
    }
    EXPECT_EQ(keyPresses, 0);
    EXPECT_EQ(resultWindow.text_, "12.5 g\r\n");
    XDestroyWindow(display, window);
    XCloseDisplay(display);

    // Another program in front: the record is typed, with Enter for the carriage return.
    Receiver receiver;
    ASSERT_TRUE(receiver.ready());
    EXPECT_FALSE(target_->foregroundIsOwnWindow());
    record = "12.5 g";
    output::DeliverRecord(record, switches, channels);
    EXPECT_EQ(receiver.receive("12.5 g[Enter]"), "12.5 g[Enter]");
}

} // namespace
