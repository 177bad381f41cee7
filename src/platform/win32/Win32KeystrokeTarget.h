#pragma once

#include "output/KeystrokePacing.h"
#include "output/KeystrokeTarget.h"
#include "platform/win32/Win32KeyboardLayout.h"

#include <memory>

namespace vekora::platform {

// The keystroke transfer on Windows: the foreground window's keyboard layout, made the
// program's own, and one SendInput call per queued event, paced as the profile says.
class Win32KeystrokeTarget final : public output::KeystrokeTarget {
public:
    explicit Win32KeystrokeTarget(output::KeystrokePacing pacing = {}) : pacing_(pacing) {}

    const output::KeyboardLayout& foregroundLayout() override;
    void send(const output::KeyEventQueue& queue) override;
    // True when the foreground window belongs to this process.
    bool foregroundIsOwnWindow() const override;

    void setPacing(const output::KeystrokePacing& pacing) { pacing_ = pacing; }

private:
    output::KeystrokePacing pacing_;
    std::unique_ptr<Win32KeyboardLayout> layout_;
};

} // namespace vekora::platform
