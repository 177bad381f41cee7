/*
 * Checks COM port name parsing: a case-insensitive "COM" followed only by digits gives its number,
 * and a bare prefix, trailing letters, a sign, another device or a number too large is rejected. A
 * zero-separated device list yields its port numbers in list order.
 */
#include "link/ComPortNames.h"

#include <gtest/gtest.h>

namespace vekora::link {
namespace {

TEST(ComPortNames, OnlyComFollowedByDigitsCounts) {
    EXPECT_EQ(ComPortNumber("COM10"), 10);
    EXPECT_EQ(ComPortNumber("com3"), 3);
    EXPECT_FALSE(ComPortNumber("COM"));
    EXPECT_FALSE(ComPortNumber("COM1A"));
    EXPECT_FALSE(ComPortNumber("COM-1"));
    EXPECT_FALSE(ComPortNumber("LPT1"));
    EXPECT_FALSE(ComPortNumber("COM99999999999999"));
}

TEST(ComPortNames, DeviceListKeepsItsOrder) {
    static constexpr char raw[] = "C:\0COM10\0COM\0PhysicalDrive0\0com2\0COMx1\0COM1\0";
    // sizeof raw counts the string literal's own terminating zero, so the view ends with two zero
    // bytes.
    const std::string_view list(raw, sizeof raw); // with the list's final zero byte
    EXPECT_EQ(ComPortsInDeviceList(list), (std::vector<int>{10, 2, 1}));
    EXPECT_TRUE(ComPortsInDeviceList({}).empty());
}

} // namespace
} // namespace vekora::link
