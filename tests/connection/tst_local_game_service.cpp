// The game service of the local game server (scripts/run.sh, the whole-program tests), spoken to
// through a plain Connection: both version checks, logins with their chat passwords, server-time queries,
// the client configuration, player names and pings, and the robot tables: seats at Classic tables,
// refused joins elsewhere, leaves, and the robot table of the open tournament when its count-down ends.
#include "test_main.h"

#include "demo_players.h"
#include "fake_game_server.h"
#include "local_chat_credential.h"
#include "local_game_service.h"
#include "robot_table.h"
#include "settable_clock.h"

#include "connection/connection.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <string>
#include <set>
#include <vector>

Q_DECLARE_METATYPE(game_protocol::client_config)

namespace pp = platform_protocol;
namespace gp = game_protocol;

namespace {

// A client socket that keeps every message it receives.
struct Client
{
    explicit Client(quint16 port)
    {
        QObject::connect(&connection, &Connection::messageReceived,
                         [this](message_ptr& message) { received.push_back(std::move(*message)); });
        connection.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

    template<class P>
    P receive()
    {
        const std::size_t index = next++;
        if (!QTest::qWaitFor([&] { return received.size() > index; }))
            return P{};
        styx_istream in(received[index]);
        P packet;
        in >> packet;
        return packet;
    }

    // The next frame of the class, skipping frames of other classes.
    template<class P>
    P receiveNext()
    {
        std::size_t found = next;
        const bool arrived = QTest::qWaitFor([&] {
            for (; found < received.size(); ++found)
                if (received[found].front() == P::class_id)
                    return true;
            return false;
        });
        if (!arrived)
            return P{};
        next = found + 1;
        styx_istream in(received[found]);
        P packet;
        in >> packet;
        return packet;
    }

    // The next game message of the class at the table, skipping everything else.
    template<class M>
    M receiveGame(std::int32_t tableId)
    {
        for (;;) {
            const auto transport = receiveNext<pp::game_transport_packet>();
            if (transport.message.size() < 5)
                return M{};
            styx_istream in(nested_message(transport.message));
            if (transport.table_id == tableId && in.class_id() == M::class_id) {
                M message;
                in >> message;
                return message;
            }
        }
    }

    std::int32_t login(const char* name)
    {
        connection.send(finished_frame(pp::login_packet{name, "password", 2, {}}));
        return receiveNext<pp::login_response_packet>().player_id;
    }

    template<class M>
    void sendGame(std::int32_t tableId, std::int32_t playerId, const M& message)
    {
        connection.send(finished_frame(pp::game_transport_packet{tableId, playerId, finished_frame(message)}));
    }

    Connection connection;
    std::vector<message_t> received;
    std::size_t next = 0;
};

int rulesetOf(const pp::table_snapshot_packet& table)
{
    for (const pp::param& param : table.params)
        if (param.key == "RULESET")
            return std::get<int>(pp::decode_param_value(param.type, param.value));
    return -1;
}

std::int32_t firstTableOf(const LocalGameService& service, int ruleset)
{
    for (const pp::table_snapshot_packet& table : service.lobbyTables())
        if (rulesetOf(table) == ruleset)
            return table.table_id;
    return -1;
}

} // namespace

class TestLocalGameService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void confirmsBothProtocolVersions();
    void acceptsAnyLoginWithAnIdPerName();
    void answersTimeQueriesWithItsClock();
    void leavesOtherServiceRequestsUnanswered();
    void countsTheClientsAnswersToPings();
    void loginRepliesCarryEachPlayersChatPassword();
    void clientConfigurationNamesTheChatServer_data();
    void clientConfigurationNamesTheChatServer();
    void namesPlayersById_data();
    void namesPlayersById();
    void seatedFriendsTableIsInTheLobby();
    void seatsTheUserAtAClassicTableWithThreeRobots();
    void refusesTheOtherTables_data();
    void refusesTheOtherTables();
    void leaveEndsTheRobotTable();
    void seatsTheTournamentPlayerWhenTheCountDownEnds();

private:
    // Logs in and joins the first Classic table, with robots that do not pause; the user's id and the table.
    std::pair<std::int32_t, std::int32_t> joinClassicTable(Client& client)
    {
        service->setRobotPlay({17, 0, 15000, 60000});
        if (!server->waitForClient())
            return {-1, -1};
        const std::int32_t me = client.login("ann");
        const std::int32_t table = firstTableOf(*service, 0);
        client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
        return {me, table};
    }

