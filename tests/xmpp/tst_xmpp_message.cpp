/*
 * Checks the message class that wraps a stanza, both for messages built from a recipient and type
 * and for those taken from a stanza plus the language of the stream. Texts are stored per
 * language, and the key "UND" stands for the message's own language, so reading and storing first
 * compare the wanted language with the message's own. The type is kept both as a number and as
 * stanza text. A delay record counts only if its time stamp is valid.
 */
#include "test_main.h"

#include "xmpp/xmpp_message.h"

#include <QtTest>

using xmpp::DelayedDeliveryInfo;
using xmpp::MessageStanza;

namespace {

const XMPPJid room(QStringLiteral("conference.d"), QStringLiteral("lobby"), QString());

// Leaves the other stanza members at their defaults. An empty language means that the message has
// to take the one of its stream.
MessageStanza received(const QString& type, const QString& lang, const QMap<QString, QString>& bodies)
{
    MessageStanza stanza;
    stanza.stanzaType = type;
    stanza.lang = lang;
    stanza.bodies = bodies;
    return stanza;
}

} // namespace

// Checks go through both the getters and stanza(), since a getter alone would not show under which
// key a text was stored.
class TestXmppMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newMessage();
    void types_data();
    void types();
    void setTypeOutsideTheTable();
    void bodiesByLanguage_data();
    void bodiesByLanguage();
    void storingFollowsTheOwnLanguage();
    void subjectsAndThread();
    void delayRecord_data();
    void delayRecord();
};

void TestXmppMessage::newMessage()
{
    XMPPMessage message(room, XMPPMessage::GROUPCHAT);
    QCOMPARE(message.type(), XMPPMessage::GROUPCHAT);
    QCOMPARE(message.stanza().stanzaType, QStringLiteral("groupchat"));
    QCOMPARE(message.stanza().to, room);
    // A message built here has no stanza or stream language to take over, so "UND" serves as its
    // language and also as the key for texts set without one.
    QCOMPARE(message.stanza().defaultLang, QStringLiteral("UND"));
    QCOMPARE(message.lang(), QStringLiteral("UND"));
    QVERIFY(message.from().isNull());
    // No id is made up on construction; whoever sends the message has to supply one if it needs
    // it.
    QVERIFY(message.stanza().id.isNull());
    QVERIFY(message.thread().isNull());
    QVERIFY(message.body().isNull());
    QVERIFY(!message.hasDelayedDelivery());
    QCOMPARE(XMPPMessage().type(), XMPPMessage::NORMAL);
    message.setBody(QStringLiteral("hello"));
    QCOMPARE(message.body(), QStringLiteral("hello"));
    QCOMPARE(message.stanza().bodies.keys(), QStringList{"UND"});
    message.setFrom(room);
    QCOMPARE(message.from(), room);
}

void TestXmppMessage::types_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");

    QTest::newRow("error") << "error" << 0;
    QTest::newRow("chat") << "chat" << 1;
    QTest::newRow("groupchat") << "groupchat" << 2;
    QTest::newRow("headline") << "headline" << 3;
    QTest::newRow("normal") << "normal" << 4;
    // Missing, empty, unlisted and differently cased texts fall back to the number of "normal".
    QTest::newRow("missing") << QString() << 4;
    QTest::newRow("empty") << "" << 4;
    QTest::newRow("unlisted") << "broadcast" << 4;
    QTest::newRow("case matters") << "Chat" << 4;
}

void TestXmppMessage::types()
{
    QFETCH(QString, text);
    const XMPPMessage message(received(text, QString(), {}), QStringLiteral("en"));
    QTEST(static_cast<int>(message.type()), "type");
    // The fallback affects only the number. For "broadcast", type() gives 4 while the stanza still
    // says "broadcast".
    QCOMPARE(message.stanza().stanzaType, text);
}

void TestXmppMessage::setTypeOutsideTheTable()
{
    XMPPMessage message(room, XMPPMessage::CHAT);
    // 7 lies past the last listed type, 4. The number is stored as given and the stanza text
    // becomes null. Since a null text would read as 4, type() must come from the stored number and
    // not from the text.
    message.setType(static_cast<XMPPMessage::type_t>(7));
    QCOMPARE(static_cast<int>(message.type()), 7);
    QVERIFY(message.stanza().stanzaType.isNull());
    message.setType(XMPPMessage::HEADLINE);
    QCOMPARE(message.stanza().stanzaType, QStringLiteral("headline"));
}

// The own language is that of the stanza, or that of the stream if the stanza has none. Asking for
// the own language or for "UND" gives the "UND" entry; any other language needs an exact entry.
// With no stanza language and a stream in en, reading en gives "own", even though an "en" entry
// exists.
void TestXmppMessage::bodiesByLanguage_data()
{
    QTest::addColumn<QString>("stanzaLang");
    QTest::addColumn<QString>("streamLang");
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<QString>("body");

    // A null string marks the row where no text is expected.
    const QString none;
    // Bodies of every row: "own" without xml:lang, "english" under en, "japanese" under ja.
    QTest::newRow("stanza fr: fr reads the own text") << "fr" << "en" << "fr" << "own";
    QTest::newRow("stanza fr: en reads the en entry") << "fr" << "en" << "en" << "english";
    QTest::newRow("no stanza lang: stream en reads the own text") << "" << "en" << "en" << "own";
    QTest::newRow("UND always reads the own text") << "fr" << "en" << "UND" << "own";
    QTest::newRow("other language exactly") << "" << "en" << "ja" << "japanese";
    QTest::newRow("no fallback") << "" << "en" << "de" << none;
    QTest::newRow("stream without language") << "" << "" << "en" << "english";
}

