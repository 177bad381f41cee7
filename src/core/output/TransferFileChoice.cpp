/*
 * Checks a transfer-file name confirmed in the dialog, and flips the transfer-to-file switch.
 * CheckTransferFileChoice probes the file first. A missing file is created. For an existing file
 * it asks through the prompter whether to overwrite it or append to it. ToggleTransferToFile asks
 * for a file name only when the switch is being turned on and no name is set.
 */
#include "output/TransferFileChoice.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace vekora::output {
namespace {

// The path heads the message, then a blank line, then the question; the caption is always the
// "Transfer to File" text.
TransferFilePrompt prompt(TransferFilePrompt::Kind kind, const std::string& path, int textId) {
    return {kind, path + "\n\n" + app::LoadLanguageString(textId),
            app::LoadLanguageString(app::ids::kTransferToFile)};
}
} // namespace

bool CheckTransferFileChoice(const std::string& path, TransferFileSystem& files,
                             TransferFilePrompter& prompter) {
    switch (files.probe(path)) {
    case FileFailure::None:
        break;
    case FileFailure::NotFound:
        // Created without truncate, so a file that appeared after the probe is not emptied.
        if (files.create(path, false)) {
            return true;
        }
        prompter.ask({TransferFilePrompt::Kind::CannotCreate,
                      app::StringById(app::ids::kCannotCreateFile), std::string()});
        return false;
    // AccessDenied or Other from the probe rejects the name without any message.
    default:
        return false;
    }
    // Reached only when the file exists and is readable.
    switch (prompter.ask(
        prompt(TransferFilePrompt::Kind::Overwrite, path, app::ids::kFileExistsOverwrite))) {
    case PromptAnswer::Yes:
        if (files.create(path, true)) {
            return true;
        }
        prompter.ask(prompt(TransferFilePrompt::Kind::CannotOpen, path, app::ids::kCannotOpenFile));
        return false;
    // Declining the overwrite leads to a second question; only Yes to appending accepts the name.
    case PromptAnswer::No:
        return prompter.ask(prompt(TransferFilePrompt::Kind::Append, path,
                                   app::ids::kAppendFile)) == PromptAnswer::Yes;
    // Cancel rejects the name.
    default:
        return false;
    }
}

void ToggleTransferToFile(std::int32_t& transferToFile, std::string& transferFileName,
                          const std::function<std::optional<std::string>()>& chooseFile,
                          const std::function<void()>& markChanged) {
    if (transferToFile == 0 && transferFileName.empty()) {
        auto chosen = chooseFile ? chooseFile() : std::nullopt;
        if (!chosen) {
            // On cancel the switch stays off, yet markChanged still runs.
            transferFileName.clear();
            markChanged();
            return;
        }
        transferFileName = std::move(*chosen);
    }
    // 0 becomes 1 and any other value becomes 0.
    transferToFile = transferToFile == 0 ? 1 : 0;
    markChanged();
}

} // namespace vekora::output
