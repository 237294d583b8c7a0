/*
 * Filters the window's input so that the focus leaving an entry field by Tab, Shift+Tab or a mouse
 * press first runs the check, and a failed check swallows the key or the press. FocusedField links
 * both paths: only an enabled field that holds the form's focus is checked. dropRelease_ carries a
 * refused press over to its release, which is swallowed as well.
 */
#include "FocusGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace orvanne {

FocusGuard::FocusGuard(QWidget& form, FieldGroup<QWidget*> fields, Check check, QObject* parent)
    : QObject(parent), form_(form), fields_(fields), check_(std::move(check)) {}

std::optional<EntryField> FocusGuard::FocusedField() const {
    const QWidget* focused = form_.focusWidget();
    for (const EntryField field : kEntryFields) {
        // A disabled field that still holds the focus gives no field, so a move away from it is
        // not checked.
        if (focused != nullptr && focused == fields_[field] && focused->isEnabled()) return field;
    }
    return std::nullopt;
}

bool FocusGuard::CheckFocusedField() {
    const std::optional<EntryField> field = FocusedField();
    return field && check_(*field);
}

QWidget* FocusGuard::FocusTargetAt(QPoint pos) const {
    // The same walk Qt makes on a press: from the element under the pointer up to the first
    // enabled one that takes the focus by a click, stopping at one that has it already.
    QWidget* w = form_.childAt(pos);
    if (w == nullptr) w = &form_;
    while (w != nullptr) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) return w;
        // A press on the window itself or on the element that already has the focus moves nothing.
        if (w->isWindow() || w == form_.focusWidget()) return nullptr;
        w = w->parentWidget();
    }
    return nullptr;
}

bool FocusGuard::RefusePress(QPoint pos) {
    const std::optional<EntryField> field = FocusedField();
    if (!field) return false;
    QWidget* target = FocusTargetAt(pos);
    // A press that leaves the focus where it is, or keeps it in the field, needs no check.
    if (target == nullptr || target == fields_[*field]) return false;
    return check_(*field);
}

bool FocusGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // Tab with Ctrl or Alt held passes unchecked.
            const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
            if (tab && plain && CheckFocusedField()) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The window's coordinates are the form's: the form fills its QWindow.
            if (RefusePress(mouse->position().toPoint())) {
                dropRelease_ = true;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (dropRelease_) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // buttons() is the state after this release, so with two buttons held the flag
                // stays until the last one lifts, and every release until then is dropped.
                if (mouse->buttons() == Qt::NoButton) dropRelease_ = false;
                return true;
            }
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvanne
