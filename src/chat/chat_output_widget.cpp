#include "chat/chat_output_widget.h"

#include "base/utils.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QMimeData>
#include <QScrollBar>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

const QString userScheme = QStringLiteral("user");
// The user state of a date line's paragraph.
constexpr int dateLineState = 1;
// Where a long run may break.
constexpr QChar runBreak(0x200B);
// Around the text part of a message until its long runs are broken: a noncharacter, which no chat text
// carries (XML does not allow it).
constexpr QChar sentinel(0xFFFF);

// The breaks the log put into a paragraph, as positions in it.
class RunBreaks : public QTextBlockUserData
{
public:
    explicit RunBreaks(std::vector<int> positions)
        : positions(std::move(positions))
    {
    }

    const std::vector<int> positions;
};

// One character, not one grapheme: deleteChar would lay the paragraph out to find where the grapheme ends.
void removeCharacter(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Puts the text in place of [from, to), in the format of the first character there: the text part's, which
// its sentinel has too.
void replaceText(QTextDocument* document, int from, int to, const QString& text)
{
    QTextCursor cut(document);
    cut.setPosition(from + 1);
    const QTextCharFormat format = cut.charFormat();
    cut.setPosition(from);
    cut.setPosition(to, QTextCursor::KeepAnchor);
    cut.insertText(text, format);
}

// Whether markup makes paragraphs of the text.
bool makesParagraphs(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
    });
}

// White space that markup joins into one space: no-break spaces are text to it, and paragraph separators make
// paragraphs.
bool joinsInMarkup(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp && c != QChar::ParagraphSeparator;
}

// The text of one paragraph as markup shows it after the message's ": ": each run of white space one space,
// none at the start, which joins the space before the text.
QString joinedWhiteSpace(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        if (joinsInMarkup(c)) {
            space = !joined.isEmpty();
            continue;
        }
        if (space)
            joined += u' ';
        space = false;
        joined += c;
    }
    if (space)
        joined += u' ';
    return joined;
}

// Whether the text has more than longRun characters in a row without a space: only then can it hold a run
// that wants breaks.
bool mayHoldLongRun(const QString& text)
{
    int row = 0;
    for (const QChar c : text) {
        row = c == u' ' || c == u'\t' || c == u'\n' ? 0 : row + 1;
        if (row > ChatOutputWidget::longRun)
            return true;
    }
    return false;
}

// A copied selection: its text, and its markup only when someone asks for it.
class SelectionMimeData : public QMimeData
{
public:
    explicit SelectionMimeData(const QTextDocumentFragment& fragment)
        : fragment(fragment)
    {
    }

    QStringList formats() const override { return {QStringLiteral("text/plain"), QStringLiteral("text/html")}; }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (format == QLatin1String("text/plain"))
            return fragment.toPlainText();
        if (format == QLatin1String("text/html"))
            return fragment.toHtml();
        return {};
    }

private:
    const QTextDocumentFragment fragment;
};

} // namespace

ChatOutputWidget::ChatOutputWidget(QWidget* parent)
    : QTextBrowser(parent)
{
    // A log is never edited: an undo history would only keep every line a second time.
    document()->setUndoRedoEnabled(false);
    setReadOnly(true);
    setOpenLinks(false);
    // A word wider than the log breaks where the line ends.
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

QString ChatOutputWidget::withRunBreaks(const QString& text, std::vector<int>* inserted)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    // Below the combining marks every character is a grapheme of its own: no need to look for their ends.
    const bool oneCharacterGraphemes = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\t' || (c >= u' ' && c.unicode() < 0x0300);
    });
    std::optional<QTextBoundaryFinder> graphemes;
    if (!oneCharacterGraphemes)
        graphemes.emplace(QTextBoundaryFinder::Grapheme, text);
    qsizetype lastGrapheme = 0;
    const auto toNextGrapheme = [&] {
        if (graphemes)
            return graphemes->toNextBoundary();
        return lastGrapheme < text.size() ? ++lastGrapheme : qsizetype(-1);
    };
    QString shown;
    qsizetype copied = 0;
    qsizetype nextGrapheme = toNextGrapheme();
    std::vector<qsizetype> inside;
    for (qsizetype runStart = 0; runStart < text.size();) {
        qsizetype runEnd = lines.toNextBoundary();
        if (runEnd <= runStart || runEnd > text.size())
            runEnd = text.size();
        inside.clear();
        for (; nextGrapheme >= 0 && nextGrapheme < runEnd; nextGrapheme = toNextGrapheme())
            if (nextGrapheme > runStart)
                inside.push_back(nextGrapheme);
        if (qsizetype(inside.size()) + 1 > longRun) {
            for (std::size_t i = breakRun - 1; i < inside.size(); i += breakRun) {
                shown.append(QStringView(text).mid(copied, inside[i] - copied));
                if (inserted)
                    inserted->push_back(int(shown.size()));
                shown.append(runBreak);
                copied = inside[i];
            }
        }
        runStart = runEnd;
    }
    if (copied == 0)
        return text;
    shown.append(QStringView(text).mid(copied));
    return shown;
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
    return messageParagraph(time, nick, boundedText(text), false);
}

QString ChatOutputWidget::messageParagraph(const QDateTime& time, const QString& nick, const QString& shown,
                                           bool marked) const
{
    const QString timePart = coloredText(tr("(%1)").arg(localTimeString(time)), timeColor_);
    const QString nickPart = htmlLink(userUrl(nick).toString(QUrl::FullyEncoded), nick, nickColor_);
    QString escaped = shown.toHtmlEscaped();
    if (marked) {
        // After the leading white space that the markup joins with the space before the text, and only that:
        // a no-break space is part of the text and goes between the sentinels.
        qsizetype lead = 0;
        while (lead < escaped.size() && joinsInMarkup(escaped.at(lead)))
            ++lead;
        escaped.insert(lead, sentinel);
        escaped.append(sentinel);
    }
    const QString textPart = coloredHtml(escaped, chatMessageColor_);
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
    appendParagraph(Line::of(dateLineHtml(time), true));
    lastDateLine = time;
}

