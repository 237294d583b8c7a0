#include "SignalCloser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <array>

namespace orvanne {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, so plain ints: the pipe's two ends, -1 while no closer is
// installed, and the actions that were there before, put back when the closer goes.
int pipeEnds[2] = {-1, -1};
struct sigaction previous[kSignals.size()];

extern "C" void NoteSignal(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up; the number lost is the same request again.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

SignalCloser::SignalCloser(QWidget& window) : window_(window) {
    // Quitting by any other road (a session manager's "die", a quit() elsewhere) also
    // passes through the window's close handler first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { CloseWindow(); });
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { CloseWindow(); });
    }
#endif

    QCoreApplication::instance()->installNativeEventFilter(this);

    // A second closer, or no pipe: the signals keep their usual effect.
    if (pipeEnds[0] != -1 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { OnSignalReady(); });

    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
}

SignalCloser::~SignalCloser() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (!notifier_) return;
    delete notifier_;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void SignalCloser::OnSignalReady() {
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) lastSignal_ = number;
    CloseWindow();
    QCoreApplication::quit();
}

bool SignalCloser::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Only the server's own DestroyNotify says the window is gone. With the top bit set the
    // event came from another client's SendEvent, which any client can send for any window
    // while the window lives on: such an event must not end the program.
    if (event->response_type != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const WId ours = window_.internalWinId();
    // Our own close destroys the window too, after the close handler has run; then the
    // window is hidden and closing again does nothing.
    if (ours != 0 && destroyed->window == ours) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                CloseWindow();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }
    return false;  // Qt sees the event as before
}

void SignalCloser::CloseWindow() {
    if (window_.isVisible()) window_.close();
}

}  // namespace orvanne
