#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <functional>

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

// One of the window's repeating timers: stopped at interval 0, ticking once a second while
// the interval is positive (the window only ever uses 1000 ms). Each tick is aimed afresh at
// the next wall-clock second, so the clock label shows every second once and a late tick or
// a clock change cannot make the timer drift.
class SecondTimer final : public QObject {
    Q_OBJECT
public:
    using WallClock = std::function<qint64()>;  // milliseconds since the epoch

    // By default the wall clock is QDateTime::currentMSecsSinceEpoch().
    explicit SecondTimer(const QString& name, QObject* parent = nullptr, WallClock wallClock = {});

    void SetInterval(int milliseconds);
    bool IsRunning() const { return interval_ > 0; }
    bool IsWaiting() const { return wakeup_.isActive(); }
    qint64 AimedAtMs() const { return aimedAtMs_; }

signals:
    void timeout();

private slots:
    void Wake();

private:
    void AimAt(qint64 atMs);

    WallClock wallClock_;
    QTimer wakeup_;
    qint64 aimedAtMs_ = 0;
    int interval_ = 0;
};

}  // namespace orvanne
