#pragma once

#include "output/TransferFileSystem.h"

#include <functional>
#include <optional>
#include <string>

namespace vekora::output {

// A question or message of the transfer-file dialog, with its text already composed in
// the current language. The GUI shows it as a message box.
struct TransferFilePrompt {
    enum class Kind {
        Overwrite,    // Yes/No/Cancel, question icon
        Append,       // Yes/No, question icon
        CannotOpen,   // OK, exclamation icon
        CannotCreate, // OK, the platform's error caption (caption left empty)
    };
    Kind kind;
    std::string text;
    std::string caption;
};

enum class PromptAnswer { Yes, No, Cancel, Ok };

class TransferFilePrompter {
public:
    virtual ~TransferFilePrompter() = default;
    virtual PromptAnswer ask(const TransferFilePrompt& prompt) = 0;
};

// The checks the transfer-file dialog makes before it accepts a confirmed name: an
// existing file is overwritten (emptied at once), appended to, or the name is rejected;
// a missing file is created. True when the dialog may close with this name.
bool CheckTransferFileChoice(const std::string& path, TransferFileSystem& files,
                             TransferFilePrompter& prompter);

// The toolbar/menu command "Transfer to File". When the switch is off and no file is
// named, chooseFile shows the save-style dialog (nothing: cancelled; then the name is
// cleared and the switch stays off). Otherwise the switch is inverted. markChanged is
// called whenever the configuration changed.
void ToggleTransferToFile(std::int32_t& transferToFile, std::string& transferFileName,
                          const std::function<std::optional<std::string>()>& chooseFile,
                          const std::function<void()>& markChanged);

} // namespace vekora::output
