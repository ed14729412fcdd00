// The game service of the local game server (scripts/run.sh, the whole-program tests), spoken to
// through a plain Connection: both version checks, logins with their chat passwords, account creation,
// server-time queries, the client configuration, player names, pings, web pages and acknowledged
// requests; the robot tables: seats at Classic tables, refused joins elsewhere, leaves, watches,
// filtered joins and the robot table of the open tournament when its count-down ends, which deals hands only
// inside its rounds; the account's buy-ins and their settlement; the lobby's churn, which leaves the user's
// tables alone; and the demo invitation, never to a table of the user's.
#include "test_main.h"

#include "demo_players.h"
#include "event_wait.h"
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
        if (!mahjong::test::waitFor([&] { return received.size() > index; }))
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
        const bool arrived = mahjong::test::waitFor([&] {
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

    // A service request with that sequence number; its answer's inner message.
    template<class M>
    void sendService(std::int32_t seq, const M& message)
    {
        connection.send(finished_frame(pp::service_transport_packet{
            LocalGameService::firstPlayerId, seq, "com.orvelle.mahjong.login.PlayerDB", 1, finished_frame(message)}));
    }
    template<class M>
    void sendLocalService(std::int32_t seq, const M& message)
    {
        connection.send(finished_frame(pp::local_service_transport_packet{seq, finished_frame(message)}));
    }
    // The inner message of the next service answer (local or not) of that sequence number.
    template<class Transport>
    message_t receiveServiceAnswer(std::int32_t seq)
    {
        for (;;) {
            const auto answer = receiveNext<Transport>();
            if (answer.message.empty())
                return {};
            if (answer.seq != seq)
                continue;
            message_t inner = answer.message;
            remove_length(inner);
            return inner;
        }
    }

    // Every game message of the class the table sent so far, once the service's frames until now have
    // arrived (a ping sent after them has).
    template<class M>
    std::vector<M> gameMessagesSoFar(LocalGameService& service, std::int32_t tableId)
    {
        const std::size_t pings = receivedSince<pp::ping_packet>(0).size();
        service.ping();
        if (!mahjong::test::waitFor([&] { return receivedSince<pp::ping_packet>(0).size() > pings; }))
            return {};
        std::vector<M> messages;
        for (const pp::game_transport_packet& transport : receivedSince<pp::game_transport_packet>(0)) {
            styx_istream in(nested_message(transport.message));
            if (transport.table_id != tableId || in.class_id() != M::class_id)
                continue;
            M message;
            in >> message;
            messages.push_back(message);
        }
        return messages;
    }

    // Every frame received after the index, of that class.
    template<class P>
    std::vector<P> receivedSince(std::size_t from) const
    {
        std::vector<P> packets;
        for (std::size_t k = from; k < received.size(); ++k) {
            if (received[k].front() != P::class_id)
                continue;
            styx_istream in(received[k]);
            P packet;
            in >> packet;
            packets.push_back(packet);
        }
        return packets;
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

const pp::table_snapshot_packet& lobbyTable(const LocalGameService& service, std::int32_t id)
{
    return *std::find_if(service.lobbyTables().begin(), service.lobbyTables().end(),
                         [id](const pp::table_snapshot_packet& t) { return t.table_id == id; });
}

// The first table whose name has the text, as the lobby lists it.
std::int32_t tableNamed(const LocalGameService& service, const std::string& text)
{
    for (const pp::table_snapshot_packet& table : service.lobbyTables())
        if (table.table_name.find(text) != std::string::npos)
            return table.table_id;
    return -1;
}

template<class M>
M innerAs(const message_t& inner)
{
    styx_istream in(inner);
    M message;
    if (!inner.empty() && in.class_id() == M::class_id)
        in >> message;
    return message;
}

// Registered for "Local Open", the clock set to a time of its first round: the service seats the logged-in
// client at its robot table, which it joins; whether the table's first hand is dealt.
bool dealtAtTheOpenTournament(Client& client, LocalGameService& service, SettableClock& clock, const QDateTime& at)
{
    client.connection.send(finished_frame(pp::lobby_subscribe_packet{1, 102, "mtt"}));
    client.connection.send(finished_frame(pp::mtt_register_request_packet{service.openTournamentId(), {}}));
    if (client.receiveNext<pp::mtt_register_response_packet>().status != pp::tournament_register_response_status::ok)
        return false;
    clock.setNow(at);
    service.startDueTournaments();
    const std::int32_t table = LocalGameService::tournamentRobotTableId;
    if (client.receiveNext<pp::mtt_seated__packet>().table_id != table)
        return false;
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    if (client.receiveNext<pp::join_response_packet>().status != 0)
        return false;
    clock.advance(10);
    return client.gameMessagesSoFar<gp::start_hand>(service, table).size() == 1;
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
    void tournamentTableDealsOnlyWhileARoundRuns();
    void loginTellsTheRegistrations();
    void acknowledgesTheClientIdentifierAndPasswordChanges();
    void createsAccountsForFreeNames();
    void answersEveryWebPage_data();
    void answersEveryWebPage();
    void watchersSeeTheStateThenThePlay();
    void watchRefusals_data();
    void watchRefusals();
    void filteredJoinOffersAFreeTable_data();
    void filteredJoinOffersAFreeTable();
    void practiceButtonSeatsTheUserLateInARun();
    void buyInIsHeldAtTheJoinAndGivenBackAtTheLeave();
    void joinAboveTheBalanceIsRefused();
    void gamesAreSettledByTheirScores_data();
    void gamesAreSettledByTheirScores();
    void statementNamesEachLine_data();
    void statementNamesEachLine();
    void payoutFollowsTheScores_data();
    void payoutFollowsTheScores();
    void churnLeavesTheUsersTablesAlone();
    void theDemoFriendSitsAtHisTable();
    void demoInvitationNamesNoTableOfTheUsers_data();
    void demoInvitationNamesNoTableOfTheUsers();
    void handThatCouldComeAfterTheRoundsEndWaitsForTheNext_data();
    void handThatCouldComeAfterTheRoundsEndWaitsForTheNext();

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
    const auto ann = client.receiveNext<pp::login_response_packet>();
    const auto bob = client.receiveNext<pp::login_response_packet>();
    const auto annAgain = client.receiveNext<pp::login_response_packet>();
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
    const auto answer = client.receiveNext<pp::service_transport_packet>();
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

// The high-score list is one no part of the client asks for.
void TestLocalGameService::leavesOtherServiceRequestsUnanswered()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    QSignalSpy notes(service.get(), &LocalGameService::note);
    client.connection.send(finished_frame(pp::service_transport_packet{
        1001, 3, "com.orvelle.mahjong.serverinfo.ServerInfoService", 1, finished_frame(gp::get_high_score_list{})}));
    QVERIFY(server->waitForFrames(1));
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.at(0).at(0).toString(), QStringLiteral("service request 82 not answered"));
    QVERIFY(client.received.empty());
}

void TestLocalGameService::countsTheClientsAnswersToPings()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    service->ping();
    service->ping();
    QCOMPARE(client.receiveNext<pp::ping_packet>().value, 1);
    QCOMPARE(client.receiveNext<pp::ping_packet>().value, 2);
    client.connection.send(finished_frame(pp::ping_packet{1}));
    client.connection.send(finished_frame(pp::ping_packet{2}));
    QVERIFY(mahjong::test::waitFor([&] { return service->pongs() == 2; }));
}

void TestLocalGameService::loginRepliesCarryEachPlayersChatPassword()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.connection.send(finished_frame(pp::login_packet{"ann", "game password", 2, {}}));
    const auto before = client.receiveNext<pp::login_response_packet>();
    QCOMPARE(before.player_id, LocalGameService::firstPlayerId);
    QVERIFY(before.chat_credentials.empty());

    const LocalChatCredential credential = LocalChatCredential::generate();
    service->setChat(QStringLiteral("localhost:5299"), credential);
    for (const char* name : {"ann", "bob"})
        client.connection.send(finished_frame(pp::login_packet{name, "game password", 2, {}}));
    for (const qint32 pid : {LocalGameService::firstPlayerId, LocalGameService::firstPlayerId + 1}) {
        const auto reply = client.receiveNext<pp::login_response_packet>();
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
    const auto answer = client.receiveNext<pp::service_transport_packet>();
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
    client.receiveNext<pp::login_response_packet>();
    client.receiveNext<pp::login_response_packet>();
    client.connection.send(finished_frame(pp::player_query_packet{pid}));
    QCOMPARE(client.receiveNext<pp::player_query_response_packet>(), (pp::player_query_response_packet{pid, name.toStdString(), status, {}}));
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

// "Local Open" plays three rounds of 15 minutes, 5 minutes apart, from 10 minutes after the start: a hand
// under way at a round's end is played out, none is dealt in the break, the next round deals again and
// says it is the current one, and after the last round no hand is dealt.
void TestLocalGameService::tournamentTableDealsOnlyWhileARoundRuns()
{
    service.reset();
    SettableClock clock(QDateTime::currentDateTimeUtc());
    const qint64 begun = clock.currentDateTimeUtc().toSecsSinceEpoch();
    const auto roundStart = [begun](int round) { return QDateTime::fromSecsSinceEpoch(begun + 600 + round * 1200, Qt::UTC); };
    const auto roundEnd = [&](int round) { return roundStart(round).addSecs(900); };
    const auto advanceTo = [&clock](const QDateTime& time) { clock.advance(clock.currentDateTimeUtc().msecsTo(time)); };
    service = std::make_unique<LocalGameService>(*server, clock);
    // Quick robots and a user whose every turn times out, so that a hand plays out on the clock alone.
    service->setRobotPlay({17, 10, 20, 1000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    QVERIFY(dealtAtTheOpenTournament(client, *service, clock, roundStart(0).addSecs(1)));
    const std::int32_t table = LocalGameService::tournamentRobotTableId;

    // The round ends during the first hand, which is played out; the break deals nothing, and asks
    // nobody to be ready for a hand that only the next round deals.
    clock.setNow(roundEnd(0));
    advanceTo(roundStart(1).addSecs(-1));
    QCOMPARE(client.gameMessagesSoFar<gp::end_hand>(*service, table).size(), std::size_t(1));
    QCOMPARE(client.gameMessagesSoFar<gp::start_hand>(*service, table).size(), std::size_t(1));
    QVERIFY(client.gameMessagesSoFar<gp::are_you_ready>(*service, table).empty());
    QVERIFY(!service->robotTable(table)->isHandInPlay());

    // The second round deals the next hand, and the tournament says which round runs.
    advanceTo(roundStart(1).addSecs(1));
    service->startDueTournaments();
    const auto hands = client.gameMessagesSoFar<gp::start_hand>(*service, table);
    QCOMPARE(hands.size(), std::size_t(2));
    QCOMPARE(hands.back().hand_id, std::int64_t(2));
    const auto updates = client.receivedSince<pp::tournament_update_packet>(0);
    QVERIFY(std::any_of(updates.begin(), updates.end(), [](const pp::tournament_update_packet& update) {
        return update.params.size() == 1 && update.params.front().key == "CURRENT_ROUND"
            && std::get<int>(pp::decode_param_value(update.params.front().type, update.params.front().value)) == 1;
    }));

    // After the last round no hand is dealt: the table tells the tournament's last round is over, with
    // the four seats' results, and closes; the tournament is done.
    clock.setNow(roundEnd(2));
    clock.advance(30 * 60 * 1000);
    QCOMPARE(client.gameMessagesSoFar<gp::end_hand>(*service, table).size(), std::size_t(2));
    QCOMPARE(client.gameMessagesSoFar<gp::start_hand>(*service, table).size(), std::size_t(2));
    const auto ends = client.receivedSince<pp::mtt_transport_packet>(0);
    QCOMPARE(ends.size(), std::size_t(1));
    QCOMPARE(ends.front().tournament_id, service->openTournamentId());
    styx_istream in(nested_message(ends.front().message));
    QCOMPARE(in.class_id(), gp::end_of_tournament_round::class_id);
    gp::end_of_tournament_round end;
    in >> end;
    QVERIFY(end.last_round);
    QCOMPARE(end.table_id, table);
    QCOMPARE(end.scores.size(), std::size_t(4));
    QVERIFY(!service->robotTable(table));
    const auto statuses = client.receivedSince<pp::tournament_update_packet>(0);
    QVERIFY(std::any_of(statuses.begin(), statuses.end(), [](const pp::tournament_update_packet& update) {
        return update.params.size() == 1 && update.params.front().key == "STATUS"
            && std::get<int>(pp::decode_param_value(update.params.front().type, update.params.front().value)) == 5;
    }));
    QVERIFY(service->registeredTournaments().empty());
}

// The registrations come with the login, before the client lists the tournaments, so that their rows are
// marked as they come.
void TestLocalGameService::loginTellsTheRegistrations()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    QVERIFY(client.receiveNext<pp::notify_registered_packet>().tournament_ids.empty());
    client.connection.send(finished_frame(pp::mtt_register_request_packet{service->openTournamentId(), {}}));
    QCOMPARE(client.receiveNext<pp::mtt_register_response_packet>().status, pp::tournament_register_response_status::ok);
    client.login("ann");
    QCOMPARE(client.receiveNext<pp::notify_registered_packet>().tournament_ids,
             std::vector<std::int32_t>{service->openTournamentId()});
    const std::size_t told = client.received.size();
    client.connection.send(finished_frame(pp::lobby_subscribe_packet{1, 102, "mtt"}));
    QCOMPARE(client.receiveNext<pp::tournament_snapshot_list_packet>().snapshots.size(), service->tournaments().size());
    QVERIFY(client.receivedSince<pp::notify_registered_packet>(told).empty());
}

void TestLocalGameService::acknowledgesTheClientIdentifierAndPasswordChanges()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    client.sendService(5, gp::log_client_uuid{"2jmj7l5rSw0yVb/vlWAYkK/YBwk="});
    client.sendService(6, gp::change_password{"new password"});
    QCOMPARE(client.receiveServiceAnswer<pp::service_transport_packet>(5), message_t{gp::ok_response::class_id});
    QCOMPARE(client.receiveServiceAnswer<pp::service_transport_packet>(6), message_t{gp::ok_response::class_id});
}

void TestLocalGameService::createsAccountsForFreeNames()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    const std::int32_t ann = client.login("ann");
    client.sendLocalService(1, gp::register_new_player{2, {}, "bob", "pw", "bob@example.invalid"});
    client.sendLocalService(2, gp::register_new_player{2, {}, "ann", "pw", "ann@example.invalid"});
    client.sendLocalService(3, gp::register_new_player{2, {}, " bob", "pw", "x@example.invalid"});
    const message_t created = client.receiveServiceAnswer<pp::local_service_transport_packet>(1);
    QCOMPARE(created.front(), gp::new_player_registered::class_id);
    QVERIFY(innerAs<gp::new_player_registered>(created).active);
    const message_t taken = client.receiveServiceAnswer<pp::local_service_transport_packet>(2);
    QCOMPARE(taken.front(), gp::error_response::class_id);
    QCOMPARE(innerAs<gp::error_response>(taken).text_id, std::uint8_t(2)); // "User name already in use"
    const message_t invalid = client.receiveServiceAnswer<pp::local_service_transport_packet>(3);
    QCOMPARE(innerAs<gp::error_response>(invalid).text_id, std::uint8_t(3)); // "User name invalid"
    // The new account logs in with an id of its own.
    const std::int32_t bob = client.login("bob");
    QVERIFY(bob > 0 && bob != ann);
}

void TestLocalGameService::answersEveryWebPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("local");
    // The local service carries the pages needed before a login.
    for (int page = 0; page <= 13; ++page) {
        const bool local = page == 2 || page == 10 || page == 11 || page == 12;
        QTest::addRow("page %d", page) << page << local;
    }
}

