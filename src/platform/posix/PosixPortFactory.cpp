/*
 * Binds one device path into a port factory: each call makes one open attempt with the given
 * settings, passes a failure's reason to onError if set, and returns the port or null.
 */
#include "platform/posix/PosixPortFactory.h"

#include "platform/posix/PosixSerialPort.h"

namespace vekora::platform::posix {

link::PortFactory MakeDevicePortFactory(std::string device,
                                        std::function<void(const std::string&)> onError) {
    return [device = std::move(device), onError = std::move(onError)](
               const link::SerialSettings& settings) -> std::unique_ptr<link::SerialPort> {
        std::string error;
        auto port = PosixSerialPort::open(device, settings, error);
        if (!port && onError) {
            onError(error);
        }
        return port;
    };
}

} // namespace vekora::platform::posix
