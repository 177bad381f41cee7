/*
 * Tests reading and writing configuration files on disk. Older format versions must load into the
 * same Configuration as version 401, apart from the differences each check names. Every sample
 * must survive a save and reload in the current version. Invalid, missing and empty files must
 * report the given status and message, and a failed save must leave the existing file and folder
 * as they were. The helpers resolve sample names under the test data folder and load them
 * expecting success, and the ScratchDirectory fixture gives each test its own empty temporary
 * folder.
 */
#include "config/ConfigurationFile.h"
#include "app/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vekora::config;
namespace fs = std::filesystem;

namespace {

// sample("") ends in a separator, so its parent_path() is the sample folder itself, which the
// round-trip test lists.
fs::path sample(const std::string& name) {
    return fs::path(VEKORA_TEST_DATA_DIR) / "vek" / name;
}

// EXPECT rather than ASSERT: a failed load still returns whatever was filled in and the test goes
// on, with the file name and result.detail in the failure message.
Configuration load(const std::string& name) {
    Configuration c;
    const ConfigurationLoadResult result = LoadConfigurationFile(sample(name), c);
    EXPECT_TRUE(result.ok()) << name << ": " << result.detail;
    return c;
}

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test so tests never share files, and remove_all
        // first clears anything a crashed earlier run left behind.
        directory_ = fs::temp_directory_path() /
                     ("vekora-vek-" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    fs::path directory_;
};

} // namespace

TEST(ConfigurationFile, OlderVersionsLoadWithTheirDifferences) {
    const Configuration current = load("v401-balance.vek");
    EXPECT_EQ(current.transmitter.balanceFamily, 2);
    EXPECT_EQ(current.transmitter.analyzerModel, 3);
    EXPECT_EQ(current.processing.filterSettings.dropEmptyLines, 1);
    EXPECT_EQ(current.processing.filterSettings.acceptedSlots[0].high, 2.5);
    EXPECT_EQ(current.commandBar.userCommandList(), (std::vector<std::string>{"SI", "T"}));

    // Version 400 stores the balance family one lower; the file holds 1.
    EXPECT_EQ(load("v400-balance.vek"), current);

    // Version 302: no moisture-analyzer model (output kind 1 gives model 3).
    EXPECT_EQ(load("v302-balance.vek"), current);

    // Version 300 also lacks "Empty lines", which reads as off.
    Configuration expected300 = current;
    // Only the empty-lines filter differs from version 401, so every other field must still match
    // exactly.
    expected300.processing.filterSettings.dropEmptyLines = 0;
    EXPECT_EQ(load("v300-balance.vek"), expected300);

    const Configuration generic = load("v401-generic.vek");
    EXPECT_EQ(generic.generic.macro2Text, "%d.%m.%Y");
    EXPECT_EQ(load("v400-generic.vek"), generic);
    // Version 302 holds no generic block: its settings are the defaults.
    const Configuration generic302 = load("v302-generic.vek");
    // The version 302 generic sample still selects mode 1, yet comparing against a default
    // GenericFormat checks every generic field at once.
    EXPECT_EQ(generic302.transmitter.TransmitterMode, 1);
    EXPECT_EQ(generic302.generic, vekora::processing::GenericFormat());
}

TEST_F(ScratchDirectory, EverySampleRoundTripsThroughTheCurrentVersion) {
    // Every file in the folder, balance and generic alike, must load, so any sample added there is
    // covered automatically.
    for (const auto& entry : fs::directory_iterator(sample("").parent_path())) {
        Configuration loaded;
        ASSERT_TRUE(LoadConfigurationFile(entry.path(), loaded).ok()) << entry.path();
        const fs::path copy = directory_ / entry.path().filename();
        ASSERT_TRUE(SaveConfigurationFile(copy, loaded).ok);
        Configuration again;
        const ConfigurationLoadResult result = LoadConfigurationFile(copy, again);
        ASSERT_TRUE(result.ok());
        // The saved copy reads back as version 401 whatever version the source was, and equality
        // shows the conversion on load loses nothing.
        EXPECT_EQ(result.version, 401);
        EXPECT_EQ(again, loaded) << entry.path();
    }
}

