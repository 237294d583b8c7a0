#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace orvanne {

// Milliseconds from the wall-clock instant nowMs (since the epoch) to the next whole second
// strictly after it: a timer set exactly on a second waits for the following one.
qint64 MsToNextSecond(qint64 nowMs);

// What a timer does when it fires at nowMs after being aimed at the second aimedAtMs. A
// wakeup that comes early by less than a second (the wall clock was slewed or stepped back a
// little) waits out the rest, so no second is shown twice; anything else, late or after a big
// clock step either way, ticks now and aims at the next second.
struct WakeupStep {
    bool tick = false;
    qint64 aimAtMs = 0;
};
WakeupStep StepAtWakeup(qint64 aimedAtMs, qint64 nowMs);

class SecondTimer;

// Speed: the window's two one-second timers wake the process once a second instead of twice
// (1.70-1.82 wakeups per second while counting before, see bench/README.md). One precise
// QTimer, aimed at the earliest second any member waits for, delivers the ticks of every
// member due then, in the order the members joined. Two QTimers aimed at the same second
// land up to a millisecond apart, and the event loop then sleeps in between.
class SecondWakeup final : public QObject {
    Q_OBJECT
public:
    using WallClock = std::function<qint64()>;  // milliseconds since the epoch

    // By default the wall clock is QDateTime::currentMSecsSinceEpoch().
    explicit SecondWakeup(QObject* parent = nullptr, WallClock wallClock = {});

    bool IsWaiting() const { return timer_.isActive(); }
    qint64 Now() const { return wallClock_(); }

public slots:
    // What the QTimer runs; public so that tests with a fake wall clock fire it by hand.
    void Wake();

private:
    friend class SecondTimer;
    void Join(SecondTimer* member) { members_.push_back(member); }
    void Leave(SecondTimer* member);
    void Aim();

    WallClock wallClock_;
    QTimer timer_;
    std::vector<SecondTimer*> members_;
};

// One of the window's repeating timers: stopped at interval 0, ticking once a second while
// the interval is positive (the window only ever uses 1000 ms). Each tick is aimed afresh at
// the next wall-clock second, so the clock label shows every second once and a late tick or
// a clock change cannot make the timer drift. Timers that share a SecondWakeup tick from one
// wakeup; a timer given none has one of its own.
class SecondTimer final : public QObject {
    Q_OBJECT
public:
    using WallClock = SecondWakeup::WallClock;

    explicit SecondTimer(const QString& name, QObject* parent = nullptr, WallClock wallClock = {});
    SecondTimer(const QString& name, SecondWakeup& shared, QObject* parent = nullptr);
    ~SecondTimer() override;

    void SetInterval(int milliseconds);
    bool IsRunning() const { return interval_ > 0; }
    bool IsWaiting() const { return IsRunning() && wakeup_->IsWaiting(); }
    qint64 AimedAtMs() const { return aimedAtMs_; }

signals:
    void timeout();

private:
    friend class SecondWakeup;

    std::unique_ptr<SecondWakeup> own_;
    SecondWakeup* wakeup_;
    qint64 aimedAtMs_ = 0;
    int interval_ = 0;
    unsigned settings_ = 0;  // counts SetInterval calls: a tick due from before one is dropped
};

}  // namespace orvanne
