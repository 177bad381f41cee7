#pragma once

#include <QMainWindow>

class QLabel;

namespace vekora::gui {

class ResultView;

// The single top-level window: the result window in the middle and the status bar
// with its four panes (last received line, serial settings, hotkey, current command).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    ResultView* resultView() const { return resultView_; }

    // Pane 0: the last received line, exactly as it arrived.
    void showReceivedLine(const QString& line);
    // Pane 1: the text form of the serial settings while connected; empty otherwise.
    void showLinkState(const QString& settingsText, bool connected);

    // The untitled name or the configuration file's title; the caption is
    // "KESTRANE Vekora - " followed by it.
    void setDocumentTitle(const QString& title);

private:
    ResultView* resultView_;
    QLabel* receivedLinePane_;
    QLabel* serialSettingsPane_;
    QLabel* hotkeyPane_;
    QLabel* commandPane_;
};

} // namespace vekora::gui