    std::unique_ptr<FakeGameServer> server;
    std::unique_ptr<LocalGameService> service;
};

void TestLocalGameService::init()
{
    service.reset();
    server = std::make_unique<FakeGameServer>();
    QVERIFY(server->start());
    service = std::make_unique<LocalGameService>(*server);
}

void TestLocalGameService::confirmsBothProtocolVersions()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.connection.send(finished_frame(pp::version_packet{101, 2, 6523}));
    client.connection.send(finished_frame(pp::game_version_packet{101, 2, "2758"}));
    QCOMPARE(client.receive<pp::version_packet>(), (pp::version_packet{101, 2, 6523}));
    QCOMPARE(client.receive<pp::game_version_packet>(), (pp::game_version_packet{101, 2, "2758"}));
}

void TestLocalGameService::acceptsAnyLoginWithAnIdPerName()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    for (const char* name : {"ann", "bob", "ann"})
        client.connection.send(finished_frame(pp::login_packet{name, "any password", 2, {}}));
    const auto ann = client.receive<pp::login_response_packet>();
    const auto bob = client.receive<pp::login_response_packet>();
    const auto annAgain = client.receive<pp::login_response_packet>();
    QCOMPARE(ann.player_name, std::string("ann"));
    QCOMPARE(ann.status, std::uint8_t(0));
    QCOMPARE(ann.code, 1); // fully registered
    QCOMPARE(bob.player_name, std::string("bob"));
    QVERIFY(bob.player_id != ann.player_id);
    QCOMPARE(annAgain.player_id, ann.player_id);
    QCOMPARE(service->logins(), 3);
}

void TestLocalGameService::answersTimeQueriesWithItsClock()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    const pp::service_transport_packet query{1001, 17, "com.orvelle.mahjong.serverinfo.ServerInfoService", 1,
                                             finished_frame(gp::query_current_time{})};
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    client.connection.send(finished_frame(query));
    const auto answer = client.receive<pp::service_transport_packet>();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(answer.seq, 17);
    QCOMPARE(answer.player_id, 1001);
    QCOMPARE(answer.service, query.service);
    message_t inner = answer.message;
    remove_length(inner);
    styx_istream in(inner);
    QCOMPARE(in.class_id(), gp::current_time::class_id);
    gp::current_time time;
    in >> time;
    QVERIFY(time.time >= before && time.time <= after);
}

void TestLocalGameService::leavesOtherServiceRequestsUnanswered()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    QSignalSpy notes(service.get(), &LocalGameService::note);
    client.connection.send(finished_frame(pp::service_transport_packet{
        1001, 3, "com.orvelle.mahjong.serverinfo.ServerInfoService", 1, finished_frame(gp::change_password{"new"})}));
    QVERIFY(server->waitForFrames(1));
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.at(0).at(0).toString(), QStringLiteral("service request 78 not answered"));
    QVERIFY(client.received.empty());
}

void TestLocalGameService::countsTheClientsAnswersToPings()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    service->ping();
    service->ping();
    QCOMPARE(client.receive<pp::ping_packet>().value, 1);
    QCOMPARE(client.receive<pp::ping_packet>().value, 2);
    client.connection.send(finished_frame(pp::ping_packet{1}));
    client.connection.send(finished_frame(pp::ping_packet{2}));
    QVERIFY(QTest::qWaitFor([&] { return service->pongs() == 2; }));
}

void TestLocalGameService::loginRepliesCarryEachPlayersChatPassword()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.connection.send(finished_frame(pp::login_packet{"ann", "game password", 2, {}}));
    const auto before = client.receive<pp::login_response_packet>();
    QCOMPARE(before.player_id, LocalGameService::firstPlayerId);
    QVERIFY(before.chat_credentials.empty());

    const LocalChatCredential credential = LocalChatCredential::generate();
    service->setChat(QStringLiteral("localhost:5299"), credential);
    for (const char* name : {"ann", "bob"})
        client.connection.send(finished_frame(pp::login_packet{name, "game password", 2, {}}));
    for (const qint32 pid : {LocalGameService::firstPlayerId, LocalGameService::firstPlayerId + 1}) {
        const auto reply = client.receive<pp::login_response_packet>();
        QCOMPARE(reply.player_id, pid);
        const QByteArray password(reinterpret_cast<const char*>(reply.chat_credentials.data()),
                                  static_cast<qsizetype>(reply.chat_credentials.size()));
        QCOMPARE(QString::fromLatin1(password), credential.password(pid));
    }
}

