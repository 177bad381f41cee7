#include "link/SerialSettings.h"

#include <gtest/gtest.h>

namespace vekora::link {
namespace {

TEST(SerialSettings, TextFormListsPortBaudStopBitsDataBitsAndParity) {
    struct Case {
        SerialSettings settings;
        const char* text;
    };
    const Case cases[] = {
        {MakeSerialSettings(1, 4, 0, kParityEven, 0, 1), "COM2,9600,1,7,E"},
        {MakeSerialSettings(0, 0, 1, kParityNone, 1, 0), "COM1,300,2,8,N"},
        {MakeSerialSettings(9, 5, 1, kParityOdd, 0, 0), "COM10,19200,1,8,O"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.settings.textForm(), c.text);
    }
}

TEST(SerialSettings, XonXoffDoesNotShowInTheTextButCountsAsAChange) {
    SerialSettings a = MakeSerialSettings();
    SerialSettings b = a;
    b.xonXoffFlag = 0;
    EXPECT_EQ(a.textForm(), b.textForm());
    EXPECT_FALSE(a.sameParameters(b));
}

TEST(SerialSettings, MinusOneTakesTheDefaultOfEachField) {
    const SerialSettings s = MakeSerialSettings();
    EXPECT_EQ(s.text, "COM2,9600,1,8,N");
    EXPECT_EQ(s.xonXoffFlag, 1);
}

TEST(SerialSettings, ValidityRejectsEveryFieldOutsideItsRange) {
    EXPECT_TRUE(MakeSerialSettings(-7).isValid()) << "the port index has no range";
    SerialSettings s = MakeSerialSettings();
    s.baudIndex = 6; // programmable, but not a settings value
    EXPECT_FALSE(s.isValid());
    s = MakeSerialSettings();
    s.parity = 3;
    EXPECT_FALSE(s.isValid());
    s = MakeSerialSettings();
    s.dataBitsFlag = 2;
    EXPECT_FALSE(s.isValid());
    s = MakeSerialSettings();
    s.stopBitsFlag = -2;
    EXPECT_FALSE(s.isValid());
    s = MakeSerialSettings();
    s.xonXoffFlag = 5;
    EXPECT_FALSE(s.isValid());
}

TEST(SerialSettings, InstrumentDefaultsFollowTypeAndModel) {
    EXPECT_EQ(DefaultSerialSettingsFor(0, 1).textForm(), "COM1,2400,1,7,E");
    EXPECT_EQ(DefaultSerialSettingsFor(0, 4).textForm(), "COM1,2400,2,7,E");
    EXPECT_EQ(DefaultSerialSettingsFor(2, 5).textForm(), "COM1,1200,1,8,N");
    EXPECT_EQ(DefaultSerialSettingsFor(2, 11).textForm(), "COM1,1200,1,8,N");
    EXPECT_EQ(DefaultSerialSettingsFor(2, 12).textForm(), "COM1,9600,1,8,N");
    EXPECT_EQ(DefaultSerialSettingsFor(0, 0).textForm(), "COM1,9600,1,8,N");
    EXPECT_EQ(DefaultSerialSettingsFor(3, 2).xonXoffFlag, 1);
}

TEST(SerialSettings, ExtremePortIndexStillFormats) {
    EXPECT_EQ(MakeSerialSettings(2147483647).textForm().substr(0, 13), "COM2147483648");
}

} // namespace
} // namespace vekora::link
