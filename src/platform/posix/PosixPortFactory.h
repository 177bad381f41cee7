#pragma once

#include "link/SerialPort.h"

#include <functional>
#include <string>

namespace vekora::platform::posix {

// A factory that opens `device` (a path such as /dev/ttyUSB0 or a pseudo-terminal)
// whatever port index the settings hold. `onError`, when given, receives the reason
// of each failed attempt; it is called on the thread that opens.
link::PortFactory MakeDevicePortFactory(std::string device,
                                        std::function<void(const std::string&)> onError = {});

} // namespace vekora::platform::posix
