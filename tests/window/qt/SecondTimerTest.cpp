#include <gtest/gtest.h>

#include <QMetaObject>
#include <QStringLiteral>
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

// The shared wakeup, driven by a wall clock the test moves; the wakeup itself is fired by
// hand, as the QTimer would fire it.
class SecondPulseTest : public ::testing::Test {
protected:
    void Wake() { QMetaObject::invokeMethod(&pulse, "Wake", Qt::DirectConnection); }

    qint64 now = 1'710'440'000'300;
    SecondPulse pulse{nullptr, [this] { return now; }};
    SecondTimer countdown{QStringLiteral("tmrCnt"), pulse};
    SecondTimer clock{QStringLiteral("tmr_lbl"), pulse};
    std::vector<const char*> ticks;

    void SetUp() override {
        QObject::connect(&countdown, &SecondTimer::timeout, [this] { ticks.push_back("cnt"); });
        QObject::connect(&clock, &SecondTimer::timeout, [this] { ticks.push_back("lbl"); });
    }
};

TEST_F(SecondPulseTest, ATimerSetMidSecondFirstTicksAtTheNextSecond) {
    clock.SetInterval(1000);
    EXPECT_TRUE(pulse.IsWaiting());
    EXPECT_EQ(pulse.AimedAtMs(), 1'710'440'001'000);

    now = 1'710'440'001'002;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    EXPECT_EQ(pulse.AimedAtMs(), 1'710'440'002'000);
}

TEST_F(SecondPulseTest, BothTimersShareOneWakeupAndTickOnItTogether) {
    clock.SetInterval(1000);
    now += 450;  // still within the same second
    countdown.SetInterval(1000);
    EXPECT_EQ(pulse.AimedAtMs(), 1'710'440'001'000);

    now = 1'710'440'001'001;
    Wake();
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(SecondPulseTest, AnEarlyWakeupShowsNothingAndWaitsForTheSecond) {
    clock.SetInterval(1000);
    now = 1'710'440'000'998;
    Wake();
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(pulse.IsWaiting());
    EXPECT_EQ(pulse.AimedAtMs(), 1'710'440'001'000);
}

TEST_F(SecondPulseTest, StoppedTimersDoNotTickAndTheWakeupEndsWithTheLast) {
    clock.SetInterval(1000);
    countdown.SetInterval(1000);
    countdown.SetInterval(0);
    now = 1'710'440'001'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    clock.SetInterval(0);
    EXPECT_FALSE(pulse.IsWaiting());
}

TEST_F(SecondPulseTest, ATimerSetByATickWaitsForTheFollowingSecond) {
    // As a start does from a click: here the clock tick sets the countdown timer going.
    QObject::connect(&clock, &SecondTimer::timeout, [this] { countdown.SetInterval(1000); });
    clock.SetInterval(1000);
    now = 1'710'440'001'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl"}));
    now = 1'710'440'002'000;
    Wake();
    EXPECT_EQ(ticks, (std::vector<const char*>{"lbl", "cnt", "lbl"}));
}

}  // namespace
}  // namespace orvanne
