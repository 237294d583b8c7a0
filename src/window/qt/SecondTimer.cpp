#include "SecondTimer.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace orvanne {

namespace {

constexpr qint64 kSecondMs = 1000;

}  // namespace

qint64 MsToNextSecond(qint64 nowMs) {
    const qint64 intoSecond = ((nowMs % kSecondMs) + kSecondMs) % kSecondMs;
    return kSecondMs - intoSecond;
}

WakeupStep StepAtWakeup(qint64 aimedAtMs, qint64 nowMs) {
    const qint64 early = aimedAtMs - nowMs;
    if (early > 0 && early < kSecondMs) return {false, aimedAtMs};
    return {true, nowMs + MsToNextSecond(nowMs)};
}

SecondTimer::SecondTimer(const QString& name, QObject* parent, WallClock wallClock)
    : QObject(parent), wallClock_(std::move(wallClock)) {
    setObjectName(name);
    if (!wallClock_) wallClock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Coarse timers may fire up to 5 % off; the tick must land just after the second.
    wakeup_.setTimerType(Qt::PreciseTimer);
    wakeup_.setSingleShot(true);
    connect(&wakeup_, &QTimer::timeout, this, &SecondTimer::Wake);
}

void SecondTimer::SetInterval(int milliseconds) {
    interval_ = std::max(0, milliseconds);
    if (interval_ == 0) {
        wakeup_.stop();
        return;
    }
    // A timer just set, also from inside a tick, waits for the next second.
    const qint64 now = wallClock_();
    AimAt(now + MsToNextSecond(now));
}

void SecondTimer::AimAt(qint64 atMs) {
    aimedAtMs_ = atMs;
    const qint64 wait = std::max<qint64>(0, atMs - wallClock_());
    wakeup_.start(static_cast<int>(std::min<qint64>(wait, kSecondMs)));
}

void SecondTimer::Wake() {
    const WakeupStep step = StepAtWakeup(aimedAtMs_, wallClock_());
    // Aimed before the handler runs, so a handler that stops or sets the timer has the last
    // word.
    AimAt(step.aimAtMs);
    if (step.tick) emit timeout();
}

}  // namespace orvanne