void TestLocalGameService::clientConfigurationNamesTheChatServer_data()
{
    QTest::addColumn<bool>("withChat");
    QTest::addColumn<gp::client_config>("expected");
    QTest::newRow("no chat server") << false << gp::client_config{};
    QTest::newRow("local chat server")
        << true
        << gp::client_config{"localhost:5299", "conference.localhost", "lobby@conference.localhost", "search.localhost"};
}

void TestLocalGameService::clientConfigurationNamesTheChatServer()
{
    QFETCH(bool, withChat);
    QFETCH(gp::client_config, expected);
    if (withChat)
        service->setChat(QStringLiteral("localhost:5299"), LocalChatCredential::generate());
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.connection.send(finished_frame(pp::service_transport_packet{
        1001, 4, "com.orvelle.mahjong.serverinfo.ServerInfoService", 1, finished_frame(gp::query_client_config{})}));
    const auto answer = client.receive<pp::service_transport_packet>();
    QCOMPARE(answer.seq, 4);
    message_t inner = answer.message;
    remove_length(inner);
    styx_istream in(inner);
    QCOMPARE(in.class_id(), gp::client_config::class_id);
    gp::client_config config;
    in >> config;
    QCOMPARE(config, expected);
}

void TestLocalGameService::namesPlayersById_data()
{
    QTest::addColumn<qint32>("pid");
    QTest::addColumn<std::uint8_t>("status");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("the first demo friend") << demo_players::robots[0].id << std::uint8_t(0) << QByteArray("Mei");
    QTest::newRow("the last robot") << demo_players::robots.back().id << std::uint8_t(0)
                                    << QByteArray(demo_players::robots.back().name.data());
    QTest::newRow("a player who logged in") << LocalGameService::firstPlayerId + 1 << std::uint8_t(0) << QByteArray("bob");
    QTest::newRow("an id nobody has") << qint32(42) << std::uint8_t(2) << QByteArray();
}

void TestLocalGameService::namesPlayersById()
{
    QFETCH(qint32, pid);
    QFETCH(std::uint8_t, status);
    QFETCH(QByteArray, name);
    Client client(server->port());
    QVERIFY(server->waitForClient());
    for (const char* user : {"ann", "bob"})
        client.connection.send(finished_frame(pp::login_packet{user, "pw", 2, {}}));
    client.receive<pp::login_response_packet>();
    client.receive<pp::login_response_packet>();
    client.connection.send(finished_frame(pp::player_query_packet{pid}));
    QCOMPARE(client.receive<pp::player_query_response_packet>(), (pp::player_query_response_packet{pid, name.toStdString(), status, {}}));
}

// The demo friend who publishes a seat names a table the lobby lists.
void TestLocalGameService::seatedFriendsTableIsInTheLobby()
{
    const auto& tables = service->lobbyTables();
    const bool listed = std::any_of(tables.cbegin(), tables.cend(), [](const pp::table_snapshot_packet& table) {
        return table.lobby_path + "/" + std::to_string(table.table_id) == demo_players::seatedFriendTable;
    });
    QVERIFY(listed);
}

void TestLocalGameService::seatsTheUserAtAClassicTableWithThreeRobots()
{
    Client client(server->port());
    const auto [me, table] = joinClassicTable(client);

    std::vector<std::int32_t> robots;
    for (int k = 0; k < 3; ++k) {
        const auto info = client.receiveNext<pp::player_info_packet>();
        const auto known = std::find_if(demo_players::robots.begin(), demo_players::robots.end(),
                                        [&](const demo_players::Robot& r) { return r.id == info.player_id; });
        QVERIFY(known != demo_players::robots.end());
        QCOMPARE(info.name, std::string(known->name));
        robots.push_back(info.player_id);
    }
    // The robots the lobby lists at the table.
    pp::table_snapshot_packet listed = *std::find_if(service->lobbyTables().begin(), service->lobbyTables().end(),
                                                     [id = table](const pp::table_snapshot_packet& t) { return t.table_id == id; });
    listed.seated = 3;
    QCOMPARE(robots, LocalGameService::seatedRobots(listed));
    const auto joined = client.receiveNext<pp::join_response_packet>();
    QCOMPARE(joined.table_id, table);
    QCOMPARE(joined.status, std::uint8_t(0));
    QVERIFY(service->robotTable(table));

    const auto state = client.receiveGame<gp::game_data>(table);
    QCOMPARE(state.state, gp::game_state::initial);
    QCOMPARE(state.players.size(), std::size_t(4));
    for (const gp::player_data& player : state.players)
        QCOMPARE(player.ready, std::uint8_t(player.player_id == me ? 0 : 1));
    client.receiveGame<gp::are_you_ready>(table);

    client.sendGame(table, me, gp::i_am_ready{me});
    QCOMPARE(client.receiveGame<gp::i_am_ready>(table).player_id, me);
    const auto start = client.receiveGame<gp::start_hand>(table);
    QCOMPARE(start.hand_id, std::int64_t(1));
    const std::set<std::int32_t> seated{start.east_player, start.south_player, start.west_player, start.north_player};
    QCOMPARE(seated, (std::set<std::int32_t>{me, robots[0], robots[1], robots[2]}));
    QCOMPARE(client.receiveGame<gp::tiles_from_wall>(table).tiles.size(), std::size_t(13));
}

