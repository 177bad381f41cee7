#include "app/CharFormat.h"
#include "app/FileAccess.h"
#include "app/IniDocument.h"
#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"
#include "app/ProfileMessages.h"
#include "app/RecentFileList.h"
#include "app/StringTable.h"
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace vekora::app;
namespace fs = std::filesystem;

namespace {

class ProfileDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ =
            fs::temp_directory_path() /
            ("vekora-profile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    fs::path directory_;
};

} // namespace

TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
    const auto doc = IniDocument::parse("; comment\r\n[General]\r\n  Language = 2 \r\n"
                                        "VEKFile=\"C:\\a b.vek\"\r\n[general]\r\nLanguage=5\r\n");
    EXPECT_EQ(doc.value("GENERAL", "language"), "2"); // the first duplicate wins
    EXPECT_EQ(doc.value("General", "VEKFile"), "C:\\a b.vek");
    EXPECT_EQ(doc.value("General", "Missing"), std::nullopt);
    EXPECT_EQ(doc.value("Other", "Language"), std::nullopt);
}

TEST(IniDocument, EditsKeepCommentsOtherSectionsAndLineEndings) {
    const std::string original = "; keep me\n[A]\nx=1\n\n[B]\ny=2\n";
    auto doc = IniDocument::parse(original);
    EXPECT_EQ(doc.serialize(), original);
    doc.setValue("a", "X", "10"); // replaces in place, keeps the key's spelling
    doc.setValue("A", "z", "3");  // added after the last key, before the blank line
    doc.setValue("C", "w", "4");  // new section at the end
    EXPECT_EQ(doc.serialize(), "; keep me\n[A]\nx=10\nz=3\n\n[B]\ny=2\n[C]\nw=4\n");
    doc.removeKey("B", "y");
    doc.removeSection("A");
    EXPECT_EQ(doc.serialize(), "; keep me\n[B]\n[C]\nw=4\n");
}

TEST(IniDocument, WritingBackReproducesAnyLineEndings) {
    for (const char* text :
         {"[A]\r\nk=v", "[A]\nk=v\r\r", "[L]W\r\r=2\n\r\r\nW ", "\r\n\r\n", "a\rb\n", ""}) {
        const std::string once = IniDocument::parse(text).serialize();
        EXPECT_EQ(IniDocument::parse(once).serialize(), once) << text;
    }
    EXPECT_EQ(IniDocument::parse("[A]\r\nk=v").serialize(), "[A]\r\nk=v");
    EXPECT_EQ(IniDocument::parse("[A]\r\nk= v \r\n").value("a", "K"), "v");
}

TEST(IniDocument, ValueWithLineBreaksCannotInjectLines) {
    IniDocument doc;
    doc.setValue("General", "VEKFile", "a\r\n[Evil]\nPassword=x");
    const auto reread = IniDocument::parse(doc.serialize());
    EXPECT_FALSE(reread.hasSection("Evil"));
    EXPECT_EQ(reread.value("General", "VEKFile"), "a  [Evil] Password=x");
}

TEST(ProfileFile, IntegerReadsFallBackToTheDefault) {
    struct Case {
        const char* stored;
        int expected;
    };
    for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"12abc", 12}, Case{"abc", 99},
                          Case{"", 99}, Case{"99999999999", 99}, Case{"+3", 3}}) {
        EXPECT_EQ(ParseProfileInt(c.stored).value_or(99), c.expected) << c.stored;
    }
}

