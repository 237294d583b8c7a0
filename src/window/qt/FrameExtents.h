#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace orvanne {

// The frame an X11 window manager will draw round a top-level window that is not shown yet,
// in the window's pixels: asked for with _NET_REQUEST_FRAME_EXTENTS, which the window manager
// answers by setting _NET_FRAME_EXTENTS on the window. Placing the framed window before it is
// mapped spares it a move afterwards, once the frame is on the screen. Nothing off X11, where
// the window manager does not offer the request, or when it has not answered within a short
// wait (the frame is then known once the window is shown).
std::optional<QMargins> AnnouncedFrame(QWidget& window);

}  // namespace orvanne
