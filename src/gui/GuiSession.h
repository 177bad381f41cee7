#pragma once

#include "app/CaptureSession.h"
#include "app/Preferences.h"
#include "app/ProfileFile.h"
#include "output/KeystrokePacing.h"
#include "output/KeystrokeTransfer.h"
#include "output/TransferFileWriter.h"
#include "processing/IntakeHost.h"

#include <QObject>

#include <memory>
#include <string>

namespace vekora::platform {
class X11KeystrokeTarget;
class TransferFilePosix;
} // namespace vekora::platform

namespace vekora::sim {
struct BuiltInSimulator;
}

namespace vekora::gui {

class MainWindow;

// Binds the capture session to the main window: the window is the result-window
// channel and the intake host, link notices arrive as queued events to it.
class GuiSession final : public QObject,
                         public processing::IntakeHost,
                         public output::ResultWindowChannel,
                         public output::BeepChannel {
    Q_OBJECT
public:
    struct Options {
        std::string device;            // --port DEVICE; empty: none given
        bool simulate = false;         // --simulate
        std::string configurationFile; // named on the command line
        app::Preferences preferences;
        app::ProfileFile* profile = nullptr; // numbers the serial ports; may be null
        output::KeystrokePacing pacing;      // from the profile
    };

    GuiSession(MainWindow& window, Options options);
    ~GuiSession() override;

    // Loads the start configuration and opens the port.
    void start();

    app::CaptureSession& capture() { return *capture_; }

    // IntakeHost
    void showReceivedLine(const std::string& line) override;
    bool modalDialogOpen() const override;
    void showDisplayLine(const std::string& text) override;
    // ResultWindowChannel
    void appendText(const std::string& text) override;
    // BeepChannel
    void beep() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleNotice(link::LinkNotice notice);
    void showLinkState();
    void reportError(const std::string& cp1252Text);

    MainWindow& window_;
    Options options_;
    std::unique_ptr<sim::BuiltInSimulator> simulator_;
    std::unique_ptr<platform::X11KeystrokeTarget> keystrokeTarget_;
    std::unique_ptr<output::KeystrokeTransfer> keystrokes_;
    std::unique_ptr<platform::TransferFilePosix> files_;
    std::unique_ptr<output::TransferFileWriter> transferFile_;
    std::unique_ptr<app::CaptureSession> capture_;
    std::string device_;
};

} // namespace vekora::gui
