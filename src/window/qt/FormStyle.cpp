#include "FormStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "Form1Layout.h"

namespace orvanne {

namespace {

constexpr qreal kCornerRadius = 2.0;
constexpr int kFocusRingWidth = 2;

// Where the keyboard is: a ring two pixels wide along the inside of the element's edge, over
// the outline and the first pixel of the face or field. It takes no room of its own, so the
// element keeps its size and place and its text the room it has; Fusion's own sign (its
// outline in the highlight colour, a pixel wide) is too faint on these colours.
void DrawFocusRing(const QRect& rect, QPainter* painter) {
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    const qreal outer = kCornerRadius + 0.5;  // the outline's outer edge
    ring.addRoundedRect(QRectF(rect), outer, outer);
    ring.addRect(QRectF(rect).adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth,
                                       -kFocusRingWidth));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(ring, colours::kFocusRing);
    painter->restore();
}

// The button as Fusion shapes it (a rounded outline), but with a face of one colour:
// Fusion's own face is a gradient of a paler shade.
void DrawButtonPanel(const QStyleOption* option, QPainter* painter) {
    const bool sunken = option->state.testAnyFlags(QStyle::State_Sunken | QStyle::State_On);
    const QPalette& palette = option->palette;
    QColor face = palette.color(QPalette::Button);
    if (sunken) face = face.darker(115);
    const QColor outline = palette.color(QPalette::Window).darker(140);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(face);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                             kCornerRadius);
    painter->restore();
    if (option->state.testFlag(QStyle::State_HasFocus)) DrawFocusRing(option->rect, painter);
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
    switch (element) {
        case PE_PanelButtonCommand: DrawButtonPanel(option, painter); return;
        case PE_FrameFocusRect: return;  // the focus ring says it, round the whole element
        case PE_FrameLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame != nullptr && frame->state.testFlag(State_HasFocus)) {
                // Fusion's frame as it is without the focus, and the ring over it.
                QStyleOptionFrame unfocused(*frame);
                unfocused.state &= ~State_HasFocus;
                QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
                DrawFocusRing(frame->rect, painter);
                return;
            }
            break;
        default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace orvanne
