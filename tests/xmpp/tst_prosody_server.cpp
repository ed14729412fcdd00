/*
 * Starts real Prosody servers through ProsodyServer and talks to them with RawXmppClient, checking
 * both the server's answers and the fixture's own error reports. Each test makes its own server,
 * fills it through addFriends, calls start() and only then logs clients in on server.port().
 * Failures of start() and login() come back as false with the reason in a shared error string.
 * After login the tests send XML as text and search the received bytes, often from a remembered
 * position so that earlier traffic cannot match.
 */
#include "test_main.h"

#include "prosody_server.h"
#include "raw_xmpp_client.h"

#include <QRegularExpression>
#include <QTcpServer>

// The private Prosody fixture itself: two accounts log in, see each other through the roster the
// fixture wrote, exchange a message and meet in a room; a port taken before Prosody binds it is left
// for a new one.
class TestProsodyServer : public QObject
{
    Q_OBJECT

private slots:
    void twoAccountsTalk_data();
    void twoAccountsTalk();
    void roomCreationFollowsTheOption_data();
    void roomCreationFollowsTheOption();
    void wrongPasswordIsRefused();
    void takenPortIsLeftForANewOne_data();
    void takenPortIsLeftForANewOne();
};

namespace {

// Called before start() in each test. The roster entries mirror each other with subscription both,
// which lets each account see the other's presence.
void addFriends(ProsodyServer& server)
{
    // The quotes in this password and the backslash in the next have to survive however the
    // fixture stores them, or the logins below fail.
    server.addAccount(QStringLiteral("alice"), QStringLiteral("alice's \"secret\""));
    server.addAccount(QStringLiteral("10234"), QStringLiteral("p\\w"));
    server.addRosterItem(QStringLiteral("alice"), {QStringLiteral("10234@localhost"), QStringLiteral("Bob"),
                                                   QStringLiteral("both"), {QStringLiteral("Friends")}, false});
    server.addRosterItem(QStringLiteral("10234"), {QStringLiteral("alice@localhost"), {}, QStringLiteral("both"), {}, false});
}

} // namespace

void TestProsodyServer::twoAccountsTalk_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("STARTTLS") << true;
    QTest::newRow("plain text") << false;
}

void TestProsodyServer::twoAccountsTalk()
{
    QFETCH(bool, tls);
    ProsodyServer server;
    addFriends(server);
    QString error;
    // The same tls value goes to the server and to both logins, so the two ends agree on whether
    // the stream is encrypted.
    QVERIFY2(server.start({.tls = tls}, &error), qPrintable(error));

    RawXmppClient alice;
    RawXmppClient bob;
    QVERIFY2(alice.login({server.port(), QStringLiteral("alice"), QStringLiteral("alice's \"secret\""),
                          QStringLiteral("desk"), tls}, &error), qPrintable(error));
    QCOMPARE(alice.jid(), QStringLiteral("alice@localhost/desk"));
    QVERIFY2(bob.login({server.port(), QStringLiteral("10234"), QStringLiteral("p\\w"), QStringLiteral("raw"), tls},
                       &error), qPrintable(error));

    alice.send("<iq type='get' id='r1'><query xmlns='jabber:iq:roster'/></iq>");
    QVERIFY(alice.waitFor("id='r1'"));
    // The reply may arrive in pieces, so its end is awaited too. The search starts at the reply's
    // id, because an earlier stanza in the stream may already have ended with the same closing
    // tag.
    QVERIFY(alice.waitFor("</iq>", alice.streamBytes().indexOf("id='r1'")));
    const QByteArray roster = alice.streamBytes().mid(alice.streamBytes().indexOf("id='r1'"));
    QVERIFY2(roster.contains("jid='10234@localhost'") && roster.contains("<group>Friends</group>"), roster.constData());

    alice.send("<presence/>");
    // The second account has not sent presence yet, so it is not available and alice's presence
    // cannot have reached it before this mark.
    const qsizetype mark = bob.streamBytes().size();
    bob.send("<presence/>");
    QVERIFY(bob.waitFor("from='alice@localhost/desk'", mark));

    alice.send("<message to='10234@localhost' type='chat'><body>hello</body></message>");
    // The message is addressed without a resource. Waiting for the presence above first makes sure
    // that the receiver is already available when it is sent.
    QVERIFY(bob.waitFor("<body>hello</body>", mark));
}

void TestProsodyServer::roomCreationFollowsTheOption_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::newRow("open") << false;
    QTest::newRow("restricted") << true;
}

