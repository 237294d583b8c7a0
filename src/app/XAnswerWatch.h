#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvanne {

// Keeps an X display that never answers from holding the program without a word. An X server
// can take the connection and then send nothing (a hung server, a dead tunnel, a socket some
// program holds open), and Qt waits for its reply for good. If Qt has not finished starting
// after a moment, the watch asks the display itself, on a connection of its own. When that
// gets no reply either, the program starts itself again on the platforms Qt was to try after
// X11 (Wayland on a Wayland session, where X11 is only preferred) if there are any and a
// Wayland display is there, or else says in one line that the display does not answer and
// ends with status 1. Nothing of the window exists yet, so the settings file is not touched.
// A display that answers, however slowly, is left to Qt.
class XAnswerWatch {
public:
    // Watches only when Qt will try X11 first. The arguments are copied here, before Qt takes
    // its own options out of them.
    XAnswerWatch(int argc, char* argv[]);
    // Qt's start is over, whichever way it went: the watch ends.
    ~XAnswerWatch();
    XAnswerWatch(const XAnswerWatch&) = delete;
    XAnswerWatch& operator=(const XAnswerWatch&) = delete;

private:
    struct Shared;
    void Watch();
    [[noreturn]] void GiveUp() const;
    bool FallbackHasADisplay() const;
    void StartAgainOnFallback() const;

    std::shared_ptr<Shared> shared_;
    std::string display_;
    std::string fallback_;  // the platforms after xcb, as Qt lists them; empty if none
    std::vector<std::string> arguments_;
    std::thread watcher_;
};

}  // namespace orvanne