void TestLocalGameService::answersEveryWebPage()
{
    QFETCH(int, page);
    QFETCH(bool, local);
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    const auto ask = [&](std::int32_t seq) {
        const gp::query_web_page query{static_cast<std::uint8_t>(page), 2};
        if (local)
            client.sendLocalService(seq, query);
        else
            client.sendService(seq, query);
    };
    const auto answer = [&](std::int32_t seq) {
        return innerAs<gp::web_page>(local ? client.receiveServiceAnswer<pp::local_service_transport_packet>(seq)
                                           : client.receiveServiceAnswer<pp::service_transport_packet>(seq));
    };
    // By default an empty address: the client's built-in page, or nothing.
    ask(7);
    QCOMPARE(answer(7), (gp::web_page{static_cast<std::uint8_t>(page), ""}));
    service->setWebPage(page, QStringLiteral("http://{host}/page"));
    ask(8);
    QCOMPARE(answer(8), (gp::web_page{static_cast<std::uint8_t>(page), "http://{host}/page"}));

    // A page left unanswered: the time query sent after it is answered, it is not.
    service->leaveWebPageUnanswered(page);
    const std::size_t before = client.received.size();
    ask(9);
    client.sendService(10, gp::query_current_time{});
    QCOMPARE(client.receiveServiceAnswer<pp::service_transport_packet>(10).front(), gp::current_time::class_id);
    for (const auto& carrier : client.receivedSince<pp::service_transport_packet>(before))
        QVERIFY(carrier.seq != 9);
    for (const auto& carrier : client.receivedSince<pp::local_service_transport_packet>(before))
        QVERIFY(carrier.seq != 9);

    // A refused page: an error with the text id (1 unless given), on the route the question came.
    const auto reply = [&](std::int32_t seq) {
        return local ? client.receiveServiceAnswer<pp::local_service_transport_packet>(seq)
                     : client.receiveServiceAnswer<pp::service_transport_packet>(seq);
    };
    service->refuseWebPage(page, 4);
    ask(11);
    QCOMPARE(innerAs<gp::error_response>(reply(11)), (gp::error_response{4, {}}));
    service->refuseWebPage(page);
    ask(12);
    QCOMPARE(innerAs<gp::error_response>(reply(12)), (gp::error_response{1, {}}));

    // Held pages wait for the test, which answers the oldest first as the page is set then, on its route.
    service->holdWebPage(page);
    const std::size_t beforeHeld = client.received.size();
    ask(13);
    ask(14);
    client.sendService(15, gp::query_current_time{});
    QCOMPARE(client.receiveServiceAnswer<pp::service_transport_packet>(15).front(), gp::current_time::class_id);
    QCOMPARE(client.receivedSince<pp::service_transport_packet>(beforeHeld).size()
                 + client.receivedSince<pp::local_service_transport_packet>(beforeHeld).size(),
             std::size_t(1));
    service->refuseWebPage(page, 5);
    QVERIFY(service->answerHeldWebPage());
    QCOMPARE(innerAs<gp::error_response>(reply(13)), (gp::error_response{5, {}}));
    service->setWebPage(page, QStringLiteral("http://{host}/later"));
    QVERIFY(service->answerHeldWebPage());
    QCOMPARE(answer(14), (gp::web_page{static_cast<std::uint8_t>(page), "http://{host}/later"}));
    QVERIFY(!service->answerHeldWebPage());
    QCOMPARE(service->webPageRequests(), std::vector<int>(7, page));
}

