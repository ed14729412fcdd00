// PlayerDb between the real ConnectionManager (against the scripted game server) and an XMPPClient (against
// the scripted XMPP peer): names, addresses, avatars from vCards and what it refuses to act on.

#include "connection_manager_harness.h"
#include "event_wait.h"
#include "fake_game_server.h"
#include "image_bytes.h"
#include "logged_in_client.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QCryptographicHash>
#include <QSignalSpy>

namespace gp = game_protocol;
namespace pp = platform_protocol;

using mahjong::test::encodedImage;

namespace {

// Runs PlayerDb against scripted servers and checks what it returns, signals and sends. Names
// enter through the ConnectionManager, either pushed directly or answered by GameServer, and
// pictures enter as vCards that VCardServer hands to the logged-in chat client. VCardServer also
// records who was asked for, so a test can count requests as well as look at results. Tests of
// pictures call settle() before counting, since requests and answers travel through the event
// loop.
constexpr qint32 ownPid = 10234;
constexpr qint32 friendPid = 20411;

// Decodes the message inside a finished frame by skipping the four bytes in front of it. The
// caller names the type M and must know it fits; the frame must hold at least those four bytes.
template<class M>
M innerOf(const std::vector<unsigned char>& finished)
{
    styx_istream in(message_t(finished.begin() + 4, finished.end()));
    M message;
    in >> message;
    return message;
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Returns the raw 20-byte digest; callers add toHex() where the text form used in presences is
// needed.
QByteArray sha1(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The game server answers the versions and the login, names of players it knows, and screen-name queries for
// "Kana" (player 77); other names are not found.
struct GameServer
{
    // Declared before cm, so it is destroyed after it and outlives the connection made to it.
    FakeGameServer server;
    ConnectionManager cm{false};

    bool logIn()
    {
        // The answers are set up before the server starts, so none of the client's first messages
        // can arrive unanswered.
        server.replyTo(pp::version_packet::class_id, {finished_frame(pp::version_packet{101, 2, 6523})});
        server.replyTo(pp::game_version_packet::class_id, {finished_frame(pp::game_version_packet{101, 2, "2758"})});
        server.replyTo(pp::login_packet::class_id, {finished_frame(pp::login_response_packet{"Me", ownPid, 0, 1, {}, {}})});
        server.answerWith(pp::player_query_packet::class_id, [](const message_t& frame) {
            styx_istream in(frame);
            pp::player_query_packet query;
            in >> query;
            // Only friendPid has a name. For any other player the reply carries an empty name and
            // status 2 instead of 0.
            const bool known = query.player_id == friendPid;
            return std::vector<std::vector<unsigned char>>{finished_frame(pp::player_query_response_packet{
                query.player_id, known ? "Mei" : "", static_cast<std::uint8_t>(known ? 0 : 2), {}})};
        });
        server.answerWith(pp::service_transport_packet::class_id, [](const message_t& frame) {
            styx_istream in(frame);
            pp::service_transport_packet request;
            in >> request;
            std::vector<unsigned char> reply;
            // Index 4 is the first byte after the four that innerOf skips, and it holds the class
            // id that tells which request was wrapped.
            if (request.message.at(4) == gp::query_screenname_info::class_id) {
                const auto query = innerOf<gp::query_screenname_info>(request.message);
                reply = query.screen_name == "Kana" ? finished_frame(gp::screenname_info{true, "Kana", 77})
                                                    : finished_frame(gp::error_response{11, {}});
            } else {
                // Every request other than a name query is simply accepted; the setScreennameOk in
                // screennameChangeIsTakenAtOnce comes from here.
                reply = finished_frame(gp::ok_response{});
            }
            // The reply repeats the request's seq, tying the answer to the question.
            return std::vector<std::vector<unsigned char>>{finished_frame(pp::service_transport_packet{ownPid, request.seq, {}, 0, reply})};
        });
        if (!server.start())
            return false;
        // Both spies exist before connect_to, so a signal cannot be missed. The login is sent only
        // after the version check has finished, and each wait ends after 10 seconds at the latest.
        QSignalSpy versions(&cm, &ConnectionManager::versionCheckComplete);
        QSignalSpy success(&cm, &ConnectionManager::loginSuccess);
        cm.connect_to(QStringLiteral("localhost"), server.port());
        if (!mahjong::test::waitFor([&] { return versions.size() == 1; }, 10000))
            return false;
        cm.login(QStringLiteral("me"), QStringLiteral("pw"));
        return mahjong::test::waitFor([&] { return success.size() == 1; }, 10000);
    }
};

// The vCard requests the XMPP peer has seen, by addressee; it answers each from `cards` (none: an error).
struct VCardServer
{
    // Holds only requests to read a vCard, in order of arrival and with repeats, so its size is
    // the number of fetches.
    QStringList requests;
    QMap<QString, QByteArray> cards;

    ScriptedXmppPeer::Answer answer()
    {
        // The returned function keeps a pointer to this object, so the VCardServer must live as
        // long as the peer may call it.
        return [this](const QDomElement& iq) -> QByteArray {
            if (iq.localName() != u"iq" || iq.firstChildElement().namespaceURI() != u"vcard-temp")
                return {};
            const QByteArray id = iq.attribute(QStringLiteral("id")).toUtf8();
            // A changed vCard is acknowledged but not stored: cards stays as the test filled it,
            // and the request is not recorded.
            if (iq.attribute(QStringLiteral("type")) == u"set")
                return "<iq type='result' id='" + id + "'/>";
            const QString to = iq.attribute(QStringLiteral("to"));
            // Recorded before the lookup, so requests that end in an error are counted as well.
            requests << to;
            if (!cards.contains(to))
                return "<iq type='error' id='" + id + "' from='" + to.toUtf8()
                       + "'><error type='cancel'><item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
            return "<iq type='result' id='" + id + "' from='" + to.toUtf8() + "'>" + cards.value(to) + "</iq>";
        };
    }
};

QByteArray photoCard(const QByteArray& png)
{
    return "<vCard xmlns='vcard-temp'><PHOTO><TYPE>image/png</TYPE><BINVAL>" + png.toBase64() + "</BINVAL></PHOTO></vCard>";
}

// An empty photoElement leaves an x element without a photo, which is the "no hash" case.
QByteArray presenceOf(const QString& from, const QByteArray& photoElement)
{
    return "<presence from='" + from.toUtf8() + "'><x xmlns='vcard-temp:x:update'>" + photoElement + "</x></presence>";
}

const QString friendJid = QStringLiteral("20411@localhost");

// A PlayerDb on a logged-in chat client; the game server is not needed for pictures.
struct Pictures
{
    // The order of the members matters: vcards comes before xmpp, whose peer calls into it, and db
    // comes last because it uses cm and the client. Destruction runs the other way round.
    VCardServer vcards;
    LoggedInClient xmpp;
    ConnectionManager cm{false};
    PlayerDb db{&cm, &xmpp.client};

    bool logIn()
    {
        // Set before the login, so that a vCard request sent as soon as the chat is up is answered
        // and recorded too.
        xmpp.peer.setAnswer(vcards.answer());
        return xmpp.logIn();
    }

    // Waits for two round trips of a marker request: whatever the peer sent before has been handled, and what
    // that made the client send has reached the peer and been answered.
    void settle()
    {
        // No test gives this address a card, so its request ends in vCardReceivedError, the signal
        // waited for below.
        const XMPPJid marker(QStringLiteral("localhost"), QStringLiteral("marker"), QString());
        for (int i = 0; i < 2; ++i) {
            QSignalSpy answered(&xmpp.client, &XMPPClient::vCardReceivedError);
            xmpp.client.requestVCard(marker);
            QVERIFY(mahjong::test::waitFor([&] {
                // Other errors may arrive in between, for instance for a friend without a card, so
                // the wait looks for the marker's address and not for just one signal.
                return std::any_of(answered.cbegin(), answered.cend(),
                                   [&](const QList<QVariant>& arguments) { return arguments.at(0).value<XMPPJid>() == marker; });
            }, 5000));
        }
        // Takes the marker out again, leaving only the requests PlayerDb made.
        vcards.requests.removeAll(marker.toString());
    }
};

} // namespace

class TestPlayerDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setupSearchPaths({}); }

