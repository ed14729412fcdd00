// Chat panels of several players in the rooms of a private Prosody: a typed line reaches the others and
// its sender once the room echoes it, history comes with its delay stamps, an owner's kick, and the
// refusal of a table room where only admins may create rooms. Another occupant writing by hand cannot
// freeze a panel with one long word or move its dates with a forged stamp, and a screen name that the
// server normalises is still the player's own. A refused login is said at once.

#include "base/utils.h"
#include "chat/chat_controller.h"
#include "chat/chat_output_widget.h"
#include "chat/conference_widget.h"
#include "connection/cm.h"
#include "connection/server_time.h"
#include "event_wait.h"
#include "player_db/player_db.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "test_main.h"
#include "xmpp_client/xmpp_client.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <utility>

namespace {

constexpr int everyOwnersMask = ConferenceWidget::HideOwnJoinLeave | ConferenceWidget::HideParticipantJoinLeave
                                | ConferenceWidget::HideParticipantKickBan;
const QString lobby = QStringLiteral("lobby@conference.localhost");

// One player's chat connection and lobby panel, as the main window holds them.
class Player
{
public:
    Player(qint32 pid, const QString& name) : pid(pid), widget(nullptr, everyOwnersMask)
    {
        client.setCaCertificates({test_certificates::caCertificate()});
        db.setOwnPlayer(pid, name);
        chat.conferenceDomain = QStringLiteral("conference.localhost");
        chat.lobbyRoom = XMPPJid(lobby, QString(), QString());
        widget.setChatController(&chat);
        output = widget.findChild<ChatOutputWidget*>(QStringLiteral("chatOutput"));
        input = widget.findChild<QLineEdit*>(QStringLiteral("chatInput"));
    }

    bool logIn(quint16 port)
    {
        const QString user = QString::number(pid);
        client.login(user, user + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        return mahjong::test::waitFor([&] { return client.state() == XMPPClient::Ready; }, 10000);
    }

    bool enterLobby()
    {
        widget.joinLobbyRoom();
        return mahjong::test::waitFor([&] { return widget.room().isJoined(); }, 10000);
    }

    // The lines as the log holds them once the event loop has passed.
    QStringList lines() const
    {
        output->flushLines();
        QStringList texts;
        for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next())
            if (!block.text().isEmpty())
                texts << block.text();
        return texts;
    }

    bool waitForLine(const QString& line) { return mahjong::test::waitFor([&] { return lines().contains(line); }, 10000); }

