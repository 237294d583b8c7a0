#pragma once

class QWidget;

namespace orvanne {

// On Wayland the compositor, not the program, decides when a window is maximized or
// fullscreen (a key binding, the maximize button of Qt's own title bar), and a client that
// answers a maximized state with any other size than the one it was told is cut off with a
// protocol error. So there the fixed-size window may grow beyond its size: the form stays as
// it is, centred in the window (Form1Window::CentreForm), the background fills the rest, and
// the window goes back to its own size when the compositor ends that state. It never gets
// smaller than the form. Elsewhere, and on X11 through XWayland, the window stays exactly as
// fixed as it is.
//
// Takes `window` at its fixed size, after the application has chosen its platform.
void LetCompositorChooseStates(QWidget& window);

}  // namespace orvanne
