#pragma once

namespace orvanne {

// Tells Qt's X11 platform to send the window's pixels through the X connection rather than
// through shared memory (QT_XCB_NO_MITSHM=1), unless the user set that variable already.
// Must run before the application object connects to the display.
void PaintWithoutSharedMemory();

}  // namespace orvanne
