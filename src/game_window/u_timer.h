#pragma once
// A count-down of a server time span without a view: it ticks at a fixed interval and reports the
// time left, read from the server clock estimate at every tick, then signals the end.

#include "base/clock.h"
#include "game_values/time_span.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class UTimer : public QObject
{
    Q_OBJECT

public:
    explicit UTimer(QObject* parent = nullptr, Clock& clock = Clock::system());
    ~UTimer() override;

    // Starts a count-down; a span with a null end reports 0 left at once.
    void start(const TimeSpan& span);
    // The span from the server's time now to `end`.
    void start(const QDateTime& end);
    // `ms` from the server's time now; nothing for less than 1 ms.
    void start(int ms);
    // Ends a running count-down silently.
    void stop();
    // The tick interval of the next start; negative values are ignored.
    void setInterval(int ms);

Q_SIGNALS:
    void update(int left_ms, int timeout_ms);
    void timeout();

public Q_SLOTS:
    void intervalTimeout();

private:
    std::unique_ptr<Clock::Timer> tickTimer_;
    qint64 total_ = 0;
    int interval_ = 1000;
    QDateTime deadline_;
};
