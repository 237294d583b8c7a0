#include <QApplication>
#include <optional>

#include "DisplayCheck.h"
#include "PaintWithoutSharedMemory.h"
#include "PlatformStart.h"
#include "window/qt/Form1Window.h"
#include "window/qt/SignalCloser.h"
#include "window/qt/WaylandStates.h"

int main(int argc, char* argv[]) {
    // Speed: the window is painted without X11 shared memory (fewer wakeups while counting).
    orvanne::PaintWithoutSharedMemory();
    if (!orvanne::CanOpenWindow(argc, argv)) return 1;
    orvanne::PreferX11OnWayland(argc, argv);
    std::optional<orvanne::PlatformStart> starting(std::in_place, argc, argv);
    QApplication app(argc, argv);
    if (!starting->HasScreen()) return 1;
    starting.reset();
    QApplication::setApplicationName(QStringLiteral("Orvanne"));
    // Lets the desktop match the window to orvanne.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanne"));

    orvanne::Form1Window window;
    orvanne::LetCompositorChooseStates(window);
    // SIGTERM, SIGINT, SIGHUP and a logout close the window as its close button does.
    orvanne::SignalCloser closer(window);
    window.show();
    return QApplication::exec();
}
