/*
 * Counts down to a deadline on the server's clock and reports through signals. The start overloads
 * all end in the one taking a span, which stores deadline and length, starts the tick timer and
 * reports at once. Each tick re-arms the timer and calls intervalTimeout, which emits update and,
 * with nothing left, timeout.
 */
#include "game_window/u_timer.h"

#include "connection/server_time.h"

#include <algorithm>
#include <climits>

UTimer::UTimer(QObject* parent, Clock& clock)
    : QObject(parent)
    , tickTimer_(clock.createTimer([this] {
        tickTimer_->start(interval_);
        intervalTimeout();
    }))
{
}

UTimer::~UTimer() = default;

void UTimer::start(const TimeSpan& span)
{
    stop();
    deadline_ = span.end();
    if (!deadline_.isValid()) {
        total_ = 0;
        // With no deadline this emits update(0, 0) and then timeout before start returns.
        intervalTimeout();
        return;
    }
    const QDateTime begin = span.start().isValid() ? span.start() : ServerTime::now();
    total_ = std::max<qint64>(0, begin.msecsTo(deadline_));
    if (total_ != 0)
        tickTimer_->start(interval_);
    // Listeners get the first report before the first tick.
    intervalTimeout();
}

void UTimer::start(const QDateTime& end)
{
    start(TimeSpan(ServerTime::now(), end));
}

void UTimer::start(int ms)
{
    if (ms < 1)
        return;
    start(ServerTime::now().addMSecs(ms));
}

void UTimer::stop()
{
    if (!tickTimer_->isActive())
        return;
    tickTimer_->stop();
    total_ = 0;
    deadline_ = QDateTime();
}

void UTimer::setInterval(int ms)
{
    // The tick handler reads this value when it re-arms, so a running count-down takes it up from
    // its next tick.
    if (ms >= 0)
        interval_ = ms;
}

void UTimer::intervalTimeout()
{
    const QDateTime now = ServerTime::now();
    const qint64 left = deadline_.isValid() ? std::max<qint64>(0, now.msecsTo(deadline_)) : 0;
    // The time left was taken above, so clearing the deadline here does not change this report.
    if ((tickTimer_->isActive() && deadline_ < now) || !deadline_.isValid()) {
        tickTimer_->stop();
        deadline_ = QDateTime();
    }
    // Listeners count in int milliseconds: a longer span (the server's may last for centuries) is
    // reported as the longest they can hold.
    Q_EMIT update(static_cast<int>(std::min<qint64>(left, INT_MAX)), static_cast<int>(std::min<qint64>(total_, INT_MAX)));
    if (left == 0)
        Q_EMIT timeout();
}
