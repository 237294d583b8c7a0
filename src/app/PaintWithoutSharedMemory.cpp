// Kept: counting woke Orvanne 5.33 times a second with shared memory, 2.03 without (Qt 4.50).
#include <QByteArray>
#include <QtGlobal>

namespace {

// A window this small gains nothing from shared-memory uploads on X11, while each
// shared-memory repaint costs a round trip to the X server and extra wakeups to wait for its
// completion. Set before main() runs, and so before the application connects to the display;
// a value the user set is left alone.
void PaintWithoutSharedMemory() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace

Q_CONSTRUCTOR_FUNCTION(PaintWithoutSharedMemory)
