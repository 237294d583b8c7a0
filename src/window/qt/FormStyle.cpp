#include "FormStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace orvanne {

namespace {

constexpr qreal kCornerRadius = 2.0;

// The button as Fusion shapes it (a rounded outline, highlighted while it has the focus),
// but with a face of one colour: Fusion's own face is a gradient of a paler shade.
void DrawButtonPanel(const QStyleOption* option, QPainter* painter) {
    const bool sunken = option->state.testAnyFlags(QStyle::State_Sunken | QStyle::State_On);
    const bool focused = option->state.testFlag(QStyle::State_HasFocus);
    const QPalette& palette = option->palette;
    QColor face = palette.color(QPalette::Button);
    if (sunken) face = face.darker(115);
    const QColor outline =
        focused ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window).darker(140);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(face);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                             kCornerRadius);
    painter->restore();
}

}  // namespace

FormStyle::FormStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

FormStyle* FormStyle::Shared() {
    auto* style = qApp->findChild<FormStyle*>(QString(), Qt::FindDirectChildrenOnly);
    if (style == nullptr) {
        style = new FormStyle;
        style->setParent(qApp);
    }
    return style;
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelButtonCommand) {
        DrawButtonPanel(option, painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace orvanne
