// Avatars between two players of a private Prosody: an upload announced by presence, the other player's
// directory fetching and caching it once, refetching only on a changed hash, photos it refuses, and a vCard too
// large to read, asked for again only after a while.

#include "event_wait.h"
#include "image_bytes.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSignalSpy>

using mahjong::test::encodedImage;

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 carol = 30517;

QString user(qint32 pid)
{
    return QString::number(pid);
}

QString bare(qint32 pid)
{
    return user(pid) + QStringLiteral("@localhost");
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A player logged in to the chat server, with a directory of its own.
class Player
{
public:
    explicit Player(qint32 pid)
        : pid(pid)
    {
        client.setCaCertificates({test_certificates::caCertificate()});
    }

    bool logIn(quint16 port)
    {
        client.login(user(pid), user(pid) + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        return mahjong::test::waitFor([&] { return client.state() == XMPPClient::Ready; }, 10000);
    }

    // The vCards of `other` this player has received.
    int cardsOf(const QSignalSpy& cards, qint32 other) const
    {
        return static_cast<int>(std::count_if(cards.cbegin(), cards.cend(), [&](const QList<QVariant>& arguments) {
            return arguments.at(0).value<XMPPJid>().toString() == bare(other);
        }));
    }

    // A round trip to the server: whatever was sent before has been answered.
    void roundTrip()
    {
        QSignalSpy own(&client, &XMPPClient::vCardReceived);
        QSignalSpy failed(&client, &XMPPClient::vCardReceivedError);
        client.requestVCard(XMPPJid(QStringLiteral("localhost"), QStringLiteral("nobody"), QString()));
        QVERIFY(mahjong::test::waitFor([&] { return !own.isEmpty() || !failed.isEmpty(); }, 10000));
    }

    qint32 pid;
    SettableClock clock;
    XMPPClient client{nullptr, clock};
    ConnectionManager cm{false};
    PlayerDb db{&cm, &client, nullptr, clock};
};

} // namespace

class TestPlayerDbProsody : public QObject
{
    Q_OBJECT

private:
    bool startServer(ProsodyServer& server)
    {
        for (const qint32 pid : {alice, bob, carol})
            server.addAccount(user(pid), user(pid) + QStringLiteral("-pw"));
        // Alice and Bob are friends already.
        server.addRosterItem(user(alice), {bare(bob), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(bob), {bare(alice), QString(), QStringLiteral("both"), {}});
        QString error;
        if (!server.start({}, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        return true;
    }

private slots:
    void initTestCase() { setupSearchPaths({}); }

    void uploadedAvatarReachesTheFriend()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        Player b(bob);
        QVERIFY(a.logIn(server.port()));
        QVERIFY(b.logIn(server.port()));
        a.db.setOwnPlayer(alice, QStringLiteral("Alice"));
        b.db.setOwnPlayer(bob, QStringLiteral("Bob"));

        // A's upload: accepted, and A's next presence carries its hash.
        QSignalSpy presencesAtB(&b.client, &XMPPClient::presence);
        QSignalSpy changed(&a.db, &PlayerDb::changePictureOk);
        a.db.setPicture(filled(128, 64, qRgb(220, 40, 40)));
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!presencesAtB.isEmpty()
                                     && presencesAtB.constLast().at(0).value<XMPPPresence>().hasPhotoHash(),
                                 10000);
        const QByteArray firstHash = presencesAtB.constLast().at(0).value<XMPPPresence>().photoHash();
        QCOMPARE(firstHash.size(), 20);

        // B's directory fetches A's vCard once and caches the scaled picture.
        QSignalSpy cards(&b.client, &XMPPClient::vCardReceived);
        QSignalSpy pictures(&b.db, &PlayerDb::playerPictureUpdate);
        QVERIFY(b.db.picture(alice, false).isNull());
        b.db.picture(alice, false);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 1, 10000);
        QCOMPARE(pictures.at(0).at(0).toInt(), alice);
        const QPixmap cached = b.db.picture(alice, false);
        QCOMPARE(cached.size(), QSize(64, 32));
        QCOMPARE(cached.toImage().pixelColor(32, 16), QColor(220, 40, 40));
        QCOMPARE(cards.at(0).at(1).value<XMPPVCard>().photoHash, firstHash);
        b.roundTrip();
        QCOMPARE(b.cardsOf(cards, alice), 1);

        // An unchanged hash fetches nothing.
        a.client.setUserPresence(XMPPPresence::AWAY, QString());
        QTRY_VERIFY_WITH_TIMEOUT(presencesAtB.constLast().at(0).value<XMPPPresence>().state() == XMPPPresence::AWAY, 10000);
        b.roundTrip();
        QCOMPARE(b.cardsOf(cards, alice), 1);

        // A changed one does, and the new picture replaces the old.
        a.db.setPicture(filled(32, 32, qRgb(10, 200, 90)));
        QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 2, 10000);
        QCOMPARE(b.db.picture(alice, false).size(), QSize(32, 32));
        QCOMPARE(b.db.picture(alice, false).toImage().pixelColor(5, 5), QColor(10, 200, 90));
        b.roundTrip();
        QCOMPARE(b.cardsOf(cards, alice), 2);
    }

    // Photos that are not PNG, JPEG or GIF, or too large, are not shown: the default stands in.
    void refusedPhotos_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("photo");
        QImage wide(XMPPVCard::maxPhotoDimension + 1, 2, QImage::Format_Mono);
        wide.fill(1);
        QTest::newRow("bmp") << QByteArray("image/bmp") << encodedImage(filled(8, 8, qRgb(1, 1, 1)), "BMP");
        QTest::newRow("too wide") << QByteArray("image/png") << encodedImage(wide, "PNG");
        QTest::newRow("not an image") << QByteArray("image/png") << QByteArray("<svg/>");
    }

    void refusedPhotos()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, photo);
        ProsodyServer server;
        QVERIFY(startServer(server));
        RawXmppClient c;
        QString error;
        QVERIFY2(c.login({server.port(), user(carol), user(carol) + QStringLiteral("-pw")}, &error), qPrintable(error));
        const qsizetype from = c.streamBytes().size();
        c.send("<iq type='set' id='up'><vCard xmlns='vcard-temp'><PHOTO><TYPE>" + type + "</TYPE><BINVAL>"
               + photo.toBase64() + "</BINVAL></PHOTO></vCard></iq>");
        QVERIFY(c.waitFor("id='up'", from) || c.waitFor("id=\"up\"", from));

        Player b(bob);
        QVERIFY(b.logIn(server.port()));
        QSignalSpy pictures(&b.db, &PlayerDb::playerPictureUpdate);
        b.db.picture(carol, true);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 1, 10000);
        QCOMPARE(b.db.picture(carol, false).toImage(), PlayerDb::defaultPicture(carol).toImage());
    }

    // Carol's vCard is larger than any stanza of another player may be, so Bob's client drops its answer unread.
    // The request ends all the same; repaints and presences with the same picture do not ask again, a presence
    // announcing another picture does, and so does a repaint ten minutes later.
    void oversizedPictureIsAskedAgainLater()
    {
        ProsodyServer server;
        server.addRosterItem(user(bob), {bare(carol), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(carol), {bare(bob), QString(), QStringLiteral("both"), {}});
        QVERIFY(startServer(server));
        QByteArray photo(900000, Qt::Uninitialized);
        for (qsizetype i = 0; i < photo.size(); ++i)
            photo[i] = char((i * 7919) % 251);
        server.setVCardPhoto(user(carol), QStringLiteral("image/png"), photo);

        Player b(bob);
        QVERIFY(b.logIn(server.port()));
        b.db.setOwnPlayer(bob, QStringLiteral("Bob"));
        RawXmppClient c;
        QString error;
        QVERIFY2(c.login({server.port(), user(carol), user(carol) + QStringLiteral("-pw")}, &error), qPrintable(error));
        QSignalSpy presences(&b.client, &XMPPClient::presence);
        // Carol's presence announcing a picture; `mark` tells her presences apart at Bob's.
        const auto announce = [&](const QByteArray& hash, const QString& mark) {
            c.send("<presence><status>" + mark.toUtf8() + "</status><x xmlns='vcard-temp:x:update'><photo>" + hash
                   + "</photo></x></presence>");
            return mahjong::test::waitFor([&] {
                return !presences.isEmpty() && presences.constLast().at(0).value<XMPPPresence>().status() == mark;
            }, 10000);
        };
        const QByteArray first = QByteArray(40, 'a');
        QVERIFY(announce(first, QStringLiteral("first")));

        QSignalSpy failures(&b.client, &XMPPClient::vCardReceivedError);
        const auto askedForCarol = [&] {
            b.roundTrip();
            return std::count_if(failures.cbegin(), failures.cend(), [](const QList<QVariant>& arguments) {
                return arguments.at(0).value<XMPPJid>().toString() == bare(carol);
            });
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Dropped a malformed iq from \"30517@localhost\": .*larger than 1048576 bytes$")));
        b.db.picture(carol, true);
        QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 20000);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(b.db.picture(carol, true).toImage(), PlayerDb::defaultPicture(carol).toImage());
        QCOMPARE(askedForCarol(), 1);
        QVERIFY(announce(first, QStringLiteral("same picture")));
        QCOMPARE(askedForCarol(), 1);

        QVERIFY(announce(QByteArray(40, 'b'), QStringLiteral("another picture")));
        QTRY_COMPARE_WITH_TIMEOUT(askedForCarol(), 2, 20000);
        b.db.picture(carol, true);
        QCOMPARE(askedForCarol(), 2);

        b.clock.advance(PlayerDb::pictureRetryMs);
        b.db.picture(carol, true);
        QTRY_COMPARE_WITH_TIMEOUT(askedForCarol(), 3, 20000);
        QCOMPARE(b.client.state(), int(XMPPClient::Ready));
    }
};

MAHJONG_TEST_MAIN_GUI(TestPlayerDbProsody)
#include "tst_player_db_prosody.moc"
