#pragma once

#include "link/PortNumbering.h"

#include <filesystem>
#include <vector>

namespace vekora::platform::posix {

// Lists the serial devices present: /dev/ttyS* that have a UART behind them, every
// /dev/ttyUSB* and /dev/ttyACM*, each keyed by its /dev/serial/by-id link when it has
// one. The folders are parameters so tests can scan a tree of their own.
struct ScanRoots {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sysTty = "/sys/class/tty";
};

std::vector<link::PortCandidate> ScanSerialDevices(const ScanRoots& roots = {});

// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" gives "FTDI FT232R USB UART".
std::string ProductFromById(const std::string& byIdName);

} // namespace vekora::platform::posix
