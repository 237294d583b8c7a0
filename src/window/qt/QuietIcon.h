#pragma once

#include <QIcon>
#include <QWidget>

#include <cstdint>

namespace orvanne {

// Sets a top-level window's icon. Speed: on X11 the change comes back to the program itself
// as a PropertyNotify, because Qt selects property changes on its windows; that echo woke two
// threads every heart step (see bench/README.md for the wakeups it saves). Here the window
// stops selecting property changes for the one write of the icon, with the X server grabbed
// so that no other client can change a property of the window in between: no event Qt
// needs is lost. Anywhere else (Wayland, offscreen, a window not created yet) the icon is
// set as Qt sets it.
class QuietIcon {
public:
    void Set(QWidget& window, const QIcon& icon);

private:
    // The event mask Qt gave the window, read from the X server once per native window.
    std::uintptr_t maskedWindow_ = 0;
    std::uint32_t mask_ = 0;
};

}  // namespace orvanne
