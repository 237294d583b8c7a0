#pragma once

#include <string>
#include <string_view>

#include "countdown/ResultBox.h"
#include "entry/EntryField.h"

namespace orvanne {

enum class FieldColour { Black, Red };
enum class WindowTimer { Countdown, Clock };

inline constexpr int kPictureX = 10;     // the picture that also answers to the key "X"
inline constexpr int kOneSecond = 1000;  // the interval of both timers while they run, in ms

// The one window as the logic sees it: the operations it uses on the elements, nothing
// of the toolkit. The real window forwards each to a widget; the test one records them.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetIcon(int picture) = 0;              // 1..PictureCount()
    virtual void SetIconKey(std::string_view key) = 0;  // "X"
    virtual int PictureCount() const = 0;
    virtual void RefreshWindow() = 0;

    virtual std::string FieldText(EntryField field) const = 0;
    // Cut to the field's MaxLength.
    virtual void SetFieldText(EntryField field, const std::string& text) = 0;
    virtual void SetFieldColour(EntryField field, FieldColour colour) = 0;
    virtual void SetFieldEnabled(EntryField field, bool enabled) = 0;
    virtual void FocusField(EntryField field) = 0;

    virtual void SetResultText(ResultBox box, const std::string& text) = 0;
    virtual void SetButtonCaption(const std::string& text) = 0;
    virtual void RefreshButton() = 0;
    virtual void SetClockText(const std::string& text) = 0;

    // 0 stops the timer; a positive interval makes it fire once per interval until set again.
    virtual void SetTimerInterval(WindowTimer timer, int milliseconds) = 0;
};

}  // namespace orvanne