void TestLocalGameService::refusesTheOtherTables_data()
{
    QTest::addColumn<int>("ruleset");
    QTest::newRow("International") << 1;
    QTest::newRow("Riichi") << 2;
    QTest::newRow("no such table") << -1;
}

void TestLocalGameService::refusesTheOtherTables()
{
    QFETCH(int, ruleset);
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    const std::int32_t table = ruleset < 0 ? 9999 : firstTableOf(*service, ruleset);
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    const auto reply = client.receiveNext<pp::join_response_packet>();
    QCOMPARE(reply.table_id, table);
    QCOMPARE(reply.status, std::uint8_t(1));
    QCOMPARE(reply.reason, -1); // not allowed
    QVERIFY(!service->robotTable(table));
}

void TestLocalGameService::leaveEndsTheRobotTable()
{
    Client client(server->port());
    const auto [me, table] = joinClassicTable(client);
    client.receiveGame<gp::are_you_ready>(table);
    client.sendGame(table, me, gp::i_am_ready{me});
    client.receiveGame<gp::start_hand>(table);

    // In the middle of the hand.
    client.connection.send(finished_frame(pp::leave_table_packet{table}));
    const auto left = client.receiveNext<pp::leave_response_packet>();
    QCOMPARE(left.table_id, table);
    QCOMPARE(left.status, std::uint8_t(0));
    QVERIFY(!service->robotTable(table));
    client.connection.send(finished_frame(pp::leave_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::leave_response_packet>().status, std::uint8_t(1));
}

void TestLocalGameService::seatsTheTournamentPlayerWhenTheCountDownEnds()
{
    service.reset();
    SettableClock clock(QDateTime::currentDateTimeUtc());
    service = std::make_unique<LocalGameService>(*server, clock);
    service->setRobotPlay({17, 100, 15000, 60000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    const std::int32_t me = client.login("ann");
    client.connection.send(finished_frame(pp::mtt_register_request_packet{service->openTournamentId(), {}}));
    QCOMPARE(client.receiveNext<pp::mtt_register_response_packet>().status, pp::tournament_register_response_status::ok);

    service->startDueTournaments();
    QVERIFY(!service->robotTable(LocalGameService::tournamentRobotTableId));
    clock.setNow(clock.currentDateTimeUtc().addSecs(11 * 60));
    service->startDueTournaments();
    const auto seated = client.receiveNext<pp::mtt_seated__packet>();
    QCOMPARE(seated.tournament_id, service->openTournamentId());
    QCOMPARE(seated.table_id, LocalGameService::tournamentRobotTableId);

    // The client learns the table from the tournament's lobby path, then joins it.
    client.connection.send(finished_frame(pp::lobby_subscribe_packet{0, 101, "mtt/1"}));
    const auto tables = client.receiveNext<pp::table_snapshot_list_packet>();
    QCOMPARE(tables.snapshots.size(), std::size_t(1));
    QCOMPARE(tables.snapshots.front().table_id, LocalGameService::tournamentRobotTableId);
    client.connection.send(finished_frame(pp::join_table_packet{LocalGameService::tournamentRobotTableId, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    client.receiveGame<gp::game_data>(LocalGameService::tournamentRobotTableId);
    // No ready question at a tournament table: the first hand follows the robots' pause.
    clock.advance(100);
    const auto start = client.receiveGame<gp::start_hand>(LocalGameService::tournamentRobotTableId);
    QCOMPARE(start.hand_id, std::int64_t(1));
    QVERIFY(start.east_player == me || start.south_player == me || start.west_player == me || start.north_player == me);
}

MAHJONG_TEST_MAIN_CORE(TestLocalGameService)
#include "tst_local_game_service.moc"
