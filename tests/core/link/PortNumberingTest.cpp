#include "link/PortNumbering.h"

#include "app/IniDocument.h"

#include <gtest/gtest.h>

namespace vekora::link {
namespace {

PortCandidate usb(const std::string& key, const std::string& device) {
    return {key, device, PortKind::UsbSerialAdapter, {}};
}

TEST(PortNumbering, NewDevicesGetTheLowestFreeNumbersAndKeepThem) {
    const auto profile = app::IniDocument::parse("[Ports]\r\nCOM1=/dev/ttyS0\r\nCOM3=by-id/a\r\n");
    PortNumbering numbering = PortNumbering::fromProfile(profile);
    std::vector<std::pair<int, std::string>> added;
    const auto entries =
        numbering.number({usb("by-id/b", "/dev/ttyUSB0"), usb("by-id/a", "/dev/ttyUSB1"),
                          usb("by-id/c", "/dev/ttyUSB2")},
                         &added);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 2);
    EXPECT_EQ(entries[0].port.key, "by-id/b");
    EXPECT_EQ(entries[1].number, 3) << "a known adapter keeps its number on another tty";
    EXPECT_EQ(entries[1].port.device, "/dev/ttyUSB1");
    EXPECT_EQ(entries[2].number, 4);
    EXPECT_EQ(added, (std::vector<std::pair<int, std::string>>{{2, "by-id/b"}, {4, "by-id/c"}}));
}

TEST(PortNumbering, StoredNumbersSurviveARoundTripThroughTheProfile) {
    app::IniDocument profile;
    PortNumbering::store(profile, 12, "/dev/serial/by-id/usb-x");
    PortNumbering::store(profile, 2, "/dev/pts/4");
    const PortNumbering numbering = PortNumbering::fromProfile(profile);
    EXPECT_EQ(numbering.keyFor(12), "/dev/serial/by-id/usb-x");
    EXPECT_EQ(numbering.keyFor(2), "/dev/pts/4");
    EXPECT_FALSE(numbering.keyFor(3));
}

TEST(PortNumbering, MalformedProfileLinesAreIgnored) {
    const auto profile = app::IniDocument::parse(
        "[Ports]\nCOM=/a\nCOMX=/b\nCOM0=/c\nCOM256=/d\nLPT1=/e\nCOM7=\ncom5=/f\nCOM5x=/g\n");
    const PortNumbering numbering = PortNumbering::fromProfile(profile);
    ASSERT_EQ(numbering.keys().size(), 1u);
    EXPECT_EQ(numbering.keyFor(5), "/f");
}

TEST(PortNumbering, LabelShowsNumberKindOrProductAndDevice) {
    EXPECT_EQ(PortLabel({3, usb("k", "/dev/ttyUSB0")}), "COM3 (USB serial adapter, /dev/ttyUSB0)");
    EXPECT_EQ(PortLabel({1, {"/dev/ttyS0", "/dev/ttyS0", PortKind::SerialPort, {}}}),
              "COM1 (Serial port, /dev/ttyS0)");
    EXPECT_EQ(PortLabel({4, {"k", "/dev/ttyUSB1", PortKind::UsbSerialAdapter, "FTDI FT232R"}}),
              "COM4 (FTDI FT232R, /dev/ttyUSB1)");
}

} // namespace
} // namespace vekora::link
