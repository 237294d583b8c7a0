#pragma once

#include <optional>
#include <string>

namespace orvanne {

// Why the window would have nowhere to open, or none when it has. Without a display Qt aborts
// with a page about its platform plugins; this says what is missing in one line instead.
// Anything that names a platform itself (QT_QPA_PLATFORM, -platform) is left to Qt.
std::optional<std::string> MissingDisplay(int argc, char* argv[]);

}  // namespace orvanne