TEST_F(ProfileDirectory, WritesCreateTheFileAndKeepEverythingElse) {
    const fs::path path = directory_ / "sub" / "VEK32_V4.INI";
    ProfileFile profile(path);
    EXPECT_EQ(profile.readInt("General", "Language", 1), 1);
    EXPECT_EQ(profile.readString("General", "VEKFile"), "");
    ASSERT_TRUE(profile.writeInt("General", "Language", 3));
    writeFile(path, "; user note\r\n" + readFile(path) + "[Other]\r\nk=v\r\n");
    ASSERT_TRUE(profile.writeString("general", "VEKFile", "/tmp/x.vek"));
    EXPECT_EQ(profile.readInt("General", "Language", 1), 3);
    EXPECT_EQ(profile.readString("GENERAL", "vekfile"), "/tmp/x.vek");
    EXPECT_EQ(readFile(path),
              "; user note\r\n[General]\r\nLanguage=3\r\nVEKFile=/tmp/x.vek\r\n[Other]\r\nk=v\r\n");
    // No temporary files are left beside the profile.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(ProfileDirectory, FailedWriteLeavesThePreviousFileAndReportsTheCause) {
    // A directory where the file should be: the rename cannot replace it.
    const fs::path blocked = directory_ / "blocked.ini";
    fs::create_directories(blocked / "child");
    ProfileFile profile(blocked);
    EXPECT_FALSE(profile.writeInt("General", "TIMT", 5));
    EXPECT_NE(profile.lastWriteError(), FileErrorCause::None);
    EXPECT_TRUE(fs::exists(blocked / "child"));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

TEST_F(ProfileDirectory, AnOversizedProfileReadsAsEmptyAndIsNeverOverwritten) {
    const fs::path path = directory_ / "huge.ini";
    writeFile(path, "[General]\r\nLanguage=2\r\n" + std::string(ProfileFile::kMaxFileBytes, ';'));
    ProfileFile profile(path);
    EXPECT_EQ(profile.readInt("General", "Language", 1), 1);
    EXPECT_FALSE(profile.writeInt("General", "Language", 3));
    EXPECT_EQ(fs::file_size(path), ProfileFile::kMaxFileBytes + 23);
}

TEST(Preferences, DefaultsAndChecks) {
    const Preferences defaults = LoadPreferences(IniDocument());
    EXPECT_EQ(defaults.language, 1);
    EXPECT_EQ(defaults.transmitterVisible, 1);
    EXPECT_EQ(defaults.aboutAfterInterface, 1);
    EXPECT_EQ(defaults.showTransferErrors, 1);
    EXPECT_EQ(defaults.treeItemMaxText, 100);
    EXPECT_EQ(defaults.tooltips, 1);
    EXPECT_EQ(defaults.initialBalanceFamily(), 5);
    EXPECT_TRUE(defaults.password.empty());

    const auto stored =
        IniDocument::parse("[General]\nTIMT=300\nLanguage=7\nInitTransInstrEntry=3\n");
    const Preferences p = LoadPreferences(stored);
    EXPECT_EQ(p.treeItemMaxText, 100);
    EXPECT_EQ(p.effectiveLanguage(), 1);
    EXPECT_EQ(p.initialBalanceFamily(), 2);
    EXPECT_EQ(LoadPreferences(IniDocument::parse("[General]\nTIMT=-1\n")).treeItemMaxText, 100);
    EXPECT_EQ(LoadPreferences(IniDocument::parse("[General]\nTIMT=255\n")).treeItemMaxText, 255);
}

TEST(Preferences, ExitSaveWritesTheMainWindowKeysOnly) {
    Preferences p;
    p.language = 2;
    p.vekFile = "/data/a.vek";
    p.password = "must not be written here";
    IniDocument doc;
    StoreExitPreferences(doc, p);
    StoreTreeState(doc, p);
    EXPECT_EQ(doc.value("General", "Language"), "2");
    EXPECT_EQ(doc.value("General", "VEKFile"), "/data/a.vek");
    EXPECT_EQ(doc.value("General", "Password"), std::nullopt);
    EXPECT_EQ(LoadPreferences(doc).language, 2);
}

TEST(WindowPlacement, RoundTripsAndRefusesIncompleteValues) {
    WindowPlacement p{2, 1, -1, -1, -8, -8, 10, 20, 810, 620};
    const std::string text = FormatWindowPlacement(p);
    EXPECT_EQ(text, "2,1,-1,-1,-8,-8,10,20,810,620");
    EXPECT_EQ(ParseWindowPlacement(text), p);
    for (const char* bad : {"", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9,x", "-1,1,0,0,0,0,0,0,0,0",
                            "1,1,0,0,0,0,0,0,0,99999999999", "1;2;3;4;5;6;7;8;9;10"}) {
        EXPECT_EQ(ParseWindowPlacement(bad), std::nullopt) << bad;
    }
}

TEST(CharFormat, MissingKeysReadAsZeroAndFaceNamesAreCut) {
    EXPECT_EQ(LoadCharFormat(IniDocument()), CharFormat());
    CharFormat f{1, 2, 200, 0, 0x00FF00, 0, 34, std::string(40, 'A')};
    IniDocument doc;
    StoreCharFormat(doc, f);
    const CharFormat loaded = LoadCharFormat(doc);
    EXPECT_EQ(loaded.height, 200);
    EXPECT_EQ(loaded.textColor, 0x00FF00);
    EXPECT_EQ(loaded.faceName, std::string(31, 'A'));
}

TEST(RecentFileList, KeepsFourMostRecentAndTellsConfigurationsApart) {
    RecentFileList list;
    for (const char* path : {"a.txt", "b.vek", "c.VeK", "d.log", "e.txt"}) {
        list.add(path);
    }
    list.add("B.VEK");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"B.VEK", "e.txt", "d.log", "c.VeK"}));
    IniDocument doc = IniDocument::parse("[Recent File List]\nFile1=x\nFile4=old\n");
    list.remove("d.log");
    list.store(doc);
    EXPECT_EQ(RecentFileList::load(doc).entries(),
              (std::vector<std::string>{"B.VEK", "e.txt", "c.VeK"}));
    EXPECT_EQ(doc.value("Recent File List", "File4"), std::nullopt);
    EXPECT_TRUE(RecentFileList::isConfigurationPath("x.vek"));
    EXPECT_FALSE(RecentFileList::isConfigurationPath("x.log"));
    EXPECT_FALSE(RecentFileList::isConfigurationPath("vek"));
}

