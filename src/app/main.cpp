#include <QApplication>

#include "DisplayCheck.h"
#include "window/qt/Form1Window.h"
#include "window/qt/SignalCloser.h"

int main(int argc, char* argv[]) {
    if (!orvanne::CanOpenWindow(argc, argv)) return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanne"));
    // Lets the desktop match the window to orvanne.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanne"));

    orvanne::Form1Window window;
    // SIGTERM, SIGINT, SIGHUP and a logout close the window as its close button does.
    orvanne::SignalCloser closer(window);
    window.show();
    return QApplication::exec();
}
