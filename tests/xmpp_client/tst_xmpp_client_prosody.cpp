// XMPPClient against a private Prosody: login over STARTTLS, the own presence as a contact sees it,
// subscriptions both ways, discovery of the MUC service and a room that echoes a message.

#include "event_wait.h"
#include "image_bytes.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "test_main.h"
#include "xmpp_client/xmpp_client.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QScopeGuard>
#include <QSignalSpy>

using mahjong::test::encodedImage;

namespace {

// Runs XMPPClient against a real server process and checks results through its signals and state.
// Each test starts its own ProsodyServer with two accounts, wraps a client in a Player and waits
// for Ready before using the session. The network answers arrive through the event loop, so signal
// spies are created before the call that triggers them, and results are awaited with a limit of 10
// seconds. Further tests cover a rejected password, plain text connections, vCards and refused
// room creation.
const QString alice = QStringLiteral("10234");
const QString bob = QStringLiteral("20411");

QImage filledImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled to give the same picture on each run.
    image.fill(qRgb(30, 140, 90));
    return image;
}

// The resource stays empty, which addresses the account and not one session of it. Subscriptions
// and vCard requests below use this form.
XMPPJid bareJid(const QString& user)
{
    return XMPPJid(QString::fromLatin1(ProsodyServer::domain), user, QString());
}

// One client together with the account name it logs in with and the clock it is built on. Two
// players in one test have separate sessions and clocks.
class Player
{
public:
    explicit Player(const QString& user, bool trustTestCa = true)
        : user(user)
    {
        // The CA has to be set before start(), as the certificate is checked while connecting.
        // Passing false keeps the client's own default.
        if (trustTestCa)
            client.setCaCertificates({test_certificates::caCertificate()});
    }

    // Returns at once; callers follow it with waitForState(). The password is the user name plus
    // "-pw", for example "10234-pw", and must match what startServer() registers.
    void start(quint16 port, int policy = XMPPClient::TlsRequired)
    {
        client.login(user, user + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, policy);
    }

    // Returns false if the state is not reached in time, so it belongs inside QVERIFY. It looks at
    // the current state, so a state that was passed through between two looks may be missed.
    bool waitForState(int state) { return mahjong::test::waitFor([&] { return client.state() == state; }, 10000); }

    QString user;
    // Declared before the client because members are built in this order and the client's
    // constructor takes the clock. In destruction the order is reversed, so the clock outlives the
    // client.
    SettableClock clock;
    XMPPClient client{nullptr, clock};
};

} // namespace

class TestXmppClientProsody : public QObject
{
    Q_OBJECT

private:
    // Returns a bool for the caller's QVERIFY, because a failed QVERIFY in here would only leave
    // the helper and not the test. The accounts are added only after a successful start; both
    // exist even in tests that use one.
    bool startServer(ProsodyServer& server, const ProsodyServer::Options& options = {})
    {
        QString error;
        if (!server.start(options, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        server.addAccount(alice, alice + QStringLiteral("-pw"));
        server.addAccount(bob, bob + QStringLiteral("-pw"));
        return true;
    }

private slots:
    void loginOverStartTls()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player player(alice);
        // The spy exists before start(), so a signal emitted early in the connection is counted
        // too.
        QSignalSpy connected(&player.client, &XMPPClient::connected);
        player.start(server.port());
        QVERIFY(player.waitForState(XMPPClient::Ready));
        QCOMPARE(connected.size(), 1);
        // Only the start is compared, since the resource after the slash is not fixed by the test.
        QVERIFY(player.client.jid().toString().startsWith(alice + QStringLiteral("@localhost/")));
        QCOMPARE(player.client.serverJid().toString(), QStringLiteral("localhost"));
    }

    void wrongPasswordAsksForAnother()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player player(alice);
        QSignalSpy errors(&player.client, &XMPPClient::xmppError);
        // Calls login() directly because start() would supply the right password.
        player.client.login(alice, QStringLiteral("wrong"));
        player.client.connectToHost(QStringLiteral("localhost"), server.port(), XMPPClient::TlsRequired);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
        QCOMPARE(errors.at(0).at(0).value<XMPPClient::XMPPError>(), XMPPClient::AuthRetry);
        // Giving new credentials is enough to go on: the test makes no second connectToHost()
        // call, yet the client must reach Ready.
        player.client.login(alice, alice + QStringLiteral("-pw"));
        QVERIFY(player.waitForState(XMPPClient::Ready));
    }

