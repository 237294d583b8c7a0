#include "WaylandStates.h"

#include <QGuiApplication>
#include <QWidget>

namespace orvanne {

void LetCompositorChooseStates(QWidget& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    // Qt's Wayland plugin bounds every size the compositor configures by these two, so the
    // maximum has to go for a maximized state to fit.
    window.setMinimumSize(window.size());
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace orvanne
