#pragma once

#include "link/SerialLink.h"
#include "link/SerialSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vekora::link {

// The entry of the dialog's port list (COM numbers in the order listed) that shows the
// configured port: the one numbered port index plus one; nullopt when that port is not
// present, so that nothing is selected and OK keeps the configured port index.
std::optional<std::size_t> PortListSelection(const std::vector<int>& portNumbers,
                                             std::int32_t portIndex);

// The logic of the "&Interface..." command around its dialog (the widgets are the
// GUI's): the reader pauses while the dialog is open; OK closes the port and opens it
// with the new settings (the dialog stays open when that fails); Cancel puts the old
// port back.
//
// Use: begin(); run the dialog, calling tryDialogOk() for each press of OK until it
// returns true or the user cancels; then finishOk() or finishCancel().
class InterfaceCommand {
public:
    struct OkOutcome {
        bool markModified = false; // the configuration changed
        bool showSettings = false; // "About dlg after Interface dlg": show the text form
        bool runDetection = false; // ... and run the detection box (receive state 2)
    };

    explicit InterfaceCommand(SerialLink& link);

    // Before the dialog opens: remember the link state, pause the reader.
    void begin();
    // The settings the dialog starts with.
    const SerialSettings& initialSettings() const { return initial_; }

    // The dialog's OK button: closes the port if the dialog holds it open, takes the
    // selected port (when one is selected), opens with the dialog's settings. False
    // when the open failed: show message 1401 and keep the dialog open.
    bool tryDialogOk(SerialSettings dialogSettings, std::optional<int> selectedPortNumber);

    // After the dialog closed with OK. `configurationModified` is the document's mark;
    // `aboutAfterInterface` the profile option "AAI"; transmitter type and model
    // decide whether the detection box runs.
    OkOutcome finishOk(bool configurationModified, bool aboutAfterInterface, int transmitterType,
                       int modelIndex);
    // After the dialog closed with Cancel.
    void finishCancel();

    // The settings the dialog left (valid after a successful tryDialogOk()).
    const SerialSettings& dialogSettings() const { return dialog_; }

private:
    SerialLink& link_;
    SerialSettings initial_;
    SerialSettings dialog_;
    bool wasConnected_ = false;
    bool dialogConnected_ = false;
    bool dialogClosedPort_ = false;
};

} // namespace vekora::link