    void namesIgnoreCase()
    {
        ConnectionManager cm(false);
        XMPPClient xmpp;
        PlayerDb db(&cm, &xmpp);
        QSignalSpy updates(&db, &PlayerDb::playerNameUpdate);
        cm.update_player_name(5, QStringLiteral("kana"));
        QCOMPARE(db.pidForScreenname(QStringLiteral("KANA")), 5);
        // Player 7 takes a name that differs from player 5's only in case. The later update wins,
        // so any spelling now leads to 7.
        cm.update_player_name(7, QStringLiteral("Kana"));
        QCOMPARE(db.pidForScreenname(QStringLiteral("kAnA")), 7);
        QVERIFY(db.hasScreenname(QStringLiteral("KANA")));
        QCOMPARE(updates.size(), 2);
        QCOMPARE(updates.at(1), (QList<QVariant>{7, QStringLiteral("Kana")}));

        // Neither a shorter nor a longer name matches; an unknown name gives -1.
        QCOMPARE(db.pidForScreenname(QStringLiteral("Kan")), -1);
        QVERIFY(!db.hasScreenname(QStringLiteral("Kanaa")));
        // The -1 of an unknown name is carried into the address as its node, so callers get an
        // address that belongs to no player.
        QCOMPARE(db.jidForScreenname(QStringLiteral("nobody")).node(), QStringLiteral("-1"));
    }

