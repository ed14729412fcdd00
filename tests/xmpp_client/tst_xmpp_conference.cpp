// XMPPConference against the scripted peer: the own nick, the room events and their order, the instant
// room before the join is reported, the bounded re-joins of a locked room and the client's notifications.

#include "event_wait.h"
#include "logged_in_client.h"
#include "muc_stanzas.h"
#include "test_main.h"
#include "xmpp_client/xmpp_conference.h"

#include <QSignalSpy>

using mahjong::test::mucUserElement;

namespace {

// The scripted stanzas are built from this text, while the conference is given the jid below. The
// two must name the same room, or what the peer sends would be taken for another room's traffic
// and dropped.
const QString roomText = QStringLiteral("lobby@conference.localhost");
const XMPPJid room(QStringLiteral("conference.localhost"), QStringLiteral("lobby"), QString());

// Every room signal as one line, in the order of emission.
class EventLog
{
public:
    // Turns the conference's signals into text, so a test can compare content and order with one
    // list comparison. Both the room's chat and the join and leave notices end up in the same
    // list, which is what makes their relative order visible.
    explicit EventLog(XMPPConference& conference)
    {
        // A null actor is written as "-", which keeps "the room named nobody" apart from an actor
        // in the expected lines: a ban without one reads "userBanned - []".
        const auto actorText = [](const XMPPJid& actor) {
            return actor.isNull() ? QStringLiteral("-") : actor.toString();
        };
        QObject::connect(&conference, &XMPPConference::message, [this](const XMPPMessage& m) {
            // Passing both values to one arg() call replaces them in a single pass, so a "%1"
            // inside a message body stays as it is.
            lines << QStringLiteral("message %1: %2").arg(m.from().toString(), m.body());
        });
        QObject::connect(&conference, &XMPPConference::presence, [this](const XMPPPresence& p) {
            // The state goes in as its enum number; an occupant who is away shows up as 3.
            lines << QStringLiteral("presence %1 %2").arg(p.from().toString()).arg(p.state());
        });
        QObject::connect(&conference, &XMPPConference::userError, [this](XMPPConference*, XMPPPresence::error_t e) {
            // The error is also logged as its number: a nickname conflict gives 5, a full room 6,
            // and a room still locked after the last re-join 7.
            lines << QStringLiteral("userError %1").arg(e);
        });
        QObject::connect(&conference, &XMPPConference::userJoined, [this] { lines << QStringLiteral("userJoined"); });
        QObject::connect(&conference, &XMPPConference::userLeft, [this] { lines << QStringLiteral("userLeft"); });
        QObject::connect(&conference, &XMPPConference::userKicked,
                         [this, actorText](XMPPConference*, const XMPPJid& actor, const QString& reason) {
                             // The two-value arg() matters here, because the own-kick row sends a
                             // reason that itself starts with "%1" and expects it back unchanged.
                             lines << QStringLiteral("userKicked %1 [%2]").arg(actorText(actor), reason);
                         });
        QObject::connect(&conference, &XMPPConference::userBanned,
                         [this, actorText](XMPPConference*, const XMPPJid& actor, const QString& reason) {
                             lines << QStringLiteral("userBanned %1 [%2]").arg(actorText(actor), reason);
                         });
        QObject::connect(&conference, &XMPPConference::participantJoined,
                         [this](XMPPConference*, const QString& nick) { lines << QStringLiteral("joined ") + nick; });
        QObject::connect(&conference, &XMPPConference::participantLeft,
                         [this](XMPPConference*, const QString& nick) { lines << QStringLiteral("left ") + nick; });
        QObject::connect(&conference, &XMPPConference::participantKicked,
                         [this, actorText](XMPPConference*, const QString& nick, const XMPPJid& actor,
                                           const QString& reason) {
                             lines << QStringLiteral("kicked %1 %2 [%3]").arg(nick, actorText(actor), reason);
                         });
        QObject::connect(&conference, &XMPPConference::participantBanned,
                         [this, actorText](XMPPConference*, const QString& nick, const XMPPJid& actor,
                                           const QString& reason) {
                             lines << QStringLiteral("banned %1 %2 [%3]").arg(nick, actorText(actor), reason);
                         });
    }

