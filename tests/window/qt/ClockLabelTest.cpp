// The clock label draws its text itself: it must look exactly as a QLabel would.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>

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
        {QStringLiteral("12/31/2024 12:59:59 PM"), true},
        {QStringLiteral("3/14/2024 6:30:05 a.m."), true},
        {QStringLiteral("2026-12-13 04:36:49"), true},
        {QStringLiteral("1.1.2024 1.11.11"), true},
        {QStringLiteral("31.12.2024 23.59.59 ip."), true},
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
