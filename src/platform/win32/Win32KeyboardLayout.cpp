#include "platform/win32/Win32KeyboardLayout.h"

#include <windows.h>

namespace vekora::platform {
namespace {

// Whether the key, with the answer's shift state, is a dead key. Flag 4 of ToUnicodeEx
// leaves the keyboard state (and a pending dead key) untouched.
bool isDeadKey(std::int16_t answer, HKL layout) {
    BYTE state[256] = {};
    const std::uint8_t shift = output::ShiftStateOf(answer);
    if (shift & output::kShiftStateShift) {
        state[VK_SHIFT] = 0x80;
    }
    if (shift & output::kShiftStateCtrl) {
        state[VK_CONTROL] = 0x80;
    }
    if (shift & output::kShiftStateAlt) {
        state[VK_MENU] = 0x80;
    }
    const UINT virtualKey = output::VirtualKeyOf(answer);
    const UINT scanCode = MapVirtualKeyExA(virtualKey, MAPVK_VK_TO_VSC, layout);
    WCHAR text[8];
    return ToUnicodeEx(virtualKey, scanCode, state, text, 8, 4, layout) < 0;
}

} // namespace

std::int16_t Win32KeyboardLayout::keyFor(unsigned char byte) const {
    const auto layout = static_cast<HKL>(layout_);
    const SHORT answer = VkKeyScanExA(static_cast<CHAR>(byte), layout);
    if (answer == -1 || isDeadKey(answer, layout)) {
        return output::kNoKey;
    }
    return answer;
}

} // namespace vekora::platform
