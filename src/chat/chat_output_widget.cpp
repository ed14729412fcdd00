#include "chat/chat_output_widget.h"

#include "base/utils.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const QString userScheme = QStringLiteral("user");
// The user state of a date line's paragraph.
constexpr int dateLineState = 1;

} // namespace

ChatOutputWidget::ChatOutputWidget(QWidget* parent)
    : QTextBrowser(parent)
{
    // A log is never edited: an undo history would only keep every line a second time.
    document()->setUndoRedoEnabled(false);
    setReadOnly(true);
    setOpenLinks(false);
    // A word wider than the log breaks where the line ends, without a character added to the text.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    flushTimer.setSingleShot(true);
    flushTimer.setInterval(0);
    connect(&flushTimer, &QTimer::timeout, this, &ChatOutputWidget::flushLines);
    connect(this, &QTextBrowser::anchorClicked, this, &ChatOutputWidget::onAnchorClicked);
}

QString ChatOutputWidget::boundedText(const QString& text)
{
    return cutText(text, maxShownLength);
}

QUrl ChatOutputWidget::userUrl(const QString& nick)
{
    return QUrl(userScheme + QLatin1Char(':') + QString::fromLatin1(QUrl::toPercentEncoding(nick)), QUrl::StrictMode);
}

QString ChatOutputWidget::nickOfUrl(const QUrl& url)
{
    if (url.scheme() != userScheme)
        return QString();
    // Decoded here rather than by QUrl, which turns the UTF-8 of noncharacters into replacement characters.
    const QString nick = QString::fromUtf8(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    return nick.isNull() ? QString(QLatin1String("")) : nick;
}

QString ChatOutputWidget::dateLineHtml(const QDateTime& time) const
{
    return coloredText(localDateTimeString(time), dateSeparatorColor_);
}

QString ChatOutputWidget::messageHtml(const QDateTime& time, const QString& nick, const QString& text) const
{
    const QString timePart = coloredText(tr("(%1)").arg(localTimeString(time)), timeColor_);
    const QString nickPart = htmlLink(userUrl(nick).toString(QUrl::FullyEncoded), nick, nickColor_);
    const QString textPart = coloredText(boundedText(text), chatMessageColor_);
    // One pass, so that a "%2" inside the nick or the text stays as typed.
    return tr("%1 %2: %3").arg(timePart, nickPart, textPart);
}

QString ChatOutputWidget::infoHtml(const QString& html) const
{
    return coloredHtml(html, systemMessageColor_);
}

void ChatOutputWidget::appendDateLine(const QDateTime& time)
{
    if (!lastDateLine.isNull() && lastDateLine.toUTC().date() >= time.toUTC().date())
        return;
    appendParagraph(dateLineHtml(time), true);
    lastDateLine = time;
}

void ChatOutputWidget::appendMessage(const QDateTime& time, const QString& nick, const QString& text)
{
    appendDateLine(time);
    appendParagraph(messageHtml(time, nick, text));
}

void ChatOutputWidget::appendInfo(const QDateTime& time, const QString& html)
{
    appendDateLine(time);
    appendParagraph(infoHtml(html));
}

void ChatOutputWidget::appendParagraph(const QString& html, bool dateLine)
{
    pendingLines.push_back({html, dateLine});
    if (!flushTimer.isActive())
        flushTimer.start();
}

void ChatOutputWidget::flushLines()
{
    flushTimer.stop();
    if (pendingLines.empty())
        return;
    std::vector<Line> lines = std::exchange(pendingLines, {});
    // Lines that the cap would drop at once are never laid out.
    if (qsizetype(lines.size()) > maxParagraphs) {
        const auto kept = lines.end() - maxParagraphs;
        const auto heading =
            std::find_if(std::make_reverse_iterator(kept), lines.rend(), [](const Line& line) { return line.dateLine; });
        if (!kept->dateLine && heading != lines.rend())
            *kept = *heading;
        lines.erase(lines.begin(), kept);
    }
    QScrollBar* bar = verticalScrollBar();
    const bool held = bar->isSliderDown();
    const int value = bar->value();
    dropOldParagraphs(lines);

    // Each line a paragraph of its own, in the formats QTextEdit::append gives it; one edit block, so that the
    // document is laid out once for all of them.
    QTextDocument* log = document();
    const QTextCursor current = textCursor();
    QTextCursor end(log);
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (const Line& line : std::as_const(lines)) {
        if (log->isEmpty())
            end.setCharFormat(current.charFormat());
        else
            end.insertBlock(current.blockFormat(), current.charFormat());
        end.insertHtml(line.html);
        if (line.dateLine) {
            end.block().setUserState(dateLineState);
            writtenDateLine = line.html;
        }
    }
    end.endEditBlock();
    if (held)
        bar->setValue(value);
    scrollToBottom();
}

void ChatOutputWidget::dropOldParagraphs(std::vector<Line>& coming)
{
    QTextDocument* log = document();
    const qsizetype present = log->isEmpty() ? 0 : log->blockCount();
    const qsizetype excess = present + qsizetype(coming.size()) - maxParagraphs;
    if (excess < trimBatch || present == 0)
        return;
    QTextCursor cursor(log);
    const QTextBlock firstKept = excess + 1 < present ? log->findBlockByNumber(int(excess)) : QTextBlock();
    if (!firstKept.isValid()) {
        // Nothing of the log stays, but for the date line of the coming lines when it is the log's last.
        if (!coming.empty() && !coming.front().dateLine && !writtenDateLine.isEmpty()) {
            const Line heading{writtenDateLine, true};
            if (qsizetype(coming.size()) < maxParagraphs)
                coming.insert(coming.begin(), heading);
            else
                coming.front() = heading;
        }
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;
    }
    QTextBlock heading = firstKept;
    while (heading.isValid() && heading.userState() != dateLineState)
        heading = heading.previous();
    if (heading.isValid() && heading != firstKept) {
        // The date line stays, and the line after it goes in place of the one dropped first.
        QTextCursor below(log);
        below.setPosition(heading.next().position());
        below.setPosition(firstKept.next().position(), QTextCursor::KeepAnchor);
        below.removeSelectedText();
        cursor.setPosition(heading.position(), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

void ChatOutputWidget::scrollToBottom()
{
    QScrollBar* bar = verticalScrollBar();
    if (!bar->isSliderDown())
        bar->setValue(bar->maximum());
}

void ChatOutputWidget::onAnchorClicked(const QUrl& url)
{
    qDebug().noquote() << QStringLiteral("Anchor clicked, url: ") + url.toString();
    const QString nick = nickOfUrl(url);
    if (!nick.isNull())
        emit userMenuRequested(nick, QCursor::pos());
}

void ChatOutputWidget::contextMenuEvent(QContextMenuEvent* event)
{
    const QString nick = nickOfUrl(QUrl(anchorAt(event->pos()), QUrl::StrictMode));
    if (nick.isNull()) {
        QTextBrowser::contextMenuEvent(event);
        return;
    }
    emit userMenuRequested(nick, event->globalPos());
}
