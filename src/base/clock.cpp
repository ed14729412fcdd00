/*
 * Implements the clock with Qt's system time, elapsed timer and timers. A timer from createTimer()
 * is idle until start() and then fires once, from the event loop of its thread.
 */
#include "base/clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class SystemTimer : public Clock::Timer
{
public:
    explicit SystemTimer(std::function<void()> onTimeout)
    {
        timer_.setSingleShot(true);
        // A wait is a minimum (the splash screen's 750 ms among them); coarse timers may fire up to 5% early.
        timer_.setTimerType(Qt::PreciseTimer);
        // Without a receiver object the connection lives as long as timer_, so a destroyed timer
        // never calls back.
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }

    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class SystemClock : public Clock
{
public:
    // elapsed() is valid only after start(); the count begins when Clock::system() is first
    // called.
    SystemClock() { elapsed_.start(); }

    QDateTime currentDateTimeUtc() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 monotonicMilliseconds() const override { return elapsed_.elapsed(); }
    std::unique_ptr<Timer> createTimer(std::function<void()> onTimeout) override
    {
        return std::make_unique<SystemTimer>(std::move(onTimeout));
    }

private:
    QElapsedTimer elapsed_;
};

} // namespace

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}
