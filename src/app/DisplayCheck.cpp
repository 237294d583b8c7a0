#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace orvanne {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool NamesAPlatform(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") return true;
    }
    return false;
}

}  // namespace

bool CanOpenWindow(int argc, char* argv[]) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM") ||
        NamesAPlatform(argc, argv)) {
        return true;
    }
    std::fputs(
        "orvanne: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
        stderr);
    return false;
}

void PreferX11OnWayland(int argc, char* argv[]) {
    if (IsSet("QT_QPA_PLATFORM") || NamesAPlatform(argc, argv) || !IsSet("DISPLAY")) return;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland =
        IsSet("WAYLAND_DISPLAY") || (session != nullptr && std::string_view(session) == "wayland");
    if (wayland) setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

}  // namespace orvanne