    QStringList lines;
};

// Builds a refusal addressed from the room under the nick Plum, so a test using it has to join as
// Plum. Type and condition are pasted in as given: "cancel" and "conflict" yield <error
// type='cancel'><conflict .../></error>.
QByteArray errorPresence(const QByteArray& type, const QByteArray& condition)
{
    return "<presence from='" + roomText.toUtf8() + "/Plum' type='error'><x xmlns='http://jabber.org/protocol/muc'/>"
           "<error type='" + type + "'><" + condition + " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>";
}

// This is the refusal the conference answers with a delayed re-join. The room-full row also has
// type "wait" but ends in userError, so it is the condition that tells them apart, not the type.
QByteArray lockedPresence()
{
    return errorPresence("wait", "recipient-unavailable");
}


// A join is an available presence, meaning one without a type attribute, whose first x child is in
// the plain muc namespace. A leave has type "unavailable" and fails the first test; an ordinary
// presence has no such x and fails the later ones.
bool isJoinPresence(const QDomElement& element)
{
    return element.localName() == u"presence" && !element.hasAttribute(QStringLiteral("type"))
           && !element.firstChildElement(QStringLiteral("x")).isNull()
           && element.firstChildElement(QStringLiteral("x")).namespaceURI() == u"http://jabber.org/protocol/muc";
}

// The cast to int lets QCOMPARE take the result beside the int loop counters, since it wants the
// same type on both sides.
int joinPresences(const QList<QDomElement>& elements)
{
    return int(std::count_if(elements.cbegin(), elements.cend(), isJoinPresence));
}

// A conference in the lobby room beside a logged-in client.
class Fixture
{
public:
    // The conference runs on the test clock, so its re-join wait passes when a test calls
    // advance() and not with real time. It is created before the login, on a client that is not
    // yet connected.
    Fixture() : conference(&client.client, room, nullptr, client.clock), log(conference) {}

    // Logged in, with the own initial presence out of the way.
    bool logIn()
    {
        // Waiting for exactly one element pins down the starting point: if anything besides the
        // initial presence had been sent, the indexes used by sent() would be off.
        if (!client.logIn() || client.sentAfterLogin(1).size() != 1)
            return false;
        baseline = 1;
        return true;
    }

    // What the client sent after its initial presence, once there are at least `count`.
    QList<QDomElement> sent(int count = 0) { return client.sentAfterLogin(baseline + count).mid(baseline); }

    // Sends the bytes, then a marker message, and waits until the marker comes through, so that
    // everything the bytes caused has been logged; the marker's own line is removed.
    bool deliver(const QByteArray& bytes)
    {
        // The number goes up with each call, so a marker from an earlier delivery cannot satisfy
        // the wait for this one.
        const QByteArray marker = "<message type='groupchat' from='" + roomText.toUtf8() + "/marker'><body>"
                                  + QByteArray::number(++markers) + "</body></message>";
        // The bytes and the marker travel in one write and the stream keeps their order, so once
        // the marker is logged the stanzas before it have been handled. Room messages are reported
        // before the join is confirmed too, so this also works during the locked-room waits. Empty
        // bytes make it a plain synchronisation point.
        client.peer.sendRaw(bytes + marker);
        const QString markerLine = QStringLiteral("message %1/marker: %2").arg(roomText).arg(markers);
        if (!mahjong::test::waitFor([&] { return log.lines.contains(markerLine); }, 5000))
            return false;
        // With the marker gone, tests can compare the log with exact lists, or expect it to be
        // empty.
        log.lines.removeAll(markerLine);
        return true;
    }

    // Joins under the nick and has the room confirm it.
    bool enter(const QString& nick)
    {
        // The confirming presence has no status codes, so the conference has to recognise it by
        // the nick it asked for. The nick goes into the XML unescaped and must not contain markup
        // characters.
        conference.join(nick);
        const bool ok = deliver("<presence from='" + roomText.toUtf8() + '/' + nick.toUtf8() + "'/>")
                        && conference.isJoined();
        // Drops the userJoined line, so a test that starts from here sees just what its own
        // stanzas cause.
        log.lines.clear();
        return ok;
    }

    // Counts the joins the peer has received so far. Tests that expect a new one poll it with
    // QTRY_COMPARE; tests that expect none call deliver() first, so that a stray join would have
    // had time to arrive.
    int sentJoins() const { return joinPresences(client.peer.elementsAfterLogin()); }

    qsizetype baseline = 0;

