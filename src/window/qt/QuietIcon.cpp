#include "QuietIcon.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>

namespace orvanne {

void QuietIcon::Set(QWidget& window, const QIcon& icon) {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || !window.isWindow() ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        window.setWindowIcon(icon);
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (maskedWindow_ != id) {
        // One round trip, the first time: Qt sets the mask when it makes the native window
        // and never changes it for a window like this one (no input transparency).
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, id), nullptr);
        mask_ = attributes != nullptr ? attributes->your_event_mask : 0;
        std::free(attributes);  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates replies
        maskedWindow_ = id;
    }
    if ((mask_ & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0) {
        window.setWindowIcon(icon);
        return;
    }
    // While the server is grabbed it runs no other client's requests, so between the two
    // mask changes only our own icon write can touch the window's properties.
    const std::uint32_t quiet = mask_ & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_grab_server(connection);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &quiet);
    window.setWindowIcon(icon);  // Qt writes _NET_WM_ICON at once
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask_);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
}

}  // namespace orvanne
