/*
 * Turns numbers, times and strings into the texts and markup the interface shows. Durations pass
 * down a chain: formatDurationBetween hands its seconds to formatDuration, which picks the units
 * and leaves number and plural to the translator through withCount. Shortening works either by
 * character count with a fixed ellipsis, or by measured pixel width in elideText with an ellipsis
 * checked against the font. coloredText escapes and then calls coloredHtml, which does not, so the
 * choice between them decides whether input can act as markup.
 */
#include "base/utils.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QSettings>
#include <QTextDocument>
#include <QTextStream>

namespace {

// Not translated; elideMiddle counts on its length of three in its arithmetic.
const QString plainEllipsis = QStringLiteral("...");

// The translator fills in only counts of zero or more; a time already past has negative parts,
// written with their sign in the same place.
QString withCount(QString text, int n)
{
    if (n < 0)
        text.replace(QLatin1String("%Ln"), QLocale().toString(n));
    return text;
}

QString days(int n) { return withCount(QCoreApplication::translate("MahjongApplication", "%Ln day(s)", nullptr, n), n); }
QString hours(int n) { return withCount(QCoreApplication::translate("MahjongApplication", "%Lnh", nullptr, n), n); }
QString minutes(int n)
{
    return withCount(QCoreApplication::translate("MahjongApplication", "%Ln min(s)", nullptr, n), n);
}
QString seconds(int n) { return withCount(QCoreApplication::translate("MahjongApplication", "%Ln s", nullptr, n), n); }

int textWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(text).width();
}

// The translated ellipsis, or the plain one when the font cannot draw the translation.
QString drawableEllipsis(const QFontMetrics& metrics)
{
    // The translator comment makes this a separate entry from the one in ellipsisText(), so the
    // two translations may differ.
    const QString ellipsis = QCoreApplication::translate("Utils", "...", "the ellipsis character");
    for (const QChar c : ellipsis) {
        if (!metrics.inFont(c)) {
            qWarning("character in ellipsis text not in font");
            return plainEllipsis;
        }
    }
    return ellipsis;
}

} // namespace

QString notAvailableText()
{
    return QCoreApplication::translate("Utils", "N/A");
}

QString ellipsisText()
{
    return QCoreApplication::translate("Utils", "...");
}

QString undefinedText()
{
    return QCoreApplication::translate("Utils", "<undefined>");
}

QString localTimeString(const QDateTime& time)
{
    return QLocale::system().toString(time.toLocalTime().time(), QLocale::ShortFormat);
}

