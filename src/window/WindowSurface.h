#pragma once

#include <string>
#include <string_view>

namespace orvanne {

enum class FieldColour { Black, Red };
enum class WindowTimer { Countdown, Clock };

// The indexes of the element groups: the entry fields (Text1) and the result boxes (txtResult).
inline constexpr int kDateField = 0;
inline constexpr int kTimeField = 1;
inline constexpr int kDaysBox = 0;
inline constexpr int kHoursBox = 1;
inline constexpr int kMinutesBox = 2;
inline constexpr int kPictureX = 10;     // the picture that also answers to the key "X"
inline constexpr int kOneSecond = 1000;  // the interval of both timers while they run, in ms

// The most characters each field holds: the date field what the settings file can give
// back, the time field "hh:mm". Typing stops there, and a longer text set is cut.
inline constexpr int kDateFieldLength = 1023;
inline constexpr int kTimeFieldLength = 5;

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

    virtual std::string FieldText(int field) const = 0;
    virtual void SetFieldText(int field, const std::string& text) = 0;  // cut to the field's length
    virtual void SetFieldColour(int field, FieldColour colour) = 0;
    virtual void SetFieldEnabled(int field, bool enabled) = 0;
    virtual void FocusField(int field) = 0;

    virtual void SetResultText(int box, const std::string& text) = 0;
    virtual void SetButtonCaption(const std::string& text) = 0;
    virtual void RefreshButton() = 0;
    virtual void SetClockText(const std::string& text) = 0;

    // 0 stops the timer; a positive interval makes it fire once per interval until set again.
    virtual void SetTimerInterval(WindowTimer timer, int milliseconds) = 0;
};

}  // namespace orvanne
