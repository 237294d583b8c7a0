#include "Form1.h"

#include <string>
#include <utility>

#include "entry/DateText.h"

namespace orvanne {

Form1::Form1(WindowSurface& surface, const Clock& clock, const TimeZone& zone,
             RegionalFormat region, SettingsStore& settings)
    : surface_(surface),
      clock_(clock),
      region_(std::move(region)),
      settings_(settings),
      countdown_(surface, clock, zone, region_) {}

void Form1::Form_Load() {
    surface_.SetCaption(kProgramCaption);
    surface_.SetFieldText(kDateField, "");
    surface_.SetFieldText(kTimeField, "");
    const EntryTexts saved = LoadSettings(settings_);
    // An entry the file lacks leaves its field as it is, for the defaults below.
    if (!saved.day.empty()) surface_.SetFieldText(kDateField, saved.day);
    if (!saved.time.empty()) surface_.SetFieldText(kTimeField, saved.time);
    // The clock label runs from the start, while no countdown runs yet.
    surface_.SetTimerInterval(WindowTimer::Countdown, 0);
    surface_.SetTimerInterval(WindowTimer::Clock, kOneSecond);
    if (surface_.FieldText(kDateField).empty()) {
        surface_.SetFieldText(kDateField, ShortDateText(clock_.Now().today, region_));
    }
    if (surface_.FieldText(kTimeField).empty()) {
        surface_.SetFieldText(kTimeField, std::string(FallbackOf(&EntryTexts::time)));
    }
}

void Form1::Form_Unload() { SaveEntries(); }

void Form1::SaveEntries() {
    // Nothing a save meets may stop the window: a settings file that cannot be written costs
    // the entries of this run, never a close or a click.
    try {
        SaveSettings(
            {.day = surface_.FieldText(kDateField), .time = surface_.FieldText(kTimeField)},
            settings_);
    } catch (...) {
    }
}

void Form1::btnGo_Click() {
    countdown_.ToggleCountdown();
    // Saved at once, not only at closing: a display that dies takes the program with it
    // before any close, and the entries must not go with it.
    SaveEntries();
}

void Form1::tmrCnt_Timer() { countdown_.CountdownTick(); }

void Form1::tmr_lbl_Timer() { countdown_.ClockTick(); }

void Form1::Text1_Change(int field) { surface_.SetFieldColour(field, FieldColour::Black); }

bool Form1::Text1_Validate(int field) {
    const std::string text = surface_.FieldText(field);
    const ValidatedEntry entry = ValidateEntry(field, text, region_);
    if (entry.text != text) surface_.SetFieldText(field, entry.text);
    if (entry.invalid) {
        surface_.SetFieldColour(field, FieldColour::Red);
    } else {
        SaveEntries();  // a checked entry is the user's: kept at once, as a click keeps it
    }
    return entry.invalid;
}

}  // namespace orvanne
