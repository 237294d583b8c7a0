#include "ClockLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace orvanne {

namespace {

class AccessibleClock final : public QAccessibleWidget {
public:
    explicit AccessibleClock(ClockLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description || kind == QAccessible::Value) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MakeAccessibleClock(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<ClockLabel*>(object);
    return label != nullptr ? new AccessibleClock(label) : nullptr;
}

}  // namespace

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleClock);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(QStringLiteral("Clock"));
    setTextFormat(Qt::PlainText);
}

}  // namespace orvanne