void TestLocalGameService::watchersSeeTheStateThenThePlay()
{
    service->setRobotPlay({17, 0, 15000, 60000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    const std::int32_t me = client.login("ann");
    // A Riichi table: every table can be watched, though only the Classic ones seat the user.
    const std::int32_t table = firstTableOf(*service, 2);
    client.connection.send(finished_frame(pp::watch_table_packet{table}));

    // The players' names first, then the reply, the table's state and its play.
    std::set<std::int32_t> named;
    for (int k = 0; k < 4; ++k)
        named.insert(client.receiveNext<pp::player_info_packet>().player_id);
    QCOMPARE(client.receiveNext<pp::watch_response_packet>(), (pp::watch_response_packet{table, 0}));
    QVERIFY(service->robotTable(table) && service->robotTable(table)->isWatched());
    const std::vector<std::int32_t> players = service->playersAt(table);
    QCOMPARE(named, std::set<std::int32_t>(players.begin(), players.end()));
    QVERIFY(!named.count(me));
    QCOMPARE(lobbyTable(*service, table).seated, std::int16_t(4));

    const std::size_t stateAt = client.next;
    const auto state = client.receiveGame<gp::game_data>(table);
    QCOMPARE(state.players.size(), std::size_t(4));
    for (const gp::player_data& player : state.players)
        QVERIFY(named.count(player.player_id));
    const auto start = client.receiveGame<gp::start_hand>(table);
    QCOMPARE(std::set<std::int32_t>({start.east_player, start.south_player, start.west_player, start.north_player}),
             named);
    client.receiveGame<gp::tile_discarded>(table);
    client.receiveGame<gp::tile_discarded>(table);

    // A watcher sees no hidden tiles, is asked nothing and plays nothing.
    client.sendGame(table, me, gp::discard_tile{gp::tile{3}});
    QVERIFY(!client.receiveGame<gp::client_error>(table).text.empty());
    const std::set<std::uint8_t> forbidden{gp::private_player_data::class_id, gp::tiles_from_wall::class_id,
                                           gp::tile_from_wall::class_id,     gp::are_you_ready::class_id,
                                           gp::meld_suggestions::class_id,   gp::concealed_meld_suggestions::class_id};
    for (const auto& transport : client.receivedSince<pp::game_transport_packet>(stateAt)) {
        QCOMPARE(transport.player_id, me);
        styx_istream in(nested_message(transport.message));
        QVERIFY2(!forbidden.count(in.class_id()), qPrintable(QString::number(in.class_id())));
    }
    // The robots fill the table: nobody else may sit down.
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>(), (pp::join_response_packet{table, 0, 1, 2}));

    client.connection.send(finished_frame(pp::unwatch_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::unwatch_response_packet>(), (pp::unwatch_response_packet{table, 0}));
    QVERIFY(!service->robotTable(table));
    client.connection.send(finished_frame(pp::unwatch_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::unwatch_response_packet>(), (pp::unwatch_response_packet{table, 1}));
}

void TestLocalGameService::watchRefusals_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<std::uint8_t>("status");
    QTest::newRow("the user's own seat") << true << std::uint8_t(3);
    QTest::newRow("no such table") << false << std::uint8_t(1);
}

void TestLocalGameService::watchRefusals()
{
    QFETCH(bool, seated);
    QFETCH(std::uint8_t, status);
    Client client(server->port());
    std::int32_t table = 9999;
    if (seated) {
        table = joinClassicTable(client).second;
        QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    } else {
        QVERIFY(server->waitForClient());
        client.login("ann");
    }
    client.connection.send(finished_frame(pp::watch_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::watch_response_packet>(), (pp::watch_response_packet{table, status}));
    QCOMPARE(service->robotTable(table) != nullptr, seated);
    if (seated)
        QVERIFY(!service->robotTable(table)->isWatched());
}

void TestLocalGameService::filteredJoinOffersAFreeTable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("offeredPath");
    // The welcome page's links.
    QTest::newRow("practice Classic") << "/Practice/Classic/4/" << "101/Practice/Classic-";
    QTest::newRow("practice Riichi") << "/Practice/Riichi/4/" << QString();
    QTest::newRow("practice International") << "/Practice/International/4/" << QString();
    QTest::newRow("Riichi for fun") << "/Regular/ForFun/Riichi/Express/4/" << QString();
    QTest::newRow("regular Classic") << "/Regular/Classic/" << "101/Regular/Classic-";
}

void TestLocalGameService::filteredJoinOffersAFreeTable()
{
    QFETCH(QString, address);
    QFETCH(QString, offeredPath);
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    client.connection.send(
        finished_frame(pp::filtered_join_table_request_packet{1, 101, address.toStdString(), {}}));
    const auto reply = client.receiveNext<pp::filtered_join_table_response_packet>();
    QCOMPARE(reply.seq, 1);
    if (offeredPath.isEmpty()) {
        // The waiting list, which the client leaves again.
        QCOMPARE(reply.status, std::uint8_t(4));
        client.connection.send(finished_frame(pp::filtered_join_cancel_packet{1}));
        QCOMPARE(client.receiveNext<pp::filtered_join_cancel_response_packet>(),
                 (pp::filtered_join_cancel_response_packet{1, 0}));
        client.connection.send(finished_frame(pp::filtered_join_cancel_packet{1}));
        QCOMPARE(client.receiveNext<pp::filtered_join_cancel_response_packet>().status, std::uint8_t(1));
        return;
    }
    QCOMPARE(reply.status, std::uint8_t(3));
    const std::int32_t offered = client.receiveNext<pp::filtered_join_table_available_packet>().table_id;
    const pp::table_snapshot_packet& table = lobbyTable(*service, offered);
    QVERIFY2(QString::fromStdString(table.lobby_path).startsWith(offeredPath), table.lobby_path.c_str());
    QVERIFY(table.seated < table.capacity);
    // The client joins the table it is offered.
    client.connection.send(finished_frame(pp::join_table_packet{offered, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QVERIFY(service->robotTable(offered));
}

// The welcome page's Classic practice button, pressed again and again while the lobby lives on
// and the user sits at one of the practice room's three Classic tables (the last with a free seat,
// which leaves one full table and one with a seat): the room keeps a free seat however the players
// come and go, so the button always seats the user. A step of the lobby is
// 15 s of a run; 240 steps are an hour.
void TestLocalGameService::practiceButtonSeatsTheUserLateInARun()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    const auto practice = [](const pp::table_snapshot_packet& table) {
        return table.lobby_path.rfind("101/Practice/", 0) == 0 && rulesetOf(table) == 0;
    };
    const auto& tables = service->lobbyTables();
    const auto sitting = std::find_if(tables.rbegin(), tables.rend(), [&](const pp::table_snapshot_packet& table) {
        return practice(table) && table.seated < table.capacity;
    });
    QVERIFY(sitting != tables.rend());
    const std::int32_t mine = sitting->table_id;
    client.connection.send(finished_frame(pp::join_table_packet{mine, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));

    std::int32_t offered = -1;
    for (int step = 1; step <= 240; ++step) {
        service->advanceLobby();
        if (step % 4 != 0)
            continue;
        client.connection.send(
            finished_frame(pp::filtered_join_table_request_packet{step, 101, "/Practice/Classic/4/", {}}));
        const auto reply = client.receiveNext<pp::filtered_join_table_response_packet>();
        QCOMPARE(reply.seq, step);
        QVERIFY2(reply.status == 3, qPrintable(QStringLiteral("waiting list after %1 minutes").arg(step / 4)));
        offered = client.receiveNext<pp::filtered_join_table_available_packet>().table_id;
        const pp::table_snapshot_packet& table = lobbyTable(*service, offered);
        QVERIFY(practice(table) && offered != mine);
        QVERIFY(table.seated < table.capacity);
    }
    // The seat offered last takes the user.
    client.connection.send(finished_frame(pp::join_table_packet{offered, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QVERIFY(service->robotTable(offered));
}

namespace {

// The balance the service sends unasked (sequence number -1), skipping everything else.
std::int64_t receivePushedBalance(Client& client)
{
    for (;;) {
        const auto carrier = client.receiveNext<pp::service_transport_packet>();
        if (carrier.message.empty())
            return -1;
        message_t inner = carrier.message;
        remove_length(inner);
        if (carrier.seq == -1 && inner.front() == gp::current_account_balance::class_id)
            return innerAs<gp::current_account_balance>(inner).balance;
    }
}

// Logs in and asks for the balance once, as the client does after every login.
std::int64_t logInWithBalance(Client& client)
{
    client.login("ann");
    client.sendService(3, gp::query_account_balance{});
    return innerAs<gp::current_account_balance>(client.receiveServiceAnswer<pp::service_transport_packet>(3)).balance;
}

} // namespace

void TestLocalGameService::buyInIsHeldAtTheJoinAndGivenBackAtTheLeave()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    QCOMPARE(logInWithBalance(client), LocalGameService::demoBalance);
    // A $5 single hand: the stake, the fee and the feeding penalty a discarder of the winning tile pays.
    const std::int32_t table = tableNamed(*service, "Classic single hand $5");
    const std::int64_t held = 500 + 25 + 500;
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance - held);
    QCOMPARE(service->balance(), LocalGameService::demoBalance - held);
    // The user counts in the table's seats.
    QCOMPARE(lobbyTable(*service, table).seated, std::int16_t(4));

    // Before the first hand: all of it comes back.
    client.connection.send(finished_frame(pp::leave_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::leave_response_packet>().status, std::uint8_t(0));
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance);
    QCOMPARE(lobbyTable(*service, table).seated, std::int16_t(3));

    // A practice table costs nothing.
    const std::int32_t practice = tableNamed(*service, "Classic east only practice");
    const std::size_t before = client.received.size();
    client.connection.send(finished_frame(pp::join_table_packet{practice, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QCOMPARE(service->balance(), LocalGameService::demoBalance);
    QVERIFY(client.receivedSince<pp::service_transport_packet>(before).empty());

    const auto& ledger = service->ledger();
    QCOMPARE(ledger.size(), std::size_t(2));
    QCOMPARE(ledger[0].amount, -held);
    QCOMPARE(ledger[1].amount, held);
    QCOMPARE(ledger[1].balance, LocalGameService::demoBalance);
}

void TestLocalGameService::joinAboveTheBalanceIsRefused()
{
    Client client(server->port());
    QVERIFY(server->waitForClient());
    logInWithBalance(client);
    const std::int32_t table = tableNamed(*service, "Classic single hand $100");
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    // Insufficient funds: the client offers a deposit.
    QCOMPARE(client.receiveNext<pp::join_response_packet>(), (pp::join_response_packet{table, 0, 1, 4}));
    QVERIFY(!service->robotTable(table));
    QCOMPARE(service->balance(), LocalGameService::demoBalance);

    // After a deposit the seat is paid for.
    QVERIFY(!service->deposit(0));
    QVERIFY(!service->deposit(LocalGameService::maxDeposit + 1));
    QVERIFY(service->deposit(LocalGameService::maxDeposit));
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance + LocalGameService::maxDeposit);
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance + LocalGameService::maxDeposit - 20300);
}

void TestLocalGameService::gamesAreSettledByTheirScores_data()
{
    QTest::addColumn<bool>("playsOn");
    QTest::newRow("the user plays on") << true;
    QTest::newRow("the user leaves after the game") << false;
}

// A game played out (the user's time runs out on every turn): its end settles the buy-in held at the
// join, line by line. The next game's buy-in is held when that game starts, so that a user who leaves
// at the end of the game (as the client does after a game whose page was closed) pays nothing more.
void TestLocalGameService::gamesAreSettledByTheirScores()
{
    QFETCH(bool, playsOn);
    service.reset();
    SettableClock clock(QDateTime::currentDateTimeUtc());
    service = std::make_unique<LocalGameService>(*server, clock);
    service->setRobotPlay({17, 100, 1000, 60000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    logInWithBalance(client);
    const std::int32_t me = LocalGameService::firstPlayerId;
    const std::int32_t table = tableNamed(*service, "Classic single hand $5");
    const auto stake = LocalGameService::stakeOf(lobbyTable(*service, table));
    QVERIFY(stake);
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    QVERIFY(service->robotTable(table));
    std::optional<RobotTable::GameResult> result;
    connect(service->robotTable(table), &RobotTable::gameEnded, this,
            [&](const RobotTable::GameResult& ended) { result = ended; });
    client.sendGame(table, me, gp::i_am_ready{me});
    QVERIFY(server->waitForFrames(4));
    // The user's time to act runs out on every turn: the table plays his drawn tiles.
    for (int step = 0; step < 2000 && !result; ++step)
        clock.advance(250);
    QVERIFY(result);

    const std::size_t seat = std::find(result->players.begin(), result->players.end(), me) - result->players.begin();
    QVERIFY(seat < 4);
    const std::int64_t paid = LocalGameService::payout(*stake, *result, seat);
    const auto lines = LocalGameService::settlement(*stake, *result, seat);
    const QString name = QString::fromStdString(lobbyTable(*service, table).table_name);
    const auto& ledger = service->ledger();
    QCOMPARE(ledger.size(), 1 + lines.size());
    std::int64_t settled = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        QCOMPARE(ledger[1 + k].text, QStringLiteral("%1 at %2").arg(lines[k].what, name));
        QCOMPARE(ledger[1 + k].amount, lines[k].amount);
        settled += lines[k].amount;
    }
    QCOMPARE(settled, paid);
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance - stake->held());
    // One balance for the settlement.
    QCOMPARE(receivePushedBalance(client), LocalGameService::demoBalance - stake->held() + paid);
    QCOMPARE(service->balance(), LocalGameService::demoBalance - stake->held() + paid);

    if (playsOn) {
        // Not ready again, the user is dealt in once his time to get ready has run out.
        RobotTable* robots = service->robotTable(table);
        for (int step = 0; step < 2000 && robots->handsStarted() < 2; ++step)
            clock.advance(250);
        QCOMPARE(robots->handsStarted(), 2);
        QCOMPARE(ledger.size(), 2 + lines.size());
        QCOMPARE(ledger.back().text, QStringLiteral("Buy-in held at %1").arg(name));
        QCOMPARE(ledger.back().amount, -stake->held());
        QCOMPARE(service->balance(), LocalGameService::demoBalance - 2 * stake->held() + paid);
        QCOMPARE(receivePushedBalance(client), service->balance());
        return;
    }
    client.connection.send(finished_frame(pp::leave_table_packet{table}));
    QCOMPARE(client.receiveNext<pp::leave_response_packet>().status, std::uint8_t(0));
    QVERIFY(!service->robotTable(table));
    QCOMPARE(ledger.size(), 1 + lines.size());
    QCOMPARE(service->balance(), LocalGameService::demoBalance - stake->held() + paid);
}

void TestLocalGameService::statementNamesEachLine_data()
{
    QTest::addColumn<int>("penalty");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<int>>("feedings");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QStringList>("lines");
    const QList<int> won{60, -20, -20, -20};
    const QList<int> none{0, 0, 0, 0};
    const QList<int> fedBySeat2{1, 0, -1, 0};
    const QList<int> fedTwiceBySeat2{2, 0, -2, 0};
    // A $20 single hand: stake 2000, the feeding penalty 2000 held beside it; the pot of four stakes is 8000.
    QTest::newRow("lost: the penalty hold comes back")
        << 2000 << won << none << 1 << QStringList{"Stake lost 0", "Feeding penalty hold given back 2000"};
    QTest::newRow("self-drawn win") << 2000 << won << none << 0
                                    << QStringList{"Pot won 8000", "Feeding penalty hold given back 2000"};
    QTest::newRow("win on a discard")
        << 2000 << won << fedBySeat2 << 0
        << QStringList{"Pot won 8000", "Feeding penalty hold given back 2000", "Feeding penalties won 2000"};
    QTest::newRow("discarded the winning tile") << 2000 << won << fedBySeat2 << 2
                                                << QStringList{"Stake lost 0", "Feeding penalty paid 0"};
    QTest::newRow("washout: the stakes come back")
        << 2000 << none << none << 3 << QStringList{"Pot shared 2000", "Feeding penalty hold given back 2000"};
    // The second penalty fed goes beyond the hold, out of the pot won.
    QTest::newRow("best score, but fed twice")
        << 2000 << QList<int>{-20, -20, 60, -20} << fedTwiceBySeat2 << 2
        << QStringList{"Pot won 8000", "Feeding penalty paid -2000"};
    // A plain pot: no penalty held.
    QTest::newRow("plain pot, lost") << 0 << won << none << 2 << QStringList{"Stake lost 0"};
    QTest::newRow("plain pot, won") << 0 << won << none << 0 << QStringList{"Pot won 8000"};
}

// The statement's lines of a game's end are named for what they are, a lost game's given-back penalty
// hold never read as a pot; they add up to what the seat is paid.
void TestLocalGameService::statementNamesEachLine()
{
    QFETCH(int, penalty);
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, feedings);
    QFETCH(int, seat);
    QFETCH(QStringList, lines);
    const LocalGameService::Stake stake{2000, 100, penalty};
    RobotTable::GameResult result;
    result.players = {1001, 900001, 900002, 900003};
    std::copy(scores.begin(), scores.end(), result.scores.begin());
    std::copy(feedings.begin(), feedings.end(), result.feedings.begin());
    QStringList shown;
    std::int64_t sum = 0;
    for (const LocalGameService::StatementLine& line : LocalGameService::settlement(stake, result, std::size_t(seat))) {
        shown << QStringLiteral("%1 %2").arg(line.what).arg(line.amount);
        sum += line.amount;
    }
    QCOMPARE(shown, lines);
    QCOMPARE(sum, LocalGameService::payout(stake, result, std::size_t(seat)));
}

void TestLocalGameService::payoutFollowsTheScores_data()
{
    QTest::addColumn<int>("bet");
    QTest::addColumn<int>("penalty");
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<int>>("feedings");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("paid");
    const QList<int> won{60, -20, -20, -20};
    const QList<int> none{0, 0, 0, 0};
    const QList<int> fedBySeat2{1, 0, -1, 0};
    // A $5 single hand: stake 500, penalty 500 held beside it; the pot of four stakes is 2000.
    QTest::newRow("self-drawn win") << 500 << 500 << won << none << 0 << 500 + 2000;
    QTest::newRow("win on a discard") << 500 << 500 << won << fedBySeat2 << 0 << 500 + 2000 + 500;
    QTest::newRow("discarded the winning tile") << 500 << 500 << won << fedBySeat2 << 2 << 0;
    QTest::newRow("lost without feeding") << 500 << 500 << won << fedBySeat2 << 1 << 500;
    QTest::newRow("washout: the stakes come back") << 500 << 500 << none << none << 3 << 500 + 500;
    // A plain pot: two equal best scores share it.
    const QList<int> shared{40, 40, -40, -40};
    QTest::newRow("shared best score") << 2000 << 0 << shared << none << 1 << 4000;
    QTest::newRow("below the shared best") << 2000 << 0 << shared << none << 2 << 0;
}

void TestLocalGameService::payoutFollowsTheScores()
{
    QFETCH(int, bet);
    QFETCH(int, penalty);
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, feedings);
    QFETCH(int, seat);
    QFETCH(int, paid);
    const LocalGameService::Stake stake{bet, bet / 20, penalty};
    RobotTable::GameResult result;
    result.players = {1001, 900001, 900002, 900003};
    std::copy(scores.begin(), scores.end(), result.scores.begin());
    std::copy(feedings.begin(), feedings.end(), result.feedings.begin());
    QCOMPARE(LocalGameService::payout(stake, result, std::size_t(seat)), std::int64_t(paid));
}

void TestLocalGameService::churnLeavesTheUsersTablesAlone()
{
    service->setLobbyInterval(0);
    service->setRobotPlay({17, 200, 60000, 600000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    const std::int32_t me = client.login("ann");
    for (const char* room : {"Regular", "Practice"}) {
        client.connection.send(finished_frame(pp::lobby_subscribe_packet{0, 101, room}));
        client.receiveNext<pp::table_snapshot_list_packet>();
    }
    // Two tables the user sits at and one he watches.
    const std::int32_t seated = tableNamed(*service, "Classic full game $5");
    const std::int32_t practice = tableNamed(*service, "Classic full game practice");
    const std::int32_t watched = firstTableOf(*service, 2);
    for (const std::int32_t table : {seated, practice}) {
        client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
        QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
        client.sendGame(table, me, gp::i_am_ready{me});
    }
    client.connection.send(finished_frame(pp::watch_table_packet{watched}));
    QCOMPARE(client.receiveNext<pp::watch_response_packet>().status, std::uint8_t(0));
    const std::set<std::int32_t> mine{seated, practice, watched};
    const std::size_t from = client.received.size();

    // More steps than the tables many times over: every table has its turns at sit-downs, leaves
    // and removals.
    for (int step = 0; step < 400; ++step)
        service->advanceLobby();
    client.sendService(11, gp::query_current_time{});
    client.receiveServiceAnswer<pp::service_transport_packet>(11);

    std::set<std::int32_t> changed, removed;
    for (const auto& update : client.receivedSince<pp::table_update_packet>(from))
        changed.insert(update.table_id);
    for (const auto& removal : client.receivedSince<pp::table_removed_packet>(from))
        removed.insert(removal.table_id);
    QVERIFY(changed.size() > 20);
    QVERIFY(removed.size() > 5);
    for (const std::int32_t table : mine) {
        QVERIFY2(!changed.count(table) && !removed.count(table), qPrintable(QString::number(table)));
        QVERIFY(service->robotTable(table));
        QCOMPARE(lobbyTable(*service, table).seated, std::int16_t(4));
    }
    // The seated friend stays at his table and leaves a seat for the user he invites.
    QVERIFY(!removed.count(LocalGameService::demoInvitationTable()));
    const auto& friends = lobbyTable(*service, LocalGameService::demoInvitationTable());
    QVERIFY(friends.seated >= 1 && friends.seated < friends.capacity);
}

void TestLocalGameService::theDemoFriendSitsAtHisTable()
{
    service->setLobbyInterval(0);
    const std::int32_t table = LocalGameService::demoInvitationTable();
    for (int step = 0; step < 200; ++step) {
        service->advanceLobby();
        const std::vector<std::int32_t> players = service->playersAt(table);
        QVERIFY(!players.empty());
        QCOMPARE(players.front(), LocalGameService::demoInviter());
    }
    // Sitting down at his table puts the user beside him.
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    client.connection.send(finished_frame(pp::join_table_packet{table, -1, {}}));
    QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    const std::vector<std::int32_t> players = service->playersAt(table);
    QCOMPARE(players.size(), std::size_t(4));
    QVERIFY(std::count(players.begin(), players.end(), LocalGameService::demoInviter()) == 1);
    QVERIFY(std::count(players.begin(), players.end(), LocalGameService::firstPlayerId) == 1);
}

void TestLocalGameService::demoInvitationNamesNoTableOfTheUsers_data()
{
    QTest::addColumn<bool>("sitsAtTheFriendsTable");
    QTest::addColumn<bool>("leavesIt");
    QTest::addColumn<bool>("toTheFriendsTable");
    QTest::newRow("nothing of his: the friend's table") << false << false << true;
    QTest::newRow("seated at the friend's table: another") << true << false << false;
    QTest::newRow("left the friend's table: another") << true << true << false;
}

// The invitation that follows a login names a table where a player sits and a seat is free, and never one
// where the user sits (a kept seat his login asks him to rejoin) or that he left since he logged in: there
// the demo friend's table gives way to another Classic table.
void TestLocalGameService::demoInvitationNamesNoTableOfTheUsers()
{
    QFETCH(bool, sitsAtTheFriendsTable);
    QFETCH(bool, leavesIt);
    QFETCH(bool, toTheFriendsTable);
    service.reset();
    SettableClock clock;
    service = std::make_unique<LocalGameService>(*server, clock);
    service->setLobbyInterval(0);
    service->setDemoInvitationDelay(5000);
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    const std::int32_t friends = LocalGameService::demoInvitationTable();
    if (sitsAtTheFriendsTable) {
        client.connection.send(finished_frame(pp::join_table_packet{friends, -1, {}}));
        QCOMPARE(client.receiveNext<pp::join_response_packet>().status, std::uint8_t(0));
    }
    if (leavesIt) {
        client.connection.send(finished_frame(pp::leave_table_packet{friends}));
        QCOMPARE(client.receiveNext<pp::leave_response_packet>().status, std::uint8_t(0));
    }
    client.connection.send(finished_frame(pp::lobby_subscribe_packet{0, 101, "Regular"}));
    client.receiveNext<pp::table_snapshot_list_packet>();
    clock.advance(4999);
    QVERIFY(client.gameMessagesSoFar<gp::start_hand>(*service, friends).empty());
    QVERIFY(client.receivedSince<pp::notify_invited_packet>(0).empty());
    clock.advance(1);

    const auto invitation = client.receiveNext<pp::notify_invited_packet>();
    QCOMPARE(invitation.table_id == friends, toTheFriendsTable);
    const pp::table_snapshot_packet& table = lobbyTable(*service, invitation.table_id);
    QVERIFY(table.lobby_path.rfind("101/Regular/", 0) == 0);
    QCOMPARE(rulesetOf(table), 0);
    QVERIFY(table.seated < table.capacity);
    const std::vector<std::int32_t> there = service->playersAt(invitation.table_id);
    QVERIFY(std::count(there.begin(), there.end(), invitation.inviting_player_id) == 1);
    QVERIFY(!service->robotTable(invitation.table_id));
}

void TestLocalGameService::handThatCouldComeAfterTheRoundsEndWaitsForTheNext_data()
{
    QTest::addColumn<int>("msLeftAtTheHandsEnd");
    QTest::addColumn<bool>("nextHandInTheRound");
    // The ready step takes at most its second and four robot pauses of 10 ms.
    QTest::newRow("time enough for the ready step: the next hand follows") << 1100 << true;
    QTest::newRow("less than the ready step: no ready question, the next round deals") << 1000 << false;
    QTest::newRow("moments before the end: the next round deals") << 50 << false;
}

// A hand that ends inside its round is followed in it only when the next hand comes before the round's end
// however long the ready step takes; otherwise nobody is asked to be ready and the next round deals it.
void TestLocalGameService::handThatCouldComeAfterTheRoundsEndWaitsForTheNext()
{
    QFETCH(int, msLeftAtTheHandsEnd);
    QFETCH(bool, nextHandInTheRound);
    service.reset();
    SettableClock clock(QDateTime::currentDateTimeUtc());
    const qint64 begun = clock.currentDateTimeUtc().toSecsSinceEpoch();
    const auto roundStart = [begun](int round) { return QDateTime::fromSecsSinceEpoch(begun + 600 + round * 1200, Qt::UTC); };
    const QDateTime roundEnd = roundStart(0).addSecs(900);
    service = std::make_unique<LocalGameService>(*server, clock);
    // Quick robots and a user whose every turn times out, so that a hand plays out on the clock alone.
    service->setRobotPlay({17, 10, 20, 1000});
    Client client(server->port());
    QVERIFY(server->waitForClient());
    client.login("ann");
    QVERIFY(dealtAtTheOpenTournament(client, *service, clock, roundStart(0).addSecs(1)));
    const std::int32_t table = LocalGameService::tournamentRobotTableId;
    RobotTable* robots = service->robotTable(table);
    QVERIFY(robots && robots->isHandInPlay());

    // The hand is played out with the round's clock held where its end should come.
    const QDateTime handEnds = roundEnd.addMSecs(-msLeftAtTheHandsEnd);
    for (int step = 0; step < 100000 && robots->isHandInPlay(); ++step) {
        clock.setNow(handEnds.addMSecs(-10));
        clock.advance(10);
    }
    QVERIFY(!robots->isHandInPlay());
    QCOMPARE(client.gameMessagesSoFar<gp::end_hand>(*service, table).size(), std::size_t(1));
    QCOMPARE(client.gameMessagesSoFar<gp::are_you_ready>(*service, table).size(), std::size_t(nextHandInTheRound ? 1 : 0));

    // The ready step's longest course, and on into the break.
    clock.advance(1040);
    QCOMPARE(client.gameMessagesSoFar<gp::start_hand>(*service, table).size(), std::size_t(nextHandInTheRound ? 2 : 1));
    if (nextHandInTheRound)
        return;
    clock.advance(clock.currentDateTimeUtc().msecsTo(roundStart(1)) - 1000);
    QCOMPARE(client.gameMessagesSoFar<gp::start_hand>(*service, table).size(), std::size_t(1));
    clock.advance(2000);
    QCOMPARE(client.gameMessagesSoFar<gp::start_hand>(*service, table).size(), std::size_t(2));
}

MAHJONG_TEST_MAIN_CORE(TestLocalGameService)
#include "tst_local_game_service.moc"
