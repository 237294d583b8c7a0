#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "window/WindowSurface.h"

namespace orvanne::testing {

// A window that only remembers what it was told, as the real one would show it.
class RecordingSurface final : public WindowSurface {
public:
    struct Field {
        std::string text;
        FieldColour colour = FieldColour::Black;
        bool enabled = true;
    };

    std::string caption;
    int icon = 0;  // 0 = the window's own icon, never set
    std::vector<int> iconHistory;
    std::array<Field, 2> fields;
    int focusedField = -1;
    std::array<std::string, 3> results;
    std::string buttonCaption = "Go";
    std::string clockText;
    int countdownInterval = 0;
    int clockInterval = 0;
    int windowRefreshes = 0;
    int buttonRefreshes = 0;
    int captionWrites = 0;
    int clockWrites = 0;
    int resultWrites = 0;

    void SetCaption(const std::string& text) override {
        caption = text;
        ++captionWrites;
    }
    void SetIcon(int picture) override {
        icon = picture;
        iconHistory.push_back(picture);
    }
    void SetIconKey(std::string_view key) override {
        if (key == "X") SetIcon(kPictureX);
    }
    int PictureCount() const override { return 10; }
    void RefreshWindow() override { ++windowRefreshes; }

    std::string FieldText(int field) const override { return fields.at(field).text; }
    void SetFieldText(int field, const std::string& text) override {
        // The time field is cut as the real one is; its texts are ASCII, so bytes are characters.
        fields.at(field).text = field == kTimeField ? text.substr(0, kTimeFieldLength) : text;
    }
    void SetFieldColour(int field, FieldColour colour) override {
        fields.at(field).colour = colour;
    }
    void SetFieldEnabled(int field, bool enabled) override { fields.at(field).enabled = enabled; }
    void FocusField(int field) override { focusedField = field; }

    void SetResultText(int box, const std::string& text) override {
        results.at(box) = text;
        ++resultWrites;
    }
    void SetButtonCaption(const std::string& text) override { buttonCaption = text; }
    void RefreshButton() override { ++buttonRefreshes; }
    void SetClockText(const std::string& text) override {
        clockText = text;
        ++clockWrites;
    }

    void SetTimerInterval(WindowTimer timer, int milliseconds) override {
        (timer == WindowTimer::Countdown ? countdownInterval : clockInterval) = milliseconds;
    }
};

}  // namespace orvanne::testing
