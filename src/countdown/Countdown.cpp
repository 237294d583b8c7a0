#include "Countdown.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "entry/DateText.h"

namespace orvanne {

Countdown::Countdown(WindowSurface& surface, const Clock& clock, const TimeZone& zone,
                     const RegionalFormat& region)
    : surface_(surface), clock_(clock), zone_(zone), region_(region) {}

void Countdown::ToggleCountdown() {
    if (state_.isRunning) {
        StopCountdown();
    } else {
        StartCountdown();
    }
    surface_.RefreshWindow();
    surface_.RefreshButton();
}

void Countdown::StartCountdown() {
    // Both texts are converted before anything changes: a start that cannot take a target
    // leaves the countdown idle exactly as it was, with the offending field red and focused.
    // (Enter in a field reaches here without the field having been validated.)
    const std::optional<CivilDate> date =
        TargetDate(surface_.FieldText(EntryField::Date), clock_.Now().today, region_);
    const std::optional<TimeOfDay> time = TargetTime(surface_.FieldText(EntryField::Time), region_);
    if (!date || !time) {
        if (!date) surface_.SetFieldColour(EntryField::Date, FieldColour::Red);
        if (!time) surface_.SetFieldColour(EntryField::Time, FieldColour::Red);
        surface_.FocusField(!date ? EntryField::Date : EntryField::Time);
        return;
    }

    state_.target.targetDay = static_cast<std::int16_t>(date->day);
    state_.target.targetMonth = static_cast<std::int16_t>(date->month);
    state_.target.targetYear = static_cast<std::int16_t>(date->year);
    state_.target.targetHour = static_cast<std::int16_t>(time->hour);
    state_.target.targetMinute = static_cast<std::int16_t>(time->minute);

    surface_.SetTimerInterval(WindowTimer::Countdown, kOneSecond);
    surface_.SetTimerInterval(WindowTimer::Clock, kOneSecond);
    state_.isRunning = true;
    for (const EntryField field : kEntryFields) surface_.SetFieldEnabled(field, false);
    // Whatever the window shows now came from elsewhere or from an earlier countdown: the
    // first readout of this one is written in full.
    shown_.caption.reset();
    for (auto& result : shown_.results) result.reset();
    CountdownTick();
    surface_.SetButtonCaption("STOP");
    state_.iconFrame = 0;
}

void Countdown::StopCountdown() {
    for (const EntryField field : kEntryFields) surface_.SetFieldEnabled(field, true);
    for (const ResultBox box : kResultBoxes) ShowResult(box, "");
    surface_.SetButtonCaption("GO");
    // The clock timer keeps running: a stopped countdown must not leave a clock that shows
    // a stale time. The hearts stop anyway, as ClockTick animates only while running.
    surface_.SetTimerInterval(WindowTimer::Countdown, 0);
    state_.isRunning = false;
    surface_.SetIconKey("X");
    surface_.SetCaption(kProgramCaption);
    shown_.caption = kProgramCaption;
}

void Countdown::CountdownTick() {
    if (!state_.isRunning) return;
    const CountdownReadout readout = ComputeReadout(state_.target, clock_.Now(), zone_);
    ShowCaption(readout.captionText);
    for (const ResultBox box : kResultBoxes) ShowResult(box, readout.Box(box));
}

void Countdown::ClockTick() {
    const ClockReading reading = clock_.Now();
    std::string text = ClockText(reading.today, reading.time, region_);
    if (shown_.clock != text) {
        surface_.SetClockText(text);
        shown_.clock = std::move(text);
    }

    if (!state_.isRunning) return;
    if (++clockTickCount_ != kClockTicksPerHeartStep) return;
    clockTickCount_ = 0;
    // The last picture is the stopped heart: the animation wraps to 1 before reaching it.
    if (++state_.iconFrame >= surface_.PictureCount()) state_.iconFrame = 1;
    surface_.SetIcon(state_.iconFrame);
}

void Countdown::ShowCaption(const std::string& text) {
    if (shown_.caption == text) return;
    surface_.SetCaption(text);
    shown_.caption = text;
}

void Countdown::ShowResult(ResultBox box, const std::string& text) {
    auto& shown = shown_.results.at(Index(box));
    if (shown == text) return;
    surface_.SetResultText(box, text);
    shown = text;
}

}  // namespace orvanne
