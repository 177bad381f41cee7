/*
 * Checks the main window without any session: its title, line wrapping in the result view, how
 * appended text treats the user's selection and the modified flag, and the received-line pane. One
 * test saves a screenshot when the environment variable is set.
 */
#include "gui/MainWindow.h"
#include "gui/ResultView.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using vekora::gui::MainWindow;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void titleNamesTheUntitledConfiguration() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("KESTRANE Vekora - Untitled"));
    }

    void resultViewDoesNotWrapLines() {
        MainWindow window;
        QCOMPARE(window.resultView()->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // The selection covers "ir" in "first". Appending must leave it in place while text goes to
    // the document end.
    void appendGoesToTheEndAndKeepsTheUserSelection() {
        MainWindow window;
        auto* view = window.resultView();
        view->appendResultText(QStringLiteral("first\r\n"));
        QTextCursor selection(view->document());
        selection.setPosition(1);
        selection.setPosition(3, QTextCursor::KeepAnchor);
        view->setTextCursor(selection);
        // Clearing the flag here shows that the appends below set it again.
        view->document()->setModified(false);

        // Text and its line end arrive in separate calls and still form one line. CRLF shows as a
        // single newline.
        view->appendResultText(QStringLiteral("12.34 g"));
        view->appendResultText(QStringLiteral("\r\n"));

        QCOMPARE(view->toPlainText(), QStringLiteral("first\n12.34 g\n"));
        QCOMPARE(view->textCursor().selectedText(), QStringLiteral("ir"));
        QVERIFY(view->document()->isModified());
    }

    void statusBarShowsTheLastReceivedLine() {
        MainWindow window;
        window.showReceivedLine(QStringLiteral("S S      12.345 g"));
        auto* pane = window.findChild<QLabel*>(QStringLiteral("receivedLinePane"));
        QVERIFY(pane);
        QCOMPARE(pane->text(), QStringLiteral("S S      12.345 g"));
    }

    void screenshotOfTheMainWindow() {
        MainWindow window;
        window.resultView()->appendResultText(
            QStringLiteral("S S      12.345 g\r\nS S      12.351 g\r\n"));
        window.showReceivedLine(QStringLiteral("S S      12.351 g"));
        // Fills the link pane with a port description and a connected state, so the screenshot
        // shows every pane filled.
        window.showLinkState(QStringLiteral("COM1,9600,1,8,N"), true);
        window.show();
        // Waits until the window is really shown, so the grab does not capture an unpainted
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString dir = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(window.grab().save(dir + QStringLiteral("/main-window.png")));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
