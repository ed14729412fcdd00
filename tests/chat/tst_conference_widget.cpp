// ConferenceWidget beside a scripted chat server: joins while the connection is ready or once it is, says
// when a room cannot be entered, the room's events as notices under the notification mask, the texts of
// room errors by room kind, message stamps,
// the Return and Send rules across a lost connection, and the sign of a line as long as the field takes.

#include "app/mahjong_application.h"
#include "base/search_paths.h"
#include "base/utils.h"
#include "chat/chat_controller.h"
#include "chat/chat_output_widget.h"
#include "chat/conference_widget.h"
#include "connection/cm.h"
#include "connection/server_time.h"
#include "logged_in_client.h"
#include "muc_stanzas.h"
#include "player_db/player_db.h"
#include "rendered_text.h"
#include "shipped_translation.h"
#include "test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTextBlock>

using mahjong::test::mucUserElement;

namespace {

const QString ownName = QStringLiteral("Plum Blossom");
const QByteArray lobby = "lobby@conference.localhost";
// The occupant address under which the room reports the player back. Its part after the slash has
// to equal ownName, and lobby must stay defined above it, since these constants are initialised in
// the order they are written.
const QByteArray ownOccupant = lobby + "/Plum Blossom";

// Longer than the 120 characters a chat line takes.
const QString longLine = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz").repeated(4);
// The English text as the widget shows it without a translation. The tests compare it whole with
// the note and the tooltip, so a change of wording in the widget has to be made here too.
const QString lineFull = QStringLiteral("Line full: a chat line takes at most 120 characters.");

// One panel wired to a real client that talks to a scripted peer. A test sets the scene with
// logIn() and enterLobby(), feeds stanzas through xmpp.roundTrip(), then reads the log with
// lines() or notices() and the client's traffic with sent().
class Fixture
{
public:
    explicit Fixture(int mask = 0) : widget(nullptr, mask)
    {
        // ServerTime is one object for the whole process and is given the address of a member
        // here. The destructor body takes it back before the members are destroyed, also when a
        // failed check returns from a test early.
        ServerTime::instance()->setClock(&serverClock);
        db.setOwnPlayer(10234, ownName);
        chat.conferenceDomain = QStringLiteral("conference.localhost");
        chat.lobbyRoom = XMPPJid(QString::fromLatin1(lobby), QString(), QString());
        widget.setChatController(&chat);
        // The children are found by their object names, so renaming one of them in the widget
        // needs the same change here.
        output = widget.findChild<ChatOutputWidget*>(QStringLiteral("chatOutput"));
        input = widget.findChild<QLineEdit*>(QStringLiteral("chatInput"));
        send = widget.findChild<QPushButton*>(QStringLiteral("send"));
    }
    ~Fixture() { ServerTime::instance()->setClock(nullptr); }

    // Success takes a stanza after the login as well as the login itself. The client then sends a
    // presence of its own without a "to", which is why later tests count one presence even when no
    // room was entered.
    bool logIn() { return xmpp.logIn() && xmpp.sentAfterLogin(1).size() >= 1; }

    // In the lobby room, admitted by the room.
    bool enterLobby()
    {
        widget.joinLobbyRoom();
        // Asking to join is not enough: the scripted peer has to answer with the player's own
        // presence, as a room would, and only then is isJoined() expected to hold.
        return xmpp.roundTrip("<presence from='" + ownOccupant + "'/>") && widget.room().isJoined();
    }

    // The lines as the log holds them once the event loop has passed.
    QStringList lines() const
    {
        output->flushLines();
        QStringList texts;
        for (QTextBlock block = output->document()->begin(); block.isValid(); block = block.next())
            texts << block.text();
        // An empty QTextDocument still has one block with an empty text. Without this case an
        // untouched log would read as one blank line, and comparisons with an empty list would
        // fail.
        if (texts == QStringList{QString()})
            return {};
        return texts;
    }