    // The order of these members matters: the conference's constructor takes the client and its
    // clock, and the log's constructor connects to the conference, so each must exist before the
    // next.
    LoggedInClient client;
    XMPPConference conference;
    EventLog log;
    int markers = 0;
};

} // namespace

// Each test builds its own fixture, logs in, drives the conference through join(), leave() or
// sendMessage(), and plays the room by sending stanzas from the peer. Results are read from two
// sides: the log for the signals given, and sent() or sentJoins() for what reached the server.
class TestXmppConference : public QObject
{
    Q_OBJECT

private slots:
    // A null nick makes join() fall back on the id of the logged-in account. Both the nick()
    // getter and the address of the presence sent must show it.
    void nullNickTakesThePlayerId()
    {
        Fixture f;
        QVERIFY(f.logIn());
        f.conference.join(QString());
        QCOMPARE(f.conference.nick(), QStringLiteral("10234"));
        const QList<QDomElement> sent = f.sent(1);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).attribute(QStringLiteral("to")), roomText + QStringLiteral("/10234"));
        QVERIFY(isJoinPresence(sent.at(0)));
    }

    // Covers three states in which a call is refused by exception: no client, a client but no
    // room, and a change of room while joined.
    void misuseThrows()
    {
        XMPPConference detached;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, detached.join(QStringLiteral("Plum")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, detached.leave());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, detached.sendMessage(QStringLiteral("hi")));

        Fixture f;
        QVERIFY(f.logIn());
        XMPPConference noRoom(&f.client.client, nullptr);
        // The text of the exception is checked as well, which the macro above does not do, hence
        // the explicit try block. It shows that the missing room was the cause and not the
        // connection, as the client is logged in.
        try {
            noRoom.join(QStringLiteral("Plum"));
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("room jid is null"));
        }
        QVERIFY(f.enter(QStringLiteral("Plum")));
        try {
            f.conference.setRoomJid(XMPPJid(QStringLiteral("conference.localhost"), QStringLiteral("other"), QString()));
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("user joined to a room"));
        }
        // The refused call must leave the old room in place.
        QCOMPARE(f.conference.roomJid(), room);
    }

    // What the room sends, once the player is in it as "Plum", and the signals it gives, in order.
    void roomEvents_data()
    {
        QTest::addColumn<QByteArray>("stanzas");
        QTest::addColumn<QStringList>("expected");
        // This and the next are start tags left open on purpose; a row completes them with "/>" or
        // with a type attribute, a ">" and children.
        const QByteArray own = "<presence from='" + roomText.toUtf8() + "/Plum'";
        const QByteArray other = "<presence from='" + roomText.toUtf8() + "/Bamboo Cat'";
        // The reason tests two things at once: the escaped tag must arrive as "<b>", and the "%1"
        // must survive the formatting on its way to the log.
        const QByteArray actorAndReason = "<actor jid='owner@localhost/desk'/><reason>%1 &lt;b&gt;spam</reason>";

        // Status 307 marks a kick. The specific signal comes before the general userLeft, so a
        // listener knows the reason by the time it hears of the leaving.
        QTest::newRow("own kick with actor and reason")
            << QByteArray(own + " type='unavailable'>" + mucUserElement({"307", "110"}, actorAndReason) + "</presence>")
            << QStringList{QStringLiteral("userKicked owner@localhost/desk [%1 <b>spam]"), QStringLiteral("userLeft")};
        // Status 301 marks a ban. Code 110 is missing here, so the presence is known as the
        // player's own by its nick alone.
        QTest::newRow("own ban without actor")
            << QByteArray(own + " type='unavailable'>" + mucUserElement({"301"}) + "</presence>")
            << QStringList{QStringLiteral("userBanned - []"), QStringLiteral("userLeft")};
        QTest::newRow("other occupant banned without actor")
            << QByteArray(other + " type='unavailable'>" + mucUserElement({"301"}) + "</presence>")
            << QStringList{QStringLiteral("banned Bamboo Cat - []"), QStringLiteral("left Bamboo Cat")};
        QTest::newRow("other occupant kicked with reason")
            << QByteArray(other + " type='unavailable'>" + mucUserElement({"307"}, "<reason>flood</reason>") + "</presence>")
            << QStringList{QStringLiteral("kicked Bamboo Cat - [flood]"), QStringLiteral("left Bamboo Cat")};
        QTest::newRow("own plain leave") << QByteArray(own + " type='unavailable'/>") << QStringList{QStringLiteral("userLeft")};
        // An away presence is passed on as a presence signal, while a plain available one is
        // reported as a join, even for an occupant who is already there. Hence "joined" appears
        // twice and the two plain presences leave no presence line.
        QTest::newRow("occupant joins, goes away, comes back")
            << QByteArray(other + "/>" + other + "><show>away</show></presence>" + other + "/>")
            << QStringList{QStringLiteral("joined Bamboo Cat"),
                           QStringLiteral("presence %1/Bamboo Cat 3").arg(roomText),
                           QStringLiteral("joined Bamboo Cat")};
        // "plum" and "Plum" are two occupants; a comparison that ignored case would take this one
        // for the player.
        QTest::newRow("nick compared exactly") << QByteArray("<presence from='" + roomText.toUtf8() + "/plum'/>")
                                               << QStringList{QStringLiteral("joined plum")};
        // None of these may be matched to the room: another room with the same nick, a contact
        // outside any room, and a domain that merely begins with the room's domain. The first and
        // last are leaves under the own nick, so a loose address match would show as userLeft.
        QTest::newRow("another room and a contact")
            << QByteArray("<presence from='table-3@conference.localhost/Plum' type='unavailable'/>"
                          "<presence from='20411@localhost/desk'/>"
                          "<presence from='lobby@conference.localhost.evil/Plum' type='unavailable'/>")
            << QStringList{};
        // The resource is everything after the first slash, so a nick may contain a slash itself.
        QTest::newRow("group message from an occupant")
            << QByteArray("<message type='groupchat' from='" + roomText.toUtf8() + "/Bamboo Cat/2'><body>hi</body></message>")
            << QStringList{QStringLiteral("message %1/Bamboo Cat/2: hi").arg(roomText)};
        // Only group messages from an occupant of this room give a message signal. The first line
        // comes from the room's bare address, the second is a private chat, the third belongs to
        // another room.
        QTest::newRow("room subject, private chat, other room")
            << QByteArray("<message type='groupchat' from='" + roomText.toUtf8() + "'><subject>s</subject><body>b</body></message>"
                          "<message type='chat' from='" + roomText.toUtf8() + "/Bamboo Cat'><body>psst</body></message>"
                          "<message type='groupchat' from='table-3@conference.localhost/Bamboo Cat'><body>x</body></message>")
            << QStringList{};
        // A refusal that reaches a player already inside is reported but does not end the stay:
        // the expected list has no userLeft, so roomEvents() requires isJoined() to remain true.
        QTest::newRow("nickname in use") << errorPresence("cancel", "conflict") << QStringList{QStringLiteral("userError 5")};
        QTest::newRow("room full") << errorPresence("wait", "service-unavailable") << QStringList{QStringLiteral("userError 6")};
    }

    void roomEvents()
    {
        QFETCH(QByteArray, stanzas);
        QFETCH(QStringList, expected);
        Fixture f;
        QVERIFY(f.logIn());
        QVERIFY(f.enter(QStringLiteral("Plum")));
        QVERIFY(f.deliver(stanzas));
        QCOMPARE(f.log.lines, expected);
        QCOMPARE(f.client.client.state(), int(XMPPClient::Ready));
        // The expected membership is derived from the row itself: wherever userLeft is listed, the
        // conference must no longer count as joined.
        const bool left = expected.contains(QStringLiteral("userLeft"));
        QCOMPARE(f.conference.isJoined(), !left);
    }

    // The room normalises the nick: its presence with status 110 is the player's, under the nick the
    // room gave, which the player then leaves and speaks under.
    void roomsNickIsAdopted()
    {
        Fixture f;
        QVERIFY(f.logIn());
        // The nick asked for has four characters and the one given has three, so comparing them
        // cannot identify the player; status 110 has to.
        const QString asked = QStringLiteral("\uFF8C\uFF9F\uFF97\uFF91");
        const QString given = QStringLiteral("\u30D7\u30E9\u30E0");
        f.conference.join(asked);
        QVERIFY(f.deliver("<presence from='" + roomText.toUtf8() + "/Bamboo Cat'/>"
                          "<presence from='" + roomText.toUtf8() + '/' + given.toUtf8() + "'>"
                          + mucUserElement({"110", "210"}) + "</presence>"));
        // The own presence gives userJoined and not "joined" with the new nick, and it comes after
        // the occupant the room listed before it.
        QCOMPARE(f.log.lines, (QStringList{QStringLiteral("joined Bamboo Cat"), QStringLiteral("userJoined")}));
        QVERIFY(f.conference.isJoined());
        QCOMPARE(f.conference.nick(), given);
        f.conference.leave();
        const QList<QDomElement> sent = f.sent(2);
        QCOMPARE(sent.size(), 2);
        // The leave is addressed to the adopted nick. Using the one asked for would name an
        // occupant the room does not have.
        QCOMPARE(sent.at(1).attribute(QStringLiteral("to")), roomText + QLatin1Char('/') + given);
        QCOMPARE(sent.at(1).attribute(QStringLiteral("type")), QStringLiteral("unavailable"));
    }

    // A delay stamp counts only as the room's own record in the history it replays after the own entry; a
    // record an occupant added, or any record once the subject or a live line has come, is dropped.
    void delayStampsOnlyFromTheRoomsHistory()
    {
        Fixture f;
        QVERIFY(f.logIn());
        QStringList stamps;
        // A second listener beside the log, which keeps the body and stamp of each message. The
        // markers sent by deliver() are skipped here, as their removal from the log does not touch
        // this list.
        connect(&f.conference, &XMPPConference::message, [&](const XMPPMessage& m) {
            if (m.from().resource() == u"marker")
                return;
            stamps << m.body() + QLatin1Char(' ')
                          + (m.hasDelayedDelivery() ? m.delayStamp().toString(Qt::ISODate) : QStringLiteral("live"));
        });
        const QByteArray roomDelay = "<delay xmlns='urn:xmpp:delay' from='" + roomText.toUtf8() + "' stamp='2026-05-03T22:15:07Z'/>";
        const QByteArray forged = "<delay xmlns='urn:xmpp:delay' from='20411@localhost/pc' stamp='2099-12-31T23:59:00Z'/>";
        // The delay elements follow the body in the order given, so a case can put another
        // sender's record ahead of the room's.
        const auto line = [&](const char* body, const QByteArray& delays) {
            return "<message type='groupchat' from='" + roomText.toUtf8() + "/Bamboo Cat'><body>" + QByteArray(body)
                   + "</body>" + delays + "</message>";
        };
        f.conference.join(QStringLiteral("Plum"));
        // Before the own entry nothing is history yet.
        QVERIFY(f.deliver(line("early", roomDelay) + "<presence from='" + roomText.toUtf8() + "/Plum'>"
                          + mucUserElement({"110"}) + "</presence>" + line("old", roomDelay)
                          + line("forged first", forged + roomDelay) + line("forged, no room record", forged)
                          + "<message type='groupchat' from='" + roomText.toUtf8() + "'><subject/>" + roomDelay + "</message>"
                          + line("after the subject", roomDelay) + line("2099", forged)));
        QCOMPARE(stamps, (QStringList{QStringLiteral("early live"), QStringLiteral("old 2026-05-03T22:15:07Z"),
                                      QStringLiteral("forged first 2026-05-03T22:15:07Z"),
                                      QStringLiteral("forged, no room record live"),
                                      QStringLiteral("after the subject live"), QStringLiteral("2099 live")}));

        // A later presence of the player's own does not open the history again.
        stamps.clear();
        QVERIFY(f.deliver("<presence from='" + roomText.toUtf8() + "/Plum'>" + mucUserElement({"110"}) + "</presence>"
                          + line("later", roomDelay)));
        QCOMPARE(stamps, QStringList{QStringLiteral("later live")});
    }

    // A room the player has just created is made an instant room before the join is reported.
    void createdRoomIsConfiguredBeforeJoined()
    {
        Fixture f;
        QVERIFY(f.logIn());
        QString idAtJoin;
        // Takes an id from the client at the moment the join is reported, as a time mark to
        // compare with the id of the configuration request.
        connect(&f.conference, &XMPPConference::userJoined, [&] { idAtJoin = f.client.client.nextId(); });
        f.conference.join(QStringLiteral("Plum"));
        // Status 201 tells the player that this join created the room; it triggers the
        // configuration request expected below.
        QVERIFY(f.deliver("<presence from='" + roomText.toUtf8() + "/Plum'>" + mucUserElement({"201", "110"}) + "</presence>"));
        QCOMPARE(f.log.lines, QStringList{QStringLiteral("userJoined")});
        const QList<QDomElement> sent = f.sent(2);
        QCOMPARE(sent.size(), 2);
        const QDomElement iq = sent.at(1);
        QCOMPARE(ScriptedXmppPeer::canonical(iq),
                 ScriptedXmppPeer::canonical([&] {
                     QDomDocument doc;
                     // The expected request borrows its id from the one sent, so the comparison
                     // does not depend on the id's value. The final true turns on namespace
                     // processing, which the parsed stanza needs to match the namespaces.
                     doc.setContent(QStringLiteral("<iq xmlns='jabber:client' type='set' to='%1' id='%2'>"
                                                   "<query xmlns='http://jabber.org/protocol/muc#owner'>"
                                                   "<x xmlns='jabber:x:data' type='submit'/></query></iq>")
                                        .arg(roomText, iq.attribute(QStringLiteral("id"))),
                                    true);
                     return doc.documentElement();
                 }()));
        // A lower id means the request was made before userJoined was given. The ids are compared
        // as numbers, since as text "10" would sort before "9".
        QVERIFY(iq.attribute(QStringLiteral("id")).toInt() < idAtJoin.toInt());
    }

    // Each refusal as locked starts the one-second wait; the fifth re-join's refusal ends in userError.
    void lockedRoomIsRetriedFiveTimes()
    {
        Fixture f;
        QVERIFY(f.logIn());
        f.conference.join(QStringLiteral("Plum"));
        // Attempt 1 is the player's own join and attempts 2 to 6 are the re-joins. Refusals 1 to 5
        // each start a wait; refusal 6 finds the retries used up and gives userError 7.
        for (int attempt = 1; attempt <= 1 + XMPPConference::maxLockedRetries; ++attempt) {
            QTRY_COMPARE(f.sentJoins(), attempt);
            QVERIFY(f.deliver(lockedPresence()));
            if (attempt <= XMPPConference::maxLockedRetries) {
                QVERIFY(f.log.lines.isEmpty());
                // Exactly one timer with the full delay may be pending; a second would mean that
                // refusals pile up waits and send double joins.
                QCOMPARE(f.client.clock.pendingTimers(), std::vector<qint64>{XMPPConference::rejoinDelayMs});
                // Stops one millisecond short to show that the re-join is not early. The empty
                // delivery gives a premature join time to reach the peer before the count is
                // checked, and the last millisecond then releases it.
                f.client.clock.advance(XMPPConference::rejoinDelayMs - 1);
                QVERIFY(f.deliver({}));
                QCOMPARE(f.sentJoins(), attempt);
                f.client.clock.advance(1);
            }
        }
        QCOMPARE(f.log.lines, QStringList{QStringLiteral("userError 7")});
        QVERIFY(f.client.clock.pendingTimers().empty());
        // After the error nothing more may follow: six joins in all, one by the player and five by
        // the conference.
        QVERIFY(f.deliver({}));
        QCOMPARE(f.sentJoins(), 6);
    }

    // Locked twice, then admitted: the wait stops, and the next join counts its retries from zero.
    void admissionEndsTheRetries()
    {
        Fixture f;
        QVERIFY(f.logIn());
        f.conference.join(QStringLiteral("Plum"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QTRY_COMPARE(f.sentJoins(), attempt);
            QVERIFY(f.deliver(lockedPresence()));
            f.client.clock.advance(XMPPConference::rejoinDelayMs);
        }
        QTRY_COMPARE(f.sentJoins(), 3);
        QVERIFY(f.deliver(lockedPresence()));
        // The room's confirmation arrives while the wait after the third refusal is still running,
        // so admission itself has to stop the timer. Otherwise a player already inside would join
        // again.
        QVERIFY(f.deliver("<presence from='" + roomText.toUtf8() + "/Plum'/>"));
        QCOMPARE(f.log.lines, QStringList{QStringLiteral("userJoined")});
        QVERIFY(f.client.clock.pendingTimers().empty());

        f.conference.leave();
        f.log.lines.clear();
        f.conference.join(QStringLiteral("Plum"));
        // The room refuses all six attempts again. Had the earlier refusals still counted, the
        // error would come sooner and the total would stay below 3 + 6.
        for (int attempt = 1; attempt <= 1 + XMPPConference::maxLockedRetries; ++attempt) {
            QVERIFY(f.deliver(lockedPresence()));
            f.client.clock.advance(XMPPConference::rejoinDelayMs);
        }
        QCOMPARE(f.log.lines, QStringList{QStringLiteral("userError 7")});
        // Polled because the peer may receive the last re-join some time after the client has sent
        // it.
        QTRY_COMPARE(f.sentJoins(), 3 + 6);
    }

    // Leaving during the wait drops the pending re-join.
    void leaveDuringTheWaitSendsNoJoin()
    {
        Fixture f;
        QVERIFY(f.logIn());
        f.conference.join(QStringLiteral("Plum"));
        QTRY_COMPARE(f.sentJoins(), 1);
        QVERIFY(f.deliver(lockedPresence()));
        f.conference.leave();
        f.client.clock.advance(10 * XMPPConference::rejoinDelayMs);
        QVERIFY(f.deliver({}));
        QCOMPARE(f.sentJoins(), 1);
        // Leaving also sends no unavailable presence here: the room never let the player in, so
        // the first join remains the one stanza sent.
        QCOMPARE(f.sent().size(), 1);
        QVERIFY(f.log.lines.isEmpty());
    }

    void messagesGoToTheRoom()
    {
        Fixture f;
        QVERIFY(f.logIn());
        // No join comes first; sendMessage() needs a room and a connection, not membership. The
        // text holds markup and a "%1", both of which must reach the peer as plain text.
        f.conference.sendMessage(QStringLiteral("Anyone for riichi? <b>%1</b>"));
        const QList<QDomElement> sent = f.sent(1);
        QCOMPARE(sent.size(), 1);
        const QDomElement message = sent.at(0);
        QCOMPARE(message.attribute(QStringLiteral("to")), roomText);
        QCOMPARE(message.attribute(QStringLiteral("type")), QStringLiteral("groupchat"));
        QCOMPARE(message.firstChildElement(QStringLiteral("body")).text(), QStringLiteral("Anyone for riichi? <b>%1</b>"));
    }

    // A lost connection forgets the room silently; leaving afterwards sends nothing.
    void disconnectForgetsTheRoom()
    {
        Fixture f;
        QVERIFY(f.logIn());
        QVERIFY(f.enter(QStringLiteral("Plum")));
        const qsizetype sentBefore = f.sent().size();
        f.client.peer.disconnectClient();
        // The client learns of the lost connection through its event loop, so the state has to be
        // polled before the conference is examined.
        QTRY_COMPARE(f.client.client.state(), int(XMPPClient::Disconnected));
        QVERIFY(!f.conference.isJoined());
        QVERIFY(f.log.lines.isEmpty());
        // Membership is already forgotten, so this must neither send a stanza nor change the count
        // taken before the loss.
        f.conference.leave();
        QCOMPARE(f.sent().size(), sentBefore);
    }

    // Destroying a joined conference leaves the room; a destroyed client is forgotten.
    void destructionLeavesAndClientLossIsSafe()
    {
        Fixture f;
        QVERIFY(f.logIn());
        {
            // The resource passed here is not part of a room's address and is dropped, as the next
            // check shows. The inner block exists so that the conference is destroyed while the
            // client is still connected.
            XMPPConference table(&f.client.client, XMPPJid(QStringLiteral("conference.localhost"),
                                                           QStringLiteral("table-12"), QStringLiteral("ignored")),
                                 nullptr, f.client.clock);
            QCOMPARE(table.roomJid().toString(), QStringLiteral("table-12@conference.localhost"));
            table.join(QStringLiteral("Plum"));
            f.client.peer.sendRaw("<presence from='table-12@conference.localhost/Plum'/>");
            QTRY_VERIFY(table.isJoined());
        }
        const QList<QDomElement> sent = f.sent(2);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).attribute(QStringLiteral("type")), QStringLiteral("unavailable"));
        // The leave sent by the destructor goes to the room under the joined nick, just as a call
        // to leave() would send it.
        QCOMPARE(sent.at(1).attribute(QStringLiteral("to")), QStringLiteral("table-12@conference.localhost/Plum"));

        auto client = std::make_unique<XMPPClient>();
        XMPPConference orphan(client.get(), room, nullptr);
        // The client goes first and the conference outlives it. From here on it must act like one
        // made without a client: not joined, and join() throws.
        client.reset();
        QVERIFY(!orphan.isJoined());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, orphan.join(QStringLiteral("Plum")));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included below,
// after the class.
MAHJONG_TEST_MAIN_CORE(TestXmppConference)
#include "tst_xmpp_conference.moc"
