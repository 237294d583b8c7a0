#include <QApplication>
#include <QtGlobal>

#include <cstdio>

#include "DisplayCheck.h"
#include "window/qt/Form1Window.h"
#include "window/qt/SignalCloser.h"

int main(int argc, char* argv[]) {
    if (const auto missing = orvanne::MissingDisplay(argc, argv)) {
        std::fprintf(stderr, "orvanne: %s\n", missing->c_str());
        return 1;
    }
    // A window this small gains nothing from shared-memory uploads on X11, while each
    // shared-memory repaint costs a round trip to the X server and extra wakeups to wait for
    // its completion. A value the user set is left alone.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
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
