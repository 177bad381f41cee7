#pragma once

#include <string>

namespace vekora::processing {

// What the response intake needs from the windows around it; the GUI implements it.
// Every call comes on the thread that dispatches lines (the GUI thread). The defaults
// do nothing, so a host without windows (offline replay) overrides nothing.
class IntakeHost {
public:
    virtual ~IntakeHost() = default;
    // A line arrived: show it raw in the status bar. Called first for every line.
    virtual void showReceivedLine(const std::string& line) { (void)line; }
    // True while a modal dialog is open over the main window: lines are then consumed
    // without processing.
    virtual bool modalDialogOpen() const { return false; }
    // The balance property sheet is open (receive state 3): the line goes to its preview.
    virtual void forwardToPreview(const std::string& line) { (void)line; }
    // The display line of the Transmitter window (value and unit, or the whole line).
    virtual void showDisplayLine(const std::string& text) { (void)text; }
};

} // namespace vekora::processing