TEST(ProfileLocation, CommandLineThenEnvironmentThenPlatformFolder) {
    std::map<std::string, std::string> environment{{"HOME", "/home/u"}};
    ProfileLocationInputs in;
    in.environment = [&](const char* name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    in.programPath = "/opt/vekora/bin/vekora";
    EXPECT_EQ(ResolveProfilePath(in), fs::path("/home/u/.config/vekora/VEK32_V4.INI"));
    environment["XDG_CONFIG_HOME"] = "/cfg";
    EXPECT_EQ(ResolveProfilePath(in), fs::path("/cfg/vekora/VEK32_V4.INI"));
    environment["VEKORA_PROFILE"] = "/tmp/p.ini";
    EXPECT_EQ(ResolveProfilePath(in), fs::path("/tmp/p.ini"));
    in.commandLineOverride = "/x/y.ini";
    EXPECT_EQ(ResolveProfilePath(in), fs::path("/x/y.ini"));
    in.commandLineOverride.reset();
    environment.erase("VEKORA_PROFILE");
    in.windows = true;
    EXPECT_EQ(ResolveProfilePath(in), fs::path("/opt/vekora/bin/VEK32_V4.INI"));
}

TEST(ProfileMessages, AccessDeniedAsksToCheckFolderAndFile) {
    languageSelector().setLanguage(kEnglish);
    EXPECT_EQ(ProfileWriteFailureText(FileErrorCause::DiskFull, "/cfg/vekora/VEK32_V4.INI"),
              "Unable to write to INI file.");
    EXPECT_EQ(ProfileWriteFailureText(FileErrorCause::AccessDenied, "/cfg/vekora/VEK32_V4.INI"),
              "Unable to write to INI file.\nPlease make sure that the folder \"/cfg/vekora\" and "
              "the file "
              "\"/cfg/vekora/VEK32_V4.INI\" are not read-only.");
}

TEST_F(ProfileDirectory, WritingThroughALinkReplacesTheFileItNamesAndKeepsTheLink) {
    const fs::path target = directory_ / "real.vek";
    const fs::path link = directory_ / "link.vek";
    writeFile(target, "old");
    fs::create_symlink(target.filename(), link);

    ASSERT_TRUE(WriteFileAtomically(link, "new").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), "new");
}

TEST_F(ProfileDirectory, TheNewFileKeepsTheAccessRightsOfTheOldOne) {
    const fs::path file = directory_ / "private.ini";
    writeFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomically(file, "new").ok);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProfileDirectory, AFolderOrAReadOnlyFileIsNeverReplaced) {
    const fs::path folder = directory_ / "folder.vek";
    fs::create_directory(folder);
    const fs::path locked = directory_ / "locked.vek";
    writeFile(locked, "keep");
    fs::permissions(locked, fs::perms::owner_read);

    for (const fs::path& target : {folder, locked}) {
        const auto type = fs::symlink_status(target).type();
        const FileWriteResult written = WriteFileAtomically(target, "new");
        EXPECT_FALSE(written.ok) << target;
        EXPECT_EQ(written.cause, FileErrorCause::AccessDenied) << target;
        EXPECT_EQ(fs::symlink_status(target).type(), type) << target;
    }
    EXPECT_EQ(readFile(locked), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST(FileAccess, ADeviceWithoutEndIsTooLargeNotEmpty) {
    if (!fs::exists("/dev/zero")) {
        GTEST_SKIP() << "no /dev/zero";
    }
    const FileReadResult endless = ReadWholeFile("/dev/zero", 1024 * 1024);
    EXPECT_FALSE(endless.ok);
    EXPECT_TRUE(endless.tooLarge);
    EXPECT_TRUE(endless.bytes.empty());

    const FileReadResult empty = ReadWholeFile("/dev/null", 1024);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.bytes.empty());
}
