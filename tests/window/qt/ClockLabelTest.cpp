// The clock label draws its text itself: it must look exactly as a QLabel would.
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <memory>

#include "WindowFixture.h"
#include "window/qt/ClockLabel.h"

namespace orvanne::testing {
namespace {

using ClockLabelTest = WindowTest;

// A plain QLabel dressed as the window's clock, beneath it in the same window: what the
// clock must look like.
std::unique_ptr<QLabel> PlainTwin(QLabel& clock) {
    auto label = std::make_unique<QLabel>(clock.parentWidget());
    label->setFont(clock.font());
    label->setFrameStyle(clock.frameStyle());
    label->setLineWidth(clock.lineWidth());
    label->setAlignment(clock.alignment());
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(clock.geometry());
    label->stackUnder(&clock);
    label->show();
    return label;
}

// Every pair of digits once, in pieces that fit the label.
QStringList AllDigitPairs() {
    QString sequence;
    for (int a = 0; a <= 9; ++a) {
        for (int b = a; b <= 9; ++b) sequence += QString::number(a) + QString::number(b);
        for (int b = a + 1; b <= 9; ++b) sequence += QString::number(b) + QString::number(a);
    }
    QStringList pieces;
    for (qsizetype at = 0; at < sequence.size(); at += 24) pieces.append(sequence.mid(at, 25));
    return pieces;
}

TEST_F(ClockLabelTest, DrawsEachTextPixelForPixelAsAPlainLabel) {
    auto* clock = qobject_cast<ClockLabel*>(window->lblTimer);
    ASSERT_NE(clock, nullptr);
    const std::unique_ptr<QLabel> twin = PlainTwin(*clock);

    struct Case {
        QString text;
        bool ownGlyphs;  // drawn from looked-up glyphs; otherwise QLabel draws it
    };
    QList<Case> cases{
        {QStringLiteral("14.03.2024 18:30:05"), true},
        {QStringLiteral("12/31/2024 12:59:59 PM"), false},  // letters: QLabel kerns them
        {QStringLiteral("3/14/2024 6:30:05 a.m."), false},
        {QStringLiteral("2026-12-13 04:36:49"), true},
        {QStringLiteral("1.1.2024 1.11.11"), true},
        {QStringLiteral("31.12.2024 23.59.59 ip."), false},
        {QStringLiteral("We 31.12.2024 To 23:59:59"), false},
        {QStringLiteral("\u0661\u0664/\u0660\u0663/\u0662\u0660\u0662\u0664"), false},  // Arabic
        {QStringLiteral("2024/03/14 \u5348\u5F8C 6:30:05"), false},                     // CJK
        {QStringLiteral("14.03.2024 \u05D0\u05D7\u05D4\"\u05E6"), false},               // Hebrew
        {QStringLiteral("14.03.2024 e\u0301"), false},  // a combining accent
        {QStringLiteral("31.12.2024 23:59:59 31.12.2024 23:59:59 31.12.2024"), false},  // too wide
    };
    for (const QString& digits : AllDigitPairs()) cases.append({digits, true});

    // A scaled screen (the tests also run at 150 % and 200 %) leaves every text to QLabel.
    const bool unscaled = clock->devicePixelRatioF() == 1.0;
    for (const auto& [text, ownGlyphs] : cases) {
        clock->setText(text);
        twin->setText(text);
        EXPECT_EQ(clock->DrawsOwnGlyphs(), ownGlyphs && unscaled) << text.toStdString();
        EXPECT_EQ(clock->grab().toImage(), twin->grab().toImage()) << text.toStdString();
    }
}

// How many pixels of two pictures of the same size differ; every pixel when the sizes do.
qsizetype DifferentPixels(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) return qsizetype{expected.width()} * expected.height();
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    qsizetype differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differ;
}

// The clock texts of every region Qt knows, made as the program makes them: the region's
// short date, a space and its long time with seconds (without the zone), at a few instants
// in the morning and the afternoon and, where the date names the weekday, on each day of a
// week.
QStringList EveryRegionsClockTexts() {
    const QList<QLocale> regions =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    const QList<QTime> times{QTime(6, 30, 5), QTime(18, 59, 59), QTime(0, 0, 0), QTime(12, 7, 41)};
    QSet<QString> seen;
    QStringList texts;
    for (const QLocale& region : regions) {
        QString timeForm = region.timeFormat(QLocale::LongFormat);
        timeForm.remove(u't');
        timeForm = timeForm.trimmed();
        const QString dateForm = region.dateFormat(QLocale::ShortFormat);
        const int days = dateForm.contains(QStringLiteral("ddd")) ? 7 : 2;
        for (int day = 0; day < days; ++day) {
            const QDate date = QDate(2024, 12, 30).addDays(day);  // a Monday
            for (const QTime& time : times) {
                const QString text =
                    region.toString(date, dateForm) + u' ' + region.toString(time, timeForm);
                if (!seen.contains(text)) {
                    seen.insert(text);
                    texts.append(text);
                }
            }
        }
    }
    return texts;
}

TEST_F(ClockLabelTest, DrawsEveryRegionsClockTextAsAPlainLabel) {
    auto* clock = qobject_cast<ClockLabel*>(window->lblTimer);
    ASSERT_NE(clock, nullptr);
    const std::unique_ptr<QLabel> twin = PlainTwin(*clock);

    const QStringList texts = EveryRegionsClockTexts();
    ASSERT_GT(texts.size(), 500);
    QStringList wrong;
    qsizetype worst = 0;
    int ownGlyphs = 0;
    for (const QString& text : texts) {
        clock->setText(text);
        twin->setText(text);
        ownGlyphs += clock->DrawsOwnGlyphs() ? 1 : 0;
        const qsizetype differ = DifferentPixels(clock->grab().toImage(), twin->grab().toImage());
        if (differ > 0) wrong.append(QStringLiteral("%1 (%2 pixels)").arg(text).arg(differ));
        worst = std::max(worst, differ);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << texts.size()
                                 << " texts differ, up to " << worst << " pixels; the first: "
                                 << wrong.mid(0, 12).join(QStringLiteral(", ")).toStdString();
    // The regions' numeric texts are drawn from the looked-up glyphs at 100 %.
    if (clock->devicePixelRatioF() == 1.0) {
        EXPECT_GT(ownGlyphs, 100);
    }
}

TEST_F(ClockLabelTest, FollowsAChangeOfFontAndLeavesADisabledLookToQLabel) {
    auto* clock = qobject_cast<ClockLabel*>(window->lblTimer);
    ASSERT_NE(clock, nullptr);
    const QString text = QStringLiteral("14.03.2024 18:30:05");
    clock->setText(text);
    clock->grab();  // the glyphs of the first font are looked up

    QFont larger = clock->font();
    larger.setPixelSize(larger.pixelSize() + 3);
    larger.setBold(true);
    clock->setFont(larger);
    std::unique_ptr<QLabel> twin = PlainTwin(*clock);
    twin->setText(text);
    EXPECT_EQ(clock->DrawsOwnGlyphs(), clock->devicePixelRatioF() == 1.0);
    EXPECT_EQ(clock->grab().toImage(), twin->grab().toImage());

    // The Windows style etches disabled text: that is QLabel's to draw.
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    clock->setStyle(windows.get());
    twin->setStyle(windows.get());
    clock->setEnabled(false);
    twin->setEnabled(false);
    EXPECT_FALSE(clock->DrawsOwnGlyphs());
    EXPECT_EQ(clock->grab().toImage(), twin->grab().toImage());
    clock->setStyle(nullptr);
}

}  // namespace
}  // namespace orvanne::testing
