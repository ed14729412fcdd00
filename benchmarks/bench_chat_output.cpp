// The chat log under a long session: 5,000 lines (messages with stamps, nick links and escaped texts, a
// notice every 25 lines, one change of UTC date) appended to a ChatOutputWidget one pass of the event loop
// each, beside bare QTextBrowser::append of the same finished paragraphs in the same run. Both widgets are
// shown on the offscreen platform, so each append lays out and scrolls as it would on screen. Then one message
// of a single 200,000-character word beside one of 200,000 characters of spaced words: another player's word
// must cost no more than text of the same length. Last, a flood: 5,000 room messages arriving within one pass
// of the event loop at a full log, beside one message of the same total text appended to a bare browser of
// the same width and wrapping: the flood must cost no more than twice that. And a flood of long words: 2,000 room
// messages of one 4,000-character word each within one pass, beside the same flood of spaced words of the same
// length; the words must cost no more than twice the spaced text, in the pass that takes them and until they are
// shown. Every time runs until the document is laid out to its end.
//   bench_chat_output [--runs 5]
#include "chat/chat_output_widget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int lineCount = 5000;

struct Line
{
    QDateTime time;
    QString nick;
    QString text;
    bool notice = false;
};

std::vector<Line> sampleLines()
{
    const QStringList nicks{QStringLiteral("Plum Blossom"), QStringLiteral("<b>Bamboo</b> Cat"), QStringLiteral("Jade %1 Dragon"),
                            QStringLiteral("麻雀 Ünï")};
    const QDateTime start(QDate(2026, 3, 1), QTime(22, 0), Qt::UTC);
    std::vector<Line> lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        // 5,000 lines over four hours: the UTC date changes once, at the 2,500th line.
        Line line{start.addMSecs(qint64(i) * 4 * 3600 * 1000 / lineCount), nicks.at(i % nicks.size()),
                  QStringLiteral("line %1: anyone for a <riichi> game & a %2 bet?").arg(i).arg(i % 7), i % 25 == 24};
        if (line.notice)
            line.text = QStringLiteral("%1 has been kicked from the chat").arg(line.nick.toHtmlEscaped());
        lines.push_back(line);
    }
    return lines;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr qsizetype longMessageLength = 200000;

// A document that lays out a large change lazily, over later passes of the event loop, is laid out to its end.
void layOutWhole(const QTextEdit& view)
{
    view.document()->documentLayout()->blockBoundingRect(view.document()->lastBlock());
}

struct PassTimes
{
    // The pass of the event loop that takes the messages in, and the time until they are laid out.
    double passMs;
    double shownMs;
};

// `count` room messages of this text within one pass of the event loop, in a new, shown log.
PassTimes appendInOnePass(const QString& text, int count)
{
    ChatOutputWidget chat;
    chat.resize(400, 300);
    chat.show();
    const QDateTime time(QDate(2026, 3, 1), QTime(22, 0), Qt::UTC);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        chat.appendMessage(time, QStringLiteral("Mallory"), text);
    chat.flushLines();
    const double passMs = double(timer.nsecsElapsed()) / 1e6;
    layOutWhole(chat);
    return {passMs, double(timer.nsecsElapsed()) / 1e6};
}

// Milliseconds for appending one message of this text to a new, shown log.
double appendOnce(const QString& text)
{
    return appendInOnePass(text, 1).shownMs;
}

struct FloodTimes
{
    double floodMs;
    // One message of the whole flood's text, and of the text the log keeps of it.
    double allTextMs;
    double keptTextMs;
    int kept;
};

// A burst of `lines` room messages within one pass of the event loop at a log already full, beside one message
// of the same text in a bare browser.
FloodTimes flood(const std::vector<Line>& lines)
{
    const QDateTime before(QDate(2026, 3, 1), QTime(21, 0), Qt::UTC);
    ChatOutputWidget chat;
    chat.resize(400, 300);
    chat.show();
    for (int i = 0; i < ChatOutputWidget::maxParagraphs; ++i)
        chat.appendMessage(before, QStringLiteral("Plum Blossom"), QStringLiteral("earlier line %1").arg(i));
    chat.flushLines();
    QElapsedTimer timer;
    timer.start();
    for (const Line& line : lines)
        chat.appendMessage(line.time, line.nick, line.text);
    chat.flushLines();
    layOutWhole(chat);
    const double floodMs = double(timer.nsecsElapsed()) / 1e6;

    QStringList kept;
    for (QTextBlock block = chat.document()->begin(); block.isValid(); block = block.next())
        kept << block.text();
    QStringList all;
    for (const Line& line : lines)
        all << chat.messageHtml(line.time, line.nick, line.text);
    const auto oneMessage = [](const QString& html) {
        QTextBrowser bare;
        bare.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        bare.resize(400, 300);
        bare.show();
        QElapsedTimer oneTimer;
        oneTimer.start();
        bare.append(html);
        layOutWhole(bare);
        return double(oneTimer.nsecsElapsed()) / 1e6;
    };
    const double allTextMs = oneMessage(all.join(u' '));
    const double keptTextMs = oneMessage(kept.join(u' ').toHtmlEscaped());
    return {floodMs, allTextMs, keptTextMs, int(kept.size())};
}

