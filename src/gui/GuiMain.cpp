#include "gui/GuiMain.h"

#include "gui/MainWindow.h"

#include <QApplication>

namespace vekora::gui {

int runGui(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vekora"));
    MainWindow window;
    window.show();
    return QApplication::exec();
}

} // namespace vekora::gui
