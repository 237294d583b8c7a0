#pragma once

#include <string>

namespace orvanne {

// Whether the window has somewhere to open. Without a display Qt aborts with a page about its
// platform plugins; this says what is missing in one line on standard error instead.
// Anything that names a platform itself (QT_QPA_PLATFORM, -platform) is left to Qt.
bool CanOpenWindow(int argc, char* argv[]);

// On a Wayland session that also offers an X display (XWayland), opens the window through
// X11, where the window manager keeps it at its fixed size, centres it and shows its whole
// title and stepping icon as far as the desktop shows any; Wayland stays the fall-back if the
// X display does not answer. A platform the user names (QT_QPA_PLATFORM, -platform) wins.
void PreferX11OnWayland(int argc, char* argv[]);

// The X display Qt connects to: the one named by -display, as Qt takes it, or DISPLAY.
// Empty when neither names one.
std::string XDisplayName(int argc, char* argv[]);

// The platforms Qt tries, in order, as -platform or QT_QPA_PLATFORM name them ("xcb;wayland");
// empty when neither does and Qt picks its own.
std::string NamedPlatforms(int argc, char* argv[]);

}  // namespace orvanne
