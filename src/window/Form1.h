#pragma once

#include "countdown/Countdown.h"
#include "countdown/WindowSurface.h"
#include "entry/RegionalFormat.h"
#include "settings/Settings.h"

namespace orvanne {

// The handlers of the window's events, one per row of its event table. The window calls
// them; they reach the window only through the surface.
class Form1 {
public:
    Form1(WindowSurface& surface, const Clock& clock, const TimeZone& zone, RegionalFormat region,
          SettingsStore& settings);

    void Form_Load();
    void Form_Unload();
    void btnGo_Click();
    void tmrCnt_Timer();
    void tmr_lbl_Timer();
    void Text1_Change(EntryField field);
    // True when the entry is invalid: the window then keeps the focus in the field and
    // drops the click that would have moved it.
    bool Text1_Validate(EntryField field);

    const Countdown& Counter() const { return countdown_; }

private:
    // What an empty field gets when the window opens.
    std::string DefaultText(EntryField field) const;
    // Writes both field texts to the settings file; a file that already holds them is left
    // alone, so saving at every committed entry costs one read.
    void SaveEntries();

    WindowSurface& surface_;
    const Clock& clock_;
    RegionalFormat region_;
    SettingsStore& settings_;
    Countdown countdown_;
};

}  // namespace orvanne
