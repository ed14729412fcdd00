// The seats of the own player in the XMPP presence: the real game controller and its models, driven by the
// frames of a scripted game server through a real connection, publish through a real XMPP client to a
// private Prosody, where a friend's client watches the presences that arrive.

#include "event_wait.h"
#include "fake_game_server.h"
#include "game_server_link.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "prosody_player.h"
#include "prosody_server.h"
#include "test_main.h"

#include "connection/cm.h"
#include "friends/table_presence_manager.h"
#include "game_controller/game_controller.h"
#include "game_values/meta_types.h"
#include "lobby/table_model.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "protocol/styx.h"
#include "tournaments/tournaments_controller.h"
#include "xmpp_client/xmpp_client.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gp = game_protocol;
namespace pp = platform_protocol;
using mahjong::test::ProsodyPlayer;
using mahjong::test::TableSample;

namespace {

// The friend who watches, and the player whose seats are published (also his id at the game server).
constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;

using Paths = QStringList;
using PathChanges = QList<QStringList>;

// The game server's side: a FakeGameServer whose frames reach the controller through a real connection.
// Every send returns once the connection has read the frame; false when it has not or when any frame so far
// failed on the client's side.
class GameSide
{
public:
    GameSide()
    {
        // The player's id is given to the controller; no login of the connection holds the frames back.
        cm.setHoldsUntilLogin(false);
        mahjong::test::connectTableList(cm, tables);
        controller.setTableModel(&tables);
        controller.setOwnPlayerId(bob);
        controller.setOwnScreenname(QStringLiteral("Bob"));
        QObject::connect(&cm, &ConnectionManager::exceptionCaught,
                         [this](const std::string& what) { exceptions << QString::fromStdString(what); });
    }

    bool start() { return mahjong::test::connectThroughVersionCheck(server, cm, &sentBytes); }

    template<class P>
    bool send(const P& packet)
    {
        const std::vector<unsigned char> frame = finished_frame(packet);
        sentBytes += frame.size();
        server.sendFrame(frame);
        return mahjong::test::waitFor([&] { return cm.connection().bytesReceived() >= sentBytes; }, 5000)
               && exceptions.isEmpty();
    }

    template<class M>
    bool sendGame(qint32 tableId, const M& message)
    {
        const std::vector<unsigned char> nested = finished_frame(message);
        return send(pp::game_transport_packet{tableId, bob, {nested.begin(), nested.end()}});
    }

    // A table of the lobby the controller can open.
    bool addTable(qint32 id, const std::string& path = "101/Regular")
    {
        tables.subscribe(QString::fromStdString(path));
        TableSample t;
        t.id = id;
        t.path = path;
        return send(t.snapshot()) && tables.hasTable(id);
    }

    // Game data between hands with these players; `ready` ones are seated by it.
    bool gameData(qint32 tableId, const QList<qint32>& players, const QList<qint32>& ready)
    {
        gp::game_data data;
        data.hand_id = 41;
        data.state = gp::game_state::initial;
        for (qint32 id : players) {
            gp::player_data record;
            record.player_id = id;
            record.riichi_discard = -1;
            record.ready = ready.contains(id) ? 1 : 0;
            data.players.push_back(record);
        }
        return sendGame(tableId, data);
    }

    // The client asks, the server accepts.
    bool acceptJoin(qint32 tableId)
    {
        cm.join_table(tableId);
        return send(pp::join_response_packet{tableId, 0, 0, 0});
    }
    bool acceptWatch(qint32 tableId)
    {
        cm.watch_table(tableId);
        return send(pp::watch_response_packet{tableId, 0});
    }
    // The table's window asks to leave (or to stop watching); the server will answer.
    // The leave goes once the frames received are read.
    void requestLeave(qint32 tableId)
    {
        controller.onLeave(tableId);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // The join is accepted and the table's game data offers the seat; the own ready notice takes it.
    bool join(qint32 tableId) { return acceptJoin(tableId) && gameData(tableId, {2, 3}, {2, 3}); }
    bool ready(qint32 tableId, qint32 playerId = bob) { return sendGame(tableId, gp::i_am_ready{playerId}); }
    bool seat(qint32 tableId) { return join(tableId) && ready(tableId); }
    // The leave asked for: the server's notice that the own player left, then its reply.
    bool leave(qint32 tableId)
    {
        requestLeave(tableId);
        return send(pp::notify_leave_packet{tableId, bob}) && send(pp::leave_response_packet{tableId, 0, 0});
    }

    FakeGameServer server;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    TournamentsController tournaments{&cm};
    GameController controller{&cm, nullptr, &tournaments};
    QStringList exceptions;
    std::uint64_t sentBytes = 0;
};

// The chat side: Bob's client, which the manager edits, and Alice's, which records what reaches her of Bob's
// current session.
class ChatSide
{
public:
    ChatSide()
    {
        QObject::connect(&watcher.client, &XMPPClient::presence, [this](const XMPPPresence& presence) {
            if (player.client.state() == XMPPClient::Ready && presence.from() == player.client.jid())
                seen << presence;
        });
    }

