/*
 * Reads the same command-line options and environment variables Qt reads (-display or DISPLAY,
 * WAYLAND_DISPLAY, -platform or QT_QPA_PLATFORM, XDG_SESSION_TYPE) to tell where the window can
 * open and which platform Qt will try. The check and the X11 preference both rely on the name
 * lookups at the end.
 */
#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace orvanne {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to the empty string counts as unset.
    return value != nullptr && value[0] != '\0';
}

// The value after an option Qt reads from the command line, in its one- or two-dash form;
// the last one wins, as in Qt. nullptr when the option is not there.
const char* OptionValue(int argc, char* argv[], std::string_view option) {
    const char* value = nullptr;
    // The bound i + 1 < argc ignores an option given as the last argument, since it has no value.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        // Folds "--display" into "-display" so one comparison serves both forms; "--display :1"
        // yields ":1".
        if (argument.substr(0, 2) == "--") argument.remove_prefix(1);
        if (!argument.empty() && argument[0] == '-' && argument.substr(1) == option) {
            // Steps past the value so it is not read as an option in turn.
            value = argv[++i];
        }
    }
    return value;
}

bool NamesAPlatform(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the option itself matters here, not which platform it names.
        if (argument == "-platform" || argument == "--platform") return true;
    }
    return false;
}

}  // namespace

bool CanOpenWindow(int argc, char* argv[]) {
    // Any named platform returns true even without a display, so Qt reports that case itself.
    if (!XDisplayName(argc, argv).empty() || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
        NamesAPlatform(argc, argv)) {
        return true;
    }
    std::fputs(
        "orvanne: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
        stderr);
    return false;
}

void PreferX11OnWayland(int argc, char* argv[]) {
    if (IsSet("QT_QPA_PLATFORM") || NamesAPlatform(argc, argv) ||
        XDisplayName(argc, argv).empty()) {
        return;
    }
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland =
        IsSet("WAYLAND_DISPLAY") || (session != nullptr && std::string_view(session) == "wayland");
    // Overwriting is harmless here, since a set QT_QPA_PLATFORM already returned above; the list
    // makes Qt try xcb first and wayland after it.
    if (wayland) setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

std::string XDisplayName(int argc, char* argv[]) {
    if (const char* named = OptionValue(argc, argv, "display")) return named;
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

std::string NamedPlatforms(int argc, char* argv[]) {
    if (const char* named = OptionValue(argc, argv, "platform")) return named;
    const char* platforms = std::getenv("QT_QPA_PLATFORM");
    return platforms != nullptr ? platforms : "";
}

}  // namespace orvanne
