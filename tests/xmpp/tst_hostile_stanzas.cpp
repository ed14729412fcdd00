/*
 * Starts a real Prosody server for a test run, logs raw clients in to it, sends handwritten or
 * writer-made stanzas, and checks what a second user's stream reader makes of the relayed bytes. A
 * Receiver turns those bytes into text lines, and the tests compare the lines exactly. The pattern
 * is the same throughout: wait until login or room traffic has been read, remember the number of
 * lines as a mark, send the hostile stanza and then a harmless one, wait for the harmless one, and
 * compare what came after the mark. The helpers share the file-wide server, which exists between
 * init() and cleanup().
 */
#include "test_main.h"

#include "event_wait.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"

#include "xmpp/malformed_stanza.h"
#include "xmpp/message_stanza.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/stream_reader.h"
#include "xmpp/xmpp_writer.h"

#include <QBuffer>
#include <QRegularExpression>

using namespace xmpp;

// Another user's stanzas, relayed by a real Prosody to a reader of ours: spoofed addresses in namespaced
// attributes, text the writer must clean, and stanzas beyond the reader's bounds. Each receiver's stream
// stays up and reads on.
class TestHostileStanzas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void namespacedAttributesNeverPassForTheServers_data();
    void namespacedAttributesNeverPassForTheServers();
    void halfAnEmojiIsDeliveredAndTheStreamStaysUp();
    void oversizedRoomMessageIsDroppedByEveryReceiver_data();
    void oversizedRoomMessageIsDroppedByEveryReceiver();
};

namespace {

// Shared by the accounts added in init() and by login(), so the two cannot drift apart.
const QString password = QStringLiteral("pw");

// Builds the line that tests compare word for word and that waitFor() searches by substring, so a
// change of wording or field order here breaks the expected strings below. A missing sender shows
// as "(none)", while an absent type or id leaves the part after the equals sign empty, as in
// "type= id=".
QString describe(const StreamElement& element)
{
    // Elements that are not stanzas have no from, type or id to print, so they are shown by their
    // type number.
    const auto* stanza = dynamic_cast<const Stanza*>(&element);
    if (!stanza)
        return QStringLiteral("element %1").arg(element.type());
    QString kind;
    switch (element.type()) {
    case StreamElement::MESSAGE:
        kind = QStringLiteral("message");
        break;
    case StreamElement::PRESENCE:
    case StreamElement::MUC_PRESENCE:
        kind = QStringLiteral("presence");
        break;
    default:
        kind = QStringLiteral("iq");
        break;
    }
    QString line = QStringLiteral("%1 from=%2 type=%3 id=%4")
                       .arg(kind, stanza->from.isNull() ? QStringLiteral("(none)") : stanza->from.toString(),
                            stanza->stanzaType, stanza->id);
    // Only the body without a language is shown. A message that has none still gets " body=" with
    // nothing after it.
    if (element.type() == StreamElement::MESSAGE)
        line += QStringLiteral(" body=")
            + static_cast<const MessageStanza&>(element).bodies.value(undeterminedLanguage());
    return line;
}

// A logged-in account whose received bytes go through our stream reader, one line per element read or
// stanza dropped.
class Receiver
{
public:
    RawXmppClient client;
    QStringList lines;

    // Hands the reader what arrived since the last call and then reads until it asks for more
    // data, the stream ends or parsing fails. Calling it again with nothing new is harmless.
    void pump()
    {
        const QByteArray& bytes = client.streamBytes();
        // The client keeps all the bytes it has received, and fed counts those already passed on.
        // With 500 bytes held and fed at 300, only the last 200 go to the reader; passing the
        // whole buffer again would repeat stanzas in the middle of the stream.
        if (bytes.size() > fed) {
            reader.addData(bytes.mid(fed));
            fed = bytes.size();
        }
        // One delivery can hold several stanzas, so reading goes on after each element. The try
        // block sits inside the loop so that an exception costs one stanza and the next one is
        // still read.
        while (!failed) {
            try {
                switch (reader.next()) {
                case StreamReader::NeedMoreData:
                    return;
                case StreamReader::EndOfStream:
                    lines << QStringLiteral("end of stream");
                    failed = true;
                    return;
                case StreamReader::ElementReady:
                    lines << describe(*reader.element());
                    break;
                }
            } catch (const malformed_stanza& e) {
                // failed stays false here, so the loop calls next() again. This is how the tests
                // see that the stanza after a dropped one still arrives.
                lines << QStringLiteral("dropped %1").arg(stanza_error::kindName(e.stanzaType));
            } catch (const stanza_error& e) {
                lines << QStringLiteral("stanza error %1").arg(stanza_error::kindName(e.stanzaType));
            } catch (const stream_parse_error& e) {
                // A parse error of the stream itself is final: failed is never reset, and later
                // calls of pump() leave the reader alone.
                lines << QStringLiteral("stream failed: ") + e.text;
                failed = true;
            }
        }
    }

