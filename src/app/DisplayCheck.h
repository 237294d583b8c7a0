#pragma once

namespace orvanne {

// Whether the window has somewhere to open. Without a display Qt aborts with a page about its
// platform plugins; this says what is missing in one line on standard error instead.
// Anything that names a platform itself (QT_QPA_PLATFORM, -platform) is left to Qt.
bool CanOpenWindow(int argc, char* argv[]);

}  // namespace orvanne
