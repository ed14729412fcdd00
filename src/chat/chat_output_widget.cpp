#include "chat/chat_output_widget.h"

#include "base/utils.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextCursor>

namespace {

const QString userScheme = QStringLiteral("user");

} // namespace

ChatOutputWidget::ChatOutputWidget(QWidget* parent)
    : QTextBrowser(parent)
{
    // A log is never edited: an undo history would only keep every line a second time.
    document()->setUndoRedoEnabled(false);
    setReadOnly(true);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ChatOutputWidget::onAnchorClicked);
}

QString ChatOutputWidget::boundedText(const QString& text)
{
    QString shown = text;
    if (shown.size() > maxShownLength) {
        qsizetype cut = maxShownLength;
        if (shown.at(cut - 1).isHighSurrogate())
            --cut;
        shown.truncate(cut);
        shown += QChar(0x2026);
    }

    // A zero-width space is a break opportunity that shows nothing; it goes between grapheme clusters only.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, shown);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
    QString broken;
    qsizetype copied = 0;
    qsizetype runStart = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        if (next - runStart > maxUnbrokenRun) {
            graphemes.setPosition(runStart);
            qsizetype lastBreak = runStart;
            for (qsizetype at = graphemes.toNextBoundary(); at >= 0 && at < next; at = graphemes.toNextBoundary()) {
                if (at - lastBreak < maxUnbrokenRun)
                    continue;
                if (broken.isNull())
                    broken.reserve(shown.size() + shown.size() / maxUnbrokenRun + 1);
                broken += QStringView(shown).mid(copied, at - copied);
                broken += QChar(0x200B);
                copied = lastBreak = at;
            }
        }
        runStart = next;
    }
    if (broken.isNull())
        return shown;
    broken += QStringView(shown).mid(copied);
    return broken;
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
    appendParagraph(dateLineHtml(time));
    lastDateLine = time;
}

void ChatOutputWidget::appendMessage(const QDateTime& time, const QString& nick, const QString& text)
{
    appendDateLine(time);
    appendParagraph(messageHtml(time, nick, text));
    scrollToBottom();
}

void ChatOutputWidget::appendInfo(const QDateTime& time, const QString& html)
{
    appendDateLine(time);
    appendParagraph(infoHtml(html));
    scrollToBottom();
}

void ChatOutputWidget::appendParagraph(const QString& html)
{
    // append() follows the end when the view is at the bottom, even while the user holds the slider.
    QScrollBar* bar = verticalScrollBar();
    const bool held = bar->isSliderDown();
    const int value = bar->value();
    append(html);
    dropOldParagraphs();
    if (held)
        bar->setValue(value);
}

void ChatOutputWidget::dropOldParagraphs()
{
    const int excess = document()->blockCount() - maxParagraphs;
    if (excess < trimBatch)
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, excess);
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
