#include "platform/x11/X11KeystrokeTarget.h"

#include "platform/x11/X11KeySender.h"
#include "platform/x11/X11KeyboardLayout.h"
#include "platform/x11/X11SpareKeys.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

#include <set>

namespace vekora::platform {
namespace {

// Window requests on a window that has just gone away fail with BadWindow; Xlib's
// default handler would end the program. The handler is swapped only around such calls.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

class IgnoreXErrors {
public:
    explicit IgnoreXErrors(Display* display)
        : display_(display), previous_(XSetErrorHandler(ignoreError)) {}
    ~IgnoreXErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* display_;
    XErrorHandler previous_;
};

// Caps Lock would invert the case of every letter typed: it is unlocked while typing.
class CapsLockOff {
public:
    explicit CapsLockOff(Display* display) : display_(display) {
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) == Success &&
            (state.locked_mods & LockMask) != 0) {
            locked_ = true;
            XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, 0);
            XSync(display_, False);
        }
    }
    ~CapsLockOff() {
        if (locked_) {
            XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, LockMask);
            XSync(display_, False);
        }
    }
    CapsLockOff(const CapsLockOff&) = delete;
    CapsLockOff& operator=(const CapsLockOff&) = delete;

private:
    Display* display_;
    bool locked_ = false;
};

} // namespace

struct X11KeystrokeTarget::State {
    explicit State(Display* connection, output::KeystrokePacing pacingToUse)
        : display(connection), pacing(pacingToUse), spareKeys(connection) {
        int event = 0;
        int error = 0;
        haveXRes = XResQueryExtension(display, &event, &error) != 0;
    }
    ~State() {
        spareKeys.restoreAll();
        XCloseDisplay(display);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Display* display;
    output::KeystrokePacing pacing;
    X11SpareKeys spareKeys;
    std::unique_ptr<X11KeyboardLayout> layout;
    std::set<Window> ownWindows;
    bool haveXRes = false;
};

std::unique_ptr<X11KeystrokeTarget> X11KeystrokeTarget::open(const char* displayName,
                                                             output::KeystrokePacing pacing) {
    Display* display = XOpenDisplay(displayName);
    if (!display) {
        return nullptr;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11KeystrokeTarget>(
        new X11KeystrokeTarget(std::make_unique<State>(display, pacing)));
}

X11KeystrokeTarget::X11KeystrokeTarget(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11KeystrokeTarget::~X11KeystrokeTarget() = default;

void X11KeystrokeTarget::setPacing(const output::KeystrokePacing& pacing) {
    state_->pacing = pacing;
}

void X11KeystrokeTarget::addOwnWindow(unsigned long window) {
    state_->ownWindows.insert(window);
}

const output::KeyboardLayout& X11KeystrokeTarget::foregroundLayout() {
    state_->layout =
        std::make_unique<X11KeyboardLayout>(state_->display, state_->spareKeys.bound());
    return *state_->layout;
}

void X11KeystrokeTarget::send(const output::KeyEventQueue& queue) {
    if (!state_->layout) {
        foregroundLayout();
    }
    const CapsLockOff capsLockOff(state_->display);
    X11KeySender(state_->display, *state_->layout, state_->spareKeys, state_->pacing).send(queue);
}

bool X11KeystrokeTarget::belongsToThisProcess(unsigned long window) const {
    if (state_->ownWindows.count(window) != 0) {
        return true;
    }
    if (!state_->haveXRes) {
        return false;
    }
    Display* display = state_->display;
    XResClientIdSpec clientId{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    if (XResQueryClientIds(display, 1, &clientId, &count, &values) != Success) {
        return false;
    }
    bool ours = false;
    for (long i = 0; i < count; ++i) {
        if (XResGetClientPid(&values[i]) == ::getpid()) {
            ours = true;
        }
    }
    XResClientIdsDestroy(count, values);
    return ours;
}

bool X11KeystrokeTarget::foregroundIsOwnWindow() const {
    Display* display = state_->display;
    const IgnoreXErrors ignoreErrors(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot) {
        return false;
    }
    // Climb to the top: a window manager puts frames around the windows it manages.
    for (Window window = focus; window != None;) {
        if (belongsToThisProcess(window)) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &childCount)) {
            break;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root) {
            break;
        }
        window = parent;
    }
    return false;
}

} // namespace vekora::platform
