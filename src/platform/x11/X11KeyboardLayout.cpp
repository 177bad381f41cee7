#include "platform/x11/X11KeyboardLayout.h"

#include "app/TextEncoding.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace vekora::platform {
namespace {

// The Windows virtual key of the punctuation and digit keys, by evdev keycode (the
// position on a PC keyboard).
struct PositionKey {
    KeyCode keycode;
    std::uint8_t virtualKey;
};
constexpr PositionKey kPositions[] = {
    {10, '1'},  {11, '2'},  {12, '3'},  {13, '4'},  {14, '5'},  {15, '6'},  {16, '7'},  {17, '8'},
    {18, '9'},  {19, '0'},  {20, 0xBD}, {21, 0xBB}, {34, 0xDB}, {35, 0xDD}, {47, 0xBA}, {48, 0xDE},
    {49, 0xC0}, {51, 0xDC}, {59, 0xBC}, {60, 0xBE}, {61, 0xBF}, {94, 0xE2},
};

// Keys with a virtual key of their own: tokens, modifiers, space.
struct SpecialKey {
    std::uint8_t virtualKey;
    KeySym keysym;
};
constexpr SpecialKey kSpecialKeys[] = {
    {0x08, XK_BackSpace}, {0x09, XK_Tab},     {0x0D, XK_Return},    {0x1B, XK_Escape},
    {0x20, XK_space},     {0x21, XK_Prior},   {0x22, XK_Next},      {0x23, XK_End},
    {0x24, XK_Home},      {0x25, XK_Left},    {0x26, XK_Up},        {0x27, XK_Right},
    {0x28, XK_Down},      {0x10, XK_Shift_L}, {0x11, XK_Control_L}, {0x12, XK_Alt_L},
};

// Virtual keys that mean nothing in the queue, handed to keys without one of their own.
constexpr std::uint8_t kFreeVirtualKeys[] = {
    0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C,
    0x9D, 0x9E, 0x9F, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
    0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9,
    0xDA, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5,
};

struct KeymapDeleter {
    void operator()(XkbDescPtr keymap) const { XkbFreeKeyboard(keymap, 0, True); }
};

} // namespace

KeySym X11KeyboardLayout::keysymOf(unsigned char byte) {
    switch (byte) {
    case '\b':
        return XK_BackSpace;
    case '\t':
        return XK_Tab;
    case '\r':
        return XK_Return;
    case 0x1B:
        return XK_Escape;
    default:
        break;
    }
    const char32_t codePoint = app::Cp1252ToCodePoint(byte);
    if ((codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return codePoint; // Latin-1 keysyms equal their code points
    }
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        return NoSymbol;
    }
    return xkb_utf32_to_keysym(codePoint);
}

std::uint8_t X11KeyboardLayout::virtualKeyFor(KeyCode keycode, KeySym plainKeysym) {
    std::uint8_t wanted = 0;
    KeySym lower = 0;
    KeySym upper = 0;
    XConvertCase(plainKeysym, &lower, &upper);
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.keysym == plainKeysym) {
            return special.virtualKey;
        }
    }
    if (lower >= XK_a && lower <= XK_z) {
        wanted = static_cast<std::uint8_t>('A' + (lower - XK_a));
    } else {
        for (const PositionKey& position : kPositions) {
            if (position.keycode == keycode) {
                wanted = position.virtualKey;
            }
        }
    }
    if (wanted != 0 && (keycodes_[wanted] == 0 || keycodes_[wanted] == keycode)) {
        keycodes_[wanted] = keycode;
        return wanted;
    }
    for (const std::uint8_t free : kFreeVirtualKeys) {
        if (keycodes_[free] == 0 || keycodes_[free] == keycode) {
            keycodes_[free] = keycode;
            return free;
        }
    }
    return 0;
}

X11KeyboardLayout::X11KeyboardLayout(Display* display, const std::set<KeyCode>& excluded) {
    answers_.fill(output::kNoKey);
    const std::unique_ptr<XkbDescRec, KeymapDeleter> keymap(
        XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd));
    XkbStateRec state{};
    if (!keymap || XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        return;
    }
    level3Mask_ = XkbKeysymToModifiers(display, XK_ISO_Level3_Shift);
    level3Key_ = XKeysymToKeycode(display, XK_ISO_Level3_Shift);
    if (level3Key_ == 0) {
        level3Mask_ = 0;
    }

    // Shift states in the order they are tried: the fewest modifiers win.
    struct Level {
        std::uint8_t shiftState;
        unsigned int mask;
    };
    std::vector<Level> levels{{0, 0}, {output::kShiftStateShift, ShiftMask}};
    if (level3Mask_ != 0) {
        levels.push_back({output::kShiftStateCtrl | output::kShiftStateAlt, level3Mask_});
        levels.push_back(
            {output::kShiftStateShift | output::kShiftStateCtrl | output::kShiftStateAlt,
             ShiftMask | level3Mask_});
    }

    const unsigned int groupBits = XkbBuildCoreState(0, state.group);
    for (int code = keymap->min_key_code; code <= keymap->max_key_code; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        unsigned int consumed = 0;
        KeySym plain = NoSymbol;
        if (excluded.count(keycode) != 0 ||
            !XkbTranslateKeyCode(keymap.get(), keycode, groupBits, &consumed, &plain)) {
            continue;
        }
        for (const SpecialKey& special : kSpecialKeys) {
            if (special.keysym == plain && keycodes_[special.virtualKey] == 0) {
                keycodes_[special.virtualKey] = keycode;
            }
        }
    }
    std::array<KeySym, 256> targets{};
    for (std::size_t byte = 1; byte < targets.size(); ++byte) {
        targets[byte] = keysymOf(static_cast<unsigned char>(byte));
    }
    for (const Level& level : levels) {
        for (int code = keymap->min_key_code; code <= keymap->max_key_code; ++code) {
            const auto keycode = static_cast<KeyCode>(code);
            if (excluded.count(keycode) != 0 || XkbKeyNumGroups(keymap.get(), keycode) == 0) {
                continue;
            }
            unsigned int consumed = 0;
            KeySym keysym = NoSymbol;
            if (!XkbTranslateKeyCode(keymap.get(), keycode, groupBits | level.mask, &consumed,
                                     &keysym) ||
                keysym == NoSymbol || (level.mask & ~consumed) != 0) {
                continue; // the modifiers do not select a level of this key
            }
            for (std::size_t index = 1; index < targets.size(); ++index) {
                if (targets[index] != keysym || answers_[index] != output::kNoKey) {
                    continue;
                }
                KeySym plain = NoSymbol;
                XkbTranslateKeyCode(keymap.get(), keycode, groupBits, &consumed, &plain);
                const std::uint8_t virtualKey = virtualKeyFor(keycode, plain);
                if (virtualKey != 0) {
                    answers_[index] = output::KeyAnswer(level.shiftState, virtualKey);
                }
            }
        }
    }
}

} // namespace vekora::platform
