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

SecondPulse::SecondPulse(QObject* parent, WallClock wallClock)
    : QObject(parent), wallClock_(std::move(wallClock)) {
    if (!wallClock_) wallClock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Coarse timers may fire up to 5 % off; the wakeup must land just after the second.
    wakeup_.setTimerType(Qt::PreciseTimer);
    wakeup_.setSingleShot(true);
    connect(&wakeup_, &QTimer::timeout, this, &SecondPulse::Wake);
}

void SecondPulse::Join(SecondTimer* timer) { timers_.push_back(timer); }

void SecondPulse::Leave(SecondTimer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
    TimerChanged();
}

bool SecondPulse::AnyRunning() const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [](const SecondTimer* t) { return t->IsRunning(); });
}

void SecondPulse::AimAt(qint64 atMs) {
    aimedAtMs_ = atMs;
    const qint64 wait = std::max<qint64>(0, atMs - wallClock_());
    wakeup_.start(static_cast<int>(std::min<qint64>(wait, kSecondMs)));
}

void SecondPulse::TimerChanged() {
    if (delivering_) return;  // Wake aims again when the ticks are delivered
    if (!AnyRunning()) {
        wakeup_.stop();
        return;
    }
    // A timer just set waits for the next second; one already aimed there keeps its wakeup.
    const qint64 now = wallClock_();
    const qint64 next = now + MsToNextSecond(now);
    if (!wakeup_.isActive() || aimedAtMs_ != next) AimAt(next);
}

void SecondPulse::Wake() {
    const WakeupStep step = StepAtWakeup(aimedAtMs_, wallClock_());
    if (!step.tick) {
        AimAt(step.aimAtMs);
        return;
    }
    // Only timers that were running when this second came tick now; a handler may stop or
    // set a timer, and one set during the ticks waits for the next second.
    std::vector<std::pair<SecondTimer*, unsigned>> due;
    for (SecondTimer* t : timers_) {
        if (t->IsRunning()) due.emplace_back(t, t->settings_);
    }
    delivering_ = true;
    for (const auto& [timer, settings] : due) {
        const bool stillThere = std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
        if (stillThere && timer->IsRunning() && timer->settings_ == settings) emit timer->timeout();
    }
    delivering_ = false;
    if (!AnyRunning()) return;
    // Aimed from the time after the handlers ran, so a slow tick skips a second rather than
    // showing it late.
    const qint64 now = wallClock_();
    AimAt(now + MsToNextSecond(now));
}

SecondTimer::SecondTimer(const QString& name, SecondPulse& pulse, QObject* parent)
    : QObject(parent), pulse_(pulse) {
    setObjectName(name);
    pulse_.Join(this);
}

SecondTimer::~SecondTimer() { pulse_.Leave(this); }

void SecondTimer::SetInterval(int milliseconds) {
    interval_ = std::max(0, milliseconds);
    ++settings_;
    pulse_.TimerChanged();
}

}  // namespace orvanne