void TestProsodyServer::roomCreationFollowsTheOption()
{
    QFETCH(bool, restricted);
    ProsodyServer server;
    addFriends(server);
    QString error;
    QVERIFY2(server.start({.tls = false, .restrictRoomCreation = restricted}, &error), qPrintable(error));
    RawXmppClient alice;
    QVERIFY2(alice.login({server.port(), QStringLiteral("alice"), QStringLiteral("alice's \"secret\""),
                          QStringLiteral("desk"), false}, &error), qPrintable(error));

    const qsizetype mark = alice.streamBytes().size();
    // Joining a room that does not exist asks the server to create it, so this one stanza tests
    // the option.
    alice.send("<presence to='lobby@conference.localhost/alice'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    QVERIFY(alice.waitFor("</presence>", mark));
    const QByteArray answer = alice.streamBytes().mid(mark);
    // Both outcomes answer with a presence, so waiting for its closing tag works for either row
    // and only the error type tells them apart.
    QVERIFY2(answer.contains("type='error'") == restricted, answer.constData());
    if (restricted)
        return;
    // Unlocked at once: a message reaches the room without configuring it first.
    alice.send("<message to='lobby@conference.localhost' type='groupchat'><body>first</body></message>");
    // The room sends a groupchat message back to its sender too, so alice alone can confirm that
    // it was accepted.
    QVERIFY(alice.waitFor("<body>first</body>"));
}

void TestProsodyServer::wrongPasswordIsRefused()
{
    ProsodyServer server;
    addFriends(server);
    QString error;
    QVERIFY2(server.start({.tls = false}, &error), qPrintable(error));
    RawXmppClient alice;
    QVERIFY(!alice.login({server.port(), QStringLiteral("alice"), QStringLiteral("guess"), QStringLiteral("desk"), false},
                         &error));
    // The refusal must come from authentication: a connection that failed for another reason would
    // also make login() return false.
    QVERIFY2(error.contains(QLatin1String("not-authorized")), qPrintable(error));
}

void TestProsodyServer::takenPortIsLeftForANewOne_data()
{
    QTest::addColumn<int>("takenTries");
    QTest::newRow("first try taken") << 1;
    // Using the fixture's constant keeps this row at the point where no try is left.
    QTest::newRow("every try taken") << ProsodyServer::portTries;
}

void TestProsodyServer::takenPortIsLeftForANewOne()
{
    QFETCH(int, takenTries);
    // Another process that took the port between its choice and Prosody's bind.
    QTcpServer holder;
    // Port 0 lets the system pick a free port, and the holder keeps it until the test ends. It
    // listens on the loopback address that the expected warning names.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const quint16 taken = holder.serverPort();
    // One warning for each new try, naming the taken port and Prosody's reason.
    for (int next = 2; next <= qMin(takenTries + 1, ProsodyServer::portTries); ++next) {
        // With one taken try, only "try 2" is expected. With all of them taken, the warnings run
        // from try 2 to the last, one fewer than the tries, since the final failure is reported
        // through error instead. A single arg(taken) fills both places marked %1.
        const QString warning = QStringLiteral("^prosody could not listen on port %1 \\(Failed to open server port %1 "
                                               "on 127\\.0\\.0\\.1, this port is in use by another application\\); "
                                               ".*try %2 of %3$")
                                    .arg(taken)
                                    .arg(next)
                                    .arg(ProsodyServer::portTries);
        // Expected messages must be registered before start() runs, and the test fails if one of
        // them never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    ProsodyServer server;
    addFriends(server);
    QString error;
    // The parentheses matter: they make a list of takenTries copies of the port, where braces
    // would make a list of the two values.
    const bool started = server.start({.tls = false, .firstPorts = QList<quint16>(takenTries, taken)}, &error);
    if (takenTries == ProsodyServer::portTries) {
        QVERIFY(!started);
        QVERIFY(!server.isRunning());
        QVERIFY2(error.startsWith(QStringLiteral("prosody did not listen on port %1, the last of %2 tries")
                                      .arg(taken)
                                      .arg(ProsodyServer::portTries)),
                 qPrintable(error));
        return;
    }
    QVERIFY2(started, qPrintable(error));
    // Once the given ports are used up, the fixture has to find another by itself. The login then
    // shows that port() names the one Prosody really listens on.
    QVERIFY(server.port() != taken);
    RawXmppClient alice;
    QVERIFY2(alice.login({server.port(), QStringLiteral("alice"), QStringLiteral("alice's \"secret\""),
                          QStringLiteral("desk"), false}, &error), qPrintable(error));
}

MAHJONG_TEST_MAIN_CORE(TestProsodyServer)
#include "tst_prosody_server.moc"
