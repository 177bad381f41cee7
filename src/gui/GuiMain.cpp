/*
 * Starts the windowed program. It reads the profile once for preferences and keystroke pacing,
 * sets the language, and takes the port, simulation and configuration-file choices from the
 * command line. It then builds the window and the session and runs Qt's event loop.
 */
#include "gui/GuiMain.h"

#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"
#include "app/StringTable.h"
#include "cli/Arguments.h"
#include "gui/GuiSession.h"
#include "gui/MainWindow.h"

#include <QApplication>

namespace vekora::gui {

namespace {

// The first operand that is not an option's value: a configuration file to load.
std::string configurationOperand(const cli::Arguments& arguments) {
    // The word after --port or --profile is that option's value and is skipped; words starting
    // with '-' are other options.
    const auto& items = arguments.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& word = items[i];
        if (word == "--port" || word == "--profile") {
            ++i;
        } else if (!word.empty() && word[0] != '-') {
            return word;
        }
    }
    return {};
}

} // namespace

int runGui(int argc, char** argv) {
    // Parsed before QApplication, which may remove the options it recognises from argv.
    const auto arguments = cli::Arguments::fromMain(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vekora"));

    app::ProfileFile profile(app::DefaultProfilePath(arguments.value("--profile"), argv[0]));
    GuiSession::Options options;
    const app::IniDocument profileDocument = profile.snapshot();
    options.preferences = app::LoadPreferences(profileDocument);
    options.pacing = output::KeystrokePacing::load(profileDocument);
    // Set before the window is built, since its constructor loads its untitled name from the
    // string table.
    app::languageSelector().setLanguage(options.preferences.effectiveLanguage());
    options.simulate = arguments.has("--simulate");
    options.device = arguments.value("--port").value_or(std::string());
    options.configurationFile = configurationOperand(arguments);
    options.profile = &profile;

    MainWindow window;
    // The session holds a reference to window and a pointer to profile; locals are destroyed in
    // reverse order, so the session goes first.
    GuiSession session(window, std::move(options));
    window.show();
    session.start();
    return QApplication::exec();
}

} // namespace vekora::gui