    bool logIn(quint16 port) { return watcher.logIn(port) && player.logIn(port); }

    // Bob sends a presence with a fresh status; once it has reached Alice, `changes` holds the sorted table
    // lists of the presences she got from him before it since the last sync, and `now` his current list.
    bool sync()
    {
        const QString mark = QStringLiteral("mark %1").arg(++marks);
        player.client.setUserPresence(XMPPPresence::AVAILABLE, mark);
        if (!mahjong::test::waitFor([&] { return !seen.isEmpty() && seen.constLast().status() == mark; }, 10000))
            return false;
        changes.clear();
        for (qsizetype i = 0; i + 1 < seen.size(); ++i)
            changes << sorted(seen.at(i).tables());
        now = sorted(seen.constLast().tables());
        seen.clear();
        return true;
    }

    static QStringList sorted(const QSet<QString>& paths)
    {
        QStringList list(paths.begin(), paths.end());
        list.sort();
        return list;
    }

    ProsodyPlayer watcher{alice};
    ProsodyPlayer player{bob};
    QList<XMPPPresence> seen;
    PathChanges changes;
    Paths now;
    int marks = 0;
};

struct Fixture
{
    GameSide game;
    ChatSide chat;
    TablePresenceManager manager{&game.controller, &chat.player.client};
};

} // namespace

class TestTablePresenceManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void seatIsPublishedAndLeavingWithdrawsIt_data();
    void seatIsPublishedAndLeavingWithdrawsIt();
    void watchingPublishesNothing();
    void otherPlayersSeatsChangeNothing();
    void twoTablesGiveTwoPaths();
    void modelDestroyedWhileSeatedRemovesThePathOnce_data();
    void modelDestroyedWhileSeatedRemovesThePathOnce();
    void seatGivenUpAndTakenAgain();
    void seatsTakenWhileChatIsDownShowAfterTheNextLogin_data();
    void seatsTakenWhileChatIsDownShowAfterTheNextLogin();

private:
    // Both logged in and Alice has Bob's first presence.
    bool start(Fixture& f);

    std::unique_ptr<ProsodyServer> prosody;
};

void TestTablePresenceManager::initTestCase()
{
    registerGameValueMetaTypes();
    prosody = std::make_unique<ProsodyServer>();
    for (const qint32 pid : {alice, bob})
        prosody->addAccount(ProsodyPlayer::user(pid), ProsodyPlayer::user(pid) + QStringLiteral("-pw"));
    for (const auto& [user, contact] : {std::pair{alice, bob}, std::pair{bob, alice}})
        prosody->addRosterItem(ProsodyPlayer::user(user),
                               {ProsodyPlayer::bare(contact), QString(), QStringLiteral("both"), {}});
    QString error;
    QVERIFY2(prosody->start({}, &error), qPrintable(error));
}

bool TestTablePresenceManager::start(Fixture& f)
{
    return f.game.start() && f.chat.logIn(prosody->port()) && f.chat.sync();
}

