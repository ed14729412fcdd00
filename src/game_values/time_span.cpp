#include "game_values/time_span.h"

#include <ostream>

namespace {

std::string logText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")).toStdString();
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TimeSpan& span)
{
    return out << "TimeSpan { start: " << logText(span.start()) << " end:" << logText(span.end()) << " }";
}
