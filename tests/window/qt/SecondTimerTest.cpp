#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringLiteral>
#include <QTimer>

#include <vector>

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

// The window's two timers on one shared wakeup, driven by a wall clock the test moves; the
// wakeup is fired by hand, as its QTimer would fire it.
class SecondTimerTest : public ::testing::Test {
protected:
    void Wake() { wakeup.Wake(); }

    qint64 now = 1'710'440'000'300;
    SecondWakeup wakeup{nullptr, [this] { return now; }};
    SecondTimer countdown{QStringLiteral("tmrCnt"), wakeup};
    SecondTimer clock{QStringLiteral("tmr_lbl"), wakeup};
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
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'002'000);
    EXPECT_TRUE(clock.IsWaiting());
}

TEST_F(SecondTimerTest, BothTimersTickFromOneWakeupCountdownFirst) {
    clock.SetInterval(1000);
    now += 450;  // still within the same second
    countdown.SetInterval(1000);
    EXPECT_EQ(countdown.AimedAtMs(), clock.AimedAtMs());

    for (const qint64 second : {1'710'440'001'000, 1'710'440'002'001}) {
        now = second;
        Wake();
    }
    EXPECT_EQ(ticks, (std::vector<const char*>{"cnt", "lbl", "cnt", "lbl"}));
    EXPECT_EQ(countdown.AimedAtMs(), 1'710'440'003'000);
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'003'000);
}

TEST_F(SecondTimerTest, AnEarlyWakeupShowsNothingAndWaitsForTheSecond) {
    clock.SetInterval(1000);
    now = 1'710'440'000'998;
    Wake();
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(clock.IsWaiting());
    EXPECT_EQ(clock.AimedAtMs(), 1'710'440'001'000);
}

TEST_F(SecondTimerTest, AStoppedTimerWaitsNoLongerAndTheOtherKeepsTicking) {
    clock.SetInterval(1000);
    countdown.SetInterval(1000);
    countdown.SetInterval(0);
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_FALSE(countdown.IsWaiting());
    EXPECT_TRUE(wakeup.IsWaiting());
    clock.SetInterval(0);
    EXPECT_FALSE(clock.IsWaiting());
    EXPECT_FALSE(wakeup.IsWaiting());
}

TEST_F(SecondTimerTest, ATimerStoppedByItsOwnTickStaysStopped) {
    // As a stop does from inside a tick: the timer is not aimed again after its handler.
    QObject::connect(&clock, &SecondTimer::timeout, [this] { clock.SetInterval(0); });
    clock.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_FALSE(clock.IsWaiting());
}

TEST_F(SecondTimerTest, ATimerStoppedByAnEarlierTickOfTheSameWakeupDoesNotTick) {
    // The countdown's tick reaches the target and stops the countdown; a handler that stopped
    // the clock as well would keep its tick from coming.
    QObject::connect(&countdown, &SecondTimer::timeout, [this] { clock.SetInterval(0); });
    clock.SetInterval(1000);
    countdown.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"cnt"}));
    EXPECT_FALSE(clock.IsWaiting());
    EXPECT_TRUE(countdown.IsWaiting());
}

TEST_F(SecondTimerTest, ATimerSetByATickWaitsForTheFollowingSecond) {
    // As a start does from a click: here the clock tick sets the countdown timer going, on
    // the very second the countdown would otherwise have ticked at.
    QObject::connect(&clock, &SecondTimer::timeout, [this] { countdown.SetInterval(1000); });
    clock.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_EQ(countdown.AimedAtMs(), 1'710'440'002'000);
    now = 1'710'440'002'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl", "cnt", "lbl"}));
}

TEST(SecondTimerAlone, TicksOnTheRealClockFromItsOwnWakeup) {
    // Without a shared wakeup a timer has its own, here on the real wall clock and event
    // loop: it ticks within a few seconds and is aimed at a whole second again.
    SecondTimer timer(QStringLiteral("alone"));
    int ticksSeen = 0;
    QObject::connect(&timer, &SecondTimer::timeout, [&ticksSeen] { ++ticksSeen; });
    timer.SetInterval(1000);
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(30'000);
    while (ticksSeen == 0 && patience.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_GE(ticksSeen, 1);
    EXPECT_EQ(timer.AimedAtMs() % 1000, 0);
    EXPECT_TRUE(timer.IsWaiting());
}

}  // namespace
}  // namespace orvanne