    // A name is found under any spelling that QString's case-insensitive comparison calls equal, and
    // under no other: accents, a sharp s, a final sigma, letters beyond the basic plane.
    void namesMatchAsCaseInsensitiveComparison_data()
    {
        QTest::addColumn<QString>("learnt");
        QTest::addColumn<QString>("asked");
        QTest::newRow("accents") << QStringLiteral("Émile") << QStringLiteral("éMILE");
        // Case-insensitive comparison folds one character to one character, so the sharp s does
        // not become "SS" and this pair must not match.
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("STRASSE");
        QTest::newRow("sharp s as written") << QStringLiteral("Straße") << QStringLiteral("STRAßE");
        // Both the capital sigma and the final small one fold to the ordinary small sigma, so the
        // two spellings match.
        QTest::newRow("final sigma") << QStringLiteral("ΟΔΥΣΣΕΥΣ") << QStringLiteral("οδυσσευς");
        // These letters take two UTF-16 units each, so folding unit by unit would miss that they
        // are a pair of cases.
        QTest::newRow("beyond the basic plane") << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428X");
        // A lone surrogate has no other case, but the "a" beside it must still match "A".
        QTest::newRow("half a pair") << QStringLiteral("a\xd801") << QStringLiteral("A\xd801");
        QTest::newRow("another name") << QStringLiteral("Mei") << QStringLiteral("Meiko");
        // Signs next to the ASCII letters, which fold to nothing else.
        QTest::newRow("signs beside the letters") << QStringLiteral("@[Mei]^") << QStringLiteral("`{mEI}~");
    }

    void namesMatchAsCaseInsensitiveComparison()
    {
        QFETCH(QString, learnt);
        QFETCH(QString, asked);
        ConnectionManager cm(false);
        XMPPClient xmpp;
        PlayerDb db(&cm, &xmpp);
        cm.update_player_name(9, learnt);
        // The rows hold no expected result; Qt's own comparison supplies it, so the lookup is held
        // to exactly that rule.
        const bool same = QString::compare(learnt, asked, Qt::CaseInsensitive) == 0;
        QCOMPARE(db.hasScreenname(asked), same);
        QCOMPARE(db.pidForScreenname(asked), same ? 9 : -1);
        QCOMPARE(db.pidForScreenname(learnt), 9);
    }