    // A server without TLS: refused unless the loopback seam is on.
    void plainTextServer_data()
    {
        QTest::addColumn<bool>("seam");
        QTest::newRow("seam off") << false;
        QTest::newRow("seam on") << true;
    }

    void plainTextServer()
    {
        QFETCH(bool, seam);
        ProsodyServer server;
        ProsodyServer::Options options;
        options.tls = false;
        QVERIFY(startServer(server, options));
        Player player(alice);
        player.client.setPlaintextLoopbackAllowed(seam);
        QSignalSpy errors(&player.client, &XMPPClient::xmppError);
        // This policy alone does not admit a server without TLS. With the seam off the same call
        // must end in an error and a disconnect; only setPlaintextLoopbackAllowed(true) lets it
        // reach Ready.
        player.start(server.port(), XMPPClient::TlsWhenOffered);
        if (seam) {
            QVERIFY(player.waitForState(XMPPClient::Ready));
            QVERIFY(errors.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
            // The second argument of the signal carries the readable text, the first the error
            // kind.
            QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("stream_error, code: 13, what: TLS required"));
            QVERIFY(player.waitForState(XMPPClient::Disconnected));
        }
    }

    void subscriptionsAndPresence()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        Player b(bob);
        const QByteArray hash = QCryptographicHash::hash("avatar", QCryptographicHash::Sha1);
        // The table and hash are set before login, so they are part of the first presence, which
        // the server passes on once the subscription is granted.
        a.client.addTable(QStringLiteral("/lobby/riichi/42"));
        a.client.storePhotoHash(hash);
        a.start(server.port());
        b.start(server.port());
        QVERIFY(a.waitForState(XMPPClient::Ready));
        QVERIFY(b.waitForState(XMPPClient::Ready));

        // Each asks for the other's presence and each grants it.
        QSignalSpy requestsToB(&b.client, &XMPPClient::authorizationRequestReceived);
        QSignalSpy requestsToA(&a.client, &XMPPClient::authorizationRequestReceived);
        QSignalSpy presencesAtB(&b.client, &XMPPClient::presence);
        a.client.subscribe(bareJid(bob), false);
        // B may only answer after the request has arrived, so each authorize() is preceded by a
        // wait for the matching signal.
        QTRY_COMPARE_WITH_TIMEOUT(requestsToB.size(), 1, 10000);
        QCOMPARE(requestsToB.at(0).at(0).value<XMPPJid>(), bareJid(alice));
        b.client.authorize(bareJid(alice), true);
        // A subscription runs in one direction. B's grant above lets A see B; this request and A's
        // grant below let B see A.
        b.client.subscribe(bareJid(alice), false);
        QTRY_COMPARE_WITH_TIMEOUT(requestsToA.size(), 1, 10000);
        QCOMPARE(requestsToA.at(0).at(0).value<XMPPJid>(), bareJid(bob));
        a.client.authorize(bareJid(bob), true);