QString localDateTimeString(const QDateTime& time)
{
    return QLocale::system().toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

QString formatMoney(qint64 cents, bool alwaysShowCents)
{
    // The magnitude in unsigned arithmetic, so that the most negative amount has one too.
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    // Unsigned subtraction wraps: -250 converts to 2^64 - 250, and 0 minus that is 250.
    const quint64 magnitude = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    const QString pattern = QStringLiteral("%1$%L2");
    if (!alwaysShowCents && magnitude % 100 == 0)
        return pattern.arg(sign).arg(magnitude / 100);
    return pattern.arg(sign).arg(static_cast<double>(magnitude) / 100.0, 0, 'f', 2);
}

QString formatPercent(qint64 tenths)
{
    // 125 tenths leave a remainder and give "12.50"; 120 divide evenly and give "12".
    const QString number = tenths % 10 != 0 ? QString::number(static_cast<double>(tenths) / 10.0, 'f', 2)
                                            : QString::number(tenths / 10);
    return QStringLiteral("%1%2").arg(number, QLocale().percent());
}

QString formatMinutes(int seconds)
{
    return minutes(seconds / 60);
}

QString formatDuration(int s)
{
    const int d = s / 86400;
    const int h = s % 86400 / 3600;
    const int m = s % 86400 % 3600 / 60;
    const int sec = s % 86400 % 3600 % 60;

    // A second unit appears only while the first is small: up to 2 days, 4 hours or 9 minutes.
    // 93784 seconds split into 1 day, 2 h, 3 min and 4 s and show the day and the hours; the rest
    // is dropped, not rounded.
    if (d > 2)
        return days(d);
    if (d >= 1)
        return QCoreApplication::translate("MahjongApplication", "%1 and %2", "Days and hours").arg(days(d), hours(h));
    if (h > 4)
        return hours(h);
    if (h >= 1)
        return QCoreApplication::translate("MahjongApplication", "%1 and %2", "Hours and minutes")
            .arg(hours(h), minutes(m));
    if (m > 9)
        return minutes(m);
    if (m >= 1)
        return QCoreApplication::translate("MahjongApplication", "%1 and %2", "Minutes and seconds")
            .arg(minutes(m), seconds(sec));
    return seconds(sec);
}

QString formatDurationBetween(const QDateTime& from, const QDateTime& to)
{
    // secsTo gives 0 when either time is invalid, which shows as zero seconds.
    return formatDuration(static_cast<int>(from.secsTo(to)));
}

QString truncateText(const QString& text, int n)
{
    if (text.size() <= n)
        return text;
    return text.left(n) + plainEllipsis;
}

QString cutText(const QString& text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype cut = maxLength;
    // A high surrogate at the end of the kept part would lose its low half, so the cut moves back
    // by one and drops the pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    QString shown = text.left(cut);
    shown += QChar(0x2026);
    return shown;
}

QString elideMiddle(const QString& text, int n)
{
    const qsizetype length = text.size();
    if (length <= n)
        return text;
    // k characters go on each side of the middle h, three of them paid back for the dots. Length
    // 20 and n 11 give k = 6 and h = 10: 4 characters, the dots and the last 4, 11 in all.
    const qsizetype k = (length - n + 3) / 2;
    const qsizetype h = length / 2;
    // For a very small n, h - k is negative, and left() would then return the whole text; hence
    // the floor of 0.
    return text.left(qMax<qsizetype>(h - k, 0)) + plainEllipsis + text.mid(h + k);
}

QString plainToolTip(const QString& text)
{
    // Other text goes out unescaped, as a plain tool tip would show the escapes literally.
    return Qt::mightBeRichText(text) ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()) : text;
}

QString elideText(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width)
{
    if (text.size() < 2 || textWidth(metrics, text) <= width)
        return text;
    const QString ellipsis = drawableEllipsis(metrics);
    const qsizetype length = text.size();
    auto fits = [&](const QString& candidate) { return textWidth(metrics, candidate) <= width; };

    switch (mode) {
    case Qt::ElideRight: {
        // The loop stops at the first count that no longer fits, so i - 1 is kept. If not even one
        // character fits, the ellipsis stands alone, whatever its width.
        qsizetype i = 1;
        while (fits(text.left(i) + ellipsis) && i < length)
            ++i;
        return text.left(i - 1) + ellipsis;
    }
    case Qt::ElideMiddle: {
        // p counts characters at both ends, which shrink evenly.
        qsizetype p = 1;
        while (fits(text.left(p) + ellipsis + text.right(p)) && p < length)
            ++p;
        return text.left(p - 1) + ellipsis + text.right(p - 1);
    }
    case Qt::ElideLeft: {
        qsizetype p = 1;
        while (p <= length && fits(ellipsis + text.right(p)))
            ++p;
        return ellipsis + text.right(p - 1);
    }
    case Qt::ElideNone:
        break;
    }
    return text;
}

Qt::CheckState settingsCheckState(QSettings& settings, const char* key, bool defaultValue)
{
    return settings.value(QLatin1String(key), defaultValue).toBool() ? Qt::Checked : Qt::Unchecked;
}

QString coloredText(const QString& text, const QColor& color)
{
    return coloredHtml(text.toHtmlEscaped(), color);
}

QString coloredHtml(const QString& html, const QColor& color)
{
    const QString attribute = color.isValid() ? QStringLiteral(" color=\"%1\"").arg(color.name()) : QString();
    return QStringLiteral("<font") + attribute + QStringLiteral(">") + html + QStringLiteral("</font>");
}

QString htmlLink(const QString& url, const QString& text, const QColor& color)
{
    // Begins with the quote that closes href; the quote added below then closes whichever
    // attribute came last.
    const QString style = color.isValid() ? QStringLiteral("\" style=\"color: ") + color.name() : QString();
    return QStringLiteral("<a href=\"") + url.toHtmlEscaped() + style + QStringLiteral("\">") + text.toHtmlEscaped()
        + QStringLiteral("</a>");
}
