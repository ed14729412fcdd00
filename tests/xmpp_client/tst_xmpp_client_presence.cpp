// The own presence of XMPPClient: its written form, when it goes out, and the subscription presences.

#include "logged_in_client.h"
#include "test_main.h"
#include "xml_canonical.h"

#include <QCryptographicHash>

using mahjong::test::canonicalXml;

namespace {

// Sets the client's own presence through its setters and checks the stanzas it writes. A
// LoggedInClient holds the client and records what it sends, and expected and actual XML are
// compared in canonical form. Each test creates a fresh fixture, changes values before or after
// logIn(), and then reads the record, where the first stanza after login is the initial presence.
// Later stanzas are therefore counted from two upwards. Where a call may send nothing, a
// subscription request to a marker address follows it, so the test has something definite to wait
// for.
const QByteArray digest = QCryptographicHash::hash("avatar", QCryptographicHash::Sha1);

// The wrapper carries neither a "to" nor a "type" attribute, so a match also shows that the
// presence is a plain broadcast and not a directed or subscription one.
QString presenceXml(const QByteArray& inner)
{
    return canonicalXml("<presence xmlns='jabber:client'>" + inner + "</presence>");
}

} // namespace

// Qt Test runs the private slots and calls a slot once for each row of the slot with the same name
// plus _data. As the class with Q_OBJECT lives in a source file, the .moc include at the end is
// needed to link it.
class TestXmppClientPresence : public QObject
{
    Q_OBJECT

private slots:
    void ownPresenceForm_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        // Expected for a null hash: the update element is still written, but has no photo child.
        const QByteArray noPhoto = "<x xmlns='vcard-temp:x:update'/>";
        QTest::newRow("available, nothing else") << int(XMPPPresence::AVAILABLE) << QString() << QByteArray()
                                                 << QString() << presenceXml(noPhoto);
        // All optional parts at once. The 20 raw bytes of the digest must appear as 40 hex digits,
        // and the table as a path inside its own namespaced element. The rows with AVAILABLE
        // expect no show element at all.
        QTest::newRow("away with status, avatar and a table")
            << int(XMPPPresence::AWAY) << QStringLiteral("brb") << digest << QStringLiteral("/lobby/riichi/42")
            << presenceXml("<show>away</show><status>brb</status><tables xmlns='http://jadewick.com/protocol/"
                           "tablepresence'><path>/lobby/riichi/42</path></tables><x xmlns='vcard-temp:x:update'>"
                           "<photo>" + digest.toHex() + "</photo></x>");
        QTest::newRow("do not disturb") << int(XMPPPresence::DND) << QString() << QByteArray() << QString()
                                        << presenceXml("<show>dnd</show>" + noPhoto);
        QTest::newRow("extended away") << int(XMPPPresence::XA) << QString() << QByteArray() << QString()
                                       << presenceXml("<show>xa</show>" + noPhoto);
        QTest::newRow("free to chat") << int(XMPPPresence::CHAT) << QString() << QByteArray() << QString()
                                      << presenceXml("<show>chat</show>" + noPhoto);
        // QByteArray("") is empty but not null, and the two must stay distinct: null gives an x
        // element without children, empty gives one with an empty photo. A check with isEmpty() in
        // the client would merge them and fail this row.
        QTest::newRow("empty, not null, hash") << int(XMPPPresence::AVAILABLE) << QString() << QByteArray("")
                                               << QString()
                                               << presenceXml("<x xmlns='vcard-temp:x:update'><photo/></x>");
    }

    // Values set before the login go into its first presence.
    void ownPresenceForm()
    {
        QFETCH(int, state);
        QFETCH(QString, status);
        QFETCH(QByteArray, hash);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        LoggedInClient fixture;
        fixture.client.setUserPresence(XMPPPresence::state_t(state), status);
        fixture.client.storePhotoHash(hash);
        // Rows without a table hold a null string, which must not be added as a table with an
        // empty path.
        if (!table.isEmpty())
            fixture.client.addTable(table);
        QVERIFY(fixture.logIn());
        // One stanza is expected after login, so the three setters above must all be reflected in
        // that single presence.
        QCOMPARE(fixture.lastSent(1), expected);
    }

    // Which calls send the presence again while Ready.
    void whenPresenceGoesOut_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("sends");
        QTest::newRow("setUserPresence") << "setUserPresence" << true;
        QTest::newRow("setPhotoHash, unchanged") << "setPhotoHash" << true;
        QTest::newRow("storePhotoHash") << "storePhotoHash" << false;
        QTest::newRow("addTable, already there") << "addTable" << true;
        QTest::newRow("removeTable, not there") << "removeTableMissing" << false;
        QTest::newRow("setTables, unchanged") << "setTables" << true;
    }

    // The calls that send are given values equal to the current ones. This shows that they send
    // without comparing old and new, and lets the second presence be checked against the first.
    void whenPresenceGoesOut()
    {
        QFETCH(QString, call);
        QFETCH(bool, sends);
        LoggedInClient fixture;
        // Puts the table in place before login, so that addTable and setTables below change
        // nothing and removeTable with "/b/2" finds no match.
        fixture.client.addTable(QStringLiteral("/a/1"));
        QVERIFY(fixture.logIn());
        XMPPClient& client = fixture.client;
        if (call == u"setUserPresence")
            client.setUserPresence({XMPPPresence::AVAILABLE, QString()});
        else if (call == u"setPhotoHash")
            client.setPhotoHash(QByteArray());
        else if (call == u"storePhotoHash")
            client.storePhotoHash(digest);
        else if (call == u"addTable")
            client.addTable(QStringLiteral("/a/1"));
        else if (call == u"removeTableMissing")
            client.removeTable(QStringLiteral("/b/2"));
        else if (call == u"setTables")
            client.setTables({QStringLiteral("/a/1")});
        // A marker after the call shows what the call sent.
        client.subscribe(XMPPJid(QStringLiteral("marker@localhost"), {}, {}), false);
        // With a sending call the record is login presence, repeated presence, marker, which makes
        // 3. Without one it is login presence and marker, which makes 2.
        const QList<QDomElement> sent = fixture.sentAfterLogin(sends ? 3 : 2);
        QCOMPARE(sent.size(), sends ? 3 : 2);
        if (sends)
            QCOMPARE(ScriptedXmppPeer::canonical(sent.at(1)), ScriptedXmppPeer::canonical(sent.at(0)));
        // The marker has to be last. In the rows that send nothing this puts it directly after the
        // login presence, so nothing came between; waiting for silence could not tell a missing
        // stanza from a late one.
        QCOMPARE(sent.constLast().attribute(QStringLiteral("to")), QStringLiteral("marker@localhost"));
    }

    // Taking out the only table sends a second presence, in which the tables element is gone
    // altogether and not merely empty.
    void removingTheLastTable()
    {
        LoggedInClient fixture;
        fixture.client.addTable(QStringLiteral("/a/1"));
        QVERIFY(fixture.logIn());
        fixture.client.removeTable(QStringLiteral("/a/1"));
        QCOMPARE(fixture.lastSent(2), presenceXml("<x xmlns='vcard-temp:x:update'/>"));
        QVERIFY(fixture.client.tables().isEmpty());
    }

    // The setters work on a disconnected client by storing their values, and they don't open a
    // connection. Three calls before login still give one presence afterwards, not three queued
    // ones.
    void nothingGoesOutBeforeReady()
    {
        LoggedInClient fixture;
        fixture.client.addTable(QStringLiteral("/a/1"));
        fixture.client.setUserPresence(XMPPPresence::AWAY, QStringLiteral("x"));
        fixture.client.setPhotoHash(digest);
        QCOMPARE(fixture.client.state(), int(XMPPClient::Disconnected));
        QVERIFY(fixture.logIn());
        QCOMPARE(fixture.sentAfterLogin(1).size(), 1);
    }

    void invalidOwnStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("error") << int(XMPPPresence::ERROR);
        QTest::newRow("unavailable") << int(XMPPPresence::UNAVAILABLE);
    }

    // A rejected state must throw before anything is stored or sent.
    void invalidOwnStates()
    {
        QFETCH(int, state);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        // DND with a status differs from the initial state, so the checks below can tell a kept
        // value from one that was reset.
        fixture.client.setUserPresence(XMPPPresence::DND, QStringLiteral("busy"));
        try {
            fixture.client.setUserPresence(XMPPPresence::state_t(state), QStringLiteral("gone"));
            // Reached only if the call returned normally; QFAIL then ends the test.
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("invalid user presence state"));
        }
        QCOMPARE(fixture.client.userPresenceState(), XMPPPresence::DND);
        fixture.client.subscribe(XMPPJid(QStringLiteral("marker@localhost"), {}, {}), false);
        // The three are the login presence, the DND presence and the marker. The rejected call
        // adds none.
        QCOMPARE(fixture.sentAfterLogin(3).size(), 3);
        QCOMPARE(ScriptedXmppPeer::canonical(fixture.sentAfterLogin(3).at(1)),
                 presenceXml("<show>dnd</show><status>busy</status><x xmlns='vcard-temp:x:update'/>"));
    }

    // The flag means opposite things for the two calls: true withdraws in subscribe(), but grants
    // in authorize().
    void subscriptions_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("type");
        QTest::newRow("subscribe") << "subscribe" << false << "subscribe";
        QTest::newRow("unsubscribe") << "subscribe" << true << "unsubscribe";
        QTest::newRow("accept") << "authorize" << true << "subscribed";
        QTest::newRow("refuse") << "authorize" << false << "unsubscribed";
    }

    void subscriptions()
    {
        QFETCH(QString, call);
        QFETCH(bool, flag);
        QFETCH(QString, type);
        LoggedInClient fixture;
        // A hash is stored so that the comparison below proves something: the subscription
        // presence is expected with an empty update element, without this digest.
        fixture.client.storePhotoHash(digest);
        QVERIFY(fixture.logIn());
        const XMPPJid friendJid(QStringLiteral("friend@localhost"), {}, {});
        if (call == u"subscribe")
            fixture.client.subscribe(friendJid, flag);
        else
            fixture.client.authorize(friendJid, flag);
        QCOMPARE(fixture.lastSent(2),
                 canonicalXml("<presence xmlns='jabber:client' to='friend@localhost' type='" + type.toUtf8()
                              + "'><x xmlns='vcard-temp:x:update'/></presence>"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestXmppClientPresence)
#include "tst_xmpp_client_presence.moc"