void TestXmppMessage::bodiesByLanguage()
{
    QFETCH(QString, stanzaLang);
    QFETCH(QString, streamLang);
    QFETCH(QString, readIn);
    QFETCH(QString, body);
    const XMPPMessage message(received(QStringLiteral("groupchat"), stanzaLang,
                                       {{"UND", "own"}, {"en", "english"}, {"ja", "japanese"}}),
                              streamLang);
    QCOMPARE(message.lang(), stanzaLang.isEmpty() ? streamLang : stanzaLang);
    QCOMPARE(message.body(readIn), body);
    // QString treats null and empty as equal, so the comparison above cannot tell a missing body
    // from an empty one.
    QCOMPARE(message.body(readIn).isNull(), body.isNull());
    QCOMPARE(message.body(), QStringLiteral("own"));
}

// The key is chosen when a text is stored, from the language the message has at that moment.
// Changing the language later moves nothing.
void TestXmppMessage::storingFollowsTheOwnLanguage()
{
    XMPPMessage message(room, XMPPMessage::CHAT);
    message.setBody(QStringLiteral("de"), QStringLiteral("hallo"));
    QCOMPARE(message.stanza().bodies.keys(), QStringList{"de"});
    // The message's own language is still "UND" here, so a body stored under "de" does not count
    // as its own text.
    QVERIFY(message.body().isNull());
    QCOMPARE(message.body(QStringLiteral("de")), QStringLiteral("hallo"));

    // Once the message is German, German texts go under "UND"; entries already stored keep their keys.
    message.setLang(QStringLiteral("de"));
    QCOMPARE(message.lang(), QStringLiteral("de"));
    message.setBody(QStringLiteral("de"), QStringLiteral("servus"));
    QCOMPARE(message.stanza().bodies.value(QStringLiteral("UND")), QStringLiteral("servus"));
    QCOMPARE(message.stanza().bodies.value(QStringLiteral("de")), QStringLiteral("hallo"));
    // The "UND" entry now answers for German, which hides the older "hallo" from body() though it
    // stays in the stanza.
    QCOMPARE(message.body(QStringLiteral("de")), QStringLiteral("servus"));
    message.setBody(QStringLiteral("UND"), QStringLiteral("replaced"));
    QCOMPARE(message.body(), QStringLiteral("replaced"));
    // The last call replaced the "UND" entry, so two keys remain: "UND" and "de".
    QCOMPARE(message.stanza().bodies.size(), 2);
}

// Subjects follow the same language rule as bodies. The stanza has no language, so the stream's
// "en" becomes the message's own, and asking for "en" returns the "UND" subject.
void TestXmppMessage::subjectsAndThread()
{
    MessageStanza stanza;
    stanza.subjects = {{"UND", "Welcome to the lobby"}, {"ja", "\u30ed\u30d3\u30fc\u3078\u3088\u3046\u3053\u305d"}};
    stanza.thread = QStringLiteral("lobby-t1");
    XMPPMessage message(stanza, QStringLiteral("en"));
    QCOMPARE(message.subject(), QStringLiteral("Welcome to the lobby"));
    QCOMPARE(message.subject(QStringLiteral("en")), QStringLiteral("Welcome to the lobby"));
    QCOMPARE(message.subject(QStringLiteral("ja")), stanza.subjects.value(QStringLiteral("ja")));
    QCOMPARE(message.thread(), QStringLiteral("lobby-t1"));
    message.setSubject(QStringLiteral("New topic"));
    message.setSubject(QStringLiteral("fr"), QStringLiteral("Nouveau"));
    QCOMPARE(message.stanza().subjects.value(QStringLiteral("UND")), QStringLiteral("New topic"));
    QCOMPARE(message.subject(QStringLiteral("fr")), QStringLiteral("Nouveau"));
    message.setThread(QStringLiteral("t2"));
    QCOMPARE(message.stanza().thread, QStringLiteral("t2"));
}

void TestXmppMessage::delayRecord_data()
{
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<QDateTime>("stamp");
    QTest::addColumn<bool>("delayed");

    const QDateTime stamp(QDate(2009, 5, 1), QTime(12, 30), Qt::UTC);
    QTest::newRow("no record") << false << QDateTime() << false;
    QTest::newRow("record") << true << stamp << true;
    // A record whose stamp is invalid is treated as if there were no record, so callers can use
    // delayStamp() whenever hasDelayedDelivery() is true.
    QTest::newRow("record with unreadable stamp shows at arrival") << true << QDateTime() << false;
}

void TestXmppMessage::delayRecord()
{
    QFETCH(bool, withRecord);
    QFETCH(QDateTime, stamp);
    QFETCH(bool, delayed);
    MessageStanza stanza;
    if (withRecord)
        stanza.delayedDelivery = DelayedDeliveryInfo{room, stamp};
    const XMPPMessage message(stanza, QStringLiteral("en"));
    QCOMPARE(message.hasDelayedDelivery(), delayed);
    QCOMPARE(message.delayStamp().isValid(), delayed);
    if (delayed) {
        QCOMPARE(message.delayStamp(), stamp);
        // Two QDateTime values are equal if they mean the same instant, even in different zones,
        // so the zone needs a check of its own.
        QCOMPARE(message.delayStamp().timeSpec(), Qt::UTC);
    }
    // The delay must also survive being wrapped in a variant and taken out again.
    const QVariant value = QVariant::fromValue(message);
    QCOMPARE(value.value<XMPPMessage>().hasDelayedDelivery(), delayed);
}

MAHJONG_TEST_MAIN_CORE(TestXmppMessage)
#include "tst_xmpp_message.moc"