constexpr int wordFloodCount = 2000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));

    const std::vector<Line> lines = sampleLines();
    std::vector<double> widgetMs;
    std::vector<double> bareMs;
    int paragraphs = 0;
    for (int run = 0; run < runs; ++run) {
        ChatOutputWidget chat;
        chat.resize(400, 300);
        chat.show();
        QElapsedTimer timer;
        timer.start();
        for (const Line& line : lines) {
            if (line.notice)
                chat.appendInfo(line.time, line.text);
            else
                chat.appendMessage(line.time, line.nick, line.text);
            chat.flushLines();
        }
        widgetMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        paragraphs = chat.document()->blockCount();

        // The same paragraphs, finished beforehand.
        ChatOutputWidget builder;
        QStringList html;
        html << builder.dateLineHtml(lines.front().time);
        for (const Line& line : lines) {
            if (&line == &lines[lineCount / 2])
                html << builder.dateLineHtml(line.time);
            html << (line.notice ? builder.infoHtml(line.text) : builder.messageHtml(line.time, line.nick, line.text));
        }
        QTextBrowser bare;
        bare.resize(400, 300);
        bare.show();
        timer.restart();
        for (const QString& paragraph : std::as_const(html))
            bare.append(paragraph);
        bareMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    const double widget = median(widgetMs);
    const double bare = median(bareMs);
    std::printf("bench_chat_output: %d lines (%d paragraphs with the date lines), median of %d runs\n", lineCount,
                paragraphs, runs);
    std::printf("ChatOutputWidget   %9.1f ms\n", widget);
    std::printf("bare append        %9.1f ms\n", bare);
    std::printf("ratio              %9.2f (target: at most 1.5)\n", widget / bare);

    const QString word(longMessageLength, u'W');
    const QString spaced = QStringLiteral("pung ").repeated(longMessageLength / 5);
    std::vector<double> wordMs;
    std::vector<double> spacedMs;
    for (int run = 0; run < runs; ++run) {
        wordMs.push_back(appendOnce(word));
        spacedMs.push_back(appendOnce(spaced));
    }
    const double wordMedian = median(wordMs);
    const double spacedMedian = median(spacedMs);
    std::printf("one message of %lld characters, median of %d runs\n", static_cast<long long>(longMessageLength), runs);
    std::printf("one word           %9.2f ms\n", wordMedian);
    std::printf("spaced words       %9.2f ms\n", spacedMedian);
    std::printf("ratio              %9.2f (target: at most 2)\n", wordMedian / spacedMedian);

    std::vector<Line> messages;
    for (const Line& line : lines)
        if (!line.notice)
            messages.push_back(line);
    while (messages.size() < std::size_t(lineCount))
        messages.push_back(messages[messages.size() % 100]);
    std::vector<double> floodMs;
    std::vector<double> allTextMs;
    std::vector<double> keptTextMs;
    int kept = 0;
    for (int run = 0; run < runs; ++run) {
        const FloodTimes times = flood(messages);
        floodMs.push_back(times.floodMs);
        allTextMs.push_back(times.allTextMs);
        keptTextMs.push_back(times.keptTextMs);
        kept = times.kept;
    }
    const double floodMedian = median(floodMs);
    const double allTextMedian = median(allTextMs);
    const double keptTextMedian = median(keptTextMs);
    std::printf("a burst of %d room messages in one pass at a full log (%d paragraphs kept), median of %d runs\n",
                lineCount, kept, runs);
    std::printf("the burst          %9.1f ms\n", floodMedian);
    std::printf("one message, all   %9.1f ms (the burst's whole text in one paragraph of a bare browser)\n", allTextMedian);
    std::printf("one message, kept  %9.1f ms (the text the log keeps in one paragraph)\n", keptTextMedian);
    std::printf("ratio              %9.2f (target: at most 2)\n", floodMedian / allTextMedian);
    std::printf("ratio to kept text %9.2f\n", floodMedian / keptTextMedian);

    const QString longWord = QStringLiteral("pung").repeated(ChatOutputWidget::maxShownLength / 4);
    const QString spacedWords = QStringLiteral("pung ").repeated(ChatOutputWidget::maxShownLength / 5);
    std::vector<double> wordPassMs;
    std::vector<double> wordShownMs;
    std::vector<double> spacedPassMs;
    std::vector<double> spacedShownMs;
    // One of each first, as the first flood of the process grows its heap; then by turns the one and the other first.
    appendInOnePass(longWord, wordFloodCount);
    appendInOnePass(spacedWords, wordFloodCount);
    for (int run = 0; run < runs; ++run) {
        const bool wordsFirst = run % 2 == 0;
        const PassTimes first = appendInOnePass(wordsFirst ? longWord : spacedWords, wordFloodCount);
        const PassTimes second = appendInOnePass(wordsFirst ? spacedWords : longWord, wordFloodCount);
        const PassTimes& words = wordsFirst ? first : second;
        const PassTimes& spacedTimes = wordsFirst ? second : first;
        wordPassMs.push_back(words.passMs);
        wordShownMs.push_back(words.shownMs);
        spacedPassMs.push_back(spacedTimes.passMs);
        spacedShownMs.push_back(spacedTimes.shownMs);
    }
    std::printf("a flood of %d room messages of %lld characters in one pass, median of %d runs\n", wordFloodCount,
                static_cast<long long>(ChatOutputWidget::maxShownLength), runs);
    std::printf("                      the pass      shown\n");
    std::printf("one word each      %9.1f ms %9.1f ms\n", median(wordPassMs), median(wordShownMs));
    std::printf("spaced words       %9.1f ms %9.1f ms\n", median(spacedPassMs), median(spacedShownMs));
    std::printf("ratio, the pass    %9.2f (target: at most 2)\n", median(wordPassMs) / median(spacedPassMs));
    std::printf("ratio, shown       %9.2f (target: at most 2)\n", median(wordShownMs) / median(spacedShownMs));
    return 0;
}
