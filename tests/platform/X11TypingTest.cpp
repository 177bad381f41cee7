// The live X11 keystroke channel against a real X server (run by run_with_xvfb.sh) and a
// receiver client that records every character it gets.
#include "XKeyReceiverProcess.h"
#include "app/TextEncoding.h"
#include "output/DeliverRecord.h"
#include "output/KeystrokeTransfer.h"
#include "platform/x11/X11KeystrokeTarget.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace vekora;

namespace {

// The receiver client of this build.
class Receiver : public testsupport::XKeyReceiverProcess {
public:
    Receiver() : XKeyReceiverProcess(VEKORA_X_RECEIVER) {}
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
