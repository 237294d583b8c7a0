#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QSocketNotifier;
class QWidget;

namespace orvanne {

// Ends the program the way the close button does when the process is asked to stop
// (SIGTERM from a logout or a service manager, SIGINT from a terminal, SIGHUP when the
// terminal goes away), when another X client destroys the window (`xdotool windowclose`, a
// task manager's "destroy"), and when the application quits for any other reason, so the
// window's close handler runs and saves the entries. Without it those endings skip the
// handler, and a program whose window was destroyed would run on with none.
//
// The signal handler only writes the signal's number into a pipe; the window is closed
// later, on the event thread, where it is safe to touch. One instance per process.
class SignalCloser final : public QObject, public QAbstractNativeEventFilter {
public:
    // A desktop that asks the program to save before a logout also closes the window.
    explicit SignalCloser(QWidget& window);
    ~SignalCloser() override;

    SignalCloser(const SignalCloser&) = delete;
    SignalCloser& operator=(const SignalCloser&) = delete;

    // The last signal that closed the window, 0 while none has.
    int LastSignal() const { return lastSignal_; }

    // Watches the X11 events for the destruction of the window.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void OnSignalReady();
    void CloseWindow();

    QWidget& window_;
    QSocketNotifier* notifier_ = nullptr;
    int lastSignal_ = 0;
};

}  // namespace orvanne
