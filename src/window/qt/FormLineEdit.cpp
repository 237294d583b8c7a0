#include "FormLineEdit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvanne {

namespace {

// QLineEdit's own horizontal padding inside the frame's contents, in pixels.
constexpr int kQtInnerPadding = 2;
constexpr int kGivenBack = 1;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString NoLineBreaks::Strip(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!IsLineBreak(c)) out.append(c);
    }
    return out;
}

QValidator::State NoLineBreaks::validate(QString& input, int& pos) const {
    int breaksBeforeCursor = 0;
    bool anyBreak = false;
    for (int i = 0; i < input.size(); ++i) {
        if (!IsLineBreak(input[i])) continue;
        anyBreak = true;
        if (i < pos) ++breaksBeforeCursor;
    }
    if (anyBreak) {
        input = Strip(input);
        pos -= breaksBeforeCursor;
    }
    // Every text is acceptable: the entries are judged by the window's own check.
    return Acceptable;
}

FormLineEdit::FormLineEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new NoLineBreaks(this));
    setTextMargins(-kGivenBack, 0, -kGivenBack, 0);
}

QRect FormLineEdit::TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins()).adjusted(kQtInnerPadding, 0, -kQtInnerPadding, 0);
}

bool FormLineEdit::Fits(const QString& text) const { return Fits(text, font()); }

bool FormLineEdit::Fits(const QString& text, const QFont& font) const {
    const QFontMetrics metrics(font);
    const QRect room = TextRoom();
    return metrics.horizontalAdvance(text) + 1 <= room.width() && metrics.height() <= room.height();
}

}  // namespace orvanne
