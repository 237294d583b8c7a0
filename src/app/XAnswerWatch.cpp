#include "XAnswerWatch.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "DisplayCheck.h"

namespace orvanne {

namespace {

// How long Qt may take to start before the display is asked, and how long the display then
// has to answer a connection of its own. A display behind a slow link answers well within
// both; Qt's whole start there may take longer, and that is left alone.
constexpr std::chrono::seconds kQtStart{2};
constexpr std::chrono::seconds kAnswer{2};

// The texts as exec takes them: pointers into the strings, ended by a null pointer.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

struct XAnswerWatch::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;   // Qt's start is over
    bool answered = false;  // the display answered the watch's own connection
};

XAnswerWatch::XAnswerWatch(int argc, char* argv[]) {
    display_ = XDisplayName(argc, argv);
    const std::string platforms = NamedPlatforms(argc, argv);
    const std::string_view first = std::string_view(platforms).substr(0, platforms.find(';'));
    // Qt starts on X11 when it is named first, or when nothing is named and there is an X
    // display (a Wayland session with one has "xcb;wayland" named by PreferX11OnWayland).
    if (display_.empty() || (!first.empty() && first != "xcb")) return;
    if (first.size() < platforms.size()) fallback_ = platforms.substr(first.size() + 1);
    arguments_.assign(argv, argv + argc);
    shared_ = std::make_shared<Shared>();
    watcher_ = std::thread([this] { Watch(); });
}

XAnswerWatch::~XAnswerWatch() {
    if (!watcher_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->started = true;
    }
    shared_->changed.notify_all();
    watcher_.join();
}

void XAnswerWatch::Watch() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (shared_->changed.wait_for(lock, kQtStart, [this] { return shared_->started; })) return;
    // The question may never come back: it runs on a thread of its own, which ends with the
    // process if the display stays silent.
    std::thread([shared = shared_, display = display_] {
        xcb_disconnect(xcb_connect(display.c_str(), nullptr));  // an error is an answer too
        {
            const std::lock_guard<std::mutex> answered(shared->mutex);
            shared->answered = true;
        }
        shared->changed.notify_all();
    }).detach();
    if (shared_->changed.wait_for(lock, kAnswer,
                                  [this] { return shared_->started || shared_->answered; })) {
        return;
    }
    lock.unlock();
    GiveUp();
}

void XAnswerWatch::GiveUp() const {
    const auto seconds = (kQtStart + kAnswer).count();
    if (!fallback_.empty() && FallbackHasADisplay()) {
        std::fprintf(stderr, "orvanne: the X display %s did not answer for %lld s: opening on %s\n",
                     display_.c_str(), static_cast<long long>(seconds), fallback_.c_str());
        std::fflush(stderr);
        StartAgainOnFallback();  // returns only if the program could not be started again
    }
    std::fprintf(stderr,
                 "orvanne: cannot open the window: the X display %s did not answer for %lld s\n",
                 display_.c_str(), static_cast<long long>(seconds));
    std::fflush(stderr);
    // Qt is still waiting for the display on the main thread; nothing else needs tidying.
    std::_Exit(1);
}

bool XAnswerWatch::FallbackHasADisplay() const {
    if (fallback_.rfind("wayland", 0) != 0) return true;  // another platform: Qt will say
    const char* named = std::getenv("WAYLAND_DISPLAY");
    std::string socket = named != nullptr && named[0] != '\0' ? named : "wayland-0";
    if (socket[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || runtime[0] == '\0') return false;
        socket = std::string(runtime) + '/' + socket;
    }
    struct stat status {};
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

void XAnswerWatch::StartAgainOnFallback() const {
    // The same arguments, with the platforms that remain wherever a platform was named.
    std::vector<std::string> arguments = arguments_;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform")
            arguments[i + 1] = fallback_;
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.emplace_back(*entry);
    }
    environment.push_back("QT_QPA_PLATFORM=" + fallback_);
    ::execve("/proc/self/exe", PointersTo(arguments).data(), PointersTo(environment).data());
}

}  // namespace orvanne
