#pragma once
// A start and an end time of the server's clock: every time to act and every count-down.

#include <QDateTime>
#include <QMetaType>

#include <iosfwd>

class TimeSpan
{
public:
    // The empty span: two null times.
    TimeSpan() = default;
    TimeSpan(const QDateTime& start, const QDateTime& end) : start_(start), end_(end) {}

    QDateTime start() const { return start_; }
    QDateTime end() const { return end_; }

    bool operator==(const TimeSpan&) const = default;

private:
    QDateTime start_;
    QDateTime end_;
};

// "TimeSpan { start: yyyy-MM-dd hh:mm:ss:zzz end:yyyy-MM-dd hh:mm:ss:zzz }"; a null time is empty.
std::ostream& operator<<(std::ostream& out, const TimeSpan& span);

Q_DECLARE_METATYPE(TimeSpan)
