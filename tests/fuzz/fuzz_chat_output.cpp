// Fuzzes the chat log's HTML: nicks and texts from other players (separated by NUL bytes in the
// input, a time stamp from its first bytes) go into the log as the chat windows put them there,
// each text also as an escaped notice. A pair with an empty nick is no message: it ends a pass of
// the event loop, which puts the lines so far into the log, so that a later pass may find the log
// long enough to cut. Whatever they hold, the log's only links are the nicks' own, each giving its
// nick back exactly, in the order the messages came (those of the newest messages only, once the
// log has cut its oldest paragraphs); no text becomes a link, a picture or a second paragraph's
// worth of markup, a shown text stays within its bound, and a message copies as its markup alone
// shows it: the breaks of its long runs leave no trace.

#include "seed_check.h"

#include "chat/chat_output_widget.h"
#include "widget_application.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The nicks of the log's links in document order; a link cut by a paragraph break counts once.
QStringList linkedNicks(const QTextDocument& document)
{
    QStringList nicks;
    QString lastHref;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                std::abort();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (!href.isEmpty() && href != lastHref) {
                const QString nick = ChatOutputWidget::nickOfUrl(QUrl(href));
                if (nick.isNull())
                    std::abort();
                if (!nick.trimmed().isEmpty())
                    nicks << nick;
            }
            lastHref = href;
        }
    }
    return nicks;
}

// Whether a log of this message alone copies what its date line and the message's own markup, which has no
// breaks, copy.
bool copiesAsItsMarkup(const QDateTime& time, const QString& nick, const QString& text)
{
    ChatOutputWidget log;
    log.appendMessage(time, nick, text);
    log.flushLines();
    log.selectAll();
    log.copy();
    QTextDocument markup;
    QTextCursor cursor(&markup);
    cursor.insertHtml(log.dateLineHtml(time));
    cursor.insertBlock();
    cursor.insertHtml(log.messageHtml(time, nick, text));
    return QGuiApplication::clipboard()->text() == markup.toPlainText();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv, fuzz::Messages::Kept);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    if (size < 4) {
        refusals.refuse("no time stamp");
        return 0;
    }
    const qint64 seconds = (qint64(data[0]) << 24 | qint64(data[1]) << 16 | qint64(data[2]) << 8 | data[3]) * 16;
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4)).split('\0');

    ChatOutputWidget log;
    // Cut from the top, the log has fewer paragraphs than before.
    bool cut = false;
    int paragraphs = log.document()->blockCount();
    QObject::connect(log.document(), &QTextDocument::blockCountChanged, [&](int count) {
        cut = cut || count < paragraphs;
        paragraphs = count;
    });
    QStringList nicks;
    qsizetype i = 0;
    for (; i + 1 < parts.size() && nicks.size() < 8; i += 2) {
        if (parts[i].isEmpty()) {
            log.flushLines();
            continue;
        }
        const QString nick = QString::fromUtf8(parts[i]);
        const QString text = QString::fromUtf8(parts[i + 1]);
        // A nick of blanks alone shows as nothing, like the blanks of any HTML: no link text to find.
        if (nick.trimmed().isEmpty())
            continue;
        const QDateTime stamp = time.addSecs(i * 3600);
        log.appendMessage(stamp, nick, text);
        log.appendInfo(time, text.toHtmlEscaped());
        nicks << nick;
        const QString shown = ChatOutputWidget::boundedText(text);
        if (shown.size() > ChatOutputWidget::maxShownLength + 1)
            std::abort();
        if (!copiesAsItsMarkup(stamp, nick, text))
            std::abort();
    }
    if (i + 1 < parts.size())
        refusals.refuse("messages beyond the eighth", true);
    log.flushLines();
    const QStringList linked = linkedNicks(*log.document());
    if (linked != nicks.mid(nicks.size() - (cut ? linked.size() : nicks.size())))
        std::abort();
    return 0;
}
