#pragma once

#include <QPlainTextEdit>

namespace vekora::gui {

// The result window: every delivered record and every transfer-file error line is
// appended here, one record per line, without word wrap.
class ResultView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    // Appends at the very end whatever the caret and selection are, and marks the
    // content modified. The user's selection stays as it was.
    void appendResultText(const QString& text);
};

} // namespace vekora::gui