    void placeholderUntilTheServerAnswers()
    {
        GameServer game;
        QVERIFY(game.logIn());
        XMPPClient xmpp;
        PlayerDb db(&game.cm, &xmpp);
        QSignalSpy updates(&db, &PlayerDb::playerNameUpdate);
        // The first call returns the placeholder at once and sets off the query; the real name
        // arrives later with playerNameUpdate.
        QCOMPARE(db.screenname(friendPid), QStringLiteral("player-20411"));
        QCOMPARE(db.screennameForJid(XMPPJid(QStringLiteral("localhost"), QStringLiteral("20411"), QStringLiteral("r"))),
                 QStringLiteral("player-20411"));
        // Two lookups were made for the same player, one by pid and one by address, yet a single
        // update is expected.
        QTRY_COMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0), (QList<QVariant>{friendPid, QStringLiteral("Mei")}));
        QCOMPARE(db.screenname(friendPid), QStringLiteral("Mei"));
        QCOMPARE(db.pidForScreenname(QStringLiteral("MEI")), friendPid);
    }

    void screennameQueries()
    {
        GameServer game;
        QVERIFY(game.logIn());
        // The chat client must be logged in here, because the address in the result takes its
        // domain from it.
        LoggedInClient xmpp;
        QVERIFY(xmpp.logIn());
        PlayerDb db(&game.cm, &xmpp.client);
        QSignalSpy found(&db, &PlayerDb::searchJidResult);
        QSignalSpy failed(&db, &PlayerDb::searchJidError);
        db.queryScreenname(QStringLiteral("Kana"));
        QTRY_COMPARE(found.size(), 1);
        QCOMPARE(found.at(0).at(0).value<XMPPJid>().toString(), QStringLiteral("77@localhost"));
        // A successful search also teaches the directory the name, which can then be looked up in
        // any case.
        QCOMPARE(db.pidForScreenname(QStringLiteral("kana")), 77);
        db.queryScreenname(QStringLiteral("Nobody"));
        QTRY_COMPARE(failed.size(), 1);
        // The server's error_response with code 11 comes out as this text.
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Screen name not found"));
        // The failed search must not report a result as well; the 1 is still Kana's.
        QCOMPARE(found.size(), 1);
    }

    void screennameChangeIsTakenAtOnce()
    {
        GameServer game;
        QVERIFY(game.logIn());
        XMPPClient xmpp;
        PlayerDb db(&game.cm, &xmpp);
        db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        QCOMPARE(db.ownScreenname(), QStringLiteral("Me"));
        QSignalSpy updates(&db, &PlayerDb::playerNameUpdate);
        QSignalSpy ok(&db, &PlayerDb::setScreennameOk);
        db.setScreenname(QStringLiteral("Jade"));
        // No event loop runs between setScreenname and these checks, so the new name is in place
        // before the server can have answered. That is also why ok is still empty.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0), (QList<QVariant>{ownPid, QStringLiteral("Jade")}));
        QCOMPARE(ok.size(), 0);
        QCOMPARE(db.ownScreenname(), QStringLiteral("Jade"));
        QCOMPARE(db.pidForScreenname(QStringLiteral("jade")), ownPid);
        QTRY_COMPARE(ok.size(), 1);
    }

    // The account answers of the connection reach the directory's users unchanged.
    void accountAnswersAreRelayed()
    {
        ConnectionManager cm(false);
        XMPPClient xmpp;
        PlayerDb db(&cm, &xmpp);
        QStringList seen;
        connect(&db, &PlayerDb::registerUserOk, this, [&](bool active) { seen << QStringLiteral("registered %1").arg(active); });
        connect(&db, &PlayerDb::registerUserFailed, this, [&](const QString& r) { seen << "register failed " + r; });
        connect(&db, &PlayerDb::setScreennameOk, this, [&] { seen << "name ok"; });
        connect(&db, &PlayerDb::setScreennameFailed, this,
                [&](const QString& r, bool needs) { seen << QStringLiteral("name failed %1 %2").arg(r).arg(needs); });
        connect(&db, &PlayerDb::changePasswordOk, this, [&] { seen << "password ok"; });
        connect(&db, &PlayerDb::changePasswordFailed, this, [&](const QString& r) { seen << "password failed " + r; });
        // The signals are emitted by hand on an unconnected ConnectionManager, so only the
        // forwarding is tested. A bool shows up in the text as 1 or 0.
        emit cm.registerUserOk(true);
        emit cm.registerUserFailed("taken");
        emit cm.setScreennameOk();
        emit cm.setScreennameFailed("rude", false);
        emit cm.changePasswordOk();
        emit cm.changePasswordFailed("short");
        QCOMPARE(seen, (QStringList{"registered 1", "register failed taken", "name ok", "name failed rude 0", "password ok",
                                    "password failed short"}));
    }

    void accountRequestsGoToTheServer()
    {
        mahjong::test::ConnectionManagerHarness h;
        XMPPClient xmpp;
        PlayerDb db(&h.cm, &xmpp);
        db.registerUser("ann", "secret", "ann@example.org", "A7");
        db.changePassword("better");
        QCOMPARE(h.sent().size(), 2u);
        // Two layers are opened: the transport packet after the frame's first four bytes here,
        // then the message inside it with innerOf.
        styx_istream local(message_t(h.sent().at(0).begin() + 4, h.sent().at(0).end()));
        pp::local_service_transport_packet registration;
        local >> registration;
        // The code "A7" is the last argument of registerUser but the second field of the message,
        // so a mix-up of the strings would show here.
        QCOMPARE(innerOf<gp::register_new_player>(registration.message),
                 (gp::register_new_player{ConnectionManager::partner_id(), "A7", "ann", "secret", "ann@example.org"}));
        styx_istream service(message_t(h.sent().at(1).begin() + 4, h.sent().at(1).end()));
        // The password change travels in a service_transport_packet, unlike the registration,
        // which uses the local variant.
        pp::service_transport_packet change;
        service >> change;
        QCOMPARE(innerOf<gp::change_password>(change.message), gp::change_password{"better"});
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<int>("pid");
        QTest::newRow("bare") << "20411@localhost" << 20411;
        QTest::newRow("full") << "20411@localhost/desk" << 20411;
        QTest::newRow("node only") << "42" << 42;
        QTest::newRow("not a number") << "mei@localhost" << 0;
        QTest::newRow("empty") << "" << 0;
        // The node "table-7" is not a number, and the 20411 in the resource must not be taken for
        // the player.
        QTest::newRow("room occupant") << "table-7@conference.localhost/20411" << 0;
        // 99999999999 is above the largest int, 2147483647, and must give 0, not a wrapped number.
        QTest::newRow("beyond int") << "99999999999@localhost" << 0;
    }

    void addresses()
    {
        QFETCH(QString, jid);
        QFETCH(int, pid);
        QCOMPARE(PlayerDb::pidFromJid(XMPPJid(jid, QString(), QString())), pid);
    }

    void jidForPidUsesTheServerDomain()
    {
        LoggedInClient xmpp;
        QVERIFY(xmpp.logIn());
        ConnectionManager cm(false);
        PlayerDb db(&cm, &xmpp.client);
        QCOMPARE(db.jidForPid(20411).toString(), QStringLiteral("20411@localhost"));
        // A pid of -1 gets no special treatment; it is written into the address like any other.
        QCOMPARE(db.jidForPid(-1).toString(), QStringLiteral("-1@localhost"));
        QVERIFY(db.jidForPid(7).resource().isEmpty());
        db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        QCOMPARE(db.ownPidString(), QStringLiteral("10234"));
    }

    void defaultPictures()
    {
        // Both sides are brought to one pixel format, so the comparison is about the pictures and
        // not about how they are stored.
        const auto argb = [](const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); };
        const QImage brown = QImage(QStringLiteral("resources:/avatar-default-brown.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!brown.isNull());
        QCOMPARE(PlayerDb::defaultAvatarFiles().size(), 9);
        for (const QString& file : PlayerDb::defaultAvatarFiles())
            QVERIFY2(!QImage(file).isNull(), qPrintable(file));
        QCOMPARE(argb(PlayerDb::defaultPicture(3)), brown);
        // With nine pictures the choice repeats every nine pids: 12 mod 9 is 3, the same as for
        // pid 3.
        QCOMPARE(argb(PlayerDb::defaultPicture(12)), brown);
        // As unsigned, -1 is 4294967295, and that mod 9 is 3 again, so the unknown pid also gets
        // the brown picture.
        QCOMPARE(argb(PlayerDb::defaultPicture(static_cast<unsigned>(-1))), brown);
        QVERIFY(argb(PlayerDb::defaultPicture(4)) != brown);
    }

    void uncachedPictureIsAskedForOnce()
    {
        Pictures p;
        QVERIFY(p.logIn());
        // With false as second argument a picture not yet cached comes back null; with true the
        // player's default picture stands in for it.
        QVERIFY(p.db.picture(friendPid, false).isNull());
        QCOMPARE(p.db.picture(friendPid, true).toImage(), PlayerDb::defaultPicture(friendPid).toImage());
        p.db.picture(friendPid, false);
        p.settle();
        // Three calls were made while the first request was open, and they led to one request.
        QCOMPARE(p.vcards.requests, QStringList{friendJid});

        // The failed request is over: the next call asks again.
        p.db.picture(friendPid, false);
        p.settle();
        QCOMPARE(p.vcards.requests, (QStringList{friendJid, friendJid}));
    }

    void noRequestWhileTheChatIsDown()
    {
        Pictures p;
        // Asked before the login: nothing is sent, and nothing is kept to be sent once the chat is
        // up.
        QVERIFY(p.db.picture(friendPid, false).isNull());
        QVERIFY(p.logIn());
        p.settle();
        QVERIFY(p.vcards.requests.isEmpty());
    }

    void photosAreScaledToFit_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("cached");
        // The longer side is brought to 64 and the other follows: 100 * 64 / 200 = 32.
        QTest::newRow("wide") << QSize(200, 100) << QSize(64, 32);
        // 30 * 64 / 90 is 21.3, which becomes 21.
        QTest::newRow("tall") << QSize(30, 90) << QSize(21, 64);
        // Photos below the limit are not enlarged.
        QTest::newRow("small stays") << QSize(40, 40) << QSize(40, 40);
        QTest::newRow("exactly the limit") << QSize(64, 64) << QSize(64, 64);
    }

    void photosAreScaledToFit()
    {
        QFETCH(QSize, photo);
        QFETCH(QSize, cached);
        Pictures p;
        p.vcards.cards.insert(friendJid, photoCard(encodedImage(filled(photo.width(), photo.height(), qRgb(200, 10, 10)), "PNG")));
        QVERIFY(p.logIn());
        QSignalSpy updates(&p.db, &PlayerDb::playerPictureUpdate);
        p.db.picture(friendPid, true);
        // Wait for the photo first; before the update the next call would return a null picture.
        QTRY_COMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0).at(0).toInt(), friendPid);
        const QPixmap picture = p.db.picture(friendPid, false);
        QCOMPARE(picture.size(), cached);
        // A photo of one colour keeps that colour when scaled, so the centre pixel tells it from a
        // default picture.
        QCOMPARE(picture.toImage().pixelColor(cached.width() / 2, cached.height() / 2), QColor(200, 10, 10));
        p.settle();
        // The second call to picture() was answered from the cache.
        QCOMPARE(p.vcards.requests.size(), 1);
    }

    // A vCard without a photo caches the default picture; any announced hash then differs from its empty one.
    void presenceHashDecidesOnRefetching_data()
    {
        QTest::addColumn<bool>("cardHasPhoto");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QByteArray>("photoElement");
        QTest::addColumn<bool>("refetched");

        const QByteArray png = encodedImage(filled(8, 8, qRgb(1, 2, 3)), "PNG");
        // The hash covers the PNG bytes as sent in the vCard, not the decoded or scaled picture,
        // and is written in hex.
        const QByteArray same = "<photo>" + sha1(png).toHex() + "</photo>";
        const QByteArray other = "<photo>" + sha1("other").toHex() + "</photo>";
        QTest::newRow("same hash") << true << friendJid + "/desk" << same << false;
        QTest::newRow("changed hash") << true << friendJid + "/desk" << other << true;
        // A presence that names no photo hash says nothing about a change, so the cached picture
        // stays.
        QTest::newRow("no hash") << true << friendJid + "/desk" << QByteArray() << false;
        QTest::newRow("no photo, any hash") << false << friendJid + "/desk" << same << true;
        // The node is the friend's, but the domain is not the own server's, so the changed hash is
        // ignored.
        QTest::newRow("another domain") << true << QString("20411@elsewhere.example/desk") << other << false;
        QTest::newRow("room occupant") << true << QString("table-1@conference.localhost/20411") << other << false;
    }

    void presenceHashDecidesOnRefetching()
    {
        QFETCH(bool, cardHasPhoto);
        QFETCH(QString, sender);
        QFETCH(QByteArray, photoElement);
        QFETCH(bool, refetched);
        Pictures p;
        const QByteArray png = encodedImage(filled(8, 8, qRgb(1, 2, 3)), "PNG");
        p.vcards.cards.insert(friendJid, cardHasPhoto ? photoCard(png) : QByteArray("<vCard xmlns='vcard-temp'/>"));
        QVERIFY(p.logIn());
        QSignalSpy updates(&p.db, &PlayerDb::playerPictureUpdate);
        p.db.picture(friendPid, true);
        // The first fetch must be complete before the presence is sent, since the decision
        // compares the announced hash with the cached one.
        QTRY_COMPARE(updates.size(), 1);
        if (!cardHasPhoto)
            QCOMPARE(p.db.picture(friendPid, false).toImage(), PlayerDb::defaultPicture(friendPid).toImage());

        p.xmpp.peer.sendRaw(presenceOf(sender, photoElement));
        p.settle();
        QCOMPARE(p.vcards.requests.size(), refetched ? 2 : 1);
        // A refetch ends in a second update even though the card is unchanged; without a refetch
        // the count stays at 1.
        QTRY_COMPARE(updates.size(), refetched ? 2 : 1);
    }

    void presenceWithoutCacheEntryOrOfOneselfFetchesNothing()
    {
        Pictures p;
        QVERIFY(p.logIn());
        p.db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        // setOwnPlayer asks for the own vCard. That request is let through and cleared, so
        // whatever is recorded afterwards was caused by the presences.
        p.settle();
        p.vcards.requests.clear();
        const QByteArray hash = "<photo>" + sha1("x").toHex() + "</photo>";
        // The friend's picture was never asked for, so there is no cache entry to refresh.
        p.xmpp.peer.sendRaw(presenceOf(friendJid + QStringLiteral("/desk"), hash));
        // The own pid from another resource: the hash is unknown here, but one's own presence does
        // not trigger a fetch.
        p.xmpp.peer.sendRaw(presenceOf(QStringLiteral("10234@localhost/other"), hash));
        p.settle();
        QVERIFY(p.vcards.requests.isEmpty());
    }

    // Only answers to its own open requests, from the player's address at the own server, count.
    void strangeVCardsChangeNothing_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<bool>("requested");
        // The right address, but no request is open for it, so the card must be dropped.
        QTest::newRow("not requested") << friendJid << false;
        QTest::newRow("another domain") << QString("20411@elsewhere.example") << true;
        QTest::newRow("not a player") << QString("mei@localhost") << true;
        QTest::newRow("pid zero") << QString("0@localhost") << true;
        QTest::newRow("negative pid") << QString("-5@localhost") << true;
        // Read as a number this is 20411, the very player with an open request, yet the address is
        // a different one. Comparing pids alone would accept it.
        QTest::newRow("padded number") << QString("+20411@localhost") << true;
    }

    void strangeVCardsChangeNothing()
    {
        QFETCH(QString, sender);
        QFETCH(bool, requested);
        Pictures p;
        QVERIFY(p.logIn());
        if (requested) {
            // Opens a request for the friend. It is still open when the card is emitted below, as
            // no event loop runs in between.
            p.db.picture(friendPid, false);
            p.vcards.requests.clear();
        }
        QSignalSpy updates(&p.db, &PlayerDb::playerPictureUpdate);
        XMPPVCard card;
        card.setPhoto(filled(4, 4, qRgb(9, 9, 9)));
        // Emitted straight from the client object, so the sender can be any address without the
        // peer having to send it.
        emit p.xmpp.client.vCardReceived(XMPPJid(sender, QString(), QString()), card);
        QCOMPARE(updates.size(), 0);
        QVERIFY(p.db.picture(friendPid, false).isNull());
        QVERIFY(p.db.picture(0, false).isNull());
    }

    void ownVCardSetsTheAnnouncedHash()
    {
        Pictures p;
        const QByteArray png = encodedImage(filled(8, 8, qRgb(5, 6, 7)), "PNG");
        p.vcards.cards.insert(QStringLiteral("10234@localhost"), photoCard(png));
        QVERIFY(p.logIn());
        QSignalSpy updates(&p.db, &PlayerDb::playerPictureUpdate);
        p.db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        // The update tells that the own vCard has arrived; only then is its hash known to the
        // presence sent next.
        QTRY_COMPARE(updates.size(), 1);
        p.xmpp.client.setUserPresence(XMPPPresence::AWAY, QString());
        const QDomElement presence = p.xmpp.sentAfterLogin(3).constLast();
        QCOMPARE(presence.firstChildElement(QStringLiteral("x")).firstChildElement(QStringLiteral("photo")).text().toLatin1(),
                 sha1(png).toHex());
        // The same player again (a screen-name change) asks for nothing.
        p.db.setOwnPlayer(ownPid, QStringLiteral("Jade"));
        p.settle();
        // Two calls of setOwnPlayer, one request.
        QCOMPARE(p.vcards.requests, QStringList{QStringLiteral("10234@localhost")});
    }

    void ownPlayerBeforeTheChatShowsTheDefault()
    {
        Pictures p;
        QSignalSpy updates(&p.db, &PlayerDb::playerPictureUpdate);
        p.db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        // With the chat down no vCard can come, so the update is signalled within the call itself.
        QCOMPARE(updates.size(), 1);
        // Once the chat is up, the own vCard is asked for.
        QVERIFY(p.logIn());
        p.settle();
        QCOMPARE(p.vcards.requests, QStringList{QStringLiteral("10234@localhost")});
    }

    void changingThePicture()
    {
        Pictures p;
        QSignalSpy ok(&p.db, &PlayerDb::changePictureOk);
        QSignalSpy failed(&p.db, &PlayerDb::changePictureFailed);
        p.db.setPicture(filled(64, 64, qRgb(0, 0, 255)));
        // Without a chat connection the change fails at once; no wait is needed before the check.
        QCOMPARE(failed.size(), 1);

        QVERIFY(p.logIn());
        p.db.setOwnPlayer(ownPid, QStringLiteral("Me"));
        p.settle();
        // Clears the request made by setOwnPlayer, so the one found below can only follow from the
        // change.
        p.vcards.requests.clear();
        p.db.setPicture(filled(64, 64, qRgb(0, 0, 255)));
        // Comes from the peer's result to the "set" request.
        QTRY_COMPARE(ok.size(), 1);
        // The new picture comes back through the own vCard.
        p.settle();
        QCOMPARE(p.vcards.requests, QStringList{QStringLiteral("10234@localhost")});
        // Still the one failure from before the login.
        QCOMPARE(failed.size(), 1);
    }
};

MAHJONG_TEST_MAIN_GUI(TestPlayerDb)
#include "tst_player_db.moc"
