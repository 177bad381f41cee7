/*
 * Tests TransferFileWriter, which appends a record to an existing transfer file and reports
 * failures as a line in the result window. Also tests the checks run when a transfer file is
 * chosen. CheckTransferFileChoice asks a scripted prompter whether to overwrite or append an
 * existing file, creates a missing one, and rejects the name on refusal or failure.
 * ToggleTransferToFile flips the transfer switch and opens the file dialog only while no name is
 * stored. All files live in MemoryFiles, and each language change is undone before the test
 * asserts.
 */
#include "app/StringTable.h"
#include "output/TransferFileChoice.h"
#include "output/TransferFileWriter.h"

#include "MemoryTransferFiles.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vekora::output;
using namespace vekora::output::fakes;

namespace {

struct WriterFixture : ::testing::Test {
    MemoryFiles files;
    CollectingWindow window;
    bool showErrors = true;
    // The lambda reads showErrors at each error, so a test can switch messages off after the
    // writer is built.
    TransferFileWriter writer{files, &window, [this] { return showErrors; }};
};

TEST_F(WriterFixture, AppendsRecordsAsTheyAreWithNothingBetween) {
    files.files["/t/w.txt"].bytes = "old";
    // WriteRecordToFile answers 1 or 0 and appendRecord a bool. Records go on byte for byte, so
    // "old" plus "1.00 g" plus "2.00 g\r\n" gives "old1.00 g2.00 g\r\n".
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "1.00 g"), 1);
    EXPECT_TRUE(writer.appendRecord("/t/w.txt", "2.00 g\r\n"));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "old1.00 g2.00 g\r\n");
    EXPECT_EQ(window.text_, "");
}

TEST_F(WriterFixture, AMissingFileIsNotCreatedAndGivesFileNotFound) {
    EXPECT_EQ(writer.WriteRecordToFile("/t/gone.txt", "1"), 0);
    EXPECT_EQ(files.files.count("/t/gone.txt"), 0u);
    // The error line has kind, action, path and reason separated by five spaces, and ends in
    // "\r\n".
    EXPECT_EQ(window.text_, "Error     Transfer to File     /t/gone.txt     File not found.\r\n");
}

TEST_F(WriterFixture, ALockedFileGivesAccessDeniedInTheChosenLanguage) {
    files.files["/t/w.txt"].denied = true;
    // The selected language is shared by all tests, so it is set back to English before any
    // assertion.
    vekora::app::languageSelector().setLanguage(vekora::app::kGerman);
    EXPECT_EQ(writer.WriteRecordToFile("/t/w.txt", "1"), 0);
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    // The literal is split because a hex escape takes every following hex digit, and the letter b
    // would otherwise join it.
    EXPECT_EQ(window.text_, "Fehler     \xDC"
                            "bertragung in Datei     /t/w.txt     Zugriff verweigert.\r\n");
}

TEST_F(WriterFixture, AFailedWriteIsCutBackReportedAndReturnsZero) {
    auto& file = files.files["/t/w.txt"];
    file.bytes = "1.00 g\r\n";
    // Only "2.0" reaches the file before the write fails. The writer cuts the file back to the 8
    // bytes it had, and the reason column shows the action name.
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
    // With messages off, the failure is still returned as 0.
    EXPECT_EQ(writer.WriteRecordToFile("/t/gone.txt", "1"), 0);
    EXPECT_EQ(window.text_, "");
}

// Answers the dialog's questions from a script and remembers them.
class ScriptedPrompter final : public TransferFilePrompter {
public:
    // Gives the scripted answers in order and Ok once they run out, and keeps every prompt for the
    // test to inspect.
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
    // A Yes to the overwrite question empties the file before the function returns.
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
    // After a No to overwriting, the second question asks about appending.
    EXPECT_EQ(prompter.asked[1].text, "/t/w.txt\n\nAppend file?");
}

TEST_F(ChoiceFixture, NoThenNoOrCancelRejectsTheName) {
    files.files["/t/w.txt"].bytes = "old";
    prompter.answers = {PromptAnswer::No, PromptAnswer::No};
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    // Cancel at the first question rejects the name as well, and the content is untouched in both
    // cases.
    prompter.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    EXPECT_EQ(files.files["/t/w.txt"].bytes, "old");
}

TEST_F(ChoiceFixture, AnOverwriteThatFailsSaysCantOpenFile) {
    files.files["/t/w.txt"].bytes = "old";
    files.refuseCreate = true;
    prompter.answers = {PromptAnswer::Yes};
    // Because create is refused, the overwrite fails and a second prompt of kind CannotOpen
    // follows.
    EXPECT_FALSE(CheckTransferFileChoice("/t/w.txt", files, prompter));
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].kind, TransferFilePrompt::Kind::CannotOpen);
    EXPECT_EQ(prompter.asked[1].text, "/t/w.txt\n\nCan't open file.");
}

TEST_F(ChoiceFixture, AMissingFileIsCreatedOrRefusedWithCannotCreateFile) {
    // A new name is created at once, with no question.
    EXPECT_TRUE(CheckTransferFileChoice("/t/new.txt", files, prompter));
    EXPECT_EQ(files.files.count("/t/new.txt"), 1u);
    EXPECT_TRUE(prompter.asked.empty());

    files.refuseCreate = true;
    vekora::app::languageSelector().setLanguage(vekora::app::kFrench);
    EXPECT_FALSE(CheckTransferFileChoice("/t/other.txt", files, prompter));
    vekora::app::languageSelector().setLanguage(vekora::app::kEnglish);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].kind, TransferFilePrompt::Kind::CannotCreate);
    // The test expects this English text even though French is selected.
    EXPECT_EQ(prompter.asked[0].text, "Cannot create file!");
}

TEST_F(ChoiceFixture, AnyOtherOpenFailureRejectsSilently) {
    files.unreadableFolder = true;
    // With unreadableFolder set, the probe reports AccessDenied for the missing file, which gets
    // no prompt.
    EXPECT_FALSE(CheckTransferFileChoice("/locked/w.txt", files, prompter));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(ToggleTransferToFile, CancellingTheDialogLeavesTheSwitchOffAndMarksAChange) {
    std::int32_t on = 0;
    std::string name;
    int changes = 0;
    // A chooser returning nullopt leaves the switch off and the name empty, but the change
    // callback still runs once.
    ToggleTransferToFile(
        on, name, [] { return std::nullopt; }, [&] { ++changes; });
    EXPECT_EQ(on, 0);
    EXPECT_EQ(name, "");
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
    // With a name stored, these calls flip the switch from 1 to 0 and back to 1 without calling
    // the chooser again.
    ToggleTransferToFile(on, name, choose, [] {});
    ToggleTransferToFile(on, name, choose, [] {});
    EXPECT_EQ(on, 1);
    EXPECT_EQ(dialogs, 1);
}

} // namespace
