/*
 * Turns the gap between the estimated server time and the start into text; an invalid start counts
 * as 0 seconds and reads "now".
 */
#include "connection/time_to_start.h"

#include "base/utils.h"
#include "connection/server_time.h"

#include <QCoreApplication>
#include <QDateTime>

#include <limits>

QString formatTimeToStart(const QDateTime& start)
{
    const qint64 seconds = Singleton<ServerTime>::instance()->currentTime().secsTo(start);
    if (seconds <= 0)
        return QCoreApplication::translate("MahjongApplication", "now");
    // Capped before narrowing, since a 64-bit count could overflow int.
    return QCoreApplication::translate("MahjongApplication", "%1", "%1 - time to start")
        .arg(formatDuration(static_cast<int>(qMin<qint64>(seconds, std::numeric_limits<int>::max()))));
}