    // The lines without the date line of the server's day.
    QStringList notices() const
    {
        QStringList texts = lines();
        // Only lines equal to the date line of the fixture's clock go, so a date line of another
        // day would stay. The tests here never move that clock, so the text computed now matches
        // the one written earlier.
        texts.removeAll(localDateTimeString(serverClock.currentDateTimeUtc()));
        return texts;
    }

    // The stanzas of this kind the client sent after its login.
    QList<QDomElement> sent(const QString& kind) const
    {
        // Used to show that something was not sent as much as that it was. The tests make a round
        // trip with the peer first, so that what the client had to send has arrived before it is
        // counted.
        QList<QDomElement> result;
        for (const QDomElement& element : xmpp.peer.elementsAfterLogin())
            if (element.localName() == kind)
                result << element;
        return result;
    }

    // The order of these members matters. db takes the addresses of cm and of the client, chat
    // those of db and the client, and the widget is given chat. Destruction runs backwards, so the
    // widget goes first, while what it points to still exists.
    SettableClock serverClock{QDateTime(QDate(2026, 5, 4), QTime(18, 30), Qt::UTC)};
    LoggedInClient xmpp;
    ConnectionManager cm{false};
    PlayerDb db{&cm, &xmpp.client};
    ChatController chat{&db, &xmpp.client};
    ConferenceWidget widget;
    ChatOutputWidget* output = nullptr;
    QLineEdit* input = nullptr;
    QPushButton* send = nullptr;

