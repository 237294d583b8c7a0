// Under Wayland a window cannot change its icon (Qt 6.4 knows no protocol for it): the heart
// animation must then go on quietly, with nothing written to the log at each step. Runs only
// on a Wayland display: desktop-session.sh wayland starts a headless weston for it.
#include <QGuiApplication>
#include <QStringList>

#include "WindowFixture.h"

namespace orvanne::testing {
namespace {

QStringList* g_messages = nullptr;
void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (g_messages != nullptr) g_messages->append(message);
}

TEST(WaylandTest, TheHeartAnimationRunsWithoutAWordInTheLog) {
    if (QGuiApplication::platformName() != QStringLiteral("wayland")) {
        GTEST_SKIP() << "not on Wayland";
    }
    QStringList messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    {
        Form1Window window(DottedRegion());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Text1[EntryField::Date]->setText(QStringLiteral("14.03.2030"));
        window.btnGo->click();
        ASSERT_TRUE(window.Handlers().Counter().State().isRunning);
        // Ten steps of the heart, each a new window icon.
        for (int tick = 0; tick < 10 * Countdown::kClockTicksPerHeartStep; ++tick) {
            emit window.tmr_lbl.timeout();
            QCoreApplication::processEvents();
        }
        EXPECT_NE(window.IconPicture(), 0);
        window.btnGo->click();
        EXPECT_EQ(window.IconPicture(), kPictureX);
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

}  // namespace
}  // namespace orvanne::testing
