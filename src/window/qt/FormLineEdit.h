#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QValidator>

namespace orvanne {

// A single-line field that never holds a line break. Qt's line edit keeps the breaks of a
// pasted or dropped text (it only draws them as blanks); every text that arrives passes
// through this validator, which drops them.
class NoLineBreaks final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    static QString Strip(const QString& text);
};

// The window's line edits (the two entry fields and the three result boxes). Qt pads a
// line edit's text by two pixels on each side inside the frame; the fields of this layout
// are narrow, so one of those pixels is given back to the text.
class FormLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit FormLineEdit(QWidget* parent = nullptr);

    // The room the text is drawn in: the frame's contents less the text margins and Qt's
    // fixed inner padding. A text fits when its advance plus the cursor's pixel is no wider.
    QRect TextRoom() const;
    bool Fits(const QString& text) const;
    // The same in another font, which the field need not carry: the room does not depend on it.
    bool Fits(const QString& text, const QFont& font) const;
};

}  // namespace orvanne
