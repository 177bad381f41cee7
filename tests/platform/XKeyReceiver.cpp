// A small X client for the typing tests: it owns a window that has the input focus and
// writes every key it receives to standard output, characters as UTF-8 and other keys as
// tokens ("[Tab]", "[Left]", ...), a held Ctrl or Shift as "[^]" or "[+]" before a token
// or before a character typed with Ctrl. It prints "ready" once it has the focus.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <string>

namespace {

// Maps the non-character keys the typing tests use to token names; any other keysym gives null,
// and main then tries it as a character. Both Tab keysyms give Tab, so Shift shows only as the [+]
// prefix.
const char* tokenOf(KeySym keysym) {
    switch (keysym) {
    case XK_Return:
        return "Enter";
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return "Tab";
    case XK_BackSpace:
        return "Back";
    case XK_Left:
        return "Left";
    case XK_Right:
        return "Right";
    case XK_Up:
        return "Up";
    case XK_Down:
        return "Down";
    case XK_Prior:
        return "PgUp";
    case XK_Next:
        return "PgDn";
    case XK_Home:
        return "Home";
    case XK_End:
        return "End";
    default:
        return nullptr;
    }
}

// Encodes a code point as UTF-8 by range: one byte below 0x80, two below 0x800, three below
// 0x10000, otherwise four. For example, 0xB0 becomes 0xC0|2 = 0xC2, then 0x80|0x30 = 0xB0.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Ctrl is written before Shift, so both held give "[^][+]".
std::string modifiersOf(unsigned int state) {
    std::string out;
    if (state & ControlMask) {
        out += "[^]";
    }
    if (state & ShiftMask) {
        out += "[+]";
    }
    return out;
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 300, 100, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "vekora-key-receiver");
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask | FocusChangeMask);
    XMapRaised(display, window);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            // Focus is requested only once the window is mapped; the FocusIn that follows prints
            // ready.
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
        } else if (event.type == FocusIn) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        } else if (event.type == MappingNotify) {
            // Refreshes Xlib's keymap so XLookupString follows layout changes made by setxkbmap
            // between tests.
            XRefreshKeyboardMapping(&event.xmapping);
        } else if (event.type == KeyPress) {
            char buffer[16];
            KeySym keysym = NoSymbol;
            // The text buffer is ignored; only the keysym is used.
            XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
            // Modifier presses, ISO_Level3_Shift included, print nothing; their effect shows on
            // later keys through the state mask.
            if (IsModifierKey(keysym) || keysym == XK_ISO_Level3_Shift) {
                continue;
            }
            std::string item;
            if (const char* token = tokenOf(keysym)) {
                item = modifiersOf(event.xkey.state) + "[" + token + "]";
            } else if (const char32_t c = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym))) {
                // Shift is not printed for a character because it already chose that character;
                // only Ctrl is shown, as [^].
                item = (event.xkey.state & ControlMask) ? "[^]" + utf8(c) : utf8(c);
            } else {
                // A key with neither a token nor a character prints <?>, so it still shows up in
                // the compared text.
                item = "<?>";
            }
            std::fputs(item.c_str(), stdout);
            std::fflush(stdout);
        }
    }
}
