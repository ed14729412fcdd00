// ChatOutputWidget: date lines by UTC date, message and notice lines, escaping, nick links that come back
// unchanged from a click or a context menu, colours from the style sheet, the held scroll bar, long words that
// break within the log's width but copy as sent, and bursts laid out once within the log's cap.

#include "base/utils.h"
#include "chat/chat_output_widget.h"
#include "test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMimeData>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::UTC);
}

QStringList blocks(const QTextDocument* document)
{
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

QString messageLine(const QDateTime& time, const QString& nick, const QString& text)
{
    return QStringLiteral("(%1) %2: %3").arg(localTimeString(time), nick, text);
}

// The first fragment of the document whose text is exactly `text`.
QTextFragment fragmentOf(const QTextDocument* document, const QString& text)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text)
                return it.fragment();
    return {};
}

// The middle of the fragment in viewport coordinates.
QPoint pointOf(ChatOutputWidget& widget, const QTextFragment& fragment)
{
    QTextCursor cursor(widget.document());
    cursor.setPosition(fragment.position() + fragment.length() / 2);
    return widget.cursorRect(cursor).center();
}

// The text of graphemes of `units` UTF-16 units each with a zero-width space after every breakRun of them, but
// for the last.
QString broken(const QString& whole, int units = 1)
{
    QString shown;
    for (qsizetype at = 0; at < whole.size(); at += ChatOutputWidget::breakRun * units) {
        if (at > 0)
            shown += QChar(0x200B);
        shown += whole.mid(at, ChatOutputWidget::breakRun * units);
    }
    return shown;
}

// The block's text without the zero-width spaces the log put in; the texts of these tests have none of their own
// where a break goes.
QString shownText(const QTextBlock& block)
{
    return block.text().remove(QChar(0x200B));
}

// The document position of the character at `sent` in the block's text as sent (without the log's breaks).
int positionOfSent(const QTextBlock& block, int sent)
{
    const QString text = block.text();
    int seen = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar(0x200B))
            continue;
        if (seen++ == sent)
            return block.position() + i;
    }
    return block.position() + int(text.size());
}

struct Burst
{
    int count;
    int day;
    int perPass;
};

// `count` messages of one kind, then a pass of the event loop when `flush`.
struct Messages
{
    enum Kind { Short, LongWord, LongParagraphs };
    int count;
    Kind kind;
    bool flush;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Burst>)
Q_DECLARE_METATYPE(std::vector<Messages>)

class TestChatOutputWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    // Stamps in UTC; the process runs in New York, so 01:30 UTC on the 2nd is still the 1st locally.
    void dateLines_data()
    {
        QTest::addColumn<QList<QDateTime>>("stamps");
        QTest::addColumn<QList<int>>("dateLinesBefore");
        QTest::newRow("first line") << QList<QDateTime>{utc(1, 10, 0)} << QList<int>{0};
        QTest::newRow("same UTC day") << QList<QDateTime>{utc(1, 0, 5), utc(1, 23, 55)} << QList<int>{0};
        QTest::newRow("next UTC day, same local day")
            << QList<QDateTime>{utc(1, 23, 0), utc(2, 1, 30)} << QList<int>{0, 1};
        QTest::newRow("history from before the last date line")
            << QList<QDateTime>{utc(2, 9, 0), utc(1, 8, 0), utc(2, 10, 0)} << QList<int>{0};
        QTest::newRow("two changes") << QList<QDateTime>{utc(1, 9, 0), utc(3, 9, 0), utc(4, 9, 0)} << QList<int>{0, 1, 2};
    }

    void dateLines()
    {
        QFETCH(QList<QDateTime>, stamps);
        QFETCH(QList<int>, dateLinesBefore);
        QCOMPARE(localTimeString(utc(2, 1, 30)).isEmpty(), false);
        QCOMPARE(utc(2, 1, 30).toLocalTime().date(), QDate(2026, 3, 1));

        ChatOutputWidget widget;
        QStringList expected;
        for (int i = 0; i < stamps.size(); ++i) {
            if (dateLinesBefore.contains(i))
                expected << localDateTimeString(stamps.at(i));
            expected << messageLine(stamps.at(i), QStringLiteral("Plum"), QString::number(i));
            widget.appendMessage(stamps.at(i), QStringLiteral("Plum"), QString::number(i));
        }
        widget.flushLines();
        QCOMPARE(blocks(widget.document()), expected);
    }

    // Nick and text come out as typed: no markup, no second substitution. A notice is markup.
    void linesShowOutsideTextLiterally()
    {
        ChatOutputWidget widget;
        const QString nick = QStringLiteral("<b>Bob</b> %1 & %3");
        const QString text = QStringLiteral("<i>hi</i> &amp; %2 %1 <script>x</script>");
        widget.appendMessage(utc(1, 10, 0), nick, text);
        widget.appendInfo(utc(1, 10, 1), QStringLiteral("<b>Table</b> 7 &lt;closed&gt;"));
        widget.flushLines();
        QCOMPARE(blocks(widget.document()),
                 (QStringList{localDateTimeString(utc(1, 10, 0)), messageLine(utc(1, 10, 0), nick, text),
                              QStringLiteral("Table 7 <closed>")}));
        QCOMPARE(fragmentOf(widget.document(), nick).charFormat().fontWeight(), QFont::Normal);
        QCOMPARE(fragmentOf(widget.document(), QStringLiteral("Table")).charFormat().fontWeight(), QFont::Bold);
    }

    void partsTakeTheirColours()
    {
        ChatOutputWidget widget;
        widget.setTimeColor(QColor(1, 2, 3));
        widget.setNickColor(QColor(4, 5, 6));
        widget.setChatMessageColor(QColor(7, 8, 9));
        widget.setSystemMessageColor(QColor(10, 11, 12));
        widget.setDateSeparatorColor(QColor(13, 14, 15));
        widget.appendMessage(utc(1, 10, 0), QStringLiteral("Plum"), QStringLiteral("text"));
        widget.appendInfo(utc(1, 10, 0), QStringLiteral("notice"));
        widget.flushLines();
        const auto colourOf = [&](const QString& text) {
            return fragmentOf(widget.document(), text).charFormat().foreground().color();
        };
        QCOMPARE(colourOf(localDateTimeString(utc(1, 10, 0))), QColor(13, 14, 15));
        QCOMPARE(colourOf(QStringLiteral("(%1)").arg(localTimeString(utc(1, 10, 0)))), QColor(1, 2, 3));
        QCOMPARE(colourOf(QStringLiteral("Plum")), QColor(4, 5, 6));
        QCOMPARE(colourOf(QStringLiteral("text")), QColor(7, 8, 9));
        QCOMPARE(colourOf(QStringLiteral("notice")), QColor(10, 11, 12));
    }

    // The client's style sheet sets the five colours; a later rule changes only lines appended after it.
    void styleSheetSetsTheColours()
    {
        QFile css(QStringLiteral(":/default/defaultui.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
        ChatOutputWidget widget;
        widget.ensurePolished();
        QCOMPARE(widget.timeColor(), QColor(0xff, 0xf4, 0xbe));
        QCOMPARE(widget.nickColor(), QColor(0xde, 0xd4, 0xa5));
        QCOMPARE(widget.chatMessageColor(), QColor(0xe8, 0xe8, 0xe8));
        QCOMPARE(widget.systemMessageColor(), QColor(0xce, 0xb6, 0x93));
        QCOMPARE(widget.dateSeparatorColor(), QColor(0xaa, 0x9d, 0x90));

        widget.appendMessage(utc(1, 10, 0), QStringLiteral("Before"), QStringLiteral("x"));
        widget.setStyleSheet(QStringLiteral("ChatOutputWidget { qproperty-nickColor: #123456; }"));
        widget.ensurePolished();
        widget.appendMessage(utc(1, 10, 0), QStringLiteral("After"), QStringLiteral("x"));
        widget.flushLines();
        QCOMPARE(fragmentOf(widget.document(), QStringLiteral("Before")).charFormat().foreground().color(),
                 QColor(0xde, 0xd4, 0xa5));
        QCOMPARE(fragmentOf(widget.document(), QStringLiteral("After")).charFormat().foreground().color(),
                 QColor(0x12, 0x34, 0x56));
    }

    // Every nick comes back from its link as it was, noncharacters included.
    void nickLinkGivesTheNickBack()
    {
        for (const QString& nick : {QStringLiteral("Mei") + QChar(0xFFFF), QString(QChar(0xFDD0)) + QChar(0xFFFE),
                                    QStringLiteral("a%2Fb"), QStringLiteral("\u00e9\u6771")})
            QCOMPARE(ChatOutputWidget::nickOfUrl(ChatOutputWidget::userUrl(nick)), nick);
    }

    void nickLinks_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::newRow("capitals and spaces") << QStringLiteral("Plum Blossom WEST");
        QTest::newRow("slash and hash") << QStringLiteral("a/b#c?d");
        QTest::newRow("percent") << QStringLiteral("100%41 %2");
        QTest::newRow("markup") << QStringLiteral("<b>\"x\"</b>&");
        QTest::newRow("non-ASCII") << QStringLiteral("麻雀 Ünï");
        QTest::newRow("leading slashes") << QStringLiteral("//host");
    }

    // A left click reports the nick at the cursor; a right click at the click; neither changes the log.
    void nickLinks()
    {
        QFETCH(QString, nick);
        ChatOutputWidget widget;
        widget.resize(600, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.appendMessage(utc(1, 10, 0), nick, QStringLiteral("hello"));
        widget.flushLines();
        const QString before = widget.toHtml();
        const QTextFragment link = fragmentOf(widget.document(), nick);
        QVERIFY(link.isValid());
        QCOMPARE(ChatOutputWidget::nickOfUrl(QUrl(link.charFormat().anchorHref())), nick);

        QSignalSpy requests(&widget, &ChatOutputWidget::userMenuRequested);
        const QPoint point = pointOf(widget, link);
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), nick);
        QCOMPARE(requests.at(0).at(1).toPoint(), QCursor::pos());

        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, widget.viewport()->mapToGlobal(point));
        QApplication::sendEvent(widget.viewport(), &menu);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).at(0).toString(), nick);
        QCOMPARE(requests.at(1).at(1).toPoint(), widget.viewport()->mapToGlobal(point));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(widget.toHtml(), before);
    }

    void contextMenuOnPlainText()
    {
        ChatOutputWidget widget;
        widget.resize(600, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.appendMessage(utc(1, 10, 0), QStringLiteral("Plum"), QStringLiteral("plain words here"));
        widget.flushLines();
        QSignalSpy requests(&widget, &ChatOutputWidget::userMenuRequested);
        const QPoint point = pointOf(widget, fragmentOf(widget.document(), QStringLiteral("plain words here")));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, widget.viewport()->mapToGlobal(point));
        QApplication::sendEvent(widget.viewport(), &menu);
        QVERIFY(requests.isEmpty());
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QApplication::activePopupWidget()->close();
    }

    // What another player sends is shown within bounds: cut with an ellipsis past the limit, never inside a
    // character; below the limit it is shown as it came, however long its words.
    void boundedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short text as it came") << QStringLiteral("Anyone for riichi?") << QStringLiteral("Anyone for riichi?");
        const QString spaced = QStringLiteral("pong chow kong ").repeated(20);
        QTest::newRow("spaced words as they came") << spaced << spaced;
        const QString word(ChatOutputWidget::maxShownLength, u'a');
        QTest::newRow("word at the limit as it came") << word << word;
        // A letter outside the basic plane (mathematical bold A): two UTF-16 units.
        const QString letter = QStringLiteral("\U0001D400");
        const QString words = QStringLiteral("ab ").repeated(ChatOutputWidget::maxShownLength / 2);
        const qsizetype limit = ChatOutputWidget::maxShownLength;
        QTest::newRow("cut past the limit") << words << words.left(limit) + ellipsis;
        QTest::newRow("cut before a split pair") << words.left(limit - 1) + letter << words.left(limit - 1) + ellipsis;
    }

    void boundedTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ChatOutputWidget::boundedText(text), shown);
    }

    // Runs of more than longRun graphemes without a place to break get one every breakRun graphemes, never inside
    // a grapheme; shorter runs and text with places to break stay as they are.
    void runBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const int limit = ChatOutputWidget::longRun;
        const QString x(QStringLiteral("x"));
        QTest::newRow("words") << QStringLiteral("pung chow kong") << QStringLiteral("pung chow kong");
        QTest::newRow("a run at the limit") << x.repeated(limit) << x.repeated(limit);
        QTest::newRow("runs at the limit between spaces")
            << x.repeated(limit - 1) + u' ' + x.repeated(limit - 1) << x.repeated(limit - 1) + u' ' + x.repeated(limit - 1);
        QTest::newRow("a run past the limit") << x.repeated(limit + 1) << broken(x.repeated(limit + 1));
        const QString sixPieces = x.repeated(6 * ChatOutputWidget::breakRun);
        QTest::newRow("six pieces") << sixPieces << broken(sixPieces);
        QTest::newRow("after a word") << QStringLiteral("see ") + x.repeated(50) << QStringLiteral("see ") + broken(x.repeated(50));
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("combining marks stay with their letter") << accented.repeated(40) << broken(accented.repeated(40), 2);
        const QString letter = QStringLiteral("\U0001D400");
        QTest::newRow("pairs stay whole") << letter.repeated(40) << broken(letter.repeated(40), 2);
        const QString joined = QStringLiteral("ab\u00A0");
        QTest::newRow("no-break spaces join") << joined.repeated(20) << broken(joined.repeated(20));
        const QString ideographs = QStringLiteral("麻雀").repeated(60);
        QTest::newRow("ideographs break anywhere") << ideographs << ideographs;
    }

    void runBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        std::vector<int> inserted;
        QCOMPARE(ChatOutputWidget::withRunBreaks(text, &inserted), shown);
        QCOMPARE(qsizetype(inserted.size()), shown.size() - text.size());
        for (const int at : inserted)
            QCOMPARE(shown.at(at), QChar(0x200B));
    }

    // One 200,000-character word: the shown line is cut, and breaks into lines of the widget's width that the
    // word fills but for less than a piece between two breaks.
    void longWordIsShownBounded()
    {
        ChatOutputWidget widget;
        widget.resize(300, 200);
        widget.show();
        const QDateTime time = utc(1, 10, 0);
        widget.appendMessage(time, QStringLiteral("Mallory"), QString(200000, u'W'));
        widget.flushLines();
        QCOMPARE(shownText(widget.document()->lastBlock()),
                 messageLine(time, QStringLiteral("Mallory"), QString(ChatOutputWidget::maxShownLength, u'W') + QChar(0x2026)));
        const QTextLayout* layout = widget.document()->lastBlock().layout();
        QVERIFY(layout->lineCount() > 10);
        const qreal piece = ChatOutputWidget::breakRun * widget.fontMetrics().horizontalAdvance(u'W');
        for (int i = 0; i < layout->lineCount(); ++i) {
            QVERIFY(layout->lineAt(i).naturalTextWidth() <= widget.viewport()->width());
            if (i > 0 && i + 1 < layout->lineCount())
                QVERIFY(layout->lineAt(i).naturalTextWidth() > widget.viewport()->width() - piece - 2 * widget.document()->documentMargin());
        }
    }

    // What is copied or dragged out of the log is the text as it was sent, without the breaks of its long runs:
    // the whole log, or part of a long word over several lines of it into the next line; zero-width spaces of the
    // player's own stay. Selections go from a character of one message to a character of another (-1: the end).
    void copiesTheTextAsSent_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("fromMessage");
        QTest::addColumn<int>("fromCharacter");
        QTest::addColumn<int>("toMessage");
        QTest::addColumn<int>("toCharacter");
        const QString address = QStringLiteral("https://example.com/a_very_long_path_without_any_breaks_") + QString(300, u'x');
        QTest::newRow("the whole log") << QStringList{address, QStringLiteral("short")} << -1 << 0 << -1 << 0;
        QTest::newRow("part of a long word into the next line")
            << QStringList{address, QStringLiteral("short")} << 0 << 21 << 1 << 3;
        QTest::newRow("inside a long word") << QStringList{QString(400, u'y')} << 0 << 7 << 0 << 390;
        const QString own = QStringLiteral("zwsp\u200B").repeated(4) + QString(100, u'z') + QStringLiteral("\u200Bend");
        QTest::newRow("zero-width spaces sent") << QStringList{own, QStringLiteral("next")} << -1 << 0 << -1 << 0;
    }

    void copiesTheTextAsSent()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, fromMessage);
        QFETCH(int, fromCharacter);
        QFETCH(int, toMessage);
        QFETCH(int, toCharacter);
        ChatOutputWidget widget;
        widget.resize(300, 200);
        widget.show();
        const QDateTime time = utc(1, 10, 0);
        QStringList lines{localDateTimeString(time)};
        for (const QString& text : texts) {
            widget.appendMessage(time, QStringLiteral("Mallory"), text);
            lines << messageLine(time, QStringLiteral("Mallory"), text);
        }
        widget.flushLines();
        QVERIFY(widget.document()->toPlainText().contains(QChar(0x200B)));
        QString expected;
        if (fromMessage < 0) {
            widget.selectAll();
            expected = lines.join(u'\n');
        } else {
            // Message n is paragraph n + 1, after the date line; its text follows the nick's colon and space.
            const auto at = [&](int message, int character) {
                const QString prefix = messageLine(time, QStringLiteral("Mallory"), QString());
                return positionOfSent(widget.document()->findBlockByNumber(message + 1), prefix.size() + character);
            };
            QTextCursor selection(widget.document());
            selection.setPosition(at(fromMessage, fromCharacter));
            selection.setPosition(at(toMessage, toCharacter), QTextCursor::KeepAnchor);
            widget.setTextCursor(selection);
            const QString prefix = messageLine(time, QStringLiteral("Mallory"), QString());
            expected = lines.mid(fromMessage + 1, toMessage - fromMessage + 1).join(u'\n');
            expected = expected.mid(prefix.size() + fromCharacter);
            expected.chop(lines.at(toMessage + 1).size() - prefix.size() - toCharacter);
        }
        widget.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QVERIFY(!html.isEmpty());
        if (!expected.contains(QChar(0x200B)))
            QVERIFY(!html.contains(QChar(0x200B)));
    }

    // Text the markup does not show as it is (white space it joins, separators it makes paragraphs of) has its long
    // runs broken all the same, in each paragraph; the copy is the text as the log shows it, without the breaks.
    void longRunsInTextTheMarkupChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paragraphs");
        const QString a(200, u'a');
        const QString b(200, u'b');
        QTest::newRow("white space") << QStringLiteral("  one\ttwo  ") + a << QStringList{QStringLiteral("one two ") + a};
        QTest::newRow("paragraph separators")
            << a + QChar(0x2029) + b + QChar(0x2029) + QStringLiteral("c") << QStringList{a, b, QStringLiteral("c")};
    }

    void longRunsInTextTheMarkupChanges()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paragraphs);
        ChatOutputWidget widget;
        widget.resize(300, 200);
        widget.show();
        const QDateTime time = utc(1, 10, 0);
        widget.appendMessage(time, QStringLiteral("Mallory"), text);
        widget.flushLines();
        QStringList expected{localDateTimeString(time), messageLine(time, QStringLiteral("Mallory"), paragraphs.first())};
        expected += paragraphs.mid(1);
        QCOMPARE(blocks(widget.document()).size(), expected.size());
        for (int i = 1; i < expected.size(); ++i) {
            const QTextBlock block = widget.document()->findBlockByNumber(i);
            QCOMPARE(shownText(block), expected.at(i));
            if (expected.at(i).size() > ChatOutputWidget::longRun)
                QVERIFY(block.layout()->lineCount() > 3);
        }
        QVERIFY(widget.document()->toPlainText().contains(QChar(0x200B)));
        QVERIFY(!widget.document()->toPlainText().contains(QChar(0xFFFF)));
        widget.selectAll();
        widget.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(u'\n'));
    }

    // White space around long words is shown and copied as around short ones: a message whose words are long
    // copies as the same message with short words does, but for the words. Each '@' in the pattern is a word.
    void longWordsKeepTheWhiteSpaceOfShortOnes_data()
    {
        QTest::addColumn<QString>("pattern");
        const QString nbsp(QChar::Nbsp);
        const QString paragraph(QChar::ParagraphSeparator);
        QTest::newRow("no-break space first") << nbsp + u'@';
        QTest::newRow("no-break space, the long word last") << nbsp + QStringLiteral("riichi @");
        QTest::newRow("no-break space, the long word first") << nbsp + QStringLiteral("@ tsumo");
        QTest::newRow("no-break spaces at both ends") << nbsp + u'@' + nbsp;
        QTest::newRow("spaces, then a no-break space") << QStringLiteral("  ") + nbsp + u'@';
        QTest::newRow("spaces and tabs at both ends") << QStringLiteral(" \t @ \t ");
        QTest::newRow("ideographic space and line separator first") << QStringLiteral("\u3000\u2028@");
        QTest::newRow("spaces last") << QStringLiteral("@   ");
        QTest::newRow("paragraphs, no-break space first") << nbsp + u'@' + paragraph + u'@';
        QTest::newRow("paragraphs, spaces at both ends") << QStringLiteral("  @") + paragraph + QStringLiteral(" @  ");
        QTest::newRow("paragraph separator first") << paragraph + u'@';
        QTest::newRow("no-break space after a paragraph separator") << u'@' + paragraph + nbsp + u'@';
    }

    void longWordsKeepTheWhiteSpaceOfShortOnes()
    {
        QFETCH(QString, pattern);
        const QString shortWord = QStringLiteral("pung");
        const QString longWord(3 * ChatOutputWidget::longRun / 2, u'k');
        const auto copyOf = [](const QString& text, QString* shown) {
            ChatOutputWidget widget;
            widget.appendMessage(utc(1, 10, 0), QStringLiteral("Mallory"), text);
            widget.flushLines();
            *shown = widget.document()->toPlainText();
            widget.selectAll();
            widget.copy();
            return QGuiApplication::clipboard()->text();
        };
        QString shortShown;
        const QString shortCopy = copyOf(QString(pattern).replace(u'@', shortWord), &shortShown);
        QString longShown;
        const QString longCopy = copyOf(QString(pattern).replace(u'@', longWord), &longShown);
        QVERIFY(longShown.contains(QChar(0x200B)));
        QCOMPARE(longShown.remove(QChar(0x200B)), shortShown.replace(shortWord, longWord));
        QCOMPARE(longCopy, QString(shortCopy).replace(shortWord, longWord));
    }

    // A burst of lines within one pass of the event loop goes into the log in one edit block, laid out once,
    // and only as many of them as the log keeps.
    void burstIsLaidOutOnce()
    {
        ChatOutputWidget widget;
        widget.resize(400, 300);
        widget.show();
        const QDateTime time = utc(1, 10, 0);
        for (int i = 0; i < ChatOutputWidget::trimBatch; ++i)
            widget.appendMessage(time, QStringLiteral("Plum"), QStringLiteral("before %1").arg(i));
        QVERIFY(widget.document()->isEmpty());
        QTRY_COMPARE(blocks(widget.document()).size(), ChatOutputWidget::trimBatch + 1);

        QSignalSpy changes(widget.document(), &QTextDocument::contentsChange);
        const int burst = 5000;
        for (int i = 0; i < burst; ++i)
            widget.appendMessage(time, QStringLiteral("Mallory"), QStringLiteral("flood %1").arg(i));
        QVERIFY(changes.isEmpty());
        QTRY_VERIFY(!changes.isEmpty());
        // The old lines go in one change, the burst's in another.
        QCOMPARE(changes.size(), 2);
        const QStringList shown = blocks(widget.document());
        QCOMPARE(shown.size(), ChatOutputWidget::maxParagraphs);
        // The date line stays above the lines kept, in place of the oldest of them.
        QCOMPARE(shown.constFirst(), localDateTimeString(time));
        QCOMPARE(shown.at(1), messageLine(time, QStringLiteral("Mallory"),
                                          QStringLiteral("flood %1").arg(burst - ChatOutputWidget::maxParagraphs + 1)));
        QCOMPARE(shown.constLast(), messageLine(time, QStringLiteral("Mallory"), QStringLiteral("flood %1").arg(burst - 1)));
        QCOMPARE(widget.verticalScrollBar()->value(), widget.verticalScrollBar()->maximum());
    }

    // The log keeps its newest paragraphs, date lines included, dropping the oldest in batches.
    void logKeepsItsNewestParagraphs()
    {
        ChatOutputWidget widget;
        const QDateTime time = utc(1, 10, 0);
        const int total = ChatOutputWidget::maxParagraphs + 3 * ChatOutputWidget::trimBatch;
        int largest = 0;
        for (int i = 0; i < total; ++i) {
            widget.appendMessage(time, QStringLiteral("Plum"), QString::number(i));
            widget.flushLines();
            largest = std::max(largest, widget.document()->blockCount());
        }
        QCOMPARE(largest, ChatOutputWidget::maxParagraphs + ChatOutputWidget::trimBatch - 1);
        const QStringList shown = blocks(widget.document());
        QVERIFY(shown.size() >= ChatOutputWidget::maxParagraphs);
        QCOMPARE(shown.constLast(), messageLine(time, QStringLiteral("Plum"), QString::number(total - 1)));
        QCOMPARE(shown.constFirst(), localDateTimeString(time));
        QCOMPARE(shown.at(1), messageLine(time, QStringLiteral("Plum"), QString::number(total - shown.size() + 1)));
        QVERIFY(!widget.document()->isUndoRedoEnabled());
    }

    // Whatever the cut drops, the lines kept stay under the date line they were written under: the date line
    // stays in place of the oldest line kept. Messages are numbered from 0; each burst is flushed every
    // `perPass` messages (0: together with the next burst).
    void keptLinesStayUnderTheirDate_data()
    {
        QTest::addColumn<std::vector<Burst>>("bursts");
        QTest::addColumn<int>("headingDay");
        QTest::addColumn<int>("firstMessage");
        QTest::addColumn<int>("shownCount");
        const int max = ChatOutputWidget::maxParagraphs;
        QTest::newRow("one pass past the cap, the date line in the log")
            << std::vector<Burst>{{300, 1, 300}, {2500, 1, 2500}} << 1 << 801 << max;
        QTest::newRow("one pass past the cap, the date changing in the part cut")
            << std::vector<Burst>{{100, 1, 0}, {2400, 2, 2400}} << 2 << 501 << max;
        QTest::newRow("line by line past the cap") << std::vector<Burst>{{2250, 1, 1}} << 1 << 250 << max + 1;
        QTest::newRow("trim of the log past a later date line")
            << std::vector<Burst>{{100, 1, 100}, {1000, 2, 1000}, {1200, 2, 1200}} << 2 << 301 << max;
    }

    void keptLinesStayUnderTheirDate()
    {
        QFETCH(std::vector<Burst>, bursts);
        QFETCH(int, headingDay);
        QFETCH(int, firstMessage);
        QFETCH(int, shownCount);
        ChatOutputWidget widget;
        int number = 0;
        for (const Burst& burst : bursts)
            for (int i = 0; i < burst.count; ++i) {
                widget.appendMessage(utc(burst.day, 10, 0), QStringLiteral("Plum"), QString::number(number++));
                if (burst.perPass > 0 && ((i + 1) % burst.perPass == 0 || i + 1 == burst.count))
                    widget.flushLines();
            }
        widget.flushLines();
        const QStringList shown = blocks(widget.document());
        QCOMPARE(shown.size(), shownCount);
        QCOMPARE(shown.constFirst(), localDateTimeString(utc(headingDay, 10, 0)));
        QCOMPARE(shown.at(1), messageLine(utc(headingDay, 10, 0), QStringLiteral("Plum"), QString::number(firstMessage)));
        QCOMPARE(shown.constLast(), messageLine(utc(bursts.back().day, 10, 0), QStringLiteral("Plum"), QString::number(number - 1)));
    }

    // However the cut falls, every line copies as it is shown, the date line put back at the head included: the
    // breaks of a line that went never stay behind in the block that takes a later line.
    void copiesTheTextAsSentAfterACut_data()
    {
        QTest::addColumn<std::vector<Messages>>("messages");
        const int max = ChatOutputWidget::maxParagraphs;
        const int batch = ChatOutputWidget::trimBatch;
        using M = Messages;
        // A long word in a later paragraph has breaks from its start, where the date line's text is.
        QTest::newRow("every line cut, the last paragraphs of long words")
            << std::vector<M>{{batch, M::Short, false}, {1, M::LongParagraphs, true}, {max, M::Short, true}};
        QTest::newRow("every line cut, long words coming")
            << std::vector<M>{{batch, M::LongParagraphs, true}, {max - 10, M::Short, false}, {10, M::LongWord, true}};
        QTest::newRow("every line cut, long words in the next pass")
            << std::vector<M>{{batch, M::LongParagraphs, true}, {max, M::Short, true}, {5, M::LongParagraphs, true}};
        QTest::newRow("part cut, long-word lines kept")
            << std::vector<M>{{2 * batch, M::LongWord, true}, {max - batch / 2, M::Short, true}};
        QTest::newRow("part cut by long words, long words kept")
            << std::vector<M>{{2 * batch, M::LongParagraphs, true}, {max - batch / 2, M::LongWord, true}};
    }

    void copiesTheTextAsSentAfterACut()
    {
        QFETCH(std::vector<Messages>, messages);
        const QDateTime time = utc(1, 10, 0);
        const QString longWord(3 * ChatOutputWidget::longRun / 2, u'k');
        ChatOutputWidget widget;
        int number = 0;
        for (const Messages& run : messages) {
            for (int i = 0; i < run.count; ++i, ++number) {
                const QString text = run.kind == Messages::Short      ? QString::number(number)
                                     : run.kind == Messages::LongWord ? QString::number(number) + longWord
                                                                      : longWord + QChar::ParagraphSeparator + longWord;
                widget.appendMessage(time, QStringLiteral("Plum"), text);
            }
            if (run.flush)
                widget.flushLines();
        }
        const QTextDocument* log = widget.document();
        QCOMPARE(log->firstBlock().text(), localDateTimeString(time));
        QStringList shown;
        for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next())
            shown << shownText(block);
        widget.selectAll();
        widget.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), shown.join(u'\n'));
    }

    // While the user holds the slider, new lines leave the view where it is.
    void heldScrollBarStays()
    {
        ChatOutputWidget widget;
        widget.resize(300, 120);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        for (int i = 0; i < 40; ++i)
            widget.appendInfo(utc(1, 10, 0), QStringLiteral("line %1").arg(i));
        widget.flushLines();
        QScrollBar* bar = widget.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        bar->setSliderDown(true);
        bar->setValue(bar->maximum());
        const int held = bar->value();
        widget.appendMessage(utc(1, 10, 1), QStringLiteral("Plum"), QStringLiteral("while held"));
        widget.flushLines();
        QCOMPARE(bar->value(), held);
        QVERIFY(bar->maximum() > held);
        bar->setValue(3);
        widget.appendInfo(utc(1, 10, 1), QStringLiteral("still held"));
        widget.flushLines();
        QCOMPARE(bar->value(), 3);

        bar->setSliderDown(false);
        widget.appendInfo(utc(1, 10, 2), QStringLiteral("released"));
        widget.flushLines();
        QCOMPARE(bar->value(), bar->maximum());
    }
};

int main(int argc, char** argv)
{
    // A zone behind UTC, so that a UTC date can change before the local one does.
    qputenv("TZ", "America/New_York");
    return mahjong::test::run<QApplication, TestChatOutputWidget>(argc, argv);
}

#include "tst_chat_output_widget.moc"
