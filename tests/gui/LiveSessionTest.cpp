/*
 * Starts a real session in simulation mode behind a shown main window and waits until simulated
 * weighing lines reach the result window, the received-line pane and the link pane. With the
 * environment variable set, it also saves a screenshot of the live window.
 */
#include "gui/GuiSession.h"
#include "gui/MainWindow.h"
#include "gui/ResultView.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace vekora;

// The whole receive path behind the window: simulated balance on a pseudo-terminal,
// serial port, reader and dispatch threads, queued events, engine, result window.
class LiveSessionTest : public QObject {
    Q_OBJECT
private slots:
    void linesFromTheSimulatedBalanceAppearInTheResultWindow() {
        gui::MainWindow window;
        gui::GuiSession::Options options;
        options.simulate = true;
        // Leaves the preferences with no settings file name.
        options.preferences.vekFile.clear();
        gui::GuiSession session(window, options);
        window.show();
        session.start();

        QVERIFY(session.capture().link().isConnected());
        // `QTRY_VERIFY_WITH_TIMEOUT` keeps the event loop running for up to 8000 ms, which lets
        // the queued events from the reader and dispatch threads arrive. " g\n" means a full line
        // with its unit has ended.
        QTRY_VERIFY_WITH_TIMEOUT(
            window.resultView()->toPlainText().contains(QStringLiteral(" g\n")), 8000);
        auto* pane = window.findChild<QLabel*>(QStringLiteral("receivedLinePane"));
        QVERIFY(pane->text().startsWith(QStringLiteral("S S")));
        auto* settingsPane = window.findChild<QLabel*>(QStringLiteral("serialSettingsPane"));
        QVERIFY(!settingsPane->text().isEmpty());

        // A screenshot is only written when this variable names a directory.
        const QString dir = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(window.grab().save(dir + QStringLiteral("/main-window-live.png")));
        }
    }
};

QTEST_MAIN(LiveSessionTest)
#include "LiveSessionTest.moc"
