#include <gtest/gtest.h>

#include <QMetaObject>
#include <QStringLiteral>

#include <vector>

#include "QtPrinters.h"
#include "window/qt/SecondTimer.h"

namespace orvanne {
namespace {

TEST(MsToNextSecond, AimsAtTheNextWholeSecondStrictlyAfterNow) {
    struct Row {
        qint64 now;
        qint64 wait;
    };
    for (const Row row : {Row{1'710'440'000'000, 1000}, Row{1'710'440'000'001, 999},
                          Row{1'710'440'000'999, 1}, Row{1'710'440'000'500, 500}, Row{0, 1000},
                          Row{-1, 1}, Row{-1000, 1000}, Row{-1500, 500}}) {
        EXPECT_EQ(MsToNextSecond(row.now), row.wait) << "now " << row.now;
    }
}

TEST(StepAtWakeup, TicksOnTimeOrLateAndWaitsOutAnEarlyWakeup) {
    const qint64 aim = 1'710'440'001'000;
    struct Row {
        qint64 now;
        bool tick;
        qint64 nextAim;
    };
    for (const Row row : {
             Row{aim, true, aim + 1000},          // on the second
             Row{aim + 3, true, aim + 1000},      // a few ms late: the next aim keeps the phase
             Row{aim + 999, true, aim + 1000},    // very late: the next second comes at once
             Row{aim + 2'500, true, aim + 3000},  // seconds late (a stall): one tick, no burst
             Row{aim - 1, false, aim},            // early: wait out the last millisecond
             Row{aim - 400, false, aim},          // the clock was set back a little
             Row{aim - 3'600'000, true, aim - 3'599'000},  // set back an hour: tick, re-aim
             Row{aim + 3'600'000, true, aim + 3'601'000},  // set forward an hour
         }) {
        const WakeupStep step = StepAtWakeup(aim, row.now);
        EXPECT_EQ(step.tick, row.tick) << "now " << row.now - aim;
        EXPECT_EQ(step.aimAtMs, row.nextAim) << "now " << row.now - aim;
    }
}

// The window's two timers, driven by a wall clock the test moves; each wakeup is fired by
// hand, as the QTimer would fire it.
class SecondTimerTest : public ::testing::Test {
protected:
    static void Wake(SecondTimer& timer) {
        QMetaObject::invokeMethod(&timer, "Wake", Qt::DirectConnection);
    }

    qint64 now = 1'710'440'000'300;
    SecondTimer countdown{QStringLiteral("tmrCnt"), nullptr, [this] { return now; }};
    SecondTimer clock{QStringLiteral("tmr_lbl"), nullptr, [this] { return now; }};
    std::vector<const char*> ticks;

    void SetUp() override {
        QObject::connect(&countdown, &SecondTimer::timeout, [this] { ticks.push_back("cnt"); });
        QObject::connect(&clock, &SecondTimer::timeout, [this] { ticks.push_back("lbl"); });
    }
};

TEST_F(SecondTimerTest, ATimerSetMidSecondTicksOnEachFollowingSecond) {
    clock.SetInterval(1000);
    EXPECT_TRUE(clock.IsWaiting());
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'001'000);

    now = 1'710'440'001'002;
    Wake(clock);
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'002'000);
    EXPECT_TRUE(clock.IsWaiting());
}

TEST_F(SecondTimerTest, TimersSetInOneSecondAimAtTheSameNextSecond) {
    clock.SetInterval(1000);
    now += 450;  // still within the same second
    countdown.SetInterval(1000);
    EXPECT_EQ(countdown.AimedAtMs(), clock.AimedAtMs());
}

TEST_F(SecondTimerTest, AnEarlyWakeupShowsNothingAndWaitsForTheSecond) {
    clock.SetInterval(1000);
    now = 1'710'440'000'998;
    Wake(clock);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(clock.IsWaiting());
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'001'000);
}

TEST_F(SecondTimerTest, AStoppedTimerWaitsNoLonger) {
    clock.SetInterval(1000);
    clock.SetInterval(0);
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_FALSE(clock.IsWaiting());
}

TEST_F(SecondTimerTest, ATimerStoppedByItsOwnTickStaysStopped) {
    // As a stop does from inside a tick: the timer is not aimed again after its handler.
    QObject::connect(&clock, &SecondTimer::timeout, [this] { clock.SetInterval(0); });
    clock.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake(clock);
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_FALSE(clock.IsWaiting());
}

TEST_F(SecondTimerTest, ATimerSetByATickWaitsForTheFollowingSecond) {
    // As a start does from a click: here the clock tick sets the countdown timer going, on
    // the very second the countdown would otherwise have ticked at.
    QObject::connect(&clock, &SecondTimer::timeout, [this] { countdown.SetInterval(1000); });
    clock.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake(clock);
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_EQ(countdown.AimedAtMs(), 1'710'440'002'000);
    now = 1'710'440'002'000;
    Wake(clock);
    Wake(countdown);
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl", "lbl", "cnt"}));
}

}  // namespace
}  // namespace orvanne