TEST_F(ScratchDirectory, InvalidAndMissingFilesAreReportedWithTheirPath) {
    // The messages come from the string table, so English is selected before comparing them with
    // English text.
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    const fs::path bad = directory_ / "bad.vek";
    // The content starts with digits like a real file but is not a valid configuration.
    std::ofstream(bad, std::ios::binary) << "0192 and then some";
    Configuration target = Configuration::makeNew(1);
    ConfigurationLoadResult result = LoadConfigurationFile(bad, target);
    EXPECT_EQ(result.status, ConfigurationLoadResult::Status::Invalid);
    EXPECT_EQ(result.message, bad.string() + "\nInvalid configuration file.");
    // A rejected file leaves the target exactly as it was before the call.
    EXPECT_EQ(target, Configuration::makeNew(1));

    const fs::path missing = directory_ / "missing.vek";
    result = LoadConfigurationFile(missing, target);
    EXPECT_EQ(result.status, ConfigurationLoadResult::Status::CannotOpen);
    // Unlike the invalid case, the not-found message keeps the path and the text on one line.
    EXPECT_EQ(result.message, missing.string() + " was not found.");

    const fs::path empty = directory_ / "empty.vek";
    std::ofstream(empty, std::ios::binary).flush();
    // An empty file counts as success with emptyFile set, and the target is replaced by makeNew(6)
    // from the third argument, not left as makeNew(1).
    result = LoadConfigurationFile(empty, target, 6);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.emptyFile);
    EXPECT_EQ(target, Configuration::makeNew(6));
}

TEST_F(ScratchDirectory, AFailedSaveKeepsThePreviousFile) {
    const fs::path target = directory_ / "kept.vek";
    Configuration first = Configuration::makeNew(0);
    ASSERT_TRUE(SaveConfigurationFile(target, first).ok);
    // The size taken here is what shows that the later rejected save did not rewrite the file.
    const auto sizeBefore = fs::file_size(target);

    Configuration hidden = first;
    hidden.transmitter.TransmitterMode = 3; // cannot be stored: nothing is written
    EXPECT_FALSE(SaveConfigurationFile(target, hidden).ok);
    EXPECT_EQ(fs::file_size(target), sizeBefore);

    const ConfigurationSaveResult intoMissingFolder =
        SaveConfigurationFile(directory_ / "no" / "x.vek", first);
    EXPECT_FALSE(intoMissingFolder.ok);
    EXPECT_FALSE(intoMissingFolder.message.empty());

    Configuration back;
    ASSERT_TRUE(LoadConfigurationFile(target, back).ok());
    EXPECT_EQ(back, first);
    // A single entry means neither failed save left a temporary, partial or new file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

TEST(ConfigurationFile, SaveNamesAndTheSaveQuestion) {
    // Going by these cases, the name is cut at the first '#', '/', ';' or backslash, while spaces
    // and ':' stay, and the extension is appended as given.
    EXPECT_EQ(ProposedSaveName("Line 3", ".VEK"), "Line 3.VEK");
    EXPECT_EQ(ProposedSaveName("a#b", ".VEK"), "a.VEK");
    EXPECT_EQ(ProposedSaveName("x/y;z", ".TXT"), "x.TXT");
    EXPECT_EQ(ProposedSaveName("c:\\d", ".VEK"), "c:.VEK");
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    // With no path, the question starts with the fallback name plus ".VEK".
    EXPECT_EQ(SaveChangesQuestion("", "Untitled"),
              "Untitled.VEK\n\nChanges have been made to the file. Save changes?");
    // A stored path is shown as it stands, followed by a blank line.
    EXPECT_EQ(SaveChangesQuestion("/a/b.vek", "Untitled").substr(0, 10), "/a/b.vek\n\n");
}
