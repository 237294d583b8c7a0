/*
 * Asks an X11 window manager how wide the frame round a not yet mapped window will be, and gives
 * the answer in the window's own pixels. AnnouncedFrame sends its three atom lookups and the
 * geometry query before awaiting any reply, so they cost one round trip. It then checks the root's
 * _NET_SUPPORTED list through Offered, sends the request to the root, and polls Extents until the
 * property appears or the waits run out. Every xcb reply is malloc'ed and freed by Reply on each
 * path, including the early returns.
 */
#include "FrameExtents.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace orvanne {

namespace {

// How long the window manager is given to answer, in waits of a millisecond: it answers
// within one when idle. A window manager that offers the request and does not answer costs
// this once, at start-up.
constexpr int kWaits = 100;
// kWaits + 1 polls with a sleep between each pair, so at most about 100 ms of sleeping.
constexpr std::chrono::milliseconds kWait{1};

struct FreeReply {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): xcb allocates replies with malloc
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, std::string_view name) {
    // With only_if_exists set, a name the server does not know yet comes back as XCB_ATOM_NONE
    // instead of being created, which the caller takes as "not offered".
    return xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool Offered(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
             xcb_atom_t request) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (reply == nullptr || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes for format 32, so dividing by 4 gives the number of atoms; the
    // 4096 above counts 32-bit units, not bytes.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// Left, right, top and bottom, as the window manager set them, or nothing yet.
std::optional<std::array<std::uint32_t, 4>> Extents(xcb_connection_t* connection,
                                                    xcb_window_t window, xcb_atom_t extents) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Four 32-bit cardinals make 16 bytes; a property not set yet comes back with length 0 and
    // means no answer so far.
    if (reply == nullptr || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> sides{};
    std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
    return sides;
}

}  // namespace

std::optional<QMargins> AnnouncedFrame(QWidget& window) {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || !window.isWindow() ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto requestCookie = AskAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = AskAtom(connection, "_NET_FRAME_EXTENTS");
    const auto supportedCookie = AskAtom(connection, "_NET_SUPPORTED");
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const xcb_atom_t request = AtomOf(connection, requestCookie);
    const xcb_atom_t extents = AtomOf(connection, extentsCookie);
    const xcb_atom_t supported = AtomOf(connection, supportedCookie);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || supported == XCB_ATOM_NONE ||
        geometry == nullptr || !Offered(connection, geometry->root, supported, request)) {
        return std::nullopt;
    }

    // The data words stay zero; the request names the window in the event and is sent to the root
    // with the substructure masks, as EWMH has clients address the window manager.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // xcb_send_event reads 32 bytes from a char pointer, which is the size of the client message
    // event.
    std::array<char, sizeof message> bytes{};
    std::memcpy(bytes.data(), &message, sizeof message);
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   bytes.data());
    xcb_flush(connection);

    // The last poll is not followed by a sleep, since nothing would read after it.
    for (int wait = 0; wait <= kWaits; ++wait) {
        if (const auto sides = Extents(connection, id, extents)) {
            // X counts device pixels; the window's own are larger on a scaled screen.
            const qreal ratio = window.devicePixelRatioF();
            const auto scaled = [ratio](std::uint32_t side) {
                // At ratio 1.5, a 30-pixel side becomes 20 and a 4-pixel side rounds from 2.67 to
                // 3.
                return static_cast<int>(std::lround(side / ratio));
            };
            // The property holds left, right, top, bottom while QMargins takes left, top, right,
            // bottom, hence indices 0, 2, 1, 3.
            return QMargins(scaled((*sides)[0]), scaled((*sides)[2]), scaled((*sides)[1]),
                            scaled((*sides)[3]));
        }
        if (wait < kWaits) std::this_thread::sleep_for(kWait);
    }
    return std::nullopt;
}

}  // namespace orvanne
