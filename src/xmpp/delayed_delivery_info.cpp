/*
 * Parses the two timestamp forms of delayed messages into UTC instants. Each parser checks the
 * text's shape with an anchored pattern, and utcDateTime then checks that the captured numbers
 * form a real date and time. The legacy parser falls back to the current one, and bad text gives
 * an invalid QDateTime instead of an exception.
 */
#include "xmpp/delayed_delivery_info.h"

#include <QRegularExpression>

namespace xmpp {

namespace {

// Reads the groups by name, so each pattern passed here must name year, month, day, hour, minute
// and second alike.
QDateTime utcDateTime(const QRegularExpressionMatch& match, const QString& fraction)
{
    const QDate date(match.captured(u"year").toInt(), match.captured(u"month").toInt(),
                     match.captured(u"day").toInt());
    // Milliseconds are the first three digits of the fraction; finer digits are below QDateTime's precision.
    const int msec = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    const QTime time(match.captured(u"hour").toInt(), match.captured(u"minute").toInt(),
                     match.captured(u"second").toInt(), msec);
    // The patterns check digits only; month 13 or second 60 passes them and is refused here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QDateTime DelayedDeliveryInfo::parseStamp(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A(?<year>[0-9]{4})-(?<month>[0-9]{2})-(?<day>[0-9]{2})T(?<hour>[0-9]{2}):(?<minute>[0-9]{2}):(?<second>[0-9]{2}))"
        R"((?:\.(?<fraction>[0-9]+))?(?:Z|(?<sign>[+-])(?<offh>[0-9]{2}):(?<offm>[0-9]{2}))\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    QDateTime stamp = utcDateTime(match, match.captured(u"fraction"));
    // Without a sign the stamp ended in "Z" and is already in UTC.
    if (!stamp.isValid() || !match.hasCaptured(u"sign"))
        return stamp;
    const int offsetHours = match.captured(u"offh").toInt();
    const int offsetMinutes = match.captured(u"offm").toInt();
    if (offsetHours > 23 || offsetMinutes > 59)
        return {};
    // A local time ahead of UTC by the offset: step back by it to reach UTC.
    const int offset = (offsetHours * 60 + offsetMinutes) * 60;
    // For 23:41:07+02:00 the offset is 7200 seconds, which gives 21:41:07 UTC.
    return stamp.addSecs(match.captured(u"sign") == u"+" ? -offset : offset);
}

QDateTime DelayedDeliveryInfo::parseLegacyStamp(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A(?<year>[0-9]{4})(?<month>[0-9]{2})(?<day>[0-9]{2})T(?<hour>[0-9]{2}):(?<minute>[0-9]{2}):(?<second>[0-9]{2})\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch())
        return utcDateTime(match, QString());
    return parseStamp(text);
}

} // namespace xmpp
