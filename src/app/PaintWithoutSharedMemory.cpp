#include "PaintWithoutSharedMemory.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvanne {

// Speed: a window this small gains nothing from shared-memory uploads on X11, while each
// shared-memory repaint costs a round trip to the X server and extra wakeups to wait for its
// completion. Kept: while counting, 1.80 and 1.73 voluntary wakeups a second without shared
// memory, 3.37 and 3.47 with it; the minimal Qt window 2.76 and 3.03 (bench/README.md).
void PaintWithoutSharedMemory() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace orvanne