    qint32 pid;
    SettableClock clock;
    XMPPClient client{nullptr, clock};
    ConnectionManager cm{false};
    PlayerDb db{&cm, &client};
    ChatController chat{&db, &client};
    ConferenceWidget widget;
    ChatOutputWidget* output = nullptr;
    QLineEdit* input = nullptr;
};

// A line as a panel shows a message: cut near the limit with an ellipsis.
// The line of a cut text; the zero-width breaks of its long runs are no part of it.
bool isBoundedLine(const QString& line)
{
    const QString shown = QString(line).remove(QChar(0x200B));
    return shown.size() < ChatOutputWidget::maxShownLength + ChatOutputWidget::maxShownLength / 8
           && shown.endsWith(QChar(0x2026));
}

bool startServer(ProsodyServer& server, const ProsodyServer::Options& options = {})
{
    QString error;
    if (!server.start(options, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    for (const char* user : {"10234", "20411", "30555", "40001"})
        server.addAccount(QString::fromLatin1(user), QString::fromLatin1(user) + QStringLiteral("-pw"));
    return true;
}

// Account 40001 in the lobby room as "Mallory", writing raw stanzas.
bool joinAsRawOccupant(RawXmppClient& occupant, ProsodyServer& server)
{
    QString error;
    if (!occupant.login({server.port(), QStringLiteral("40001"), QStringLiteral("40001-pw")}, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    occupant.send("<presence to='" + lobby.toUtf8() + "/Mallory'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    return occupant.waitFor("code='110'");
}

// Plum in the lobby room with her panel shown, and Mallory there writing raw stanzas.
class LobbyWithMallory
{
public:
    bool enter()
    {
        if (!startServer(server) || !joinAsRawOccupant(mallory, server))
            return false;
        plum.widget.resize(400, 300);
        plum.widget.show();
        return plum.logIn(server.port()) && plum.enterLobby();
    }

    ProsodyServer server;
    RawXmppClient mallory;
    Player plum{10234, QStringLiteral("Plum Blossom")};
};

} // namespace

class TestChatProsody : public QObject
{
    Q_OBJECT

private slots:
    // Far from the real time, so that a line stamped by the room's history is told from a live one.
    void initTestCase() { ServerTime::instance()->setClock(&serverClock); }
    void cleanupTestCase() { ServerTime::instance()->setClock(nullptr); }

    void lineReachesTheRoomAndHistoryKeepsItsStamp()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(10234, QStringLiteral("Plum Blossom"));
        Player b(20411, QStringLiteral("Bamboo Cat"));
        QVERIFY(a.logIn(server.port()));
        QVERIFY(b.logIn(server.port()));
        QVERIFY(a.enterLobby());
        QVERIFY(b.enterLobby());

        const QString typed = QStringLiteral("Anyone for <b>riichi</b>? %1 &amp;");
        a.input->setText(typed);
        QTest::keyClick(a.input, Qt::Key_Return);
        QVERIFY(a.lines().filter(QStringLiteral("riichi")).isEmpty());
        const QString line = QStringLiteral("(%1) Plum Blossom: %2").arg(localTimeString(serverClock.currentDateTimeUtc()), typed);
        QVERIFY(b.waitForLine(line));
        QVERIFY(a.waitForLine(line));
        const QTextBlock shown = b.output->document()->findBlock(
            b.output->document()->find(QStringLiteral("Plum Blossom")).position());
        QString href;
        for (auto it = shown.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == u"Plum Blossom")
                href = it.fragment().charFormat().anchorHref();
        QCOMPARE(ChatOutputWidget::nickOfUrl(QUrl(href)), QStringLiteral("Plum Blossom"));

        // Joins and leaves of others show nothing under the owners' mask.
        b.widget.leaveRoom();
        QTRY_VERIFY_WITH_TIMEOUT(!b.widget.room().isJoined(), 10000);
        QCOMPARE(a.lines(), (QStringList{localDateTimeString(serverClock.currentDateTimeUtc()), line}));

        Player c(30555, QStringLiteral("Jade Dragon"));
        QSignalSpy replayed(&c.widget.room(), &XMPPConference::message);
        QVERIFY(c.logIn(server.port()));
        QVERIFY(c.enterLobby());
        QTRY_COMPARE_WITH_TIMEOUT(replayed.size(), 1, 10000);
        const auto history = replayed.at(0).at(0).value<XMPPMessage>();
        QVERIFY(history.hasDelayedDelivery());
        const QDateTime stamp = history.delayStamp();
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QCOMPARE(c.lines(), (QStringList{localDateTimeString(stamp),
                                         QStringLiteral("(%1) Plum Blossom: %2").arg(localTimeString(stamp), typed)}));
    }

    // The room's owner kicks the player with a reason: the one notice every owner's mask lets through.
    void ownersKick()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        RawXmppClient owner;
        QString error;
        QVERIFY2(owner.login({server.port(), QStringLiteral("40001"), QStringLiteral("40001-pw")}, &error), qPrintable(error));
        owner.send("<presence to='lobby@conference.localhost/Owner'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        QVERIFY(owner.waitFor("code='110'"));

        Player a(10234, QStringLiteral("Plum Blossom"));
        QSignalSpy kicks(&a.widget.room(), &XMPPConference::userKicked);
        QVERIFY(a.logIn(server.port()));
        QVERIFY(a.enterLobby());
        QVERIFY(a.input->isEnabled());
        owner.send("<iq type='set' to='lobby@conference.localhost' id='kick-1'>"
                   "<query xmlns='http://jabber.org/protocol/muc#admin'><item nick='Plum Blossom' role='none'>"
                   "<reason>&lt;b&gt;%1&lt;/b&gt; flood</reason></item></query></iq>");
        QTRY_COMPARE_WITH_TIMEOUT(kicks.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!a.widget.room().isJoined(), 10000);
        QCOMPARE(kicks.at(0).at(2).toString(), QStringLiteral("<b>%1</b> flood"));
        const auto actor = kicks.at(0).at(1).value<XMPPJid>();
        const QString expected = actor.isNull()
                                     ? QStringLiteral("Plum Blossom has been kicked from the chat due to <b>%1</b> flood")
                                     : QStringLiteral("Plum Blossom has been kicked from the chat by %1 due to <b>%1</b> flood")
                                           .arg(actor.toString());
        QCOMPARE(a.lines().constLast(), expected);
        QVERIFY(!a.input->isEnabled());
    }

    // Only admins may create rooms: a table room that nobody opened refuses the player.
    void restrictedCreationRefusesTableRooms()
    {
        ProsodyServer server;
        ProsodyServer::Options options;
        options.restrictRoomCreation = true;
        QVERIFY(startServer(server, options));
        Player a(10234, QStringLiteral("Plum Blossom"));
        QVERIFY(a.logIn(server.port()));
        a.widget.joinTableRoom(7);
        QVERIFY(a.waitForLine(QStringLiteral("Table chat only available to players")));
        QVERIFY(!a.widget.room().isJoined());
        QVERIFY(!a.input->isEnabled());
    }

    // One 200,000-character word, live and then from the room's history: each panel shows it cut and
    // broken, so that it lays out in lines of the panel's width.
    void longWordIsShownBounded()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        RawXmppClient mallory;
        QVERIFY(joinAsRawOccupant(mallory, server));
        Player a(10234, QStringLiteral("Plum Blossom"));
        QVERIFY(a.logIn(server.port()));
        QVERIFY(a.enterLobby());
        mallory.send("<message to='" + lobby.toUtf8() + "' type='groupchat'><body>" + QByteArray(200000, 'W')
                     + "</body></message>");
        QVERIFY(mahjong::test::waitFor([&] { return !a.lines().filter(QStringLiteral("Mallory: ")).isEmpty(); }, 10000));
        QVERIFY(isBoundedLine(a.lines().filter(QStringLiteral("Mallory: ")).constFirst()));

        Player b(20411, QStringLiteral("Bamboo Cat"));
        QVERIFY(b.logIn(server.port()));
        QVERIFY(b.enterLobby());
        QVERIFY(mahjong::test::waitFor([&] { return !b.lines().filter(QStringLiteral("Mallory: ")).isEmpty(); }, 10000));
        QVERIFY(isBoundedLine(b.lines().filter(QStringLiteral("Mallory: ")).constFirst()));
    }

    // Mallory writes a long address without a space. Plum's panel breaks it where its lines end, and what Plum
    // copies of her line is the line as sent, ready to be pasted back.
    void longAddressCopiesAsSent()
    {
        LobbyWithMallory room;
        QVERIFY(room.enter());
        Player& a = room.plum;
        const QString address = QStringLiteral("https://example.com/download/a_very_long_path_without_any_breaks_")
                                + QStringLiteral("0123456789").repeated(30);
        room.mallory.send("<message to='" + lobby.toUtf8() + "' type='groupchat'><body>" + address.toUtf8()
                          + "</body></message>");
        QVERIFY(mahjong::test::waitFor([&] { return !a.lines().filter(QStringLiteral("Mallory: ")).isEmpty(); }, 10000));

        const QTextBlock shown = a.output->document()->find(QStringLiteral("Mallory: ")).block();
        QTextCursor whole(shown);
        whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        a.output->setTextCursor(whole);
        a.output->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(!copied.contains(QChar(0x200B)));
        QCOMPARE(copied, QStringLiteral("(%1) Mallory: %2").arg(localTimeString(serverClock.currentDateTimeUtc()), address));
        QCOMPARE(shown.text().remove(QChar(0x200B)), copied);
        QVERIFY(shown.layout()->lineCount() > 3);
    }

    // Mallory floods the room with 5,000 lines. Plum's panel takes each pass of the event loop's lines into its
    // log at once (at most a trim and one insertion a pass, where it would otherwise lay out every line on its
    // own), and keeps the log within its cap.
    void floodIsLaidOutOncePerPass()
    {
        LobbyWithMallory room;
        QVERIFY(room.enter());
        Player& a = room.plum;

        constexpr int lines = 5000;
        int messages = 0;
        int passes = 0;
        bool inPass = false;
        QObject::connect(&a.client, &XMPPClient::messageReceived, &a.widget, [&] {
            ++messages;
            if (std::exchange(inPass, true))
                return;
            QTimer::singleShot(0, &a.widget, [&] {
                ++passes;
                inPass = false;
            });
        });
        QSignalSpy changes(a.output->document(), &QTextDocument::contentsChange);
        QByteArray flood;
        for (int i = 0; i < lines; ++i)
            flood += "<message to='" + lobby.toUtf8() + "' type='groupchat'><body>flood " + QByteArray::number(i)
                     + "</body></message>";
        room.mallory.send(flood);
        QVERIFY(mahjong::test::waitFor(
            [&] {
                const QStringList shown = a.lines();
                return !shown.isEmpty() && shown.constLast().endsWith(QStringLiteral("Mallory: flood 4999"));
            },
            60000));
        QTRY_VERIFY(!inPass);
        QCOMPARE(messages, lines);
        const QString counts = QStringLiteral("%1 lines in %2 passes, %3 changes of the log")
                                   .arg(messages)
                                   .arg(passes)
                                   .arg(changes.size());
        qInfo().noquote() << counts;
        QVERIFY2(passes < messages, qPrintable(counts));
        QVERIFY2(changes.size() <= 2 * passes, qPrintable(counts));
        QVERIFY(a.lines().size() < ChatOutputWidget::maxParagraphs + ChatOutputWidget::trimBatch);
    }

    // A live line with its sender's own delay stamp in 2099 is shown when it arrived, writes no date line
    // of 2099, and the room's history later gives it the room's own stamp.
    void forgedStampIsNotBelieved()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(10234, QStringLiteral("Plum Blossom"));
        QVERIFY(a.logIn(server.port()));
        QVERIFY(a.enterLobby());
        RawXmppClient mallory;
        QVERIFY(joinAsRawOccupant(mallory, server));
        const QDateTime forged(QDate(2099, 12, 31), QTime(12, 0), Qt::UTC);
        mallory.send("<message to='" + lobby.toUtf8() + "' type='groupchat'><body>from the future</body>"
                     "<delay xmlns='urn:xmpp:delay' stamp='2099-12-31T12:00:00Z'/>"
                     "<x xmlns='jabber:x:delay' stamp='20991231T12:00:00'/></message>");
        const QDateTime now = serverClock.currentDateTimeUtc();
        QVERIFY(a.waitForLine(QStringLiteral("(%1) Mallory: from the future").arg(localTimeString(now))));
        QVERIFY(!a.lines().contains(localDateTimeString(forged)));

        Player b(20411, QStringLiteral("Bamboo Cat"));
        QSignalSpy replayed(&b.widget.room(), &XMPPConference::message);
        QVERIFY(b.logIn(server.port()));
        QVERIFY(b.enterLobby());
        QTRY_COMPARE_WITH_TIMEOUT(replayed.size(), 1, 10000);
        const auto history = replayed.at(0).at(0).value<XMPPMessage>();
        QVERIFY(history.hasDelayedDelivery());
        QVERIFY(qAbs(history.delayStamp().secsTo(QDateTime::currentDateTimeUtc())) < 600);
        QVERIFY(!b.lines().contains(localDateTimeString(forged)));
    }

    // The server normalises nicks (NFKC): a screen name in half-width katakana comes back in full width.
    // The player is still admitted, can write, and reads the own screen name on the own lines.
    void normalisedNickIsOwn()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        const QString halfWidth = QStringLiteral("\uFF8C\uFF9F\uFF97\uFF91");
        Player a(10234, halfWidth);
        Player b(20411, QStringLiteral("Bamboo Cat"));
        QVERIFY(a.logIn(server.port()));
        QVERIFY(b.logIn(server.port()));
        QVERIFY(a.enterLobby());
        QVERIFY(b.enterLobby());
        QCOMPARE(a.widget.room().nick(), halfWidth.normalized(QString::NormalizationForm_KC));
        QVERIFY(a.input->isEnabled());
        a.input->setText(QStringLiteral("hello"));
        QTest::keyClick(a.input, Qt::Key_Return);
        const QString time = localTimeString(serverClock.currentDateTimeUtc());
        QVERIFY(a.waitForLine(QStringLiteral("(%1) %2: hello").arg(time, halfWidth)));
        QVERIFY(b.waitForLine(QStringLiteral("(%1) %2: hello").arg(time, a.widget.room().nick())));
    }

    void refusedLoginIsSaidAtOnce_data()
    {
        QTest::addColumn<bool>("newCredentials");
        QTest::newRow("new credentials come") << true;
        QTest::newRow("none come") << false;
    }

    // The chat server refuses Plum's password: her lobby panel says so at once, while the client waits for new
    // credentials. The right ones, when they come, log her in and into the room; without them the wait ends
    // without a second notice.
    void refusedLoginIsSaidAtOnce()
    {
        QFETCH(bool, newCredentials);
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(10234, QStringLiteral("Plum Blossom"));
        a.client.login(QStringLiteral("10234"), QStringLiteral("not the password"));
        a.client.connectToHost(QStringLiteral("localhost"), server.port(), XMPPClient::TlsRequired);
        const QString refused = QStringLiteral("Chat is unavailable: the chat server refused the login.");
        QVERIFY(a.waitForLine(refused));
        QCOMPARE(a.client.state(), int(XMPPClient::Authenticating));
        if (newCredentials) {
            a.client.login(QStringLiteral("10234"), QStringLiteral("10234-pw"));
            QTRY_COMPARE_WITH_TIMEOUT(a.client.state(), int(XMPPClient::Ready), 10000);
            QVERIFY(a.enterLobby());
            QVERIFY(a.input->isEnabled());
        } else {
            QSignalSpy ended(&a.client, &XMPPClient::connectionEnded);
            a.clock.advance(XMPPClient::authRetryTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        }
        QCOMPARE(a.lines().filter(QStringLiteral("Chat is unavailable")), QStringList{refused});
    }

private:
    SettableClock serverClock{QDateTime(QDate(2031, 7, 9), QTime(4, 20), Qt::UTC)};
};

MAHJONG_TEST_MAIN_WIDGETS(TestChatProsody)
#include "tst_chat_prosody.moc"
