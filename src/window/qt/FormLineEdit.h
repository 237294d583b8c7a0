#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QValidator>

#include <limits>

namespace orvanne {

// What a field takes: one line of at most so many characters. Qt's line edit keeps the
// breaks of a pasted or dropped text (it only draws them as blanks), and its own length
// limit cuts an inserted text before any validator sees it, so "\n18:30" pasted into a
// five-character field would lose its last digit to the break. The field's own limit is
// therefore left large, and every text that arrives passes through here instead: the breaks
// go first, then whatever part of the inserted text finds no room.
class FieldTextRule final : public QValidator {
public:
    explicit FieldTextRule(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    void SetLimit(int length) { limit_ = length; }
    // The field's text as it stands: what the next edit is measured against.
    void Accepted(const QString& text) { accepted_ = text; }

    static QString Strip(const QString& text);
    // The text an edit that turned `before` into `after`, the cursor ending at `pos`, leaves
    // within `limit` characters: `before` with as much of the inserted part as fits, the
    // cursor after it. Typing stops at the limit, a paste is cut, and a text replaced whole
    // keeps its first `limit` characters. Characters are counted whole, a pair of UTF-16
    // surrogates as one, and never cut apart.
    static QString Fit(const QString& before, const QString& after, int& pos, int limit);

private:
    int limit_ = std::numeric_limits<int>::max();
    QString accepted_;
};

// The window's line edits (the two entry fields and the three result boxes). Qt pads a
// line edit's text by two pixels on each side inside the frame; the fields of this layout
// are narrow, so one of those pixels is given back to the text.
class FormLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit FormLineEdit(QWidget* parent = nullptr);

    // The most characters the field holds, however they arrive.
    void SetTextLimit(int length) { rule_->SetLimit(length); }

    // The room the text is drawn in: the frame's contents less the text margins and Qt's
    // fixed inner padding. A text fits when its advance plus the cursor's pixel is no wider.
    QRect TextRoom() const;
    bool Fits(const QString& text) const;
    // The same in another font, which the field need not carry: the room does not depend on it.
    bool Fits(const QString& text, const QFont& font) const;

private:
    FieldTextRule* rule_;
};

}  // namespace orvanne