void ChatOutputWidget::appendMessage(const QDateTime& time, const QString& nick, const QString& text)
{
    appendDateLine(time);
    const QString bounded = boundedText(text);
    Line line;
    // Text with a sentinel of its own is shown unbroken.
    if (mayHoldLongRun(bounded) && !bounded.contains(sentinel) && !nick.contains(sentinel)
        && !tr("%1 %2: %3").contains(sentinel)) {
        // Text of one paragraph is shown as the markup would show it, breaks included; paragraphs get theirs
        // once the markup has made them.
        std::vector<int> breaks;
        const bool paragraphs = makesParagraphs(bounded);
        QString shown = withRunBreaks(paragraphs ? bounded : joinedWhiteSpace(bounded), &breaks);
        if (!breaks.empty() && !paragraphs) {
            line.runs = Line::Placed;
            line.shown = std::move(shown);
            line.breaks = std::move(breaks);
        } else if (!breaks.empty()) {
            line.runs = Line::ToBreak;
        }
    }
    line.html = messageParagraph(time, nick, line.runs == Line::Placed ? line.shown : bounded, line.runs != Line::Unbroken);
    appendParagraph(std::move(line));
}

void ChatOutputWidget::appendInfo(const QDateTime& time, const QString& html)
{
    appendDateLine(time);
    appendParagraph(Line::of(infoHtml(html)));
}

void ChatOutputWidget::appendParagraph(Line line)
{
    pendingLines.push_back(std::move(line));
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
        if (log->isEmpty()) {
            // A log emptied by a cut keeps one block, which still has the state and breaks of the last line it
            // held: the line written into it starts without them, as in a block of its own.
            QTextBlock kept = end.block();
            kept.setUserState(-1);
            kept.setUserData(nullptr);
            end.setCharFormat(current.charFormat());
        } else {
            end.insertBlock(current.blockFormat(), current.charFormat());
        }
        const int start = end.position();
        end.insertHtml(line.html);
        if (line.runs != Line::Unbroken)
            breakLongRuns(start, line);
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
            const Line heading = Line::of(writtenDateLine, true);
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

void ChatOutputWidget::breakLongRuns(int from, const Line& line)
{
    QTextDocument* log = document();
    const auto find = [log](int after) {
        for (QTextBlock block = log->findBlock(after); block.isValid(); block = block.next()) {
            const qsizetype at = block.text().indexOf(sentinel, std::max(0, after - block.position()));
            if (at >= 0)
                return block.position() + int(at);
        }
        return -1;
    };
    const int begin = find(from);
    if (begin < 0)
        return;
    const int close = find(begin + 1);
    const int end = close < 0 ? begin : close;
    const QTextBlock first = log->findBlock(begin);
    const auto keep = [](QTextBlock block, std::vector<int> breaks, int offset) {
        for (int& at : breaks)
            at += offset;
        block.setUserData(new RunBreaks(std::move(breaks)));
    };
    if (line.runs == Line::Placed) {
        const int offset = begin - first.position();
        if (close >= 0 && first.contains(close) && first.text().mid(offset + 1, close - begin - 1) == line.shown) {
            removeCharacter(log, close);
            removeCharacter(log, begin);
        } else {
            // Not as the markup was to show it after all: the text as shown goes in its place.
            replaceText(log, begin, end + 1, line.shown);
        }
        keep(first, line.breaks, offset);
        return;
    }
    // The markup may have made paragraphs of the text part: the runs of each are broken, from the last on,
    // so that the positions still to come stay where they are.
    for (QTextBlock block = log->findBlock(end); block.isValid(); block = block.previous()) {
        const int blockStart = block.position();
        const int cutStart = std::max(begin, blockStart);
        const int cutEnd = std::min(end + 1, blockStart + block.length() - 1);
        const int textStart = cutStart == begin ? begin + 1 : cutStart;
        const int textEnd = std::max(textStart, cutEnd == end + 1 ? end : cutEnd);
        if (cutStart < cutEnd) {
            std::vector<int> inserted;
            const QString shown =
                withRunBreaks(block.text().mid(textStart - blockStart, textEnd - textStart), &inserted);
            if (inserted.empty()) {
                // Nothing to break: only the sentinels go.
                if (cutEnd == end + 1 && end > begin)
                    removeCharacter(log, end);
                if (cutStart == begin)
                    removeCharacter(log, begin);
            } else {
                replaceText(log, cutStart, cutEnd, shown);
                keep(block, std::move(inserted), cutStart - blockStart);
            }
        }
        if (block == first)
            break;
    }
}

QMimeData* ChatOutputWidget::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QTextDocument copy;
    QTextCursor out(&copy);
    const QTextBlock first = document()->findBlock(from);
    for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
        if (block != first)
            out.insertBlock(block.blockFormat(), block.charFormat());
        const auto* breaks = dynamic_cast<const RunBreaks*>(block.userData());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int stop = std::min(to, fragment.position() + fragment.length());
            if (start >= stop)
                continue;
            QString text = fragment.text().mid(start - fragment.position(), stop - start);
            if (breaks)
                for (auto at = breaks->positions.rbegin(); at != breaks->positions.rend(); ++at)
                    if (const int position = block.position() + *at; position >= start && position < stop)
                        text.remove(position - start, 1);
            out.insertText(text, fragment.charFormat());
        }
    }
    return new SelectionMimeData(QTextDocumentFragment(&copy));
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
