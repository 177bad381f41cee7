/*
 * Exercises the interface command's sequence: begin(), then tryDialogOk() with the chosen settings
 * and the selected COM number, then finishOk() or finishCancel(). The fixture links to a fake
 * device through its port factory. The link uses a no-op sleep and a short wait slice, and its
 * settings start at port index 0. Tests check the reopened port's settings, the open-port count,
 * the connection state and the finishOk outcome flags.
 */
#include "link/InterfaceCommand.h"

#include "FakeSerialPort.h"

#include <gtest/gtest.h>

namespace vekora::link {
namespace {

using namespace std::chrono_literals;
using testing::FakeDevice;

class InterfaceCommandTest : public ::testing::Test {
protected:
    InterfaceCommandTest() {
        LinkOptions options;
        options.waitSlice = 20ms;
        // A sleep that returns at once keeps retries from slowing the tests; link notices are
        // dropped.
        options.sleep = [](std::chrono::milliseconds) {};
        link = std::make_unique<SerialLink>(
            device->factory(), [](LinkNotice) {}, options);
        link->setSettings(MakeSerialSettings(0, 4, 1, kParityNone, 0, 1));
    }

    // Declared before the link, so the device exists when its factory is taken and is destroyed
    // after the link.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::unique_ptr<SerialLink> link;
};

TEST_F(InterfaceCommandTest, OkReopensThePortWithTheNewSettingsAndMarksTheChange) {
    ASSERT_TRUE(link->reconnect());
    InterfaceCommand command(*link);
    command.begin();
    SerialSettings chosen = command.initialSettings();
    chosen.baudIndex = 2;
    ASSERT_TRUE(command.tryDialogOk(chosen, 4));
    EXPECT_EQ(device->lastSettings.baudIndex, 2);
    // The selected COM number is one above the stored port index: COM4 gives index 3.
    EXPECT_EQ(device->lastSettings.portIndex, 3) << "the selected COM4";
    // The old port was closed before the new one opened, so only one is live.
    EXPECT_EQ(device->openPorts(), 1);
    const auto outcome = command.finishOk(false, true, 0, 0);
    EXPECT_TRUE(outcome.markModified);
    EXPECT_TRUE(outcome.runDetection);
    EXPECT_TRUE(link->isConnected());
    EXPECT_EQ(link->settings().text, "COM4,2400,1,8,N");
}

TEST(PortListSelection, SelectsTheConfiguredPortOnlyWhenItIsListed) {
    struct Case {
        std::vector<int> numbers;
        std::int32_t portIndex;
        std::optional<std::size_t> selected;
    };
    // The configured index plus one is searched for among the listed numbers. Index 2 finds COM3
    // at position 1, and index 9 finds COM10 at position 2. Negative and very large indexes match
    // nothing.
    const Case cases[] = {
        {{1, 3, 10}, 2, 1u},
        {{1, 3, 10}, 9, 2u},
        {{1, 3, 10}, 1, std::nullopt}, // COM2 is missing
        {{}, 0, std::nullopt},
        {{1}, -1, std::nullopt},
        {{1}, 2147483647, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortListSelection(c.numbers, c.portIndex), c.selected) << c.portIndex;
    }
}

TEST_F(InterfaceCommandTest, NoSelectedPortKeepsTheConfiguredOne) {
    ASSERT_TRUE(link->reconnect());
    InterfaceCommand command(*link);
    command.begin();
    // Without a selected number the configured port index 0 is reused, and unchanged settings are
    // not marked.
    ASSERT_TRUE(command.tryDialogOk(command.initialSettings(), std::nullopt));
    EXPECT_EQ(device->lastSettings.portIndex, 0);
    EXPECT_FALSE(command.finishOk(false, false, 0, 0).markModified);
}

TEST_F(InterfaceCommandTest, OnlyXonXoffChangedStillMarksTheConfiguration) {
    ASSERT_TRUE(link->reconnect());
    const std::string before = link->settings().text;
    InterfaceCommand command(*link);
    command.begin();
    SerialSettings chosen = command.initialSettings();
    // The xon/xoff change does not show in the settings text, yet it still marks the
    // configuration.
    chosen.xonXoffFlag = 0;
    ASSERT_TRUE(command.tryDialogOk(chosen, 1));
    EXPECT_TRUE(command.finishOk(false, false, 0, 0).markModified);
    EXPECT_EQ(link->settings().text, before);
}

TEST_F(InterfaceCommandTest, AFailedOkKeepsTheDialogAndCancelReopensTheOldPort) {
    ASSERT_TRUE(link->reconnect());
    InterfaceCommand command(*link);
    command.begin();
    device->setRefuseOpen(true);
    EXPECT_FALSE(command.tryDialogOk(command.initialSettings(), 2));
    // A refused open leaves no port open, and tryDialogOk returns false.
    EXPECT_EQ(device->openPorts(), 0);
    device->setRefuseOpen(false);
    command.finishCancel();
    EXPECT_TRUE(link->isConnected());
    // Cancel reopens with the settings from before the dialog.
    EXPECT_EQ(device->lastSettings.portIndex, 0) << "the old settings, not the dialog's";
    EXPECT_EQ(device->openPorts(), 1);
}

TEST_F(InterfaceCommandTest, CancelWithTheOldPortGoneLeavesTheLinkDisconnected) {
    ASSERT_TRUE(link->reconnect());
    InterfaceCommand command(*link);
    command.begin();
    device->setRefuseOpen(true);
    EXPECT_FALSE(command.tryDialogOk(command.initialSettings(), 2));
    // With opens still refused, cancel cannot reopen and the link stays disconnected.
    command.finishCancel();
    EXPECT_FALSE(link->isConnected());
}

TEST_F(InterfaceCommandTest, ConnectingWhereThereWasNoConnectionMarksTheConfiguration) {
    // No reconnect first: connecting where the link had none marks the configuration.
    InterfaceCommand command(*link);
    command.begin();
    ASSERT_TRUE(command.tryDialogOk(command.initialSettings(), 1));
    EXPECT_TRUE(command.finishOk(false, false, 0, 0).markModified);
}

TEST_F(InterfaceCommandTest, DetectionRunsForBalancesAndOneMoistureModelWhenAsked) {
    struct Case {
        bool about;
        int type;
        int model;
        bool detection;
    };
    // Detection runs for type 0, and for type 3 only with model 2, and only when the second flag
    // is set. showSettings follows that same flag.
    const Case cases[] = {{true, 0, 3, true},
                          {true, 3, 2, true},
                          {true, 3, 1, false},
                          {true, 1, 0, false},
                          {false, 0, 0, false}};
    for (const Case& c : cases) {
        // Each case makes a fresh command on the same link.
        InterfaceCommand command(*link);
        command.begin();
        ASSERT_TRUE(command.tryDialogOk(command.initialSettings(), 1));
        const auto outcome = command.finishOk(true, c.about, c.type, c.model);
        EXPECT_EQ(outcome.runDetection, c.detection) << c.type << "/" << c.model;
        EXPECT_EQ(outcome.showSettings, c.about);
    }
}

} // namespace
} // namespace vekora::link
