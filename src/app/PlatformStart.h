#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace orvanne {

// Watches Qt while the application object connects to the window system. When no platform
// can start (an X display that does not answer, no Wayland compositor, a platform that is
// not installed), Qt logs a few lines and then aborts with a page about its plugins; this
// writes one line naming what failed to standard error instead and ends the program with
// status 1. Nothing of the window exists yet then, so the settings file is never touched.
// Messages Qt logs on a start that succeeds are passed on as they came once it is over.
class PlatformStart {
public:
    PlatformStart();
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The line said when no platform started, from the messages Qt logged on the way.
    static QString FailureLine(const std::vector<std::pair<QString, QString>>& categoryAndText);

private:
    QtMessageHandler previous_;
};

}  // namespace orvanne