    // Waits until a line read from `from` on contains `text`.
    bool waitFor(const QString& text, qsizetype from = 0)
    {
        // Pumps before it looks, so each poll sees the newest bytes. A failed stream also counts
        // as done, which ends the wait at once instead of letting it run to the time limit.
        const auto seen = [&] {
            pump();
            for (qsizetype i = from; i < lines.size(); ++i) {
                if (lines[i].contains(text))
                    return true;
            }
            return failed;
        };
        // A failed stream makes the result false even if the text was found before the failure.
        // The call is qualified because the member of the same name hides the free function.
        return mahjong::test::waitFor(seen, 10000) && !failed;
    }

private:
    // Lives as long as the receiver, since a stanza may arrive split over several calls of pump().
    StreamReader reader;
    qsizetype fed = 0;
    bool failed = false;
};

// Created by init() and destroyed by cleanup(); login() takes the port from it and so must run
// between the two.
std::unique_ptr<ProsodyServer> server;

// The resource is fixed to "raw", which is why the stanzas below are addressed to names such as
// 10234@localhost/raw. A failure is printed as a warning, and the false result lets the caller's
// QVERIFY stop the test.
bool login(RawXmppClient& client, const QString& user)
{
    QString error;
    if (!client.login({server->port(), user, password, QStringLiteral("raw"), false}, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// Waits for the room to send back the presence of the nick that just joined, so the receiver is an
// occupant before the test goes on. The mark is taken before sending, so that an older presence
// line cannot satisfy the wait.
bool joinRoom(Receiver& receiver, const QString& nick)
{
    const qsizetype mark = receiver.lines.size();
    receiver.client.send("<presence to='lobby@conference.localhost/" + nick.toUtf8()
                         + "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    return receiver.waitFor(QStringLiteral("presence from=lobby@conference.localhost/") + nick, mark);
}

// What our writer sends for this message, without the stream header around it.
QByteArray writtenByUs(const MessageStanza& message)
{
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    StreamWriter writer(QStringLiteral("localhost"), QStringLiteral("en"));
    writer.open(&device);
    // open() has already written the stream header, so its length is where the message begins. The
    // raw client has a stream of its own open, and a second header inside it would not be valid.
    const qsizetype header = device.data().size();
    writer.write(message);
    return device.data().mid(header);
}

} // namespace

// QtTest runs this before each test function and again for each data row, so every row gets a new
// server without rooms or sessions from the row before. Bob logs in as 10234 and Carol as 10777.
void TestHostileStanzas::init()
{
    server = std::make_unique<ProsodyServer>();
    for (const char* user : {"mallory", "10234", "10777"})
        server->addAccount(QString::fromLatin1(user), password);
    QString error;
    QVERIFY2(server->start({.tls = false}, &error), qPrintable(error));
}

// Runs after a failed test too, and by then the clients, being locals of the test function, are
// gone.
void TestHostileStanzas::cleanup()
{
    server.reset();
}

// Each row puts prefixed copies of from, type or id beside or in place of the plain ones. The
// expected line holds the plain values, and as sender the address the server stamped on the
// stanza.
void TestHostileStanzas::namespacedAttributesNeverPassForTheServers_data()
{
    QTest::addColumn<QByteArray>("stanza");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chat message")
        << QByteArray("<message to='10234@localhost/raw' type='chat' id='m1' xmlns:ns1='urn:x' "
                      "ns1:from='alice@localhost/desk' ns1:type='groupchat' ns1:id='spoof'><body>hi</body></message>")
        << QStringLiteral("message from=mallory@localhost/raw type=chat id=m1 body=hi");
    // The plain type and id are absent, so both must read as empty. Taking ns1:type for the type
    // would turn an available contact into an unavailable one.
    QTest::newRow("presence made to look gone")
        << QByteArray("<presence to='10234@localhost/raw' xmlns:ns1='urn:x' ns1:type='unavailable' ns1:id='p'/>")
        << QStringLiteral("presence from=mallory@localhost/raw type= id=");
    // A roster push counts as genuine when it has no sender or comes from the user's own account.
    // The empty ns1:from must therefore not hide that this one came from mallory.
    QTest::newRow("roster push from nobody")
        << QByteArray("<iq to='10234@localhost/raw' type='set' id='push1' xmlns:ns1='urn:x' ns1:from=''>"
                      "<query xmlns='jabber:iq:roster'><item jid='mallory@localhost' subscription='both'/>"
                      "</query></iq>")
        << QStringLiteral("iq from=mallory@localhost/raw type=set id=push1");
}

void TestHostileStanzas::namespacedAttributesNeverPassForTheServers()
{
    QFETCH(QByteArray, stanza);
    QFETCH(QString, expected);
    RawXmppClient mallory;
    Receiver bob;
    QVERIFY(login(mallory, QStringLiteral("mallory")));
    QVERIFY(login(bob.client, QStringLiteral("10234")));
    // The bind result is part of the login traffic; waiting for it keeps it in front of the mark.
    QVERIFY(bob.waitFor(QStringLiteral("type=result id=bind1")));

    const qsizetype mark = bob.lines.size();
    mallory.send(stanza);
    // Sent by the same client to the same address, so it arrives after the stanza under test. Once
    // it has been read, nothing of interest is still on its way.
    mallory.send("<message to='10234@localhost/raw' type='chat' id='end'><body>marker</body></message>");
    QVERIFY2(bob.waitFor(QStringLiteral("body=marker"), mark), qPrintable(bob.lines.join(u'\n')));
    const QString marker = QStringLiteral("message from=mallory@localhost/raw type=chat id=end body=marker");
    // Comparing the whole list also catches extra lines, such as a drop notice or a stanza read
    // twice.
    QCOMPARE(bob.lines.mid(mark), QStringList({expected, marker}));
}

void TestHostileStanzas::halfAnEmojiIsDeliveredAndTheStreamStaysUp()
{
    Receiver mallory;
    Receiver bob;
    QVERIFY(login(mallory.client, QStringLiteral("mallory")));
    QVERIFY(login(bob.client, QStringLiteral("10234")));
    QVERIFY(bob.waitFor(QStringLiteral("type=result id=bind1")));

    // A line edit with a maximum length cut the emoji after its first half.
    MessageStanza cut;
    cut.to = XMPPJid(QStringLiteral("10234@localhost/raw"), QString(), QString());
    cut.stanzaType = QStringLiteral("chat");
    cut.id = QStringLiteral("e1");
    // 0xD83C is the first half of a surrogate pair. Alone it has no UTF-8 form, so the writer has
    // to replace it before the text goes out.
    cut.bodies.insert(undeterminedLanguage(), QStringLiteral("tile ") + QChar(0xD83C));
    MessageStanza next = cut;
    // The copy keeps address and type, and inserting under the same language key replaces the cut
    // body.
    next.id = QStringLiteral("e2");
    next.bodies.insert(undeterminedLanguage(), QStringLiteral("next"));

    const qsizetype mark = bob.lines.size();
    // Both messages go out in one piece on one stream, so "next" can arrive only if the server was
    // still reading after the first.
    mallory.client.send(writtenByUs(cut) + writtenByUs(next));
    QVERIFY2(bob.waitFor(QStringLiteral("body=next"), mark), qPrintable(bob.lines.join(u'\n')));
    const QString from = QStringLiteral("message from=mallory@localhost/raw type=chat ");
    // The lone half arrives as U+FFFD, the replacement character, and the text before it is
    // untouched.
    QCOMPARE(bob.lines.mid(mark), QStringList({from + QStringLiteral("id=e1 body=tile ") + QChar(0xFFFD),
                                               from + QStringLiteral("id=e2 body=next")}));
    // The server took the sender's stream as well formed.
    mallory.pump();
    const QByteArray& answers = mallory.client.streamBytes();
    // not-well-formed is the stream error with which a server rejects broken XML. On failure the
    // last 300 bytes are shown, where such an error would stand.
    QVERIFY2(!answers.contains("not-well-formed"), answers.right(300).constData());
    QVERIFY(mallory.client.isConnected());
}

// One row exceeds the reader's bounds by depth and the other by the number of attributes. Both are
// well-formed XML, so the server has no reason to close the sender's stream.
void TestHostileStanzas::oversizedRoomMessageIsDroppedByEveryReceiver_data()
{
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QByteArray>("attributes");
    QByteArray deep;
    // Wraps from the inside out, giving 40 nested x elements next to the body.
    for (int i = 0; i < 40; ++i)
        deep = "<x>" + deep + "</x>";
    QTest::newRow("deeply nested") << "<body>deep</body>" + deep << QByteArray();
    // Close to the server's 256 KiB stanza limit.
    QByteArray many;
    // The names a0 to a23999 differ because a repeated attribute would not be well formed.
    // Together they take 228,890 bytes, below the 262,144 of the limit, with room left for the
    // rest of the stanza.
    for (int i = 0; i < 24000; ++i)
        many += " a" + QByteArray::number(i) + "=''";
    QTest::newRow("many attributes") << QByteArray("<body>many</body>") << many;
}

void TestHostileStanzas::oversizedRoomMessageIsDroppedByEveryReceiver()
{
    QFETCH(QByteArray, inside);
    QFETCH(QByteArray, attributes);
    Receiver mallory;
    Receiver bob;
    Receiver carol;
    QVERIFY(login(mallory.client, QStringLiteral("mallory")));
    QVERIFY(login(bob.client, QStringLiteral("10234")));
    QVERIFY(login(carol.client, QStringLiteral("10777")));
    QVERIFY(joinRoom(bob, QStringLiteral("bob")));
    QVERIFY(joinRoom(carol, QStringLiteral("carol")));
    // The room sends a groupchat message back to its sender as well, so mallory is a receiver like
    // the other two.
    QVERIFY(joinRoom(mallory, QStringLiteral("mallory")));

    Receiver* const receivers[] = {&mallory, &bob, &carol};
    QList<qsizetype> marks;
    for (Receiver* receiver : receivers) {
        // Reads what is already buffered, so that the mark stands behind it.
        receiver->pump();
        marks << receiver->lines.size();
    }
    mallory.client.send("<message to='lobby@conference.localhost' type='groupchat' id='h1'" + attributes + '>' + inside
                        + "</message>");
    mallory.client.send("<message to='lobby@conference.localhost' type='groupchat' id='h2'>"
                        "<body>after</body></message>");
    for (int i = 0; i < 3; ++i) {
        Receiver& receiver = *receivers[i];
        QVERIFY2(receiver.waitFor(QStringLiteral("body=after"), marks[i]), qPrintable(receiver.lines.join(u'\n')));
        // Room presences of the others may arrive in between.
        const QStringList read =
            receiver.lines.mid(marks[i]).filter(QRegularExpression(QStringLiteral("^(?!presence)")));
        // Exactly two lines must remain: the drop notice and the message after it. The filter's
        // negative lookahead keeps the lines that do not start with "presence".
        QCOMPARE(read,
                 QStringList({QStringLiteral("dropped message"),
                              QStringLiteral("message from=lobby@conference.localhost/mallory type=groupchat id=h2 "
                                             "body=after")}));
    }
    // The sender must not have been cut off for the large stanza either.
    QVERIFY(mallory.client.isConnected());
}

MAHJONG_TEST_MAIN_CORE(TestHostileStanzas)
#include "tst_hostile_stanzas.moc"