void TestTablePresenceManager::seatIsPublishedAndLeavingWithdrawsIt_data()
{
    QTest::addColumn<qint32>("tableId");
    QTest::addColumn<QString>("lobbyPath");
    QTest::addColumn<bool>("byGameData");
    QTest::addColumn<QString>("path");
    QTest::newRow("ready notice") << 4711 << "101/Regular" << false << "101/Regular/4711";
    QTest::newRow("ready in the game data") << 815 << "101/Practice" << true << "101/Practice/815";
    // The server's lobby path is taken as it stands, place markers included.
    QTest::newRow("marker in the lobby path") << 12 << "101/Regular %1" << false << "101/Regular %1/12";
}

void TestTablePresenceManager::seatIsPublishedAndLeavingWithdrawsIt()
{
    QFETCH(qint32, tableId);
    QFETCH(QString, lobbyPath);
    QFETCH(bool, byGameData);
    QFETCH(QString, path);
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(tableId, lobbyPath.toStdString()));

    QVERIFY(f.game.acceptJoin(tableId));
    if (byGameData) {
        QVERIFY(f.game.gameData(tableId, {2, 3, bob}, {2, bob}));
    } else {
        // Others seated before the own player are not published.
        QVERIFY(f.game.gameData(tableId, {2, 3}, {2, 3}));
        QVERIFY(f.chat.sync());
        QCOMPARE(f.chat.changes, PathChanges());
        QVERIFY(f.game.ready(tableId));
    }
    QVERIFY(f.game.controller.model(tableId)->isOwnPlayerSeated());
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges{{path}});
    QCOMPARE(f.chat.now, Paths{path});

    // The notice withdraws the path; the model's end after the leave reply sends nothing more.
    QVERIFY(f.game.leave(tableId));
    QVERIFY(!f.game.controller.hasTable(tableId));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges{{}});
    QCOMPARE(f.chat.now, Paths());
    QVERIFY(f.chat.player.client.tables().isEmpty());
}

void TestTablePresenceManager::watchingPublishesNothing()
{
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(7));
    QVERIFY(f.game.acceptWatch(7));
    QVERIFY(f.game.gameData(7, {2, 3, 4, 5}, {2, 3, 4, 5}));
    QCOMPARE(f.game.controller.model(7)->seatedCount(), 4);
    f.game.requestLeave(7);
    QVERIFY(f.game.send(pp::unwatch_response_packet{7, 0}));
    QVERIFY(!f.game.controller.hasTable(7));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges());
    QCOMPARE(f.chat.now, Paths());
}

void TestTablePresenceManager::otherPlayersSeatsChangeNothing()
{
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(5));
    QVERIFY(f.game.seat(5));
    QVERIFY(f.chat.sync());

    QVERIFY(f.game.send(pp::notify_join_packet{5, 4, "Dan", 3}));
    QVERIFY(f.game.ready(5, 4));
    QVERIFY(f.game.controller.model(5)->isPlayerSeated(4));
    QVERIFY(f.game.send(pp::notify_leave_packet{5, 4}));
    QVERIFY(f.game.send(pp::notify_leave_packet{5, 2}));
    QCOMPARE(f.game.controller.model(5)->seatedCount(), 2);
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges());
    QCOMPARE(f.chat.now, Paths{"101/Regular/5"});
}

void TestTablePresenceManager::twoTablesGiveTwoPaths()
{
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(5));
    QVERIFY(f.game.addTable(7, "101/Practice"));
    QVERIFY(f.game.seat(5));
    QVERIFY(f.game.seat(7));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, (PathChanges{{"101/Regular/5"}, {"101/Practice/7", "101/Regular/5"}}));

    QVERIFY(f.game.leave(5));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges{{"101/Practice/7"}});
    QCOMPARE(f.chat.now, Paths{"101/Practice/7"});
}

void TestTablePresenceManager::modelDestroyedWhileSeatedRemovesThePathOnce_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("leave reply without a notice") << 0;
    QTest::newRow("table removed, removal confirmed") << 1;
    QTest::newRow("kicked, kick confirmed") << 2;
    QTest::newRow("kicked with the window closed") << 3;
}

