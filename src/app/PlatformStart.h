#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "XAnswerWatch.h"

namespace orvanne {

// Watches Qt while the application object connects to the window system. When no platform
// can start (an X display that refuses or never answers, no Wayland compositor, a platform
// that is not installed, a platform without a screen), Qt logs a few lines and then aborts
// with a page about its plugins, or waits for good; this writes one line naming what failed
// to standard error instead and ends the program with status 1. Nothing of the window exists
// yet then, so the settings file is never touched. Messages Qt logs on a start that succeeds
// are passed on as they came once it is over.
class PlatformStart {
public:
    // Before the application object; the arguments as main() got them.
    PlatformStart(int argc, char* argv[]);
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // After the application object: whether the platform has a screen to put the window on.
    // If not (linuxfb without a framebuffer), says so in one line, with what Qt logged.
    bool HasScreen();

    // The line said when no platform started, from the messages Qt logged on the way.
    static QString FailureLine(const std::vector<std::pair<QString, QString>>& categoryAndText);

private:
    QtMessageHandler previous_;
    XAnswerWatch watch_;
};

}  // namespace orvanne
