/*
 * Builds the main window. The result view fills the centre and four labels sit in the status bar:
 * the received-line pane stretches on the left and the other three are fixed on the right. The
 * setters only change pane texts and the caption.
 */
#include "gui/MainWindow.h"

#include "app/StringTable.h"
#include "gui/QtText.h"
#include "gui/ResultView.h"

#include <QLabel>
#include <QStatusBar>

namespace vekora::gui {

namespace {
constexpr int kUntitledId = 1222;
} // namespace

// Each child is parented to the window, which deletes it along with itself.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), resultView_(new ResultView(this)), receivedLinePane_(new QLabel(this)),
      serialSettingsPane_(new QLabel(this)), hotkeyPane_(new QLabel(this)),
      commandPane_(new QLabel(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setCentralWidget(resultView_);

    receivedLinePane_->setObjectName(QStringLiteral("receivedLinePane"));
    // Plain text, so a received line is never read as markup.
    receivedLinePane_->setTextFormat(Qt::PlainText);
    serialSettingsPane_->setObjectName(QStringLiteral("serialSettingsPane"));
    // The minimum width is a sample settings text plus 8 pixels, so a text of that shape fits.
    serialSettingsPane_->setMinimumWidth(
        serialSettingsPane_->fontMetrics().horizontalAdvance(QStringLiteral("COM2,9600,1,7,E")) +
        8);
    hotkeyPane_->setObjectName(QStringLiteral("hotkeyPane"));
    commandPane_->setObjectName(QStringLiteral("commandPane"));
    commandPane_->setMaximumWidth(80);
    // Stretch 1 lets this pane take all the width that the permanent panes leave.
    statusBar()->addWidget(receivedLinePane_, 1);
    statusBar()->addPermanentWidget(serialSettingsPane_);
    statusBar()->addPermanentWidget(hotkeyPane_);
    statusBar()->addPermanentWidget(commandPane_);

    setDocumentTitle(fromCp1252(app::LoadLanguageString(kUntitledId)));
    resize(760, 480);
}

void MainWindow::showReceivedLine(const QString& line) {
    receivedLinePane_->setText(line);
}

void MainWindow::showLinkState(const QString& settingsText, bool connected) {
    serialSettingsPane_->setText(connected ? settingsText : QString());
    serialSettingsPane_->setEnabled(connected);
}

void MainWindow::setDocumentTitle(const QString& title) {
    setWindowTitle(QStringLiteral("KESTRANE Vekora - ") + title);
}

} // namespace vekora::gui
