/*
 * Test double that plays all four output channels and the intake host at once, with switches to
 * make the foreground check, the dialog check, typing and file writing behave as needed. Each
 * entry in the log is a short prefix naming the channel, then the payload, so a test can compare
 * the whole order of side effects with one vector.
 */
#pragma once

#include "output/OutputChannels.h"
#include "processing/IntakeHost.h"

#include <string>
#include <vector>

// Channels and host that write every call, in order, into one log.
struct RecordingChannels final : vekora::output::KeystrokeChannel,
                                 vekora::output::ResultWindowChannel,
                                 vekora::output::TransferFileChannel,
                                 vekora::output::BeepChannel,
                                 vekora::processing::IntakeHost {
    std::vector<std::string> log;
    // Returned by `foregroundIsOwnWindow`.
    bool ownWindowInFront = false;
    bool dialogOpen = false;
    bool typingBusy = false; // a transfer is running: typeText refuses
    bool fileFails = false;

    bool foregroundIsOwnWindow() const override { return ownWindowInFront; }
    // A refused call is still logged, with a "busy:" prefix, so tests can see that typing was
    // attempted.
    bool typeText(const std::string& text) override {
        log.push_back((typingBusy ? "busy:" : "type:") + text);
        return !typingBusy;
    }
    void appendText(const std::string& text) override { log.push_back("window:" + text); }
    // Logs the file name and the bytes separated by ':', and reports failure when `fileFails` is
    // set.
    bool appendRecord(const std::string& fileName, const std::string& bytes) override {
        log.push_back((fileFails ? "file failed:" : "file:") + fileName + ":" + bytes);
        return !fileFails;
    }
    void beep() override { log.push_back("beep"); }

    void showReceivedLine(const std::string& line) override { log.push_back("status:" + line); }
    bool modalDialogOpen() const override { return dialogOpen; }
    void forwardToPreview(const std::string& line) override { log.push_back("preview:" + line); }
    void showDisplayLine(const std::string& text) override { log.push_back("display:" + text); }

    // The same object fills every slot, so the returned `OutputChannels` holds pointers to this
    // instance and must not outlive it.
    vekora::output::OutputChannels channels() { return {this, this, this, this}; }
};
