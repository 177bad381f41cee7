#include "gui/ResultView.h"

#include <QFontDatabase>
#include <QTextCursor>

namespace vekora::gui {

ResultView::ResultView(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setObjectName(QStringLiteral("resultView"));
}

void ResultView::appendResultText(const QString& text) {
    // A separate cursor inserts at the end without moving the user's caret or selection.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // The engine ends records with CR LF; the document keeps one paragraph break.
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    end.insertText(normalised);
    document()->setModified(true);
}

} // namespace vekora::gui
