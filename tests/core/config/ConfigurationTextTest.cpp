/*
 * Tests the text form of a Configuration. Every sample file read from its raw bytes must come back
 * equal after ConfigurationToText and ConfigurationFromText. A partial text changes only the keys
 * it names on the target, and a text with any bad value or unknown section is rejected whole, with
 * the source name in the error and the target untouched.
 */
#include "config/ConfigurationText.h"
#include "config/ConfigurationCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vekora::config;

TEST(ConfigurationText, EverySampleFileSurvivesTextAndBack) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VEKORA_TEST_DATA_DIR) / "vek")) {
        // Binary mode passes the file bytes to ReadConfiguration unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Configuration loaded;
        ASSERT_TRUE(ReadConfiguration(bytes.str(), loaded).ok) << entry.path();
        Configuration fromText;
        std::string error;
        ASSERT_TRUE(ConfigurationFromText(ConfigurationToText(loaded), "t.ini", fromText, error))
            << error;
        EXPECT_EQ(fromText, loaded) << entry.path();
    }
}

TEST(ConfigurationText, PartialTextsStartFromANewConfigurationAndBadOnesChangeNothing) {
    Configuration target = Configuration::makeNew(1);
    std::string error;
    // The escaped "\n" separates user commands, and the trailing one adds no empty entry.
    ASSERT_TRUE(ConfigurationFromText("[CommandBar]\nuserCommands = \"SI\\nT\\n\"\nslotGroup2 = 3\n"
                                      "slotPosition2 = 0\n[TimeInterval]\nflags = 1\n",
                                      "a.ini", target, error))
        << error;
    EXPECT_EQ(target.commandBar.userCommandList(), (std::vector<std::string>{"SI", "T"}));
    EXPECT_EQ(target.commandBar.slotGroups[2], 3);
    // The balance family is not in the text, so it keeps the value from the makeNew(1) starting
    // configuration.
    EXPECT_EQ(target.transmitter.balanceFamily, 5);
    EXPECT_EQ(target.timeInterval.flags, 1);

    const Configuration before = target;
    // Each text holds one out-of-range value or an unknown section, and the error must be prefixed
    // with the source name and a colon.
    for (const char* bad : {"[SerialSettings]\nbaudIndex = 6\n", "[CommandBar]\ncurrentGroup = 7\n",
                            "[GenericFormat]\nidentificationPosition = 0\n",
                            "[TimeInterval]\nlimitMode = 1036\n", "[Nowhere]\nx = 1\n"}) {
        EXPECT_FALSE(ConfigurationFromText(bad, "b.ini", target, error)) << bad;
        EXPECT_NE(error.find("b.ini:"), std::string::npos) << error;
        EXPECT_EQ(target, before);
    }
}
