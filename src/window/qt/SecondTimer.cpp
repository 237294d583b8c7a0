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

SecondWakeup::SecondWakeup(QObject* parent, WallClock wallClock)
    : QObject(parent), wallClock_(std::move(wallClock)) {
    if (!wallClock_) wallClock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Coarse timers may fire up to 5 % off; the tick must land just after the second.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SecondWakeup::Wake);
}

void SecondWakeup::Leave(SecondTimer* member) {
    members_.erase(std::remove(members_.begin(), members_.end(), member), members_.end());
    Aim();
}

void SecondWakeup::Aim() {
    qint64 earliest = 0;
    bool any = false;
    for (const SecondTimer* member : members_) {
        if (!member->IsRunning()) continue;
        earliest = any ? std::min(earliest, member->aimedAtMs_) : member->aimedAtMs_;
        any = true;
    }
    if (!any) {
        timer_.stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, earliest - wallClock_());
    timer_.start(static_cast<int>(std::min<qint64>(wait, kSecondMs)));
}

void SecondWakeup::Wake() {
    // Every member is judged against one reading of the clock and re-aimed before any
    // handler runs, so a handler that stops or sets a timer has the last word, and a timer
    // set by a handler waits for the following second.
    const qint64 now = wallClock_();
    struct Due {
        SecondTimer* member;
        unsigned settings;
    };
    std::vector<Due> due;
    for (SecondTimer* member : members_) {
        if (!member->IsRunning()) continue;
        const WakeupStep step = StepAtWakeup(member->aimedAtMs_, now);
        member->aimedAtMs_ = step.aimAtMs;
        if (step.tick) due.push_back({member, member->settings_});
    }
    Aim();
    for (const Due& tick : due) {
        // Skipped when an earlier handler of this wakeup stopped or set the timer.
        if (tick.member->settings_ == tick.settings) emit tick.member->timeout();
    }
}

SecondTimer::SecondTimer(const QString& name, QObject* parent, WallClock wallClock)
    : QObject(parent),
      own_(std::make_unique<SecondWakeup>(nullptr, std::move(wallClock))),
      wakeup_(own_.get()) {
    setObjectName(name);
    wakeup_->Join(this);
}

SecondTimer::SecondTimer(const QString& name, SecondWakeup& shared, QObject* parent)
    : QObject(parent), wakeup_(&shared) {
    setObjectName(name);
    wakeup_->Join(this);
}

SecondTimer::~SecondTimer() {
    interval_ = 0;
    wakeup_->Leave(this);
}

void SecondTimer::SetInterval(int milliseconds) {
    ++settings_;
    interval_ = std::max(0, milliseconds);
    // A timer just set, also from inside a tick, waits for the next second.
    const qint64 now = wakeup_->Now();
    aimedAtMs_ = now + MsToNextSecond(now);
    wakeup_->Aim();
}

}  // namespace orvanne
