#pragma once
// The local clock and single-shot timers behind one interface, so that everything that measures or
// waits for time can be driven by a test clock without real waiting.

#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <memory>

class Clock
{
public:
    // A single-shot timer; its callback runs on the thread that created it.
    class Timer
    {
    public:
        virtual ~Timer() = default;
        // Starts the timer, or restarts it when it is running.
        virtual void start(int milliseconds) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~Clock() = default;

    // The local clock, in UTC.
    virtual QDateTime currentDateTimeUtc() const = 0;
    // Milliseconds of a monotonic clock with an arbitrary origin, for measuring elapsed time.
    virtual qint64 monotonicMilliseconds() const = 0;
    virtual std::unique_ptr<Timer> createTimer(std::function<void()> onTimeout) = 0;

    // The system's clock and Qt's timers.
    static Clock& system();
};
