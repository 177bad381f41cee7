/*
 * Checks the POSIX file backend for transfer to file, both directly and through TransferFileWriter
 * and CheckTransferFileChoice. Each test gets a fresh folder from mkdtemp, which TearDown removes.
 * Messages from the writer collect in CollectingWindow, whose text the tests search.
 * WriteRecordToFile returns 1 for a written record and 0 for a refusal, and each 0 is paired with
 * the message expected in the window.
 */
#include "platform/posix/TransferFilePosix.h"

#include "output/TransferFileChoice.h"
#include "output/TransferFileWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vekora;

namespace {

// Collects every message the writer reports so tests can search the text.
class CollectingWindow final : public output::ResultWindowChannel {
public:
    void appendText(const std::string& text) override { text_ += text; }
    std::string text_;
};

struct PosixTransferFile : ::testing::Test {
    std::filesystem::path folder;
    platform::TransferFilePosix files;
    CollectingWindow window;
    // Members initialise in declaration order, so files and window exist before the writer takes
    // them. The lambda answers true to whatever the writer asks.
    output::TransferFileWriter writer{files, &window, [] { return true; }};

    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/vekora-transfer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
};

TEST_F(PosixTransferFile, AppendsEachRecordToTheExistingFile) {
    // Records are appended exactly as given, with no separator: the first has no line end and the
    // second brings its own.
    ASSERT_TRUE(files.create(path("w.txt"), false));
    EXPECT_EQ(writer.WriteRecordToFile(path("w.txt"), "1.00 g"), 1);
    EXPECT_EQ(writer.WriteRecordToFile(path("w.txt"), "2.00 g\r\n"), 1);
    EXPECT_EQ(read(path("w.txt")), "1.00 g2.00 g\r\n");
    EXPECT_EQ(window.text_, "");
}

TEST_F(PosixTransferFile, ADeletedFileIsNotRecreated) {
    // A name that does not exist fails with File not found and must not be created.
    EXPECT_EQ(writer.WriteRecordToFile(path("gone.txt"), "1"), 0);
    EXPECT_FALSE(std::filesystem::exists(path("gone.txt")));
    EXPECT_NE(window.text_.find("File not found."), std::string::npos);
}

TEST_F(PosixTransferFile, AFileLockedByAnotherWriterGivesAccessDenied) {
    ASSERT_TRUE(files.create(path("w.txt"), false));
    const int other = ::open(path("w.txt").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    // An exclusive flock held through another descriptor makes the write fail. Closing that
    // descriptor drops the lock, so the next record goes through.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(writer.WriteRecordToFile(path("w.txt"), "1"), 0);
    ::close(other);
    EXPECT_NE(window.text_.find("Access denied."), std::string::npos);
    EXPECT_EQ(read(path("w.txt")), "");
    // Free again between records.
    EXPECT_EQ(writer.WriteRecordToFile(path("w.txt"), "2"), 1);
    EXPECT_EQ(read(path("w.txt")), "2");
}

TEST_F(PosixTransferFile, AReadOnlyFileGivesAccessDenied) {
    // root bypasses file modes, so the refusal would not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write read-only files";
    }
    ASSERT_TRUE(files.create(path("r.txt"), false));
    ::chmod(path("r.txt").c_str(), 0444);
    EXPECT_EQ(writer.WriteRecordToFile(path("r.txt"), "1"), 0);
    EXPECT_NE(window.text_.find("Access denied."), std::string::npos);
}

TEST_F(PosixTransferFile, ANonRegularFileIsRefusedBeforeAnythingIsWritten) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP();
    }
    // /dev/full is not a regular file; it is refused and the window shows the transfer message.
    EXPECT_EQ(writer.WriteRecordToFile("/dev/full", "1"), 0);
    EXPECT_NE(window.text_.find("Transfer to File\r\n"), std::string::npos);
}

TEST_F(PosixTransferFile, CreateNeverDestroysAnExistingFileUnlessAskedTo) {
    ASSERT_TRUE(files.create(path("w.txt"), false));
    ASSERT_EQ(writer.WriteRecordToFile(path("w.txt"), "old"), 1);
    // Without overwrite, create fails on an existing file and keeps its content. With overwrite it
    // truncates the file, and a missing folder fails either way.
    EXPECT_FALSE(files.create(path("w.txt"), false));
    EXPECT_EQ(read(path("w.txt")), "old");
    EXPECT_TRUE(files.create(path("w.txt"), true));
    EXPECT_EQ(read(path("w.txt")), "");
    EXPECT_FALSE(files.create(path("no/such/folder.txt"), false));
}

TEST_F(PosixTransferFile, ProbeTellsExistingFromMissing) {
    ASSERT_TRUE(files.create(path("w.txt"), false));
    EXPECT_EQ(files.probe(path("w.txt")), output::FileFailure::None);
    EXPECT_EQ(files.probe(path("x.txt")), output::FileFailure::NotFound);
}

// Answers every question of the dialog with Yes and counts them.
class YesPrompter final : public output::TransferFilePrompter {
public:
    output::PromptAnswer ask(const output::TransferFilePrompt&) override {
        ++asked;
        return output::PromptAnswer::Yes;
    }
    int asked = 0;
};

TEST_F(PosixTransferFile, TheDialogRefusesAMissingFolderOrAFolderWithoutAskingOrCreating) {
    YesPrompter prompter;
    // These paths are refused before any prompt: a missing folder, a path under a regular file and
    // a folder itself. So asked stays 0, and nothing is created.
    EXPECT_FALSE(output::CheckTransferFileChoice(path("no/such.txt"), files, prompter));
    EXPECT_FALSE(std::filesystem::exists(path("no")));
    ASSERT_TRUE(files.create(path("file"), false));
    EXPECT_FALSE(output::CheckTransferFileChoice(path("file/w.txt"), files, prompter));
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(output::CheckTransferFileChoice(path("folder"), files, prompter));
    EXPECT_EQ(prompter.asked, 0);
    // A new name in an existing folder is created without a question.
    EXPECT_TRUE(output::CheckTransferFileChoice(path("new.txt"), files, prompter));
    EXPECT_TRUE(std::filesystem::is_regular_file(path("new.txt")));
    EXPECT_EQ(prompter.asked, 0);
}

TEST_F(PosixTransferFile, NamesInCodePage1252AreOpenedAsUtf8) {
    const std::string name = path("Waage-\xE4.txt"); // ä in code page 1252
    ASSERT_TRUE(files.create(name, false));
    // The name reaches the file system as the UTF-8 form of the same letter.
    EXPECT_TRUE(std::filesystem::exists(path("Waage-\xC3\xA4.txt")));
    EXPECT_EQ(writer.WriteRecordToFile(name, "1"), 1);
}

} // namespace
