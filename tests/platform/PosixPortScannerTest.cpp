/*
 * Runs the POSIX serial-port scanner and the numbered port directory against a fake device tree
 * built under the temp directory. The fixture creates device files, `type` entries under the sys
 * tree and a by-id link, and each test reads them through `ScanRoots`. The directory tests share a
 * profile file that keeps the assigned numbers between directory objects.
 */
#include "platform/posix/PosixPortScanner.h"
#include "platform/posix/PosixPortDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vekora::platform::posix {
namespace {

namespace fs = std::filesystem;

// A private /dev and /sys/class/tty with two built-in ports (one without a UART), two
// USB adapters (one with a by-id link) and a modem.
class FakeDeviceTree : public ::testing::Test {
protected:
    FakeDeviceTree() {
        // The random seed and the test name make the root unique for each test.
        root = fs::temp_directory_path() /
               ("vekora-scan-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left over from an aborted run with the same name.
        fs::remove_all(root);
        roots.dev = root / "dev";
        roots.sysTty = root / "sys";
        fs::create_directories(roots.dev / "serial" / "by-id");
        for (const char* name :
             {"ttyS0", "ttyS1", "ttyUSB0", "ttyUSB10", "ttyUSB2", "ttyACM0", "tty0", "ttyprintk"}) {
            // Each device is a plain one-byte file; the scanner only needs the entry to exist.
            std::ofstream(roots.dev / name).put('x');
        }
        // ttyS0 gets a nonzero UART type and ttyS1 gets 0. tty0 and ttyprintk have no `type` entry
        // and are not serial devices.
        writeType("ttyS0", "4");
        writeType("ttyS1", "0");
        // A relative link from `dev/serial/by-id` back to `dev/ttyUSB2`.
        fs::create_symlink("../../ttyUSB2", roots.dev / "serial" / "by-id" /
                                                "usb-FTDI_FT232R_USB_UART_A5-if00-port0");
    }
    ~FakeDeviceTree() override { fs::remove_all(root); }

    void writeType(const char* name, const char* type) {
        fs::create_directories(roots.sysTty / name);
        std::ofstream(roots.sysTty / name / "type") << type << "\n";
    }

    fs::path root;
    ScanRoots roots;
};

TEST_F(FakeDeviceTree, ScanListsRealSerialDevicesInNaturalOrder) {
    const auto found = ScanSerialDevices(roots);
    std::vector<std::string> devices;
    for (const auto& c : found) {
        devices.push_back(fs::path(c.device).filename().string());
    }
    // ttyS1 (UART type 0), tty0 and ttyprintk are left out. Numbers sort by value, so ttyUSB2
    // comes before ttyUSB10.
    EXPECT_EQ(devices,
              (std::vector<std::string>{"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB2", "ttyUSB10"}));
    const auto adapter = std::find_if(found.begin(), found.end(), [](const auto& c) {
        return c.device.find("ttyUSB2") != std::string::npos;
    });
    ASSERT_NE(adapter, found.end());
    // A device with a by-id link is keyed by that link instead of by its tty path, and its product
    // name comes from the link name.
    EXPECT_NE(adapter->key.find("serial/by-id/usb-FTDI"), std::string::npos);
    EXPECT_EQ(adapter->product, "FTDI FT232R USB UART");
    EXPECT_EQ(adapter->kind, link::PortKind::UsbSerialAdapter);
}

TEST_F(FakeDeviceTree, TheDirectoryNumbersDevicesOnceAndWritesTheNumbersToTheProfile) {
    app::ProfileFile profile(root / "VEK32_V4.INI");
    PosixPortDirectory directory(&profile, roots);
    const auto first = directory.EnumeratePorts();
    // The five scanned ports get numbers 1 to 5 in scan order, and each number is stored in the
    // profile's "Ports" section as COMn.
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 5}));
    const std::string adapterKey = profile.readString("Ports", "COM4");
    EXPECT_NE(adapterKey.find("by-id"), std::string::npos);

    // The adapter moves to another tty and a new one appears: numbers stay, the new one is 6.
    fs::remove(roots.dev / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A5-if00-port0");
    // The adapter's by-id link now points at ttyUSB3, while ttyUSB2 stays behind as a file without
    // the link.
    std::ofstream(roots.dev / "ttyUSB3").put('x');
    fs::create_symlink("../../ttyUSB3",
                       roots.dev / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A5-if00-port0");
    PosixPortDirectory again(&profile, roots);
    const auto entries = again.enumerate();
    const auto moved =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.number == 4; });
    ASSERT_NE(moved, entries.end());
    EXPECT_NE(moved->port.device.find("ttyUSB3"), std::string::npos);
    EXPECT_EQ(entries.back().number, 6);
    EXPECT_EQ(again.deviceFor(4), adapterKey);
    // An unassigned number gives an empty result.
    EXPECT_FALSE(again.deviceFor(40));
}

TEST_F(FakeDeviceTree, APathNamedInTheProfileIsOfferedWhileItExists) {
    app::ProfileFile profile(root / "VEK32_V4.INI");
    const fs::path own = root / "my-balance";
    std::ofstream(own).put('x');
    // A profile entry may name any path outside the scanned tree.
    profile.writeString("Ports", "COM9", own.string());
    PosixPortDirectory directory(&profile, roots);
    EXPECT_EQ(directory.EnumeratePorts().back(), 9);
    fs::remove(own);
    // `EnumeratePorts` scans again on each call, so a path that is gone is no longer offered.
    EXPECT_NE(directory.EnumeratePorts().back(), 9);
}

TEST(ProductFromById, DropsBusInterfaceAndSerialNumber) {
    // The "usb-" bus prefix, the "-if00-port0" interface suffix and the trailing "_D" are removed,
    // and underscores become blanks.
    EXPECT_EQ(ProductFromById("usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0"),
              "Prolific Technology Inc. USB-Serial Controller");
    EXPECT_EQ(ProductFromById("usb-1a86_USB2.0-Serial-if00-port0"), "1a86 USB2.0-Serial");
}

} // namespace
} // namespace vekora::platform::posix
