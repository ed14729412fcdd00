#pragma once
// Texts shown everywhere in the client: money, percentages, durations, times, shortened texts
// and small pieces of rich-text markup. Free functions without state; they use the translator,
// the default locale and font metrics, so they belong on the GUI thread.

#include <QString>
#include <QtGlobal>

class QColor;
class QDateTime;
class QFontMetrics;
class QSettings;

// The fallback for missing names, values and times: "N/A".
QString notAvailableText();
// The translated "..." (no translator comment).
QString ellipsisText();
// The fallback for enumeration values out of range: "<undefined>".
QString undefinedText();

// The time converted to local time; its time of day in the system locale's short format.
QString localTimeString(const QDateTime& time);
// The time converted to local time; date and time in the system locale's short format.
QString localDateTimeString(const QDateTime& time);

// The whole file as text (line ends as "\n"); empty when the file cannot be opened.
QString readTextFile(const QString& path);

// "$1,500", "-$2.50"; cents always shown when alwaysShowCents is true.
QString formatMoney(qint64 cents, bool alwaysShowCents);
// A share given in tenths of a percent: "12.50%", "12%".
QString formatPercent(qint64 tenths);
// Whole minutes of the seconds: "%Ln min(s)".
QString formatMinutes(int seconds);
// The two largest units of a duration, such as "2 day(s) and 0h" or "4h and 59 min(s)".
QString formatDuration(int seconds);
// formatDuration of the seconds from `from` to `to`, negative when `to` is earlier.
QString formatDurationBetween(const QDateTime& from, const QDateTime& to);

// The text itself when it has at most n characters, else its first n characters and "...".
QString truncateText(const QString& text, int n);
// A text another player wrote, as it may be shown: at most maxLength characters, a longer one cut between
// whole characters and ended with "…" (one character more).
QString cutText(const QString& text, qsizetype maxLength);
// The text shortened to about n characters with "..." in its middle.
QString elideMiddle(const QString& text, int n);
// A tool tip showing `text` as it stands: tool tips read text that looks like markup as markup, so
// such a text comes escaped in a paragraph that keeps its spaces.
QString plainToolTip(const QString& text);
// The text shortened with the translated ellipsis until it fits `width` pixels in `metrics`.
QString elideText(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width);

// Qt::Checked when the boolean setting under `key` (with its default) is true.
Qt::CheckState settingsCheckState(QSettings& settings, const char* key, bool defaultValue);

// "<font color=\"#rrggbb\">text</font>"; the text is escaped, so it never becomes markup.
QString coloredText(const QString& text, const QColor& color);
// The same around markup, which is taken as it stands.
QString coloredHtml(const QString& html, const QColor& color);
// "<a href=\"url\" style=\"color: #rrggbb\">text</a>"; the URL and the text are escaped.
QString htmlLink(const QString& url, const QString& text, const QColor& color);
