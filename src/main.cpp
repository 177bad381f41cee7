/*
 * Chooses the mode. A command-line command runs and ends the process. Otherwise the window opens
 * when the environment names a display, and failing that the program complains and reruns
 * headless.
 */
#include "app/StringIds.h"
#include "cli/CliMessage.h"
#include "cli/Commands.h"
#include "cli/ProfilePreferences.h"

#ifdef VEKORA_HAVE_GUI
#include "gui/GuiMain.h"
#endif

#include <cstdlib>

int main(int argc, char** argv) {
    const auto arguments = vekora::cli::Arguments::fromMain(argc, argv);
    // A status means the arguments named a command-line mode and it has run.
    if (const auto status = vekora::cli::runCommandLineMode(arguments)) {
        return *status;
    }
#ifdef VEKORA_HAVE_GUI
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An empty variable counts the same as an unset one.
    const bool canShowWindow =
        (display && *display) || (wayland && *wayland) || (platform && *platform);
    if (canShowWindow) {
        return vekora::gui::runGui(argc, argv);
    }
#endif
    vekora::cli::LoadProfilePreferences(arguments); // the profile's language for the message
    vekora::cli::Complain(vekora::cli::CliMessage(vekora::app::ids::kCliNoDisplay));
    std::vector<std::string> items = arguments.items();
    // The same arguments, with --headless put in front.
    items.insert(items.begin(), "--headless");
    return vekora::cli::runHeadless(vekora::cli::Arguments(std::move(items)));
}
