#pragma once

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

}  // namespace orvanne
