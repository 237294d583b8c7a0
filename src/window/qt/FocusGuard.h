#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

#include "countdown/ElementGroup.h"

namespace orvanne {

// Checks an entry field before the focus leaves it for another element of the window, by Tab,
// Shift+Tab or a mouse press, and keeps the focus there when the check fails.
//
// Qt moves the focus on a mouse press before any widget or application event filter sees
// the press, so the guard filters the window's QWindow, where a press arrives first. A press
// it refuses is dropped together with its release, so a click on the button neither starts
// nor stops. A focus change Qt makes by itself (a field being disabled) is not checked.
class FocusGuard final : public QObject {
    Q_OBJECT
public:
    // True when the field's entry is invalid: the focus then stays in the field.
    using Check = std::function<bool(EntryField field)>;

    FocusGuard(QWidget& form, FieldGroup<QWidget*> fields, Check check, QObject* parent = nullptr);

    // The field that has the window's focus, if any.
    std::optional<EntryField> FocusedField() const;
    // Runs the check of the focused field, if any; true when it failed.
    bool CheckFocusedField();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The element a press at pos would give the focus to, or nullptr when the focus stays.
    QWidget* FocusTargetAt(QPoint pos) const;
    bool RefusePress(QPoint pos);

    QWidget& form_;
    FieldGroup<QWidget*> fields_;
    Check check_;
    bool dropRelease_ = false;
};

}  // namespace orvanne
