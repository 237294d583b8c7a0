// Digits of other scripts: the core's own table of decimal digits against Qt's Unicode data,
// and a Persian window that starts from a settings file in Persian digits and takes them
// from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QChar>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "QtPrinters.h"
#include "entry/DecimalDigitTable.h"
#include "entry/TextScanner.h"
#include "window/qt/Form1Window.h"
#include "window/qt/SystemRegion.h"

namespace orvanne::testing {
namespace {

using detail::TextScanner;

// The table was written from this version of Unicode; a Qt that knows a newer one is only
// asked about the characters both know.
constexpr QChar::UnicodeVersion kTableUnicode = QChar::Unicode_14_0;

bool BothKnow(char32_t codePoint) {
    const QChar::UnicodeVersion since = QChar::unicodeVersion(codePoint);
    return since != QChar::Unicode_Unassigned && since <= kTableUnicode &&
           QChar::currentUnicodeVersion() >= kTableUnicode;
}

TEST(DecimalDigitsTest, AgreeWithQtOnEveryCodePoint) {
    int digits = 0;
    int compared = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no character, no UTF-8
        // (Not QString::fromUcs4, which takes a leading U+FEFF for a byte-order mark.)
        QString one;
        if (QChar::requiresSurrogates(c)) {
            one += QChar(QChar::highSurrogate(c));
            one += QChar(QChar::lowSurrogate(c));
        } else {
            one += QChar(static_cast<char16_t>(c));
        }
        const QByteArray utf8 = one.toUtf8();
        const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        // Qt's UTF-8 of every character decodes back to it, in as many bytes.
        const auto decoded = TextScanner::CodePointAt(bytes, 0);
        ASSERT_TRUE(decoded.has_value()) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decoded->value, c);
        ASSERT_EQ(decoded->length, bytes.size());
        // A character cut short is none.
        if (bytes.size() > 1) {
            ASSERT_FALSE(TextScanner::CodePointAt(bytes.substr(0, bytes.size() - 1), 0));
        }

        if (!BothKnow(c)) continue;
        ++compared;
        const bool qtDigit = QChar::category(c) == QChar::Number_DecimalDigit;
        const int expected = qtDigit ? QChar::digitValue(c) : -1;
        ASSERT_EQ(detail::DecimalDigitValue(c), expected) << std::hex << static_cast<unsigned>(c);
        const auto digit = TextScanner::DigitAt(bytes, 0);
        ASSERT_EQ(digit ? digit->value : -1, expected) << std::hex << static_cast<unsigned>(c);
        if (digit) {
            EXPECT_EQ(digit->length, bytes.size());
            ++digits;
        }
    }
    // The comparison ran over the assigned characters and met every digit of the table.
    EXPECT_GT(compared, 100000);
    if (QChar::currentUnicodeVersion() == kTableUnicode) {
        EXPECT_EQ(digits, static_cast<int>(10 * detail::kDecimalDigitZeros.size()));
    }
}

// The region of Iran as the window makes it from the locale.
RegionalFormat PersianRegion() {
    return RegionFrom(QLocale(QLocale::Persian, QLocale::Iran), "fa_IR.UTF-8");
}

class PersianWindowTest : public ::testing::Test {
protected:
    // A window opened on a settings file that holds the given lines.
    void Open(const QString& settings) {
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        ASSERT_TRUE(QDir(config_.path()).mkpath(QStringLiteral("orvanne")));
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings.toUtf8());
        file.close();
        window = std::make_unique<Form1Window>(PersianRegion());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    QString IniPath() const { return config_.filePath(QStringLiteral("orvanne/Orvanne.ini")); }
    QString Saved() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    const CountdownState& State() const { return window->Handlers().Counter().State(); }
    // Keys as a Persian keyboard sends them: no key code of their own, only the text.
    void Type(const QString& text) {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }

    QTemporaryDir config_;
    std::unique_ptr<Form1Window> window;
};

TEST_F(PersianWindowTest, StartsTheCountdownTheSettingsFileNamesInPersianDigits) {
    Open(QStringLiteral(u"[General]\nDay=۲۰۳۰/۱۲/۲۴\nTime=۱۸:۳۰\n"));
    EXPECT_EQ(window->Text1[EntryField::Date]->text(), QStringLiteral(u"۲۰۳۰/۱۲/۲۴"));
    EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral(u"۱۸:۳۰"));

    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      window->btnGo->geometry().center());
    ASSERT_TRUE(State().isRunning);
    const CountdownTarget& target = State().target;
    EXPECT_EQ(target.targetYear, 2030);
    EXPECT_EQ(target.targetMonth, 12);
    EXPECT_EQ(target.targetDay, 24);
    EXPECT_EQ(target.targetHour, 18);
    EXPECT_EQ(target.targetMinute, 30);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Orvanne   -->  (")));
    // The date field was checked as the focus left it for the button: the region's form.
    EXPECT_EQ(window->Text1[EntryField::Date]->text(), QStringLiteral("2030/12/24"));

    EXPECT_TRUE(window->close());
    const QString saved = Saved();
    EXPECT_TRUE(saved.contains(QStringLiteral("Day=2030/12/24"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral(u"Time=۱۸:۳۰"))) << saved.toStdString();
}

TEST_F(PersianWindowTest, TheTimeFieldTakesFivePersianDigitsAndSeparatorTyped) {
    Open(QString());
    QLineEdit* field = window->Text1[EntryField::Time];
    field->setFocus();
    field->clear();
    Type(QStringLiteral(u"۱۸:۳۰۵"));  // five characters in nine bytes, then one too many
    EXPECT_EQ(field->text(), QStringLiteral(u"۱۸:۳۰"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(field->text(), QStringLiteral("18:30"));
    EXPECT_NE(QApplication::focusWidget(), field);
}

}  // namespace
}  // namespace orvanne::testing