    QLabel* lineFullNote() const { return widget.findChild<QLabel*>(QStringLiteral("chatLineFull")); }
};

// The colour of the field's frame, half-way down its left edge, as drawn in its window.
QColor frameColour(QLineEdit* input)
{
    // The grab is measured in device pixels, the mapped point in logical ones, hence the factor:
    // at a ratio of 2 the point (10, 12) is read at pixel (20, 24).
    const QImage image = input->window()->grab().toImage();
    const QPoint edge = input->mapTo(input->window(), QPoint(0, input->height() / 2));
    return image.pixelColor(QPointF(edge * image.devicePixelRatio()).toPoint());
}

// The sum of the differences in red, green and blue, from 0 for equal colours to 765 between black
// and white; alpha is left out. Between (226, 178, 63) and (220, 170, 60) it is 6 + 8 + 3 = 17.
int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// The tests share no panel: those that need one build their own Fixture, and its end also gives
// back the server clock. What outlives a test is global to the process, such as the clipboard and
// the application's style sheet.
class TestConferenceWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupSearchPaths({}); }

    void roomErrorTexts_data()
    {
        // The enum values travel as int, because QTest refuses a cell whose type differs from its
        // column's. The test casts the error back before it hands it to the widget.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        const int lobbyRoom = ConferenceWidget::LobbyRoom;
        // A missing room is the one error listed for several room kinds, because its text depends
        // on the kind. The other errors have one row each.
        QTest::newRow("missing, table") << int(ConferenceWidget::TableRoom) << int(XMPPPresence::ROOM_MISSING)
                                        << QStringLiteral("Table chat only available to players");
        QTest::newRow("missing, lobby") << lobbyRoom << int(XMPPPresence::ROOM_MISSING)
                                        << QStringLiteral("Lobby chat unavailable");
        QTest::newRow("missing, no room") << int(ConferenceWidget::NoRoom) << int(XMPPPresence::ROOM_MISSING)
                                          << QStringLiteral("The room doesn't exist");
        QTest::newRow("none") << lobbyRoom << int(XMPPPresence::ERROR_NONE) << QStringLiteral("No error");
        QTest::newRow("undefined") << lobbyRoom << int(XMPPPresence::UNDEFINED) << QStringLiteral("Undefined error");
        QTest::newRow("banned") << lobbyRoom << int(XMPPPresence::BANNED)
                                << QStringLiteral("You've been banned from this room");
        QTest::newRow("password") << lobbyRoom << int(XMPPPresence::PASSWORD_PROTECTED)
                                  << QStringLiteral("The room is password protected");
        QTest::newRow("members only") << lobbyRoom << int(XMPPPresence::MEMBERS_ONLY)
                                      << QStringLiteral("This is a members only room");
        QTest::newRow("nick in use") << int(ConferenceWidget::TableRoom) << int(XMPPPresence::NICKNAME_IN_USE)
                                     << QStringLiteral("Your nickname is already in use in this room");
        QTest::newRow("full") << lobbyRoom << int(XMPPPresence::ROOM_FULL) << QStringLiteral("The room is full");
        QTest::newRow("locked") << lobbyRoom << int(XMPPPresence::ROOM_LOCKED) << QStringLiteral("The room is locked");
        // A value outside the enum is expected to add an empty line. lines() keeps an empty block
        // unless it is the whole log, so this row counts on an earlier line being there.
        QTest::newRow("out of range") << lobbyRoom << 42 << QString();
    }

    // The kind comes from the last join request, made here without a connection (so nothing is sent).
    void roomErrorTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, error);
        QFETCH(QString, text);
        Fixture f;
        // For NoRoom neither branch runs and the widget keeps the kind it was built with, which
        // the next check confirms.
        if (kind == ConferenceWidget::LobbyRoom)
            f.widget.joinLobbyRoom();
        else if (kind == ConferenceWidget::TableRoom)
            f.widget.joinTableRoom(5);
        QCOMPARE(int(f.widget.roomKind()), kind);
        // The slot is called directly, as if the room had reported the error, so no server has to
        // produce these errors one by one.
        f.widget.onUserError(&f.widget.room(), static_cast<XMPPPresence::error_t>(error));
        QCOMPARE(f.lines().constLast(), text);
        QVERIFY(!f.input->isEnabled());
    }

    // Room events after the player is in the lobby room; the new notices under the mask.
    void notices_data()
    {
        // The masks are sums of bits. 11 is 1 + 2 + 8 and leaves out 4, so the player's own kick
        // or ban still shows while joins, leaves and the fate of others do not. 4 alone hides the
        // own kick but keeps the own leave.
        QTest::addColumn<int>("mask");
        QTest::addColumn<QByteArray>("stanzas");
        QTest::addColumn<QStringList>("expected");
        // A start tag left open on purpose: each use below closes it with "/>" or adds an
        // unavailable type first. The nick carries escaped markup and a "%1", which must both come
        // out in the notices as plain characters.
        const QByteArray other = "<presence from='" + lobby + "/&lt;i&gt;Cat&lt;/i&gt; %1'";
        const QByteArray otherComesAndGoes =
            other + "/>" + other + " type='unavailable'/>" + other + "/>" + other + " type='unavailable'>"
            + mucUserElement({"307"}, "<reason>spam</reason>") + "</presence>" + other + "/>" + other + " type='unavailable'>"
            + mucUserElement({"301"}) + "</presence>";
        // Also left open: the rows append the status element and the closing tag.
        const QByteArray own = "<presence from='" + ownOccupant + "' type='unavailable'>";
        const QByteArray actor = "<actor jid='owner@localhost/&lt;b&gt;x'/>";
        // If a notice were filled by chained arg() calls, the "%1" or "%2" inside a reason could
        // be taken for a placeholder by a later call; if the log read it as HTML, the tags would
        // vanish. The expected texts keep both.
        const QByteArray reason = "<reason>&lt;b&gt;%2&lt;/b&gt; %1</reason>";
        const QString ownKick = QStringLiteral("Plum Blossom has been kicked from the chat");
        const QString ownBan = QStringLiteral("Plum Blossom has been banned from the chat");

        QTest::newRow("every owner's mask: others are quiet") << 11 << otherComesAndGoes << QStringList{};
        // The explicit QByteArray fixes the type of the cell, since a sum of byte arrays can be a
        // string builder's type instead, which would not match the column.
        QTest::newRow("every owner's mask: own kick, actor and reason")
            << 11 << QByteArray(own + mucUserElement({"307"}, actor + reason) + "</presence>")
            << QStringList{ownKick + QStringLiteral(" by owner@localhost/<b>x due to <b>%2</b> %1")};
        QTest::newRow("own kick, reason only")
            << 11 << QByteArray(own + mucUserElement({"307"}, reason) + "</presence>")
            << QStringList{ownKick + QStringLiteral(" due to <b>%2</b> %1")};
        QTest::newRow("own ban, actor only") << 11 << QByteArray(own + mucUserElement({"301"}, actor) + "</presence>")
                                             << QStringList{ownBan + QStringLiteral(" by owner@localhost/<b>x")};
        QTest::newRow("own ban, neither") << 11 << QByteArray(own + mucUserElement({"301"}) + "</presence>")
                                          << QStringList{ownBan};
        // Six stanzas give eight notices: join, leave, join, kick, join, ban. The kick and the ban
        // each write two lines, first what happened and then that the occupant left.
        QTest::newRow("no mask: others") << 0 << otherComesAndGoes
                                         << QStringList{QStringLiteral("<i>Cat</i> %1 joined the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 left the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 joined the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 has been kicked from the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 left the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 joined the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 has been banned from the chat"),
                                                        QStringLiteral("<i>Cat</i> %1 left the chat")};
        QTest::newRow("no mask: own kick") << 0 << QByteArray(own + mucUserElement({"307"}) + "</presence>")
                                           << QStringList{ownKick, QStringLiteral("Plum Blossom left the chat")};
        QTest::newRow("own kicks hidden") << 4 << QByteArray(own + mucUserElement({"307"}) + "</presence>")
                                          << QStringList{QStringLiteral("Plum Blossom left the chat")};
        // A refusal that arrives after the player was admitted. The wait-type service-unavailable
        // error is read as a full room, and the notice appears even under mask 11.
        QTest::newRow("room full")
            << 11
            << QByteArray("<presence from='" + ownOccupant + "' type='error'><error type='wait'>"
                          "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>")
            << QStringList{QStringLiteral("The room is full")};
    }

    // Lets the player in first and notes what the log holds by then, so that only lines caused by
    // the row's stanzas are compared. Under masks 0 and 4 the own join is among the earlier lines;
    // under 11 it is missing.
    void notices()
    {
        QFETCH(int, mask);
        QFETCH(QByteArray, stanzas);
        QFETCH(QStringList, expected);
        Fixture f(mask);
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        QVERIFY(f.input->isEnabled());
        const QStringList before = f.notices();
        QCOMPARE(before.contains(QStringLiteral("Plum Blossom joined the chat")), !(mask & ConferenceWidget::HideOwnJoinLeave));
        QVERIFY(f.xmpp.roundTrip(stanzas));
        QCOMPARE(f.notices().mid(before.size()), expected);
        // Some rows end with the player in the room and others outside it, so the field is
        // compared with the room's state and not with a fixed value: it is open exactly while the
        // player is joined.
        QCOMPARE(f.input->isEnabled(), f.widget.room().isJoined());
    }

    // Live lines take the server's time, replayed history its delay stamp; the nick is all after the first "/".
    void messageStamps()
    {
        Fixture f(11);
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        const QDateTime history(QDate(2026, 5, 3), QTime(22, 15, 7), Qt::UTC);
        // Three cases in one go. The first delay names the room as its source and is taken as
        // history. The third has no source, so its 2099 stamp is ignored and the line gets the
        // server's time like the live one before it.
        QVERIFY(f.xmpp.roundTrip("<message type='groupchat' from='" + lobby + "/Old/Timer'><body>earlier</body>"
                                 "<delay xmlns='urn:xmpp:delay' from='" + lobby + "' stamp='2026-05-03T22:15:07Z'/></message>"
                                 "<message type='groupchat' from='" + lobby + "/Bamboo Cat'><body>now</body></message>"
                                 "<message type='groupchat' from='" + lobby + "/Mallory'><body>from 2099</body>"
                                 "<delay xmlns='urn:xmpp:delay' stamp='2099-12-31T23:59:00Z'/></message>"));
        const QDateTime now = f.serverClock.currentDateTimeUtc();
        // A date line is written when the day changes: once for 3 May, once for 4 May, and not
        // again before Mallory's line. Expected texts use the same local time helpers as the
        // panel, so they follow the machine's time zone.
        QCOMPARE(f.lines(), (QStringList{localDateTimeString(history),
                                         QStringLiteral("(%1) Old/Timer: earlier").arg(localTimeString(history)),
                                         localDateTimeString(now), QStringLiteral("(%1) Bamboo Cat: now").arg(localTimeString(now)),
                                         QStringLiteral("(%1) Mallory: from 2099").arg(localTimeString(now))}));
    }

    // The room normalised the screen name: the player is admitted under the room's nick, can write, and
    // reads the own screen name on the own lines and notices.
    void normalisedNickShowsTheScreenName()
    {
        Fixture f(0);
        QVERIFY(f.logIn());
        f.widget.joinLobbyRoom();
        // The room's nick differs from the screen name in its capitals, so comparing names would
        // not find the player. Status 110 marks the presence as the player's own and 210 says that
        // the room changed the nick.
        QVERIFY(f.xmpp.roundTrip("<presence from='" + lobby + "/plum blossom'>" + mucUserElement({"110", "210"})
                                 + "</presence><message type='groupchat' from='" + lobby
                                 + "/plum blossom'><body>hello</body></message>"));
        QVERIFY(f.widget.room().isJoined());
        QVERIFY(f.input->isEnabled());
        const QDateTime now = f.serverClock.currentDateTimeUtc();
        QCOMPARE(f.notices(), (QStringList{QStringLiteral("Plum Blossom joined the chat"),
                                           QStringLiteral("(%1) Plum Blossom: hello").arg(localTimeString(now))}));
    }

    // A chat connection that ends, or a login that fails, is said in the panel.
    void connectionEndIsSaid()
    {
        Fixture f(11);
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        // The expected warning has to be announced before it is logged, and QTest fails the test
        // if it never comes. The test thus checks the log output along with the notice.
        QTest::ignoreMessage(QtWarningMsg, "The connection to the chat server was lost");
        f.xmpp.peer.disconnectClient();
        QVERIFY(f.xmpp.waitForState(XMPPClient::Disconnected));
        QCOMPARE(f.notices(), QStringList{QStringLiteral("Chat is disconnected: the connection to the chat server was lost.")});

        // Listening on a free port and closing again yields a port on which nothing should be
        // listening, so the connection attempt is refused quickly instead of running into a
        // timeout.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QTest::ignoreMessage(QtWarningMsg, "Logging in to the chat server failed");
        f.xmpp.client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        // The failure arrives through the event loop, so the test waits for the second notice; the
        // first is the lost connection from above.
        QTRY_COMPARE(f.notices().size(), 2);
        QCOMPARE(f.notices().constLast(), QStringLiteral("Chat is unavailable: logging in to the chat server failed."));
        QCOMPARE(f.xmpp.client.state(), int(XMPPClient::Disconnected));
    }

    // A table room asked for before the connection is ready: the chat says once that there is no connection,
    // and the room is entered as soon as the connection is ready, with no second request.
    void tableRoomWaitsForTheConnection()
    {
        Fixture f;
        // Asked twice on purpose: the single notice below shows that repeating the request does
        // not repeat the message.
        f.widget.joinTableRoom(12);
        f.widget.joinTableRoom(12);
        QCOMPARE(f.widget.room().roomJid().toString(), QStringLiteral("table-12@conference.localhost"));
        QCOMPARE(f.widget.roomKind(), ConferenceWidget::TableRoom);
        QCOMPARE(f.notices(), QStringList{QStringLiteral("Chat is unavailable: there is no connection to the chat server.")});
        QVERIFY(f.logIn());
        QVERIFY(f.xmpp.roundTrip());
        // The own presence and the room's, in the order the connection's Ready calls them.
        QStringList addressed;
        for (const QDomElement& presence : f.sent(QStringLiteral("presence")))
            addressed << presence.attribute(QStringLiteral("to"));
        // Sorted so that the test does not depend on which presence goes out first. The own
        // presence has no "to" and reads as an empty string. Exactly two entries also show that
        // the two requests led to one attempt to enter.
        addressed.sort();
        QCOMPARE(addressed, (QStringList{QString(), QStringLiteral("table-12@conference.localhost/Plum Blossom")}));
        QVERIFY(f.xmpp.roundTrip("<presence from='table-12@conference.localhost/Plum Blossom'/>"));
        QVERIFY(f.widget.room().isJoined());
        QVERIFY(f.input->isEnabled());
    }

    // A room left is not entered when the connection comes.
    void roomLeftBeforeTheConnectionStaysLeft()
    {
        Fixture f;
        f.widget.joinTableRoom(12);
        f.widget.leaveRoom();
        QVERIFY(f.logIn());
        QVERIFY(f.xmpp.roundTrip());
        // The one presence is the client's own after login; a second would mean that the abandoned
        // room was still entered.
        QCOMPARE(f.sent(QStringLiteral("presence")).size(), 1);
    }

    // Connected, but without the table rooms' service: the chat says once that the room cannot be entered,
    // and asks nothing of the server.
    void tableRoomWithoutItsServiceIsTold()
    {
        Fixture f;
        QVERIFY(f.logIn());
        // The domain is cleared after the login, so the connection itself is ready and only the
        // address of the table room cannot be formed.
        f.chat.conferenceDomain.clear();
        f.widget.joinTableRoom(12);
        f.widget.joinTableRoom(12);
        QVERIFY(f.xmpp.roundTrip());
        QCOMPARE(f.sent(QStringLiteral("presence")).size(), 1);
        QCOMPARE(f.notices(), QStringList{QStringLiteral("Chat is unavailable: the chat room cannot be entered.")});
        QVERIFY(!f.input->isEnabled());
    }

    // A conference service whose address the room refuses (it has a resource) is logged, not thrown, and told.
    void refusedRoomAddressIsLogged()
    {
        Fixture f;
        QVERIFY(f.logIn());
        f.chat.conferenceDomain = QStringLiteral("conference.localhost/evil");
        // Only the beginning of the warning is matched, up to the colon, and what follows it is
        // left open. The quoted address shows how the room's name is joined to the domain, here
        // with the resource "/evil" that makes it invalid.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot enter chat room \"table-12@conference.localhost/evil\":")));
        f.widget.joinTableRoom(12);
        QVERIFY(f.xmpp.roundTrip());
        QCOMPARE(f.sent(QStringLiteral("presence")).size(), 1);
        QVERIFY(!f.widget.room().isJoined());
        QCOMPARE(f.notices(), QStringList{QStringLiteral("Chat is unavailable: the chat room cannot be entered.")});
    }

    // Return and Send send only a non-empty line while joined; a lost connection keeps the text until the
    // owner joins again.
    void returnRules()
    {
        Fixture f(11);
        QVERIFY(f.logIn());
        // A disabled field would swallow the key press, so it is enabled by hand. What is tested
        // is then the rule behind Return itself: connected but not in a room, the text stays in
        // the field.
        f.input->setEnabled(true);
        f.input->setText(QStringLiteral("too early"));
        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(f.input->text(), QStringLiteral("too early"));

        QVERIFY(f.enterLobby());
        f.input->clear();
        QTest::keyClick(f.input, Qt::Key_Return);
        f.send->click();
        QVERIFY(f.xmpp.roundTrip());
        QVERIFY(f.sent(QStringLiteral("message")).isEmpty());

        // The spaces at both ends must reach the server, so a line is sent as typed and not
        // trimmed. It is missing from the log because the peer never echoes it; the panel shows
        // own lines only once the room sends them back.
        f.input->setText(QStringLiteral(" hi %1 <b>there</b> "));
        f.send->click();
        QCOMPARE(f.input->text(), QString());
        QVERIFY(f.xmpp.roundTrip());
        QList<QDomElement> messages = f.sent(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).attribute(QStringLiteral("to")), QString::fromLatin1(lobby));
        QCOMPARE(messages.at(0).firstChildElement(QStringLiteral("body")).text(), QStringLiteral(" hi %1 <b>there</b> "));
        QVERIFY(f.lines().filter(QStringLiteral("there")).isEmpty());

        f.xmpp.peer.disconnectClient();
        QVERIFY(f.xmpp.waitForState(XMPPClient::Disconnected));
        // Leaving after the connection is lost must not close the field, so the player can go on
        // typing. The Return that follows sends nothing and keeps the text, which goes out after
        // the next login and join.
        f.widget.leaveRoom();
        QVERIFY(f.input->isEnabled());
        f.input->setText(QStringLiteral("after the break"));
        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(f.input->text(), QStringLiteral("after the break"));

        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(f.input->text(), QString());
        QVERIFY(f.xmpp.roundTrip());
        // The peer counts from the new login.
        messages = f.sent(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).firstChildElement(QStringLiteral("body")).text(), QStringLiteral("after the break"));
    }

    // Lines of nothing but white space in several scripts, among them the wide space of Japanese
    // input and the no-break space. A check for the ASCII space alone would let the last two
    // through.
    void blankLineIsNotSent_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("one space") << QStringLiteral(" ");
        QTest::newRow("spaces") << QStringLiteral("     ");
        QTest::newRow("ideographic spaces") << QStringLiteral("\u3000\u3000");
        QTest::newRow("no-break space") << QStringLiteral("\u00a0");
    }

    // Tries both Return and the button. The blank text stays in the field, while a line that is
    // sent clears it.
    void blankLineIsNotSent()
    {
        QFETCH(QString, line);
        Fixture f(11);
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        f.input->setText(line);
        QTest::keyClick(f.input, Qt::Key_Return);
        f.send->click();
        QVERIFY(f.xmpp.roundTrip());
        QVERIFY(f.sent(QStringLiteral("message")).isEmpty());
        QCOMPARE(f.input->text(), line);
    }

    void fullLineIsShown_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed on") << false;
        QTest::newRow("a longer line pasted") << true;
    }

    // The field takes 120 characters and drops the rest of a longer line: while the line is that long, the
    // field says so below and in its tooltip, until the line is shorter or sent.
    void fullLineIsShown()
    {
        QFETCH(bool, pasted);
        Fixture f(11);
        // A child of a hidden window is never visible, so without this the checks that the note is
        // hidden would pass for the wrong reason.
        f.widget.show();
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        f.input->setFocus();
        QLabel* note = f.lineFullNote();
        QVERIFY(note);
        if (pasted) {
            QGuiApplication::clipboard()->setText(longLine);
            QTest::keyClick(f.input, Qt::Key_V, Qt::ControlModifier);
        } else {
            // longLine has 36 x 4 = 144 characters. The first 119 leave the note hidden; of the 25
            // typed next, the first fills the field to 120 and the other 24 are dropped.
            QTest::keyClicks(f.input, longLine.left(119));
            QVERIFY(!note->isVisible());
            QCOMPARE(f.input->toolTip(), QString());
            QTest::keyClicks(f.input, longLine.mid(119));
        }
        QCOMPARE(f.input->text(), longLine.left(120));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), lineFull);
        QCOMPARE(f.input->toolTip(), lineFull);
        QCOMPARE(f.input->accessibleDescription(), lineFull);

        // One character less takes the note away, and the "z" brings it back at 120. The line sent
        // below is therefore the first 119 characters of longLine and a "z" in place of its 120th,
        // a "b".
        QTest::keyClick(f.input, Qt::Key_Backspace);
        QVERIFY(!note->isVisible());
        QCOMPARE(f.input->toolTip(), QString());
        QTest::keyClick(f.input, Qt::Key_Z);
        QVERIFY(note->isVisible());

        QTest::keyClick(f.input, Qt::Key_Return);
        QCOMPARE(f.input->text(), QString());
        QVERIFY(!note->isVisible());
        QVERIFY(f.xmpp.roundTrip());
        const QList<QDomElement> messages = f.sent(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).firstChildElement(QStringLiteral("body")).text(), longLine.left(119) + u'z');
    }

    // In the client's style the full field's frame turns amber and the note below it reads clearly, in English
    // and in Japanese.
    void fullLineLooksFullInTheClientStyle()
    {
        // The cast holds because the main macro at the end of the file creates a
        // MahjongApplication. The style sheet applies to the whole application, so it is cleared
        // again at the end for the tests that follow.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        Fixture f(11);
        f.widget.resize(330, 240);
        f.widget.show();
        QVERIFY(f.logIn());
        QVERIFY(f.enterLobby());
        QVERIFY(QTest::qWaitForWindowExposed(&f.widget));
        QVERIFY(f.lineFullNote());
        // The same field is sampled twice, one character short of the limit and then full, so the
        // two colours differ only by that state. The full one has to be near amber and clearly
        // apart from the open one.
        f.input->setText(longLine.left(119));
        const QColor open = frameColour(f.input);
        f.input->insert(longLine.mid(119));
        const QColor full = frameColour(f.input);
        QVERIFY2(colourDistance(full, QColor(0xe2, 0xb2, 0x3f)) < 60, qPrintable(full.name()));
        QVERIFY2(colourDistance(open, full) > 150, qPrintable(open.name() + QLatin1Char(' ') + full.name()));
        QVERIFY(mahjong::test::showsReadableText(f.lineFullNote()));
        const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        f.widget.grab().save(dir + QStringLiteral("/chat_line_full.png"));

        {
            // The translation lasts as long as this block. The field is already full when it
            // loads, so the note and the tooltip have to be rewritten in place, and the check
            // after the block expects the English text back.
            const mahjong::test::ShippedTranslation japanese(QStringLiteral("ja"));
            QVERIFY(japanese.isLoaded());
            QVERIFY(f.lineFullNote()->text() != lineFull);
            QVERIFY(f.lineFullNote()->text().contains(QStringLiteral("120")));
            QCOMPARE(f.input->toolTip(), f.lineFullNote()->text());
            QVERIFY(mahjong::test::showsReadableText(f.lineFullNote()));
            f.widget.grab().save(dir + QStringLiteral("/chat_line_full_ja.png"));
        }
        QCOMPARE(f.lineFullNote()->text(), lineFull);
        qApp->setStyleSheet(QString());
    }

    // Emits the log's own signal in place of a real click and expects the widget to pass it on
    // once, with the nick and the point unchanged. No connection is needed.
    void nickClicksAreRelayed()
    {
        Fixture f;
        QSignalSpy requests(&f.widget, &ConferenceWidget::userMenuRequested);
        emit f.output->userMenuRequested(QStringLiteral("Bamboo Cat"), QPoint(3, 4));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("Bamboo Cat"));
        QCOMPARE(requests.at(0).at(1).toPoint(), QPoint(3, 4));
    }
};

// The application object of the client, for its style sheets.
MAHJONG_TEST_MAIN_APP(TestConferenceWidget, MahjongApplication)
#include "tst_conference_widget.moc"
