/*
 * Carries the state of the Interface command across its dialog. begin() records the link's
 * settings and connection in initial_ and wasConnected_; dialog_ and dialogConnected_ follow each
 * OK attempt; dialogClosedPort_ tells finishCancel whether the old port must be reopened. begin()
 * must run first, because both finish methods compare against what it recorded and resume the
 * reader it paused.
 */
#include "link/InterfaceCommand.h"

#include <algorithm>

namespace vekora::link {

std::optional<std::size_t> PortListSelection(const std::vector<int>& portNumbers,
                                             std::int32_t portIndex) {
    // Widened to 64 bits so that adding one to INT32_MAX cannot overflow. Port index 2 selects the
    // entry holding 3, which is COM3.
    const std::int64_t wanted = static_cast<std::int64_t>(portIndex) + 1;
    const auto it = std::find(portNumbers.begin(), portNumbers.end(), wanted);
    if (it == portNumbers.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - portNumbers.begin());
}

InterfaceCommand::InterfaceCommand(SerialLink& link) : link_(link) {}

void InterfaceCommand::begin() {
    initial_ = link_.settings();
    dialog_ = initial_;
    wasConnected_ = link_.isConnected();
    dialogConnected_ = wasConnected_;
    dialogClosedPort_ = false;
    if (wasConnected_) {
        link_.pauseReader();
    }
}

bool InterfaceCommand::tryDialogOk(SerialSettings dialogSettings,
                                   std::optional<int> selectedPortNumber) {
    // The port is closed before any open, so the new settings are never opened while the old port
    // is still held; dialogClosedPort_ records that Cancel has a port to restore.
    if (dialogConnected_ || link_.portOpen()) {
        link_.closePort();
        dialogClosedPort_ = true;
    }
    if (selectedPortNumber) {
        // Port numbers start at 1 and the index at 0, so COM4 is stored as index 3.
        dialogSettings.portIndex = *selectedPortNumber - 1;
    }
    dialog_ = dialogSettings;
    dialogConnected_ = link_.openPort(dialog_);
    return dialogConnected_;
}

InterfaceCommand::OkOutcome InterfaceCommand::finishOk(bool configurationModified,
                                                       bool aboutAfterInterface,
                                                       int transmitterType, int modelIndex) {
    OkOutcome outcome;
    // A document that is already marked as modified is not marked again; otherwise the document is
    // marked when the parameters changed.
    outcome.markModified = !configurationModified && !dialog_.sameParameters(initial_);
    SerialSettings settings = dialog_;
    settings.rebuildText();
    link_.setSettings(settings);
    link_.setConnected(dialogConnected_);
    link_.resumeReader();
    if (aboutAfterInterface) {
        outcome.showSettings = true;
        // Only transmitter type 0, or type 3 with model index 2, runs the detection box; other
        // types only show the settings.
        outcome.runDetection = transmitterType == 0 || (transmitterType == 3 && modelIndex == 2);
    }
    // Gaining a connection where there was none also marks the configuration as modified, even
    // when the parameters are the same.
    if (!configurationModified && !outcome.markModified && !wasConnected_ && dialogConnected_) {
        outcome.markModified = true;
    }
    return outcome;
}

void InterfaceCommand::finishCancel() {
    // Without a connection at begin() the reader was not paused, so there is nothing to resume.
    if (!wasConnected_) {
        return;
    }
    // When the dialog never closed the port, the reader paused in begin() simply resumes.
    if (!dialogClosedPort_) {
        link_.resumeReader();
        return;
    }
    // The dialog closed the port and found no new one: open the old one again.
    if (link_.openPort(initial_)) {
        link_.setConnected(true);
        link_.resumeReader();
    } else {
        link_.setConnected(false);
        link_.pauseReader();
    }
}

} // namespace vekora::link
