#include "platform/win32/Win32KeystrokeTarget.h"

#include <windows.h>

namespace vekora::platform {
namespace {

bool isNavigation(std::uint16_t virtualKey) {
    return virtualKey >= output::vk::kPrior && virtualKey <= output::vk::kDown;
}

} // namespace

const output::KeyboardLayout& Win32KeystrokeTarget::foregroundLayout() {
    const HWND foreground = GetForegroundWindow();
    const DWORD thread = GetWindowThreadProcessId(foreground, nullptr);
    HKL layout = GetKeyboardLayout(thread);
    // The layout becomes the program's own, so that VkKeyScanExA answers for it.
    ActivateKeyboardLayout(layout, KLF_SETFORPROCESS);
    layout_ = std::make_unique<Win32KeyboardLayout>(layout);
    return *layout_;
}

void Win32KeystrokeTarget::send(const output::KeyEventQueue& queue) {
    for (const output::KeyEvent& event : queue) {
        const bool press = event.action == output::KeyAction::Press;
        if (press && isNavigation(event.virtualKey) && pacing_.navigationPauseMs > 0) {
            Sleep(static_cast<DWORD>(pacing_.navigationPauseMs));
        }
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = event.virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(event.virtualKey, MAPVK_VK_TO_VSC));
        // KEYEVENTF_UNICODE is not set: it requires wVk 0 and would type wScan as a
        // character.
        input.ki.dwFlags = press ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
        if (pacing_.eventPauseMs > 0) {
            Sleep(static_cast<DWORD>(pacing_.eventPauseMs));
        }
    }
}

bool Win32KeystrokeTarget::foregroundIsOwnWindow() const {
    const HWND foreground = GetForegroundWindow();
    if (!foreground) {
        return false;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    return process == GetCurrentProcessId();
}

} // namespace vekora::platform
