#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace orvanne {

// Milliseconds from the wall-clock instant nowMs (since the epoch) to the next whole second
// strictly after it: a timer set exactly on a second waits for the following one.
qint64 MsToNextSecond(qint64 nowMs);

// What the shared wakeup does when it fires at nowMs after being aimed at the second
// aimedAtMs. A wakeup that comes early by less than a second (the wall clock was slewed or
// stepped back a little) waits out the rest, so no second is shown twice; anything else,
// late or after a big clock step either way, ticks now and aims at the next second.
struct WakeupStep {
    bool tick = false;
    qint64 aimAtMs = 0;
};
WakeupStep StepAtWakeup(qint64 aimedAtMs, qint64 nowMs);

class SecondTimer;

// The one wakeup behind all the window's timers. Each tick is aimed afresh at the next
// wall-clock second, so the clock label shows every second once and a late tick or a clock
// change cannot make the timers drift; timers running together share each wakeup.
class SecondPulse final : public QObject {
    Q_OBJECT
public:
    using WallClock = std::function<qint64()>;  // milliseconds since the epoch

    // By default the wall clock is QDateTime::currentMSecsSinceEpoch().
    explicit SecondPulse(QObject* parent = nullptr, WallClock wallClock = {});

    bool IsWaiting() const { return wakeup_.isActive(); }
    qint64 AimedAtMs() const { return aimedAtMs_; }

private:
    friend class SecondTimer;
    void Join(SecondTimer* timer);
    void Leave(SecondTimer* timer);
    void TimerChanged();  // a timer was set or stopped

private slots:
    void Wake();

private:
    bool AnyRunning() const;
    void AimAt(qint64 atMs);

    WallClock wallClock_;
    QTimer wakeup_;
    qint64 aimedAtMs_ = 0;
    bool delivering_ = false;
    std::vector<SecondTimer*> timers_;
};

// One of the window's repeating timers: stopped at interval 0, ticking once a second on the
// second while the interval is positive (the window only ever uses 1000 ms).
class SecondTimer final : public QObject {
    Q_OBJECT
public:
    SecondTimer(const QString& name, SecondPulse& pulse, QObject* parent = nullptr);
    ~SecondTimer() override;

    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    bool IsRunning() const { return interval_ > 0; }

signals:
    void timeout();

private:
    friend class SecondPulse;
    SecondPulse& pulse_;
    int interval_ = 0;
    unsigned settings_ = 0;  // counts SetInterval calls, to spot a timer set during a wakeup
};

}  // namespace orvanne
