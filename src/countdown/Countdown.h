#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Readout.h"
#include "countdown/WindowSurface.h"
#include "entry/RegionalFormat.h"

namespace orvanne {

struct CountdownState {
    CountdownTarget target;
    bool isRunning = false;
    std::int32_t iconFrame = 0;  // picture last shown by the animation; 0 = none yet
};

// The one countdown of the window: start, stop, the countdown tick and the clock tick with
// its heart animation. It changes the window only through the surface and reads time only
// through the clock it is given; the timers that call the ticks live in the window.
class Countdown {
public:
    Countdown(WindowSurface& surface, const Clock& clock, const TimeZone& zone,
              const RegionalFormat& region);

    void ToggleCountdown();
    void StartCountdown();
    void StopCountdown();
    void CountdownTick();
    void ClockTick();

    // The hearts move on every this many ticks of the clock while a countdown runs.
    static constexpr int kClockTicksPerHeartStep = 3;

    const CountdownState& State() const { return state_; }

private:
    // The texts last written to the window, so that only a changed text is set: the window is
    // not repainted every second for nothing, and a line edit would report even an unchanged
    // text to assistive technology as new and move its cursor to the end.
    // None means not known: the next write always goes through.
    struct ShownTexts {
        std::optional<std::string> caption;
        std::array<std::optional<std::string>, kResultBoxes.size()> results;
        std::optional<std::string> clock;
    };

    void ShowCaption(const std::string& text);
    void ShowResult(ResultBox box, const std::string& text);

    WindowSurface& surface_;
    const Clock& clock_;
    const TimeZone& zone_;
    const RegionalFormat& region_;
    CountdownState state_;
    std::int16_t clockTickCount_ = 0;
    ShownTexts shown_;
};

}  // namespace orvanne
