/*
 * Wires the capture session to the Qt main window. The constructor picks the device: a started
 * simulator's terminal, the --port device or, when neither is set, numbered ports through the
 * profile. It builds the keystroke and transfer-file channels and hands them to the capture
 * session, with itself as host, result window and beep channel. Link threads and the keystroke
 * transfer only post events to the window, and the event filter handles them on the GUI thread.
 * start() must follow construction to load the configuration and open the port.
 */
#include "gui/GuiSession.h"

#include "app/StringIds.h"
#include "app/StringTable.h"
#include "app/TextEncoding.h"
#include "config/ConfigurationFile.h"
#include "gui/LinkEvent.h"
#include "gui/MainWindow.h"
#include "gui/QtText.h"
#include "gui/ResultView.h"
#include "link/LinkStringIds.h"
#include "output/TransferBusy.h"
#include "platform/posix/PosixPortDirectory.h"
#include "platform/posix/PosixPortFactory.h"
#include "platform/posix/TransferFilePosix.h"
#include "platform/x11/X11KeystrokeTarget.h"
#include "sim/BuiltInSimulator.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace vekora::gui {

namespace {
constexpr int kStringPortBusy = 1401;
} // namespace

GuiSession::GuiSession(MainWindow& window, Options options)
    : window_(window), options_(std::move(options)) {
    // Without this filter the posted LinkEvent and TransferDoneEvent would never reach the
    // session.
    window_.installEventFilter(this);

    if (options_.simulate) {
        std::string error;
        simulator_ = sim::StartBuiltInSimulator(error);
        if (simulator_) {
            device_ = simulator_->simulator->terminalPath();
        } else {
            // device_ then stays empty, so the numbered port factory below is used.
            reportError(app::FillPlaceholders(
                app::LoadLanguageString(app::ids::kCannotStartSimulator), {error}));
        }
    } else {
        device_ = options_.device;
    }

    keystrokeTarget_ = platform::X11KeystrokeTarget::open(nullptr, options_.pacing);
    // When no keystroke target opens, keystrokes_ stays null and the capture session gets a null
    // keystroke channel.
    if (keystrokeTarget_) {
        keystrokeTarget_->addOwnWindow(window_.winId());
        keystrokes_ = std::make_unique<output::KeystrokeTransfer>(
            *keystrokeTarget_,
            [this] { QCoreApplication::postEvent(&window_, new TransferDoneEvent); },
            output::TransferBusy());
    }
    files_ = std::make_unique<platform::TransferFilePosix>();
    // The lambda reads the preference at each error, not once here.
    transferFile_ = std::make_unique<output::TransferFileWriter>(
        *files_, this, [this] { return options_.preferences.showTransferErrors != 0; });

    app::CaptureSession::Environment environment;
    if (!device_.empty()) {
        environment.ports = platform::posix::MakeDevicePortFactory(device_);
    } else {
        // The configuration's port number, mapped to a device through the profile.
        environment.ports = platform::posix::MakeNumberedPortFactory(
            std::make_shared<platform::posix::PosixPortDirectory>(options_.profile));
    }
    // Called from the link's threads: only queue an event for the GUI thread.
    environment.postToMain = [target = &window_](link::LinkNotice notice) {
        QCoreApplication::postEvent(target, new LinkEvent(notice));
    };
    environment.channels.keystrokes = keystrokes_.get();
    environment.channels.resultWindow = this;
    environment.channels.transferFile = transferFile_.get();
    environment.channels.beep = this;
    environment.host = this;
    capture_ = std::make_unique<app::CaptureSession>(std::move(environment));
}

GuiSession::~GuiSession() {
    window_.removeEventFilter(this);
    // Stop the threads before the channels and the simulator go away.
    capture_.reset();
}

void GuiSession::start() {
    // A configuration file named on the command line wins over the one remembered in the
    // preferences.
    const std::string& file = options_.configurationFile.empty() ? options_.preferences.vekFile
                                                                 : options_.configurationFile;
    const int family = options_.preferences.initialBalanceFamily();
    config::Configuration startConfiguration = config::Configuration::makeNew(family);
    if (!file.empty()) {
        const auto result = config::LoadConfigurationFile(file, startConfiguration, family);
        if (result.ok()) {
            window_.setDocumentTitle(QFileInfo(QString::fromStdString(file)).fileName());
        } else {
            // The target is untouched by a failed load: the new configuration stays.
            reportError(result.message);
        }
    }
    capture_->applyConfiguration(startConfiguration);
    capture_->link().resetLineQueue();
    // A failed reconnect still reaches showLinkState, so the settings pane shows the port as
    // disconnected.
    if (!capture_->link().reconnect()) {
        reportError(app::LoadLanguageString(kStringPortBusy));
    }
    showLinkState();
}

bool GuiSession::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == LinkEvent::eventType()) {
            handleNotice(static_cast<LinkEvent*>(event)->notice());
            // Returning true consumes the event; any other event goes on to the default handling.
            return true;
        }
        if (event->type() == TransferDoneEvent::eventType()) {
            capture_->link().transferFinished();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GuiSession::handleNotice(link::LinkNotice notice) {
    capture_->handleNotice(notice);
    if (notice == link::LinkNotice::LineReady) {
        return;
    }
    // Any notice other than LineReady and LinkDown is reported as the connection coming back.
    const int id = notice == link::LinkNotice::LinkDown ? link::ids::kConnectionLost
                                                        : link::ids::kConnectionBack;
    const std::string device = capture_->link().deviceName();
    // The device name is converted to code page 1252 to fill the placeholder of the 1252 string,
    // and the whole message is converted back for Qt.
    window_.showReceivedLine(fromCp1252(
        app::FillPlaceholders(app::LoadLanguageString(id), {app::Utf8ToCp1252(device)})));
    showLinkState();
}

void GuiSession::showLinkState() {
    const auto& link = capture_->link();
    window_.showLinkState(QString::fromStdString(link.settings().text), link.isConnected());
}

void GuiSession::showReceivedLine(const std::string& line) {
    window_.showReceivedLine(fromCp1252(line));
}

bool GuiSession::modalDialogOpen() const {
    // Any application-modal widget counts, not only the session's own message boxes.
    return QApplication::activeModalWidget() != nullptr;
}

void GuiSession::showDisplayLine(const std::string& text) {
    (void)text;
}

void GuiSession::appendText(const std::string& text) {
    window_.resultView()->appendResultText(fromCp1252(text));
}

void GuiSession::beep() {
    QApplication::beep();
}

void GuiSession::reportError(const std::string& cp1252Text) {
    // A modal warning box: this call returns only after the user closes it.
    QMessageBox::warning(&window_, fromCp1252(app::StringById(app::ids::kApplicationTitle)),
                         fromCp1252(cp1252Text));
}

} // namespace vekora::gui
