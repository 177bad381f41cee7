#pragma once

#include "output/KeyboardLayout.h"

namespace vekora::platform {

// A Windows keyboard layout (an HKL, kept opaque so this header needs no <windows.h>),
// answering with VkKeyScanExA. Characters on dead keys answer -1: a dead key would combine
// with the next character, so they are typed by Alt and the keypad instead.
class Win32KeyboardLayout final : public output::KeyboardLayout {
public:
    explicit Win32KeyboardLayout(void* layoutHandle) : layout_(layoutHandle) {}
    std::int16_t keyFor(unsigned char byte) const override;
    void* handle() const { return layout_; }

private:
    void* layout_;
};

} // namespace vekora::platform
