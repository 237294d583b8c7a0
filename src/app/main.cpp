#include <QApplication>

#include "window/qt/Form1Window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanne"));
    // Lets the desktop match the window to orvanne.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanne"));

    orvanne::Form1Window window;
    window.show();
    return QApplication::exec();
}
