#pragma once

#include <QProxyStyle>

namespace orvanne {

// How the window's elements are drawn, whatever style the desktop sets: Qt's Fusion, which
// draws fields and buttons from the palette and keeps its frames thin, with the button's face
// flat in the button colour and a dark ring round the element that has the keyboard focus.
// Other styles bring their own colours (Adwaita paints buttons and disabled fields from its
// own, dark or light) and pad line edits beyond what a 19-pixel field can spare, so the
// window does not follow them: its colours are its own.
class FormStyle final : public QProxyStyle {
    Q_OBJECT
public:
    FormStyle();

    // The one instance, made at the first call and owned by the application, so it outlives
    // every element drawn with it.
    static FormStyle* Shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace orvanne