        // B now sees A's presence with the table and the avatar hash.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(presencesAtB.cbegin(), presencesAtB.cend(),
                                             [&](const QList<QVariant>& arguments) {
                                                 const auto presence = arguments.at(0).value<XMPPPresence>();
                                                 // Compares with the full address including the
                                                 // resource, as presence comes from a session and not
                                                 // from the account.
                                                 return presence.from() == a.client.jid()
                                                        && presence.state() == XMPPPresence::AVAILABLE;
                                             }),
                                 10000);
        XMPPPresence seen;
        // Keeps the last match, so if several presences from A were recorded, the newest one is
        // examined.
        for (const QList<QVariant>& arguments : presencesAtB)
            if (arguments.at(0).value<XMPPPresence>().from() == a.client.jid())
                seen = arguments.at(0).value<XMPPPresence>();
        QCOMPARE(seen.tables(), QSet<QString>{QStringLiteral("/lobby/riichi/42")});
        QVERIFY(seen.hasPhotoHash());
        QCOMPARE(seen.photoHash(), hash);

        // A change while Ready reaches B at once.
        presencesAtB.clear();
        // The spy was emptied just before, so whatever it holds from here on arrived after this
        // change.
        a.client.setUserPresence(XMPPPresence::AWAY, QStringLiteral("brb"));
        QTRY_VERIFY_WITH_TIMEOUT(!presencesAtB.isEmpty(), 10000);
        const auto away = presencesAtB.constLast().at(0).value<XMPPPresence>();
        QCOMPARE(away.state(), XMPPPresence::AWAY);
        QCOMPARE(away.status(), QStringLiteral("brb"));
    }

    void discoveryAndRoom()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        a.start(server.port());
        QVERIFY(a.waitForState(XMPPClient::Ready));

        QSignalSpy services(&a.client, &XMPPClient::conferenceJID);
        a.client.discoverConferenceService();
        QTRY_COMPARE_WITH_TIMEOUT(services.size(), 1, 10000);
        // The discovered address is used for all room addresses below, so the rest of the test
        // depends on discovery working.
        const XMPPJid service = services.at(0).at(0).value<XMPPJid>();
        QCOMPARE(service.toString(), QString::fromLatin1(ProsodyServer::mucDomain));

        // The room is lobby at the service. An occupant is the same address with the nickname as
        // resource, here "Plum Blossom".
        const XMPPJid room(service.toString(), QStringLiteral("lobby"), QString());
        const XMPPJid occupant(service.toString(), QStringLiteral("lobby"), QStringLiteral("Plum Blossom"));
        QSignalSpy presences(&a.client, &XMPPClient::presence);
        QSignalSpy messages(&a.client, &XMPPClient::messageReceived);
        a.client.joinRoom(room, QStringLiteral("Plum Blossom"));
        // The room reflects the own presence back from the occupant address, which tells that the
        // join is complete. The group message must wait for this, because a room accepts messages
        // only from its occupants.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(presences.cbegin(), presences.cend(),
                                             [&](const QList<QVariant>& arguments) {
                                                 return arguments.at(0).value<XMPPPresence>().from() == occupant;
                                             }),
                                 10000);

        XMPPMessage message(room, XMPPMessage::GROUPCHAT);
        message.setBody(QStringLiteral("Anyone for a riichi game?"));
        a.client.sendMessage(message);
        // A room sends each group message to its sender as well. The echo comes from the occupant
        // address, not from the account, so both sender and body are checked.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(messages.cbegin(), messages.cend(),
                                             [&](const QList<QVariant>& arguments) {
                                                 const auto echo = arguments.at(0).value<XMPPMessage>();
                                                 return echo.from() == occupant
                                                        && echo.body() == u"Anyone for a riichi game?";
                                             }),
                                 10000);

        QSignalSpy rooms(&a.client, &XMPPClient::conferenceRooms);
        a.client.requestConferenceRooms(service);
        QTRY_COMPARE_WITH_TIMEOUT(rooms.size(), 1, 10000);
        // Looks for the room in the list without requiring it to be the only one.
        QVERIFY(rooms.at(0).at(0).value<QList<XMPPJid>>().contains(room));

        a.client.leaveRoom(room, QStringLiteral("Plum Blossom"));
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(presences.cbegin(), presences.cend(),
                                             [&](const QList<QVariant>& arguments) {
                                                 const auto left = arguments.at(0).value<XMPPPresence>();
                                                 // The spy still holds the join presence from the
                                                 // same occupant, so the sender alone would match at
                                                 // once. Only the UNAVAILABLE state identifies the
                                                 // leave.
                                                 return left.from() == occupant
                                                        && left.state() == XMPPPresence::UNAVAILABLE;
                                             }),
                                 10000);
        // Leaving a room ends the occupancy but not the session.
        QCOMPARE(a.client.state(), int(XMPPClient::Ready));
    }

    // With room creation restricted, entering a new room comes back as an error presence.
    // The server answers the request for the own vCard, sent to the own bare address, without a sender.
    void ownVCardArrives()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        // Unequal sides make the size check below sensitive to swapped dimensions.
        server.setVCardPhoto(alice, QStringLiteral("image/png"), encodedImage(filledImage(5, 7), "PNG"));
        Player a(alice);
        a.start(server.port());
        QVERIFY(a.waitForState(XMPPClient::Ready));
        QSignalSpy cards(&a.client, &XMPPClient::vCardReceived);
        a.client.requestVCard(bareJid(alice));
        QTRY_COMPARE_WITH_TIMEOUT(cards.size(), 1, 10000);
        QCOMPARE(cards.at(0).at(0).value<XMPPJid>(), bareJid(alice));
        QCOMPARE(cards.at(0).at(1).value<XMPPVCard>().photo.size(), QSize(5, 7));
    }

    // Another user sends vCard results with large pictures for requests of Alice's, pending or not: none is
    // taken, and none is decoded (the image reader's allocation limit makes every decode of such a picture
    // a warning). Bob's real answer still arrives.
    void forgedVCardResultsAreNotDecoded()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        server.addAccount(QStringLiteral("66613"), QStringLiteral("66613-pw"));
        server.setVCardPhoto(bob, QStringLiteral("image/png"), encodedImage(filledImage(4, 4), "PNG"));
        Player a(alice);
        a.start(server.port());
        QVERIFY(a.waitForState(XMPPClient::Ready));
        // A raw client is used here because the stanzas are written by hand, with ids chosen by
        // the test.
        RawXmppClient mallory;
        QString error;
        QVERIFY2(mallory.login({server.port(), QStringLiteral("66613"), QStringLiteral("66613-pw")}, &error), qPrintable(error));

        QImage large(XMPPVCard::maxPhotoDimension, XMPPVCard::maxPhotoDimension, QImage::Format_ARGB32);
        large.fill(qRgba(200, 20, 20, 255));
        const QByteArray vCard = "<vCard xmlns='vcard-temp'><PHOTO><TYPE>image/png</TYPE><BINVAL>"
                                 + encodedImage(large, "PNG").toBase64() + "</BINVAL></PHOTO></vCard>";
        const int limit = QImageReader::allocationLimit();
        // The limit is in megabytes and holds for the whole process. At 4 bytes per pixel a square
        // image wider than 512 pixels exceeds it, while Bob's 4 by 4 picture needs only 64 bytes
        // and still decodes.
        QImageReader::setAllocationLimit(1);
        // Runs on every way out, including a failed check that returns early, so later tests get
        // the old limit back.
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        // Turns Qt's warning about a refused allocation into a test failure. A decode that was
        // tried and refused would otherwise pass unnoticed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Rejecting image")));

        QSignalSpy cards(&a.client, &XMPPClient::vCardReceived);
        QSignalSpy messages(&a.client, &XMPPClient::messageReceived);
        // Sent first, so that a request is outstanding while the forged results come in.
        a.client.requestVCard(bareJid(bob));
        QByteArray forged;
        // The ids 1 to 40 are tried in turn, all addressed to Alice's full address so that the
        // server routes them to her session.
        for (int id = 1; id <= 40; ++id)
            forged += "<iq type='result' id='" + QByteArray::number(id) + "' to='" + a.client.jid().toString().toUtf8() + "'>"
                      + vCard + "</iq>";
        // The message goes last in the same stream. Stanzas from one sender to one recipient keep
        // their order, so once "done" has arrived the forged results have already been delivered.
        mallory.send(forged + "<message to='" + a.client.jid().toString().toUtf8() + "'><body>done</body></message>");
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
        // Exactly one card may be reported. The sender and the 4 by 4 size below show that it is
        // Bob's.
        QTRY_COMPARE_WITH_TIMEOUT(cards.size(), 1, 10000);
        QCOMPARE(cards.at(0).at(0).value<XMPPJid>(), bareJid(bob));
        QCOMPARE(cards.at(0).at(1).value<XMPPVCard>().photo.size(), QSize(4, 4));
        QCOMPARE(a.client.state(), int(XMPPClient::Ready));
    }

    void restrictedRoomCreation()
    {
        ProsodyServer server;
        ProsodyServer::Options options;
        options.restrictRoomCreation = true;
        QVERIFY(startServer(server, options));
        Player a(alice);
        a.start(server.port());
        QVERIFY(a.waitForState(XMPPClient::Ready));
        QSignalSpy presences(&a.client, &XMPPClient::presence);
        // No room of this name exists on the fresh server, so joining it amounts to creating it.
        const XMPPJid room(QString::fromLatin1(ProsodyServer::mucDomain), QStringLiteral("table-7"), QString());
        a.client.joinRoom(room, QStringLiteral("Plum"));
        QTRY_VERIFY_WITH_TIMEOUT(!presences.isEmpty(), 10000);
        const auto refusal = presences.constLast().at(0).value<XMPPPresence>();
        QCOMPARE(refusal.state(), XMPPPresence::ERROR);
        // The cause must have been read from the stanza as well, not just the error type.
        QVERIFY(refusal.error() != XMPPPresence::ERROR_NONE);
        // A refused room is an error of that room only, and the session stays usable.
        QCOMPARE(a.client.state(), int(XMPPClient::Ready));
    }
};

MAHJONG_TEST_MAIN_CORE(TestXmppClientProsody)
#include "tst_xmpp_client_prosody.moc"
