#include "app/StringTable.h"
#include "output/TransferFileChoice.h"
#include "output/TransferFileWriter.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace vekora::output;

namespace {

// Files in memory. A file can deny access, or fail a write after some bytes.
class MemoryFiles final : public TransferFileSystem {
public:
    struct File {
        std::string bytes;
        bool denied = false;
        std::size_t failWriteAfter = std::string::npos;
        bool failSeek = false;
    };

    class Open final : public LockedFile {
    public:
        explicit Open(File& file) : file_(file) {}
        std::optional<std::uint64_t> seekToEnd() override {
            if (file_.failSeek) {
                return std::nullopt;
            }
            return file_.bytes.size();
        }
        bool writeAll(std::string_view bytes) override {
            if (file_.failWriteAfter < bytes.size()) {
                file_.bytes.append(bytes.substr(0, file_.failWriteAfter));
                return false;
            }
            file_.bytes.append(bytes);
            return true;
        }
        bool truncate(std::uint64_t size) override {
            file_.bytes.resize(size);
            return true;
        }

    private:
        File& file_;
    };

    std::unique_ptr<LockedFile> openExisting(const std::string& path,
                                             FileFailure& failure) override {
        const auto it = files.find(path);
        if (it == files.end()) {
            failure = FileFailure::NotFound;
            return nullptr;
        }
        if (it->second.denied) {
            failure = FileFailure::AccessDenied;
            return nullptr;
        }
        return std::make_unique<Open>(it->second);
    }
    FileFailure probe(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) {
            return unreadableFolder ? FileFailure::AccessDenied : FileFailure::NotFound;
        }
        return it->second.denied ? FileFailure::AccessDenied : FileFailure::None;
    }
    bool create(const std::string& path, bool truncate) override {
        if (refuseCreate) {
            return false;
        }
        const auto it = files.find(path);
        if (it != files.end() && !truncate) {
            return false;
        }
        files[path].bytes.clear();
        return true;
    }

    std::map<std::string, File> files;
    bool refuseCreate = false;
    bool unreadableFolder = false;
};

class CollectingWindow final : public ResultWindowChannel {
public:
    void appendText(const std::string& text) override { text_ += text; }
    std::string text_;
};

struct WriterFixture : ::testing::Test {
    MemoryFiles files;
    CollectingWindow window;
    bool showErrors = true;
    TransferFileWriter writer{files, &window, [this] { return showErrors; }};
};

TEST_F(WriterFixture, AppendsRecordsAsTheyAreWithNothingBetween) {
    files.files["/t/w.txt"].bytes = "old";
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "1.00 g"), 1);
    EXPECT_TRUE(writer.appendRecord("/t/w.txt", "2.00 g\r\n"));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "old1.00 g2.00 g\r\n");
    EXPECT_EQ(window.text_, "");
}

TEST_F(WriterFixture, AMissingFileIsNotCreatedAndGivesFileNotFound) {
    EXPECT_EQ(writer.WriteRecordToFile("/t/gone.txt", "1"), 0);
    EXPECT_EQ(files.files.count("/t/gone.txt"), 0u);
    EXPECT_EQ(window.text_, "Error     Transfer to File     /t/gone.txt     File not found.\r\n");
}

TEST_F(WriterFixture, ALockedFileGivesAccessDeniedInTheChosenLanguage) {
    files.files["/t/w.txt"].denied = true;
    vekora::app::languageSelector().setLanguage(vekora::app::kGerman);
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "1"), 0);
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    EXPECT_EQ(window.text_, "Fehler     \xDC"
                            "bertragung in Datei     /t/w.txt     Zugriff verweigert.\r\n");
}

TEST_F(WriterFixture, AFailedWriteIsCutBackReportedAndReturnsZero) {
    auto& file = files.files["/t/w.txt"];
    file.bytes = "1.00 g\r\n";
    file.failWriteAfter = 3;
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "2.00 g\r\n"), 0);
    EXPECT_EQ(file.bytes, "1.00 g\r\n");
    EXPECT_EQ(window.text_, "Error     Transfer to File     /t/w.txt     Transfer to File\r\n");
}

TEST_F(WriterFixture, AFailedSeekReturnsZero) {
    files.files["/t/w.txt"].failSeek = true;
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "1"), 0);
    EXPECT_NE(window.text_.find("Transfer to File\r\n"), std::string::npos);
}

