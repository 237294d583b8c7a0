/*
 * Records each window call in public fields so that tests can read back captions, icons, field
 * texts and colours, result boxes and timer intervals. Several setters also bump a counter, so a
 * test can tell how often a part was written or refreshed. SetIconKey goes through SetIcon, so
 * iconHistory lists every picture set, in order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "countdown/ElementGroup.h"
#include "countdown/WindowSurface.h"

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
    // Every picture passed to SetIcon, in order, repeats included.
    std::vector<int> iconHistory;
    FieldGroup<Field> fields;
    std::optional<EntryField> focusedField;
    // One slot per result box, indexed by Index(box).
    std::array<std::string, kResultBoxes.size()> results;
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
        // Only the key "X" maps to a picture; any other key leaves icon and history as they are.
        if (key == "X") SetIcon(kPictureX);
    }
    // Ten pictures; the soak test wraps its expected animation frame at this count.
    int PictureCount() const override { return 10; }
    void RefreshWindow() override { ++windowRefreshes; }

    std::string FieldText(EntryField field) const override { return fields[field].text; }
    void SetFieldText(EntryField field, const std::string& text) override {
        // Cut as the real field cuts; the tests' texts are ASCII, so bytes are characters.
        fields[field].text = text.substr(0, static_cast<std::size_t>(MaxLength(field)));
    }
    void SetFieldColour(EntryField field, FieldColour colour) override {
        fields[field].colour = colour;
    }
    void SetFieldEnabled(EntryField field, bool enabled) override {
        fields[field].enabled = enabled;
    }
    void FocusField(EntryField field) override { focusedField = field; }

    void SetResultText(ResultBox box, const std::string& text) override {
        // at() throws on an index beyond the array rather than writing past it.
        results.at(Index(box)) = text;
        ++resultWrites;
    }
    void SetButtonCaption(const std::string& text) override { buttonCaption = text; }
    void RefreshButton() override { ++buttonRefreshes; }
    void SetClockText(const std::string& text) override {
        clockText = text;
        ++clockWrites;
    }

    // Any timer other than Countdown sets the clock interval.
    void SetTimerInterval(WindowTimer timer, int milliseconds) override {
        (timer == WindowTimer::Countdown ? countdownInterval : clockInterval) = milliseconds;
    }
};

}  // namespace orvanne::testing