void TestTablePresenceManager::modelDestroyedWhileSeatedRemovesThePathOnce()
{
    QFETCH(int, how);
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(5));
    QVERIFY(f.game.addTable(7));
    QVERIFY(f.game.seat(7));
    QVERIFY(f.game.seat(5));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.now, (Paths{"101/Regular/5", "101/Regular/7"}));

    GameController& c = f.game.controller;
    QSignalSpy aboutToGo(&c, &GameController::gameModelAboutToBeDestroyed);
    switch (how) {
    case 0:
        f.game.requestLeave(5);
        QVERIFY(f.game.send(pp::leave_response_packet{5, 0, 0}));
        break;
    case 1:
        QVERIFY(f.game.send(pp::table_removed_packet{5}));
        QVERIFY(c.hasTable(5));
        c.onTableRemovedConfirmed(5);
        break;
    case 2:
        QVERIFY(f.game.send(pp::kick_player_packet{5, 1}));
        QVERIFY(c.hasTable(5));
        c.onKickedConfirmed(5);
        break;
    case 3:
        c.onInPlayLeave(5);
        QVERIFY(f.game.send(pp::kick_player_packet{5, 1}));
        break;
    }
    QVERIFY(!c.hasTable(5));
    QCOMPARE(aboutToGo.count(), 1);
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, PathChanges{{"101/Regular/7"}});
    QCOMPARE(f.chat.now, Paths{"101/Regular/7"});
}

void TestTablePresenceManager::seatGivenUpAndTakenAgain()
{
    Fixture f;
    QVERIFY(start(f));
    QVERIFY(f.game.addTable(5));
    QVERIFY(f.game.seat(5));
    QVERIFY(f.game.send(pp::notify_leave_packet{5, bob}));
    QVERIFY(f.game.controller.hasTable(5));
    QVERIFY(f.game.seat(5));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes, (PathChanges{{"101/Regular/5"}, {}, {"101/Regular/5"}}));
    QCOMPARE(f.chat.now, Paths{"101/Regular/5"});
}

void TestTablePresenceManager::seatsTakenWhileChatIsDownShowAfterTheNextLogin_data()
{
    QTest::addColumn<bool>("loggedInBefore");
    QTest::addColumn<QList<int>>("seatedWhileUp");
    QTest::addColumn<QList<int>>("seatedWhileDown");
    QTest::addColumn<QList<int>>("leftWhileDown");
    QTest::addColumn<Paths>("firstPresence");
    QTest::newRow("before the first login") << false << QList<int>() << QList<int>{5} << QList<int>()
                                            << Paths{"101/Regular/5"};
    QTest::newRow("after a disconnect") << true << QList<int>() << QList<int>{5} << QList<int>()
                                        << Paths{"101/Regular/5"};
    QTest::newRow("one taken, another left") << true << QList<int>{7} << QList<int>{5} << QList<int>{7}
                                             << Paths{"101/Regular/5"};
}

void TestTablePresenceManager::seatsTakenWhileChatIsDownShowAfterTheNextLogin()
{
    QFETCH(bool, loggedInBefore);
    QFETCH(QList<int>, seatedWhileUp);
    QFETCH(QList<int>, seatedWhileDown);
    QFETCH(QList<int>, leftWhileDown);
    QFETCH(Paths, firstPresence);
    Fixture f;
    QVERIFY(f.game.start());
    QVERIFY(f.game.addTable(5));
    QVERIFY(f.game.addTable(7));
    QVERIFY(f.chat.watcher.logIn(prosody->port()));
    if (loggedInBefore) {
        QVERIFY(f.chat.player.logIn(prosody->port()));
        for (const int id : seatedWhileUp)
            QVERIFY(f.game.seat(id));
        QVERIFY(f.chat.sync());
        f.chat.player.client.disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(f.chat.player.client.state(), int(XMPPClient::Disconnected), 10000);
    }
    for (const int id : seatedWhileDown)
        QVERIFY(f.game.seat(id));
    for (const int id : leftWhileDown)
        QVERIFY(f.game.leave(id));

    QVERIFY(f.chat.player.logIn(prosody->port()));
    QVERIFY(f.chat.sync());
    QCOMPARE(f.chat.changes.size(), 1);
    QCOMPARE(f.chat.changes.constFirst(), firstPresence);
    QCOMPARE(f.chat.now, firstPresence);
}

MAHJONG_TEST_MAIN_WIDGETS(TestTablePresenceManager)
#include "tst_table_presence_manager.moc"
