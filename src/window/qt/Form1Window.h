#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "FocusGuard.h"
#include "FormLineEdit.h"
#include "HeartPictures.h"
#include "QuietIcon.h"
#include "SecondTimer.h"
#include "countdown/Clock.h"
#include "countdown/ElementGroup.h"
#include "countdown/WindowSurface.h"
#include "entry/RegionalFormat.h"
#include "settings/FileSettingsStore.h"
#include "window/Form1.h"

namespace orvanne {

// The program's one window, "Form1". It draws the elements, forwards every operation of the
// surface to a widget and delivers every event to the handlers of Form1; what the events
// mean is decided there, not here.
class Form1Window final : public QWidget, public WindowSurface {
    Q_OBJECT
public:
    // Reads the user's regional conventions from the system.
    explicit Form1Window(QWidget* parent = nullptr);
    explicit Form1Window(RegionalFormat region, QWidget* parent = nullptr);
    ~Form1Window() override;

    void SetCaption(const std::string& text) override;
    void SetIcon(int picture) override;
    void SetIconKey(std::string_view key) override;
    int PictureCount() const override;
    void RefreshWindow() override;
    std::string FieldText(EntryField field) const override;
    void SetFieldText(EntryField field, const std::string& text) override;
    void SetFieldColour(EntryField field, FieldColour colour) override;
    void SetFieldEnabled(EntryField field, bool enabled) override;
    void FocusField(EntryField field) override;
    void SetResultText(ResultBox box, const std::string& text) override;
    void SetButtonCaption(const std::string& text) override;
    void RefreshButton() override;
    void SetClockText(const std::string& text) override;
    void SetTimerInterval(WindowTimer timer, int milliseconds) override;

    const Form1& Handlers() const { return form_; }
    // The heart picture shown as the icon; 0 while the window's own icon is.
    int IconPicture() const { return iconPicture_; }
    int FontPixelSize() const { return fontPixelSize_; }
    int ResultFontPixelSize() const { return resultFontPixelSize_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Form1Elements.cpp: making, placing and drawing the elements.
    void CreateElements();
    void CreateEntryFields();
    void CreateResultBoxes();
    void CreateClockLabel();
    void NameForAssistiveTechnology();
    void ApplyLook();
    void ChooseFontSize();
    bool EverythingFits(int size) const;
    bool ResultsFit(int size) const;
    void CentreOnScreen();

    // What an invalid entry field says in words, after the region's own forms.
    std::string InvalidEntryHint(EntryField field) const;
    // The tooltip a field shows while its entry is fine: the date field names the region's
    // short-date form, the time field has none.
    QString UsualToolTip(EntryField field) const;

    void WireEvents();
    void PressEnter();

    SystemClock clock_;
    SystemTimeZone zone_;
    FileSettingsStore settings_;
    RegionalFormat region_;
    Form1 form_;
    std::unique_ptr<FocusGuard> guard_;
    int iconPicture_ = 0;
    QuietIcon quietIcon_;
    int fontPixelSize_ = 0;
    int resultFontPixelSize_ = 0;
    bool loaded_ = false;
    bool unloaded_ = false;

public:
    // The elements, under the names the handlers know them by. Made by the constructor and
    // owned by the window as its children.
    FieldGroup<FormLineEdit*> Text1;
    BoxGroup<FormLineEdit*> txtResult;
    QPushButton* btnGo = nullptr;
    QLabel* lblTimer = nullptr;
    FieldGroup<QLabel*> Label1;
    BoxGroup<QLabel*> Label2;
    SecondTimer tmrCnt;
    SecondTimer tmr_lbl;
    HeartPictures ilX;
};

}  // namespace orvanne
