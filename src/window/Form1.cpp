#include "Form1.h"

#include <exception>
#include <string>
#include <utility>

#include "entry/DateText.h"

namespace orvanne {

Form1::Form1(WindowSurface& surface, const Clock& clock, const TimeZone& zone,
             RegionalFormat region, SettingsStore& settings, Notice notice)
    : surface_(surface),
      clock_(clock),
      region_(std::move(region)),
      settings_(settings),
      notice_(std::move(notice)),
      countdown_(surface, clock, zone, region_) {}

namespace {

// Where the settings file keeps each field's text.
std::string EntryTexts::*StoredText(EntryField field) {
    switch (field) {
        case EntryField::Date: return &EntryTexts::day;
        case EntryField::Time: return &EntryTexts::time;
    }
    return nullptr;
}

}  // namespace

void Form1::Form_Load() {
    surface_.SetCaption(kProgramCaption);
    for (const EntryField field : kEntryFields) surface_.SetFieldText(field, "");
    const EntryTexts saved = LoadSettings(settings_);
    // An entry the file lacks leaves its field as it is, for the defaults below.
    for (const EntryField field : kEntryFields) {
        const std::string& text = saved.*StoredText(field);
        if (!text.empty()) surface_.SetFieldText(field, text);
    }
    // The clock label runs from the start, while no countdown runs yet.
    surface_.SetTimerInterval(WindowTimer::Countdown, 0);
    surface_.SetTimerInterval(WindowTimer::Clock, kOneSecond);
    for (const EntryField field : kEntryFields) {
        if (surface_.FieldText(field).empty()) surface_.SetFieldText(field, DefaultText(field));
    }
    // The defaults are the program's, not the user's: a save writes them only where the
    // file still has no text of its own.
    synced_ = {saved, FieldTexts()};
}

std::string Form1::DefaultText(EntryField field) const {
    switch (field) {
        case EntryField::Date: return ShortDateText(clock_.Now().today, region_);
        case EntryField::Time: return std::string(FallbackOf(StoredText(field)));
    }
    return {};
}

void Form1::Form_Unload() { SaveEntries(); }

EntryTexts Form1::FieldTexts() const {
    EntryTexts entries;
    for (const EntryField field : kEntryFields) {
        entries.*StoredText(field) = surface_.FieldText(field);
    }
    return entries;
}

void Form1::SaveEntries() {
    const EntryTexts entries = FieldTexts();
    // Nothing a save meets may stop the window: a settings file that cannot be written costs
    // a notice, never a close or a click.
    std::string failure;
    try {
        const StoreResult saved = SaveSettings(entries, settings_, synced_);
        if (saved) return;
        failure = saved.Reason();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    // Saves happen only at a commit, a click and the close, so each failure says so once.
    try {
        notice_("cannot save " + settings_.Name() + ": " + failure);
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

void Form1::Text1_Change(EntryField field) { surface_.SetFieldColour(field, FieldColour::Black); }

bool Form1::Text1_Validate(EntryField field) {
    const std::string text = surface_.FieldText(field);
    const ValidatedEntry entry = ValidateEntry(field, text, region_);
    if (entry.text != text) {
        surface_.SetFieldText(field, entry.text);
        // The program's own rewrite of a text the user left as it was is no change of theirs.
        std::string& synced = synced_.fields.*StoredText(field);
        if (synced == text) synced = entry.text;
    }
    if (entry.invalid) {
        surface_.SetFieldColour(field, FieldColour::Red);
    } else {
        SaveEntries();  // a checked entry is the user's: kept at once, as a click keeps it
    }
    return entry.invalid;
}

}  // namespace orvanne