TEST_F(WriterFixture, ErrorsAreSilentWhenSwitchedOff) {
    showErrors = false;
    EXPECT_EQ(writer.WriteRecordToFile("/t/gone.txt", "1"), 0);
    EXPECT_EQ(window.text_, "");
}

// Answers the dialog's questions from a script and remembers them.
class ScriptedPrompter final : public TransferFilePrompter {
public:
    PromptAnswer ask(const TransferFilePrompt& prompt) override {
        asked.push_back(prompt);
        if (answers.empty()) {
            return PromptAnswer::Ok;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<PromptAnswer> answers;
    std::vector<TransferFilePrompt> asked;
};

struct ChoiceFixture : ::testing::Test {
    MemoryFiles files;
    ScriptedPrompter prompter;
};

TEST_F(ChoiceFixture, OverwritingEmptiesAnExistingFileAtOnce) {
    files.files["/t/w.txt"].bytes = "old";
    prompter.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].kind, TransferFilePrompt::Kind::Overwrite);
    EXPECT_EQ(prompter.asked[0].text, "/t/w.txt\n\nFile already exists. Overwrite?");
    EXPECT_EQ(prompter.asked[0].caption, "Transfer to File");
}

TEST_F(ChoiceFixture, NoThenYesAppendsAndKeepsTheOldContent) {
    files.files["/t/w.txt"].bytes = "old";
    prompter.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_TRUE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "old");
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text, "/t/w.txt\n\nAppend file?");
}

TEST_F(ChoiceFixture, NoThenNoOrCancelRejectsTheName) {
    files.files["/t/w.txt"].bytes = "old";
    prompter.answers = {PromptAnswer::No, PromptAnswer::No};
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    prompter.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "old");
}

TEST_F(ChoiceFixture, AnOverwriteThatFailsSaysCantOpenFile) {
    files.files["/t/w.txt"].bytes = "old";
    files.refuseCreate = true;
    prompter.answers = {PromptAnswer::Yes};
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].kind, TransferFilePrompt::Kind::CannotOpen);
    EXPECT_EQ(prompter.asked[1].text, "/t/w.txt\n\nCan't open file.");
}

TEST_F(ChoiceFixture, AMissingFileIsCreatedOrRefusedWithCannotCreateFile) {
    EXPECT_TRUE(CheckTransferFileChoice("/t/new.txt", files, prompter));
    EXPECT_EQ(files.files.count("/t/new.txt"), 1u);
    EXPECT_TRUE(prompter.asked.empty());

    files.refuseCreate = true;
    vekora::app::languageSelector().setLanguage(vekora::app::kFrench);
    EXPECT_FALSE(CheckTransferFileChoice("/t/other.txt", files, prompter));
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].kind, TransferFilePrompt::Kind::CannotCreate);
    EXPECT_EQ(prompter.asked[0].text, "Cannot create file!");
}

TEST_F(ChoiceFixture, AnyOtherOpenFailureRejectsSilently) {
    files.unreadableFolder = true;
    EXPECT_FALSE(CheckTransferFileChoice("/locked/w.txt", files, prompter));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(ToggleTransferToFile, CancellingTheDialogLeavesTheSwitchOffAndMarksAChange) {
    std::int32_t on = 0;
    std::string name;
    int changes = 0;
    ToggleTransferToFile(
        on, name, [] { return std::nullopt; }, [&] { ++changes; });
    EXPECT_EQ(on, 0);
    EXPECT_EQ(changes, 1);
}

TEST(ToggleTransferToFile, AChosenFileSwitchesOnAndANamedFileTogglesWithoutAsking) {
    std::int32_t on = 0;
    std::string name;
    int dialogs = 0;
    const auto choose = [&]() -> std::optional<std::string> {
        ++dialogs;
        return std::string("/t/w.txt");
    };
    ToggleTransferToFile(on, name, choose, [] {});
    EXPECT_EQ(on, 1);
    EXPECT_EQ(name, "/t/w.txt");
    ToggleTransferToFile(on, name, choose, [] {});
    ToggleTransferToFile(on, name, choose, [] {});
    EXPECT_EQ(on, 1);
    EXPECT_EQ(dialogs, 1);
}

} // namespace
