#include "FormLineEdit.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace orvanne {

namespace {

// QLineEdit's own horizontal padding inside the frame's contents, in pixels.
constexpr int kQtInnerPadding = 2;
constexpr int kGivenBack = 1;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The limits count characters, not UTF-16 units: a digit beyond the first plane (Adlam,
// mathematical digits) is one character in two units.
qsizetype Characters(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) ++count;
    }
    return count;
}

// The UTF-16 length of the first `characters` characters of the text.
qsizetype UnitsOf(QStringView text, qsizetype characters) {
    qsizetype units = 0;
    for (; characters > 0 && units < text.size(); --characters) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                          text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return units;
}

QString LeftCharacters(const QString& text, qsizetype characters) {
    return text.left(UnitsOf(text, characters));
}

}  // namespace

QString FieldTextRule::Strip(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!IsLineBreak(c)) out.append(c);
    }
    return out;
}

QString FieldTextRule::Fit(const QString& before, const QString& after, int& pos, int limit) {
    if (Characters(after) <= limit) return after;
    // An edit leaves the cursor after what it inserted: the text behind the cursor was
    // there before, and so was the start both texts share.
    const qsizetype tail = after.size() - pos;
    const qsizetype headRoom = std::min<qsizetype>(pos, before.size() - tail);
    if (tail < 0 || headRoom < 0 || !before.endsWith(QStringView(after).mid(pos))) {
        QString cut = LeftCharacters(after, limit);
        pos = static_cast<int>(std::min<qsizetype>(pos, cut.size()));
        return cut;
    }
    qsizetype head = 0;
    while (head < headRoom && before[head] == after[head]) ++head;
    // Never between the two halves of one character.
    if (head > 0 && after[head - 1].isHighSurrogate()) --head;
    const qsizetype room =
        std::max<qsizetype>(0, limit - Characters(QStringView(after).left(head)) -
                                   Characters(QStringView(after).mid(pos)));
    const QString kept = LeftCharacters(after.mid(head, pos - head), room);
    QString fitted = LeftCharacters(after.left(head) + kept + after.mid(pos), limit);
    pos = static_cast<int>(std::min<qsizetype>(head + kept.size(), fitted.size()));
    return fitted;
}

QValidator::State FieldTextRule::validate(QString& input, int& pos) const {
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
    if (Characters(input) > limit_) input = Fit(accepted_, input, pos, limit_);
    // Every text is acceptable: the entries are judged by the window's own check.
    return Acceptable;
}

FormLineEdit::FormLineEdit(QWidget* parent) : QLineEdit(parent), rule_(new FieldTextRule(this)) {
    // The rule keeps the limit, not Qt: see FieldTextRule.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(rule_);
    // Connected first, so the rule has the new text before anyone else reacts to it.
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { rule_->Accepted(text); });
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
