// The game controller against a real connection fed through the harness, with real table lists,
// models and windows: the table life cycle, the requests it sends and the tournament seats.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "log_capture.h"
#include "settable_clock.h"
#include "table_record_names.h"
#include "test_main.h"

#include "base/settings.h"
#include "game_controller/game_controller.h"
#include "game_controller/table_records.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "game_values/meta_types.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/styx.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LogCapture;
using mahjong::test::TableSample;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

constexpr qint32 ownId = 1;

// This process's part of the test and the number of parts, from MAHJONG_TEST_PART ("1/2"): 0-based.
std::pair<int, int> part()
{
    const QStringList given = qEnvironmentVariable("MAHJONG_TEST_PART").split(QLatin1Char('/'));
    const int parts = given.size() == 2 ? std::max(1, given[1].toInt()) : 1;
    return {given.size() == 2 ? std::clamp(given[0].toInt() - 1, 0, parts - 1) : 0, parts};
}

// The connection holds back a repeated request for a table while the first is unanswered, for the
// whole process; the replies here are emitted, not received, so each test asks for its own tables.

// The table requests among the sent frames: "join 5", "watch 5", "unwatch 5", "leave 5".
QStringList tableRequests(const std::vector<std::vector<unsigned char>>& frames)
{
    QStringList requests;
    for (const std::vector<unsigned char>& frame : frames) {
        styx_istream in(message_t(frame.begin() + 4, frame.end()));
        const auto describe = [&](const char* verb, auto packet) {
            in >> packet;
            requests << QStringLiteral("%1 %2").arg(QLatin1String(verb)).arg(packet.table_id);
        };
        if (in.class_id() == pp::join_table_packet::class_id)
            describe("join", pp::join_table_packet{});
        else if (in.class_id() == pp::watch_table_packet::class_id)
            describe("watch", pp::watch_table_packet{});
        else if (in.class_id() == pp::unwatch_table_packet::class_id)
            describe("unwatch", pp::unwatch_table_packet{});
        else if (in.class_id() == pp::leave_table_packet::class_id)
            describe("leave", pp::leave_table_packet{});
    }
    return requests;
}

TableSample sample(qint32 id)
{
    TableSample t;
    t.id = id;
    t.name = "Table " + std::to_string(id);
    return t;
}

struct Fixture
{
    Fixture()
    {
        // The seats given up in earlier rows are no business of this one.
        setting::seatsGivenUp.remove();
        setting::seatsWanted.remove();
        mahjong::test::connectTableList(h.cm, tables);
        tables.subscribe(QStringLiteral("101/Regular"));
        h.receive(sample(5).snapshot());
        h.receive(sample(7).snapshot());
        controller.setTableModel(&tables);
        controller.setOwnPlayerId(ownId);
        controller.setOwnScreenname(QStringLiteral("Me"));
        QObject::connect(&controller, &GameController::tableViewCreated, &controller,
                         [this](qint32, GameWindow* page) { pages.emplace_back(page); });
        sentBefore = h.sent().size();
    }
    ~Fixture()
    {
        // The main window holds the pages; they let go of their models as the controller goes.
        for (const QPointer<GameWindow>& page : pages)
            delete page.data();
    }

    // The table requests sent since the fixture was set up.
    QStringList requests() const
    {
        const auto& all = h.sent();
        return tableRequests({all.begin() + qsizetype(sentBefore), all.end()});
    }

    SettableClock clock;
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    TournamentsController tournaments{&h.cm};
    GameController controller{&h.cm, nullptr, &tournaments, nullptr, clock};
    std::size_t sentBefore = 0;
    std::vector<QPointer<GameWindow>> pages;
    // The tables whose seats' pages take every tournament place.
    std::vector<qint32> fillers;
};

QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// A table of tournament 9 (or another), in that tournament's lobby path.
void addTournamentTable(Fixture& f, qint32 tableId, int tournamentId)
{
    const QString path = GameController::tournamentLobbyPath(tournamentId);
    f.tables.subscribe(path);
    TableSample t = sample(tableId);
    t.path = path.toStdString();
    t.gameType = 1;
    pp::table_snapshot_packet snapshot = t.snapshot();
    snapshot.params.push_back(mahjong::test::intParam("MTT_ID", tournamentId));
    f.h.receive(snapshot);
    QVERIFY(f.tables.hasTable(tableId));
    f.sentBefore = f.h.sent().size();
}

void addTournament(Fixture& f, qint32 tournamentId)
{
    TournamentInfo info;
    info.id = tournamentId;
    info.name = QStringLiteral("Cup %1").arg(tournamentId);
    emit f.h.cm.tournamentInfoUpdate(info);
    QCOMPARE(f.tournaments.tournament(tournamentId).id, tournamentId);
}

// Seats the own player (id 1) with three others, between hands.
void seatOwnPlayer(Fixture& f, qint32 tableId)
{
    std::vector<PlayerData> players;
    for (qint32 id : {1, 2, 3, 4}) {
        PlayerData p(id, QStringLiteral("P%1").arg(id));
        p.setReady(true);
        players.push_back(p);
    }
    WallState wall;
    wall.deadWallPosition = 5;
    wall.liveTiles = 70;
    wall.deadWallTiles = 14;
    emit f.h.cm.gameData(tableId, 41, server_game_state::INITIAL_STATE, players, TableState(), wall);
}

// The server's frame of a game message for the table.
template<class M>
pp::game_transport_packet gameFrame(qint32 tableId, const M& message)
{
    return pp::game_transport_packet{tableId, ownId, finished_frame(message)};
}

// The table's state as the server sends it after a join or a watch, between hands: the players in
// their seats, ready.
pp::game_transport_packet gameData(qint32 tableId, std::vector<qint32> players)
{
    gp::game_data data;
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
        gp::player_data player;
        player.player_id = players[seat];
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(seat);
        player.round_score = 25000;
        player.ready = 1;
        data.players.push_back(player);
    }
    data.state = gp::game_state::initial;
    data.live_wall_tiles = 70;
    data.dead_wall_tiles = 14;
    data.dead_wall_position = 5;
    return gameFrame(tableId, data);
}

// A tournament table's snapshot, of tournament 9.
pp::table_snapshot_packet tournamentSnapshot(qint32 tableId)
{
    TableSample t = sample(tableId);
    t.path = "101/mtt/9";
    t.gameType = 1;
    pp::table_snapshot_packet snapshot = t.snapshot();
    snapshot.params.push_back(mahjong::test::intParam("MTT_ID", 9));
    return snapshot;
}

constexpr qint32 seatCap = qint32(GameController::maxTournamentTables);

// The joins among the requests.
QStringList joins(const Fixture& f)
{
    return f.requests().filter(QStringLiteral("join"));
}

QStringList joinsOf(qint32 first, qint32 count)
{
    QStringList joins;
    for (qint32 id = first; id < first + count; ++id)
        joins << QStringLiteral("join %1").arg(id);
    return joins;
}

// A page of tournament 9 joined for a seat at each table, one after the other.
void openSeatPages(Fixture& f, qint32 first, qint32 count)
{
    for (qint32 id = first; id < first + count; ++id) {
        f.controller.onTournamentSeated(9, id, 0);
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
        QVERIFY(f.controller.window(id));
    }
}

// How a tournament table the player was seated at goes, which frees its place under the cap.
struct Closing
{
    // The row's first table: a join left unanswered holds back another for the same table.
    qint32 first = 0;
    // Whether the seats' joins are answered, so that the tables are open before they go.
    bool joined = true;
    std::function<void(Fixture&, qint32 tableId)> close;
};

// A server event for table 60, which has no record, through the connection.
struct StrayEvent
{
    std::function<void(Fixture&)> send;
    // The event shows the player seated there.
    bool ownSeat = false;
};

// How the client came to know table 66, of which it has no record when events show the player seated
// there.
struct Acquaintance
{
    std::function<void(Fixture&)> make;
    // A tournament's table: its seat notice follows, and is joined.
    bool seatFollows = false;
};

// The table's row as the lobby lists it now, which the lobby then drops.
TableInfo rowDroppedByTheLobby(Fixture& f, qint32 tableId)
{
    f.h.receive(sample(tableId).snapshot());
    const TableInfo row = f.tables.tableInfo(tableId);
    f.h.receive(pp::table_removed_packet{tableId});
    return row;
}


using State = GameController::State;
using Event = TableRecords::Event;


// "-" for no record.
QString stateText(std::optional<State> state)
{
    return state && *state != State::None ? QString::fromLatin1(stateName(*state)) : QStringLiteral("-");
}

void listed(Fixture& f, qint32 id)
{
    f.h.receive(sample(id).snapshot());
}

void ownSeatEvent(Fixture& f, qint32 id)
{
    f.h.receive(gameData(id, {ownId, 2, 3, 4}));
}

void handEnds(Fixture& f, qint32 id, bool endOfGame)
{
    f.h.receive(gameFrame(id, gp::end_hand{1, {}, {}, {}, 3, endOfGame, 0}));
}

// A hand starts: a later one of the game, or the first of a new game (the first of its east round).
void handStarts(Fixture& f, qint32 id, bool newGame = false, bool withOwn = true)
{
    WallState wall;
    wall.deadWallPosition = 5;
    wall.liveTiles = 70;
    wall.deadWallTiles = 14;
    emit f.h.cm.startHand(id, 42, Seating{{2, withOwn ? 1 : 5, 3, 4}}, {}, newGame, TableState(), wall);
}

// The questions asked wait for the frame to be read.
void read()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void seated(Fixture& f, qint32 id)
{
    listed(f, id);
    f.h.cm.join_table(id);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    seatOwnPlayer(f, id);
}

void seatedInAGame(Fixture& f, qint32 id)
{
    seated(f, id);
    handStarts(f, id);
}

void watching(Fixture& f, qint32 id)
{
    listed(f, id);
    f.h.cm.watch_table(id);
    f.h.receive(pp::watch_response_packet{id, 0});
}

void reported(Fixture& f, qint32 id)
{
    listed(f, id);
    f.controller.onSeatReported(id);
}

void askedToRejoin(Fixture& f, qint32 id)
{
    reported(f, id);
    listed(f, id);
    read();
}

void askedToWatch(Fixture& f, qint32 id)
{
    f.controller.onWatchReported(id);
    listed(f, id);
    read();
}

// His No to a box about the table left open from before (its record gone since): his word all the same.
void noToAnOlderBox(Fixture& f, qint32 id)
{
    f.controller.onQuestionAnswered(id, GameController::Question::Rejoin, false);
    read();
}

// His Join of the table went, or its seat was his, before the client last ended: the word stored, no record.
void wantedBeforeTheRestart(Fixture& f, qint32 id)
{
    setting::seatsWanted.setValue({QStringLiteral("%1:%2").arg(ownId).arg(id)});
    f.controller.setOwnPlayerId(0);
    f.controller.setOwnPlayerId(ownId);
}

void answer(Fixture& f, qint32 id, bool yes)
{
    const bool watch = f.controller.tableState(id) == State::WatchQuestion;
    f.controller.onQuestionAnswered(id, watch ? GameController::Question::Watch : GameController::Question::Rejoin, yes);
    read();
}

// A tournament table of tournament 9 in its lobby path, listed.
void tournamentListed(Fixture& f, qint32 id)
{
    f.tables.subscribe(GameController::tournamentLobbyPath(9));
    f.h.receive(tournamentSnapshot(id));
}

// The table's state between games, without the own player: no game runs there.
void noGameThere(Fixture& f, qint32 id)
{
    f.h.receive(gameData(id, {5, 2, 3, 4}));
}

// Every tournament place taken by a seat's page, at tables of their own.
void fillPlaces(Fixture& f, qint32 t)
{
    for (qint32 k = 0; k < seatCap; ++k) {
        const qint32 id = 500000 + t * 16 + k;
        tournamentListed(f, id);
        f.controller.onTournamentSeated(9, id, 0);
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
        f.fillers.push_back(id);
    }
    read();
}

// The table's seat joined for tournament 9, its page open.
void tournamentSeat(Fixture& f, qint32 id)
{
    tournamentListed(f, id);
    f.controller.onTournamentSeated(9, id, 0);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
}

void tournamentWatched(Fixture& f, qint32 id)
{
    tournamentListed(f, id);
    f.h.cm.watch_table(id);
    f.h.receive(pp::watch_response_packet{id, 0});
}

// His join of a table the client does not know succeeded: the table opens with its snapshot.
void opening(Fixture& f, qint32 id)
{
    f.h.cm.join_table(id);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
}

// His Join of a full table goes as a watch.
void joinOfAFullTable(Fixture& f, qint32 id)
{
    listed(f, id);
    f.controller.joinAsWatch(id);
    f.h.cm.watch_table(id);
}

// Seated, then kicked silently: the client watches on, the page open.
void watchingOnAfterKick(Fixture& f, qint32 id)
{
    seated(f, id);
    f.h.receive(pp::kick_player_packet{id, 3});
}

void leavePage(Fixture& f, qint32 id)
{
    emit f.controller.window(id)->leave(id);
}

// The link closes, and the client is back: a seat given up waits for this login's report.
void linkLost(Fixture& f)
{
    f.controller.forgetSession();
}
void backAgain(Fixture& f)
{
    f.controller.setOwnPlayerId(ownId);
}

// One way of bringing a table to a state, with the facts it gives: whether the player is logged in then.
struct Setup
{
    const char* name;
    std::function<void(Fixture&, qint32)> reach;
    bool loggedIn = true;
};

// The ways each state is reached through the connection, the pages and the player's answers, so that
// every rule of the table meets the facts it asks for.
std::vector<Setup> setupsOf(State state)
{
    using S = State;
    const auto full = [](std::function<void(Fixture&, qint32)> reach) {
        return [reach](Fixture& f, qint32 t) {
            fillPlaces(f, t);
            reach(f, t);
        };
    };
    switch (state) {
    case S::None:
        return {{"listed", listed},
                {"his join refused", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     f.h.cm.join_table(t);
                     f.h.receive(pp::join_response_packet{t, 0, 1, 2});
                 }},
                {"his join refused, unlisted", [](Fixture& f, qint32 t) {
                     f.h.cm.join_table(t);
                     f.h.receive(pp::join_response_packet{t, 0, 1, 2});
                 }},
                {"unlisted", [](Fixture&, qint32) {}},
                {"tournament's", tournamentListed},
                {"places taken", full(listed)},
                {"his No to an older box", [](Fixture& f, qint32 t) { listed(f, t); noToAnOlderBox(f, t); }},
                {"wanted before the restart", [](Fixture& f, qint32 t) { listed(f, t); wantedBeforeTheRestart(f, t); }},
                {"wanted before the restart, unlisted", wantedBeforeTheRestart}};
    case S::JoinSent:
        return {{"lobby", [](Fixture& f, qint32 t) { listed(f, t); f.h.cm.join_table(t); }},
                {"page", [](Fixture& f, qint32 t) { watching(f, t); emit f.controller.window(t)->join(t); }},
                {"unlisted", [](Fixture& f, qint32 t) { f.h.cm.join_table(t); }},
                {"tournament's", [](Fixture& f, qint32 t) { tournamentListed(f, t); f.h.cm.join_table(t); }},
                {"his join, asked", [](Fixture& f, qint32 t) { askedToRejoin(f, t); f.h.cm.join_table(t); }},
                {"his join, asked, then No", [](Fixture& f, qint32 t) {
                     askedToRejoin(f, t);
                     f.h.cm.join_table(t);
                     answer(f, t, false);
                 }}};
    case S::RejoinSent:
        return {{"asked", [](Fixture& f, qint32 t) { askedToRejoin(f, t); answer(f, t, true); }},
                {"page", [](Fixture& f, qint32 t) {
                     watchingOnAfterKick(f, t);
                     f.h.receive(pp::watch_response_packet{t, 3});
                     read();
                     answer(f, t, true);
                 }},
                {"unlisted", [](Fixture& f, qint32 t) {
                     opening(f, t);
                     f.clock.advance(GameController::reportWaitMs);
                     read();
                     answer(f, t, true);
                 }}};
    case S::WatchSent:
        return {{"lobby", [](Fixture& f, qint32 t) { listed(f, t); f.h.cm.watch_table(t); }},
                {"after a kick", watchingOnAfterKick},
                {"unlisted", [](Fixture& f, qint32 t) { f.h.cm.watch_table(t); }},
                {"tournament's", [](Fixture& f, qint32 t) { tournamentListed(f, t); f.h.cm.watch_table(t); }},
                {"places taken", full([](Fixture& f, qint32 t) { listed(f, t); f.h.cm.watch_table(t); })},
                {"his watch, asked", [](Fixture& f, qint32 t) { askedToRejoin(f, t); f.h.cm.watch_table(t); }},
                {"his watch, asked, then No", [](Fixture& f, qint32 t) {
                     askedToRejoin(f, t);
                     f.h.cm.watch_table(t);
                     answer(f, t, false);
                 }},
                {"his join of a full table", joinOfAFullTable},
                {"his join of a full tournament's table", [](Fixture& f, qint32 t) {
                     tournamentListed(f, t);
                     f.controller.joinAsWatch(t);
                     f.h.cm.watch_table(t);
                 }}};
    case S::Opening:
        return {{"joined", opening}};
    case S::Seated:
        return {{"between games", seated},
                {"in play", seatedInAGame},
                {"between hands", [](Fixture& f, qint32 t) { seatedInAGame(f, t); handEnds(f, t, false); }},
                {"not told", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     f.h.cm.join_table(t);
                     f.h.receive(pp::join_response_packet{t, 0, 0, 0});
                 }},
                {"tournament's", tournamentSeat},
                {"round ended", [](Fixture& f, qint32 t) {
                     tournamentSeat(f, t);
                     emit f.h.cm.endOfTournamentRound(9, t, false, {});
                 }},
                {"followed", [](Fixture& f, qint32 t) { tournamentSeat(f, t); leavePage(f, t); }},
                {"followed, waiting for a place", full(tournamentSeat)},
                {"given up in play", [](Fixture& f, qint32 t) { seatedInAGame(f, t); leavePage(f, t); }},
                {"given up between hands", [](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     handEnds(f, t, false);
                     leavePage(f, t);
                 }},
                {"given up, followed on its page", [](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     leavePage(f, t);
                     f.controller.showTable(t);
                 }},
                {"given up without model", [](Fixture& f, qint32 t) {
                     askedToRejoin(f, t);
                     handStarts(f, t);
                     answer(f, t, false);
                 }},
                {"given up on its page, its leave refused, a hand begun", [](Fixture& f, qint32 t) {
                     seated(f, t);
                     leavePage(f, t);
                     read();
                     f.h.receive(pp::leave_response_packet{t, 2, 0});
                     handStarts(f, t);
                 }},
                {"given up, its leave refused, a hand begun", [](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     leavePage(f, t);
                     handEnds(f, t, true);
                     read();
                     f.h.receive(pp::leave_response_packet{t, 2, 0});
                     handStarts(f, t);
                 }},
                {"given up, its leave refused", [](Fixture& f, qint32 t) {
                     seated(f, t);
                     noGameThere(f, t);
                     leavePage(f, t);
                     read();
                     f.h.receive(pp::leave_response_packet{t, 2, 0});
                 }}};
    case S::Watching:
        return {{"regular", watching},
                {"his join of a full table", [](Fixture& f, qint32 t) {
                     joinOfAFullTable(f, t);
                     f.h.receive(pp::watch_response_packet{t, 0});
                 }},
                {"tournament's", tournamentWatched},
                {"round ended", [](Fixture& f, qint32 t) {
                     tournamentWatched(f, t);
                     emit f.h.cm.endOfTournamentRound(9, t, false, {});
                 }},
                {"removed", [](Fixture& f, qint32 t) {
                     tournamentWatched(f, t);
                     f.h.receive(pp::table_removed_packet{t});
                 }}};
    case S::Leaving:
        return {{"page", [](Fixture& f, qint32 t) { seated(f, t); leavePage(f, t); }},
                {"page, removed", [](Fixture& f, qint32 t) {
                     seated(f, t);
                     leavePage(f, t);
                     f.h.receive(pp::table_removed_packet{t});
                 }},
                {"unasked", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     f.h.receive(pp::join_response_packet{t, 0, 0, 0});
                 }},
                {"unasked, its leave refused", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     f.h.receive(pp::join_response_packet{t, 0, 0, 0});
                     f.h.receive(pp::leave_response_packet{t, 2, 0});
                 }}};
    case S::Unwatching:
        return {{"page", [](Fixture& f, qint32 t) { watching(f, t); leavePage(f, t); }},
                {"his watch, asked, left", [](Fixture& f, qint32 t) {
                     askedToRejoin(f, t);
                     f.h.cm.watch_table(t);
                     f.h.receive(pp::watch_response_packet{t, 0});
                     leavePage(f, t);
                 }},
                {"page, removed", [](Fixture& f, qint32 t) {
                     watching(f, t);
                     leavePage(f, t);
                     f.h.receive(pp::table_removed_packet{t});
                 }},
                {"no page", [](Fixture& f, qint32 t) { listed(f, t); askedToWatch(f, t); answer(f, t, false); }},
                {"between games", [](Fixture& f, qint32 t) {
                     watching(f, t);
                     noGameThere(f, t);
                     emit f.controller.window(t)->join(t);
                     leavePage(f, t);
                 }},
                {"tournament seat's", [](Fixture& f, qint32 t) {
                     tournamentWatched(f, t);
                     f.controller.onTournamentSeated(9, t, 0);
                     leavePage(f, t);
                 }},
                {"round over", [](Fixture& f, qint32 t) {
                     tournamentWatched(f, t);
                     f.controller.onTournamentRoundEnded(t);
                 }},
                {"unlisted", [](Fixture& f, qint32 t) { f.h.receive(pp::watch_response_packet{t, 0}); }},
                {"places taken", full([](Fixture& f, qint32 t) {
                     listed(f, t);
                     askedToWatch(f, t);
                     answer(f, t, false);
                 })},
                {"wanted before the restart", [](Fixture& f, qint32 t) {
                     wantedBeforeTheRestart(f, t);
                     listed(f, t);
                     askedToWatch(f, t);
                     answer(f, t, false);
                 }},
                {"wanted before the restart, unlisted", [](Fixture& f, qint32 t) {
                     wantedBeforeTheRestart(f, t);
                     f.h.receive(pp::watch_response_packet{t, 0});
                 }}};
    case S::GivenUp:
        return {{"back", [](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     leavePage(f, t);
                     linkLost(f);
                     backAgain(f);
                 }},
                {"away", [](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     leavePage(f, t);
                     linkLost(f);
                 },
                 false},
                {"places taken", full([](Fixture& f, qint32 t) {
                     seatedInAGame(f, t);
                     leavePage(f, t);
                     linkLost(f);
                     backAgain(f);
                 })},
                {"quit on, unlisted", [](Fixture& f, qint32 t) {
                     setting::seatsGivenUp.setValue({QStringLiteral("%1:%2").arg(ownId).arg(t)});
                     f.controller.setOwnPlayerId(0);
                     backAgain(f);
                 }}};
    case S::Left: {
        const auto left = [](Fixture& f, qint32 t) {
            f.h.receive(pp::watch_response_packet{t, 0});
            f.h.receive(pp::unwatch_response_packet{t, 0});
        };
        return {{"listed", [left](Fixture& f, qint32 t) { listed(f, t); left(f, t); }},
                {"his join of a full table, watched and left", [](Fixture& f, qint32 t) {
                     joinOfAFullTable(f, t);
                     f.h.receive(pp::watch_response_packet{t, 0});
                     leavePage(f, t);
                     f.h.receive(pp::unwatch_response_packet{t, 0});
                 }},
                {"unlisted", [left](Fixture& f, qint32 t) {
                     left(f, t);
                     f.h.receive(pp::unwatch_response_packet{t, 0});
                 }},
                {"tournament's", [left](Fixture& f, qint32 t) { tournamentListed(f, t); left(f, t); }},
                {"places taken", full([left](Fixture& f, qint32 t) { listed(f, t); left(f, t); })},
                {"his No to an older box", [left](Fixture& f, qint32 t) {
                     listed(f, t);
                     left(f, t);
                     noToAnOlderBox(f, t);
                 }}};
    }
    case S::ReportedSeat:
        return {{"listed", reported},
                {"unlisted", [](Fixture& f, qint32 t) { f.controller.onSeatReported(t); }},
                {"unlisted, places taken", full([](Fixture& f, qint32 t) { f.controller.onSeatReported(t); })},
                {"places taken", full(reported)}};
    case S::ReportedWatch:
        return {{"listed", [](Fixture& f, qint32 t) { listed(f, t); f.controller.onWatchReported(t); }},
                {"unlisted", [](Fixture& f, qint32 t) { f.controller.onWatchReported(t); }},
                {"tournament's", [](Fixture& f, qint32 t) { tournamentListed(f, t); f.controller.onWatchReported(t); }},
                {"places taken", full([](Fixture& f, qint32 t) { listed(f, t); f.controller.onWatchReported(t); })},
                {"his No to an older box", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     f.controller.onWatchReported(t);
                     noToAnOlderBox(f, t);
                 }},
                {"wanted before the restart", [](Fixture& f, qint32 t) {
                     wantedBeforeTheRestart(f, t);
                     listed(f, t);
                     f.controller.onWatchReported(t);
                 }},
                {"wanted before the restart, unlisted", [](Fixture& f, qint32 t) {
                     wantedBeforeTheRestart(f, t);
                     f.controller.onWatchReported(t);
                 }}};
    case S::SeatQuestion:
        return {{"asked", askedToRejoin},
                {"asked in play", [](Fixture& f, qint32 t) { askedToRejoin(f, t); handStarts(f, t); }},
                {"asked between games", [](Fixture& f, qint32 t) { askedToRejoin(f, t); noGameThere(f, t); }},
                {"waiting its turn between games", [](Fixture& f, qint32 t) {
                     askedToRejoin(f, 900000 + t);
                     askedToRejoin(f, t);
                     noGameThere(f, t);
                 }},
                {"page", [](Fixture& f, qint32 t) {
                     watchingOnAfterKick(f, t);
                     f.h.receive(pp::watch_response_packet{t, 3});
                     read();
                 }},
                {"tournament's", [](Fixture& f, qint32 t) {
                     tournamentListed(f, t);
                     f.h.cm.watch_table(t);
                     f.h.receive(pp::watch_response_packet{t, 3});
                     read();
                 }},
                {"unlisted", [](Fixture& f, qint32 t) {
                     opening(f, t);
                     f.clock.advance(GameController::reportWaitMs);
                     read();
                 }},
                {"places taken", full(askedToRejoin)}};
    case S::WatchQuestion:
        return {{"asked", [](Fixture& f, qint32 t) { listed(f, t); askedToWatch(f, t); }},
                {"tournament's", [](Fixture& f, qint32 t) {
                     f.controller.onWatchReported(t);
                     tournamentListed(f, t);
                     read();
                 }},
                {"waiting its turn", [](Fixture& f, qint32 t) {
                     listed(f, 900000 + t);
                     askedToWatch(f, 900000 + t);
                     listed(f, t);
                     askedToWatch(f, t);
                 }},
                {"places taken", full([](Fixture& f, qint32 t) { listed(f, t); askedToWatch(f, t); })},
                {"his No to an older box", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     askedToWatch(f, t);
                     noToAnOlderBox(f, t);
                 }},
                {"wanted before the restart", [](Fixture& f, qint32 t) {
                     wantedBeforeTheRestart(f, t);
                     listed(f, t);
                     askedToWatch(f, t);
                 }}};
    case S::AwaitingSeat:
        return {{"listed", [](Fixture& f, qint32 t) { listed(f, t); ownSeatEvent(f, t); }},
                {"unlisted", ownSeatEvent},
                {"tournament's", [](Fixture& f, qint32 t) {
                     tournamentListed(f, t);
                     f.h.receive(pp::join_response_packet{t, 0, 0, 0});
                 }},
                {"places taken", full([](Fixture& f, qint32 t) { listed(f, t); ownSeatEvent(f, t); })},
                {"his No to an older box", [](Fixture& f, qint32 t) {
                     listed(f, t);
                     ownSeatEvent(f, t);
                     noToAnOlderBox(f, t);
                 }}};
    case S::RemovedSeat: {
        const auto removed = [](Fixture& f, qint32 t) {
            seated(f, t);
            f.h.receive(pp::table_removed_packet{t});
            emit f.controller.window(t)->tableRemovedConfirmed(t);
        };
        return {{"removed", removed},
                {"places taken", full(removed)},
                {"his No to an older box", [removed](Fixture& f, qint32 t) {
                     removed(f, t);
                     noToAnOlderBox(f, t);
                 }}};
    }
    case S::SeatPending:
        return {{"unlisted", [](Fixture& f, qint32 t) { f.controller.onTournamentSeated(9, t, 0); }},
                {"queued", full([](Fixture& f, qint32 t) {
                     tournamentListed(f, t);
                     f.controller.onTournamentSeated(9, t, 0);
                 })},
                {"queued unlisted", full([](Fixture& f, qint32 t) { f.controller.onTournamentSeated(9, t, 0); })}};
    case S::SeatJoinSent:
        return {{"listed", [](Fixture& f, qint32 t) {
                     tournamentListed(f, t);
                     f.controller.onTournamentSeated(9, t, 0);
                 }},
                {"page", [](Fixture& f, qint32 t) {
                     tournamentWatched(f, t);
                     f.controller.onTournamentSeated(9, t, 0);
                 }},
                {"adopted, unlisted", [](Fixture& f, qint32 t) {
                     f.h.cm.join_table(t);
                     f.controller.onTournamentSeated(9, t, 0);
                 }},
                {"stale, places taken", [](Fixture& f, qint32 t) {
                     // Its join unanswered, it gave its place up; every place was taken meanwhile.
                     fillPlaces(f, t);
                     emit f.controller.window(f.fillers.back())->leave(f.fillers.back());
                     tournamentListed(f, t);
                     f.controller.onTournamentSeated(9, t, 0);
                     f.clock.advance(GameController::seatJoinUnansweredMs);
                     tournamentSeat(f, 800000 + t);
                 }}};
    case S::Finished:
        return {{"page", [](Fixture& f, qint32 t) {
                     tournamentSeat(f, t);
                     f.controller.onTournamentOver(9);
                 }}};
    }
    return {};
}

// The event, as it reaches the client: a frame (showing him seated or not), a signal of the connection, a
// page or the player's answer.
void fire(Fixture& f, qint32 t, Event event, bool shown = false)
{
    GameWindow* page = f.controller.window(t);
    const auto frame = [&](auto message) { f.h.receive(gameFrame(t, message)); };
    switch (event) {
    case Event::Early: {
        // What a connection that holds nothing back would hand on before the login.
        const bool loggedIn = f.controller.ownPid() != 0;
        f.controller.setOwnPlayerId(0);
        f.h.receive(pp::table_removed_packet{t});
        if (loggedIn)
            f.controller.setOwnPlayerId(ownId);
        return;
    }
    case Event::Other:
        return shown ? frame(gp::private_player_data{{gp::tile{3}}, true, false}) : frame(gp::waiting_over{});
    case Event::NoGame:
        return shown ? f.h.receive(gameData(t, {ownId, 2, 3, 4})) : noGameThere(f, t);
    case Event::NoHand: {
        pp::game_transport_packet data = gameData(t, shown ? std::vector<qint32>{ownId, 2, 3, 4} : std::vector<qint32>{5, 2, 3, 4});
        gp::game_data state;
        styx_istream in(nested_message(data.message));
        in >> state;
        state.state = gp::game_state::hand_ended;
        return f.h.receive(gameFrame(t, state));
    }
    case Event::NewGame:
    case Event::HandStart:
        return handStarts(f, t, event == Event::NewGame, shown);
    case Event::Move:
        return frame(gp::tile_discarded{gp::tile{3}, shown ? ownId : 2});
    case Event::Ready:
        return frame(gp::are_you_ready{gp::timeout_type{0, 60000}});
    case Event::HandEnd:
        return handEnds(f, t, false);
    case Event::GameEnd:
        return handEnds(f, t, true);
    case Event::RoundEnd:
        emit f.h.cm.endOfTournamentRound(9, t, false, {});
        return;
    case Event::Snapshot:
        // A table not known yet is the one the variant says.
        return TableRecords::isTournament(f.controller.knownTable(t).value_or(TableInfo()))
                       || (!f.controller.facts(t).row && shown)
                   ? tournamentListed(f, t)
                   : listed(f, t);
    case Event::Removed:
        return f.h.receive(pp::table_removed_packet{t});
    case Event::Kicked:
        return f.h.receive(pp::kick_player_packet{t, 2});
    case Event::KickedToWatch:
        return f.h.receive(pp::kick_player_packet{t, 3});
    case Event::RoundOver:
        return f.controller.onTournamentRoundEnded(t);
    case Event::Joined:
        emit f.h.cm.joinSuccessful(t);
        return;
    case Event::JoinedUnasked:
        emit f.h.cm.joinSucceededUnasked(t);
        return;
    case Event::Watched:
        emit f.h.cm.watchSuccessful(t);
        return;
    case Event::WatchedUnasked:
        emit f.h.cm.watchSucceededUnasked(t);
        return;
    case Event::LeaveDone:
        emit f.h.cm.leaveSuccessful(t);
        return;
    case Event::UnwatchDone:
        emit f.h.cm.unwatchSuccessful(t);
        return;
    case Event::JoinRefused:
        emit f.h.cm.joinFailed(t, join_failed_reason::TABLE_FULL);
        return;
    case Event::WatchRefused:
        emit f.h.cm.watchFailed(t, QStringLiteral("Denied"));
        return;
    case Event::AlreadySeated:
        emit f.h.cm.alreadySeated(t);
        return;
    case Event::LeaveRefused:
        emit f.h.cm.leaveFailed(t, QStringLiteral("Denied"));
        return;
    case Event::UnwatchRefused:
        emit f.h.cm.unwatchFailed(t);
        return;
    case Event::SeatReported:
        return f.controller.onSeatReported(t);
    case Event::WatchReported:
        return f.controller.onWatchReported(t);
    case Event::SeatNotice:
        return f.h.receive(pp::mtt_seated__packet{9, t, 0});
    case Event::PickedUp:
        emit f.h.cm.tournamentPickedUp(9, t, true);
        return;
    case Event::Join:
        emit f.h.cm.joinSent(t);
        return;
    case Event::Watch:
        emit f.h.cm.watchSent(t);
        return;
    case Event::Play:
        if (page)
            emit page->ready(t);
        return;
    case Event::LeaveNow:
        return f.controller.onLeaveNow(t);
    case Event::Read:
        f.controller.judgeLeaveOnceRead(t);
        return read();
    case Event::Leave:
        if (page)
            emit page->leave(t);
        return;
    case Event::KickOk:
        if (page)
            emit page->kickedConfirmed(t);
        return;
    case Event::RemovalOk:
        if (page)
            emit page->tableRemovedConfirmed(t);
        return;
    case Event::ScoresClosed:
        if (page)
            emit page->tournamentScoreDialogClosed(9, t, false);
        return;
    case Event::Yes:
    case Event::No:
        f.controller.onQuestionAnswered(t, GameController::Question::Rejoin, event == Event::Yes);
        return;
    case Event::WatchYes:
    case Event::WatchNo:
        f.controller.onQuestionAnswered(t, GameController::Question::Watch, event == Event::WatchYes);
        return;
    case Event::TimeOut:
        return f.clock.advance(GameController::seatJoinUnansweredMs);
    case Event::Turn:
        // One of the pages that take the places closes, freeing a place for the seat waiting first.
        if (!f.fillers.empty())
            emit f.controller.window(f.fillers.front())->leave(f.fillers.front());
        return;
    case Event::TournamentOver:
        return f.controller.onTournamentOver(9);
    case Event::LoginDone:
        return f.controller.setOwnPlayerId(ownId);
    case Event::LinkClosed:
        return f.controller.forgetSession();
    }
}

// What the player is told about the table, by the controller's signals, in order.
struct Told
{
    Told(GameController& c, qint32 table)
    {
        const auto note = [this, table](const char* what) {
            return [this, what, table](qint32 t) {
                if (t == table)
                    told << QLatin1String(what);
            };
        };
        QObject::connect(&c, &GameController::askAboutTable, note("asked"));
        QObject::connect(&c, &GameController::joinRefused, note("joinRefused"));
        QObject::connect(&c, &GameController::watchRefused, note("watchRefused"));
        QObject::connect(&c, &GameController::leaveRefused, note("leaveRefused"));
        QObject::connect(&c, &GameController::requestUndone, note("undone"));
        QObject::connect(&c, &GameController::regularTableJoined, note("joined"));
        QObject::connect(&c, &GameController::tableWatched, note("watched"));
        QObject::connect(&c, &GameController::newGameBeforeLeave, note("newGame"));
        QObject::connect(&c, &GameController::tournamentTableJoined, [this, table](qint32, qint32 t) {
            if (t == table)
                told << QStringLiteral("seatJoined");
        });
    }
    QStringList told;
};

// The decisions of the table, in order.
struct Decisions
{
    Decisions(GameController& c, qint32 table)
    {
        QObject::connect(&c, &GameController::decided,
                         [this, table](qint32 t, State, Event event, std::size_t rule) {
                             if (t == table)
                                 made.push_back({event, rule});
                         });
    }
    std::vector<std::pair<Event, std::size_t>> made;
};

// A row of the table's test: a state reached one way, and an event.
struct Row
{
    State state;
    int setup;
    Event event;
    // A frame that shows him seated; a snapshot of a tournament's table.
    bool shown;
    std::size_t rule;
};

// The variants of an event whose own news decides its cell: whether the frame shows him seated, whether the
// snapshot is a tournament table's.
bool canShow(Event event);
bool alwaysShows(Event event);
std::vector<bool> variantsOf(Event event, const TableRecords::Facts& facts)
{
    if (event == Event::Snapshot)
        return facts.kind == TableRecords::Kind::Unknown ? std::vector<bool>{false, true} : std::vector<bool>{false};
    if (alwaysShows(event))
        return {true};
    // The frames to an open table name its players: the own player first.
    if (canShow(event))
        return facts.open != TableRecords::Open::Nothing ? std::vector<bool>{true, false} : std::vector<bool>{false, true};
    return {false};
}
// The facts at the decision: what the event itself tells, and the word his act writes.
TableRecords::Facts withVariant(TableRecords::Facts facts, State state, Event event, bool variant)
{
    if (const std::optional<TableRecords::Word> said = TableRecords::wordAfter(event, state, facts.word, {}))
        facts.word = *said;
    facts.phase = TableRecords::phaseAfter(facts.phase, event);
    if (event == Event::Snapshot) {
        facts.row = true;
        if (facts.kind == TableRecords::Kind::Unknown)
            facts.kind = variant ? TableRecords::Kind::Tournament : TableRecords::Kind::Regular;
        return facts;
    }
    facts.shown = variant;
    return facts;
}

// Whether the frame of the event can show him seated, and whether it always does.
bool canShow(Event event)
{
    return (event >= Event::Other && event <= Event::Move) || event == Event::NewGame || event == Event::HandStart;
}
bool alwaysShows(Event event)
{
    return event == Event::Ready;
}

// The facts each state's ways of reaching it give, found by reaching it once.
const std::vector<std::vector<std::optional<TableRecords::Facts>>>& setupFacts()
{
    static const auto facts = [] {
        std::vector<std::vector<std::optional<TableRecords::Facts>>> all(TableRecords::stateCount);
        qint32 t = 700000;
        for (std::size_t s = 0; s < TableRecords::stateCount; ++s)
            for (const Setup& setup : setupsOf(State(s))) {
                table_requests().clear();
                Fixture f;
                addTournament(f, 9);
                ++t;
                setup.reach(f, t);
                read();
                const bool reached = f.controller.tableState(t).value_or(State::None) == State(s);
                all[s].push_back(reached ? std::optional(f.controller.facts(t)) : std::nullopt);
                if (!reached)
                    qWarning("setup %s of %s reaches %s", setup.name, stateName(s),
                             stateName(f.controller.tableState(t).value_or(State::None)));
            }
        table_requests().clear();
        return all;
    }();
    return facts;
}

// Whether the rule decides the cell with any facts at all.
bool decidesFor(std::size_t rule, State state, Event event)
{
    using P = TableRecords::Phase;
    using K = TableRecords::Kind;
    using O = TableRecords::Open;
    using W = TableRecords::Word;
    for (int phase = 0; phase < int(TableRecords::phaseCount); ++phase)
        for (int kind = 0; kind < int(TableRecords::kindCount); ++kind)
            for (int open = 0; open < int(TableRecords::openCount); ++open)
                for (int word = 0; word < int(TableRecords::wordCount); ++word)
                    for (int flags = 0; flags < 1 << 8; ++flags) {
                        const TableRecords::Facts facts{P(phase),        K(kind),         O(open),
                                                        W(word),         bool(flags & 1), bool(flags & 2),
                                                        bool(flags & 4), bool(flags & 8), bool(flags & 16),
                                                        bool(flags & 32), bool(flags & 64), bool(flags & 128)};
                        if (TableRecords::ruleFor(state, event, facts) == rule)
                            return true;
                    }
    return false;
}

// One row for every rule, state and event the rule names, with the first way of reaching the state that
// gives the rule's facts; the rule parts that no way reaches.
std::pair<std::vector<Row>, QStringList> tableRows()
{
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, Row> rows;
    for (std::size_t s = 0; s < TableRecords::stateCount; ++s) {
        const std::vector<Setup> setups = setupsOf(State(s));
        for (std::size_t k = 0; k < setups.size(); ++k) {
            const std::optional<TableRecords::Facts>& facts = setupFacts()[s][k];
            if (!facts)
                continue;
            for (std::size_t e = 0; e < TableRecords::eventCount; ++e) {
                // Away from the link, only the login is the player's to bring.
                if (!setups[k].loggedIn && Event(e) != Event::LoginDone)
                    continue;
                for (const bool shown : variantsOf(Event(e), *facts)) {
                    const std::size_t rule = TableRecords::ruleFor(State(s), Event(e), withVariant(*facts, State(s), Event(e), shown));
                    // The cells that cannot come about are no rows.
                    if (TableRecords::rules()[rule].reach != TableRecords::Reach::Never)
                        rows.try_emplace({rule, s, e}, Row{State(s), int(k), Event(e), shown, rule});
                }
            }
        }
    }
    QStringList unreached;
    const auto rules = TableRecords::rules();
    const auto names = [&rules](std::size_t k, std::size_t s, std::size_t e) {
        return (rules[k].states >> s & 1) && (rules[k].events >> e & 1);
    };
    for (std::size_t k = 0; k < rules.size(); ++k)
        for (std::size_t s = 0; s < TableRecords::stateCount; ++s)
            for (std::size_t e = 0; e < TableRecords::eventCount; ++e) {
                if (!names(k, s, e) || rows.count({k, s, e}) || rules[k].reach == TableRecords::Reach::Never)
                    continue;
                // A rule of the rest leaves the cells that the rules above decide whatever the facts.
                if (rules[k].reach == TableRecords::Reach::Rest && !decidesFor(k, State(s), Event(e)))
                    continue;
                unreached << QStringLiteral("rule %1: %2 / %3").arg(k).arg(stateName(s), eventName(e));
            }
    std::vector<Row> list;
    for (const auto& [key, row] : rows)
        list.push_back(row);
    return {list, unreached};
}
} // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(StrayEvent)
Q_DECLARE_METATYPE(Acquaintance)

class TestGameController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<GameWindow*>();
        registerGameValueMetaTypes();
    }
    // No event loop runs between the tests: the pages closed and their posted events go here, or a thousand rows
    // pile them up for every later post and removal to walk through.
    void cleanup()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // CTest runs the test in two parts side by side (tests/game_controller/CMakeLists.txt): MAHJONG_TEST_PART
    // is "part/parts"; the rows of the cells go round the parts, the other tests are the first part's.
    void init()
    {
        if (part().first != 0 && qstrcmp(QTest::currentTestFunction(), "eventsReachTheirCells") != 0)
            QSKIP("the first part runs it");
    }
    void everyCellEndsInARuleForAnyFacts();
    void everyRuleIsReached();
    void eventsReachTheirCells_data();
    void eventsReachTheirCells();
    void unknownTablesThrow_data();
    void unknownTablesThrow();
    void unknownTablesAreSkipped();
    void joinCreatesModelAndWindowOnce();
    void watchAndUnwatch();
    void successAfterTheLobbyDroppedTheTableOpensIt_data();
    void successAfterTheLobbyDroppedTheTableOpensIt();
    void hisJoinOfATableNeverKnownOpensWithItsSnapshot();
    void aWatchOfATableNeverKnownEnds();
    void aReportedSeatNeverListedIsAskedWithItsSnapshot();
    void serverEventsOfATableWithoutRecordAreDropped_data();
    void serverEventsOfATableWithoutRecordAreDropped();
    void eventsOfManyTablesWithoutRecordAreToldWithinBounds();
    void strayTablesAreToldOnceASession();
    void tablesTheClientKnewAreNeverLeft_data();
    void tablesTheClientKnewAreNeverLeft();
    void removedTablesPageClosed_data();
    void removedTablesPageClosed();
    void theTableStateAfterTheRejoinQuestionTellsTheBuyIn();
    void unaskedSuccesses_data();
    void unaskedSuccesses();
    void unaskedSeatsAtATournamentsTableAreKept_data();
    void unaskedSeatsAtATournamentsTableAreKept();
    void tournamentSeatsWithoutTheirTournamentAreShown_data();
    void tournamentSeatsWithoutTheirTournamentAreShown();
    void watchesPastTheBoundKeepNoRecord();
    void pickUpsOfATableWithoutRecordUnwatchItOnce();
    void knownRowsGoWithWhatHeldThem();
    void refusedClosingLeaveIsToldAndTriedAgain_data();
    void refusedClosingLeaveIsToldAndTriedAgain();
    void anUnaskedSeatsRefusedLeaveIsTriedAgainWhileTheTableIsIdle();
    void hisWordGoesBackOnlyWithItsSeat_data();
    void hisWordGoesBackOnlyWithItsSeat();
    void theLatestWordsAreStored();
    void aGivenUpSeatsPageThatClosesIsJudged_data();
    void aGivenUpSeatsPageThatClosesIsJudged();
    void theQuestionsNoAfterThePagesLeaveLeaves();
    void aTournamentPageClosesWhileItsSeatsJoinIsUnderWay();
    void aTournamentRemovedWhileSeatedThenLeaveStrandsNothing();
    void leaveAsWatcherSendsUnwatch();
    void leaveWhileThePagesJoinIsUnderWayStands_data();
    void leaveWhileThePagesJoinIsUnderWayStands();
    void closedWindowIgnoresOffersButModelFollows();
    void leaveWhileSeatedDuringAGame_data();
    void leaveWhileSeatedDuringAGame();
    void kicks_data();
    void kicks();
    void depositGoesToTheMainWindow();
    void removedTable_data();
    void removedTable();
    void tournamentSeats_data();
    void tournamentSeats();
    void secondSeatIsLoggedAndIgnored();
    void joinFailureDropsThePendingSeat();
    void seatsBeyondTheCapWaitWithOneLineABurst();
    void waitingSeatsJoinInTurnAsPagesClose();
    void aSeatAtAnOpenTableTakesNoSecondPlace();
    void aTableThatGoesFreesItsPlace_data();
    void aTableThatGoesFreesItsPlace();
    void aFinishedTournamentsPageHoldsNoPlace();
    void aStaleSeatGivesUpItsPlace_data();
    void aStaleSeatGivesUpItsPlace();
    void aLateAnswerWithEveryPlaceTakenWaitsItsTurn();
    void theWaitingCountStaysWhileSeatsGiveUpTheirPlaces();
    void aTournamentRemovedLetsGoOfItsSeats();
    void joinSuccessAfterTheTableLeftTheList_data();
    void joinSuccessAfterTheTableLeftTheList();
    void tournamentPickedUp_data();
    void tournamentPickedUp();
    void tournamentTablesGetTheirTournamentsNews();
    void aTournamentsInfoIsWaitedFor();
    void tournamentLeaveRules_data();
    void tournamentLeaveRules();
    void scoreDialogClosed_data();
    void scoreDialogClosed();
    void compactLayoutReachesEveryWindow();
    void windowRequestsReachTheConnection();
    void showTableMakesANewWindowForAClosedOne();
    void handScoresAreReadOnlyForTheTablesPlayers();
    void modelsGoWithTheController();
};

// Whatever the facts, a rule decides every cell: each ends in a rule that asks for none.
void TestGameController::everyCellEndsInARuleForAnyFacts()
{
    const auto rules = TableRecords::rules();
    QStringList open;
    for (std::size_t s = 0; s < TableRecords::stateCount; ++s)
        for (std::size_t e = 0; e < TableRecords::eventCount; ++e)
            if (std::none_of(rules.begin(), rules.end(), [&](const TableRecords::Rule& rule) {
                    return (rule.states >> s & 1) && (rule.events >> e & 1) && rule.when == TableRecords::When{};
                }))
                open << QStringLiteral("%1 / %2").arg(stateName(s), eventName(e));
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QStringLiteral(", "))));
    // A Keep says why.
    for (const TableRecords::Rule& rule : rules)
        QVERIFY(rule.outcome != TableRecords::Outcome::Keep || (rule.why && *rule.why));
}

// Every part of every rule (a state and an event it names) decides some row below: no rule is shadowed by
// the rules before it, and the ways of reaching the states give every fact a rule asks for.
void TestGameController::everyRuleIsReached()
{
    const QStringList unreached = tableRows().second;
    for (const QString& part : unreached)
        qWarning().noquote() << "unreached:" << part;
    QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("%1 rule parts unreached").arg(unreached.size())));
}

void TestGameController::eventsReachTheirCells_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("rule");
    // A row names its cell and the outcome the rule gives it, a Keep with its reason; the rule's place in the
    // table only tells two rules of one cell apart.
    int index = 0;
    for (const Row& row : tableRows().first) {
        if (index++ % part().second != part().first)
            continue;
        const TableRecords::Rule& rule = TableRecords::rules()[row.rule];
        const char* variant = !row.shown ? "" : row.event == Event::Snapshot ? " of a tournament's table" : " showing him";
        QTest::addRow("%s (%s) / %s%s: %s%s%s (rule %d)", stateName(row.state), setupsOf(row.state)[row.setup].name,
                      eventName(row.event), variant, outcomeName(rule.outcome),
                      rule.why ? ", " : "", rule.why ? rule.why : "", int(row.rule))
            << int(row.state) << row.setup << int(row.event) << row.shown << int(row.rule);
    }
}

// Every cell that the ways of reaching the states bring about: the state reached through the connection, the
// pages and the player's answers, then the event as it reaches the client, decided once by its cell with the
// facts the client knows. What a cell does is judged by the seat rule (tst_seat_word) and
// at the service's ledger (tst_table_play, tst_table_records_money), not here.
void TestGameController::eventsReachTheirCells()
{
    QFETCH(int, state);
    QFETCH(int, setup);
    QFETCH(int, event);
    QFETCH(bool, shown);
    QFETCH(int, rule);
    const auto from = State(state);
    const auto what = Event(event);
    // Each row its table: a request unanswered holds back another for the same table, process-wide.
    static qint32 nextTable = 3000;
    const qint32 t = nextTable++;
    table_requests().clear();
    Fixture f;
    addTournament(f, 9);
    setupsOf(from)[setup].reach(f, t);
    read();
    QCOMPARE(stateText(f.controller.tableState(t)), stateText(from));
    Decisions decisions(f.controller, t);
    fire(f, t, what, shown);
    read();
    // A move out of a hand may be a protocol error of the model's own: it reaches its cell all the same.
    for (const std::string& error : f.h.exceptions)
        qWarning("protocol error: %s", error.c_str());
    const auto first = std::find_if(decisions.made.begin(), decisions.made.end(),
                                    [what](const auto& decision) { return decision.first == what; });
    QVERIFY2(first != decisions.made.end(), "the event never reached the table's rules");
    QCOMPARE(int(first->second), rule);
    // One decision a frame.
    if (canShow(what) || alwaysShows(what))
        QCOMPARE(std::count_if(decisions.made.begin(), decisions.made.end(),
                               [what](const auto& decision) { return decision.first == what; }),
                 1);
}

void TestGameController::unknownTablesThrow_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("showTable") << 0;
    QTest::newRow("onLeave") << 1;
    QTest::newRow("onTournamentScoreDialogClosed") << 2;
}

// Calls of the main window and of a table's window for a table without record are the client's own
// faults; the server's events for one are dropped (serverEventsOfATableWithoutRecordAreDropped).
void TestGameController::unknownTablesThrow()
{
    QFETCH(int, which);
    Fixture f;
    QVERIFY(!f.controller.hasTable(5));
    QVERIFY(!f.controller.hasTables());
    GameController& c = f.controller;
    const std::function<void()> calls[] = {
        [&] { c.showTable(5); },
        [&] { c.onLeave(5); },
        [&] { c.onTournamentScoreDialogClosed(9, 5, false); },
    };
    QCOMPARE(errorOf(calls[which]), QStringLiteral("non-existant table 5 referenced"));
    QVERIFY(f.requests().isEmpty());
}

void TestGameController::unknownTablesAreSkipped()
{
    Fixture f;
    GameController& c = f.controller;
    QSignalSpy destroyed(&c, &GameController::tableViewDestroyed);
    QCOMPARE(errorOf([&] {
                 c.onPlayerLeft(5, 2);
                 c.tournamentPickedUp(9, 5, false);
                 c.onTableInfo(f.tables.tableInfo(5));
                 c.onTableInfo(5, 2, {});
                 c.unwatchSuccessful(5);
                 c.endOfTournamentRound(9, 5, false, {});
                 c.onTableRemoved(5);
                 c.onJoinFailed(5, join_failed_reason::TABLE_FULL);
                 c.tournamentRankings(9, {});
                 c.onTournamentUpdate(9, {});
                 c.playerPictureUpdate(2);
                 c.setCompactTableLayout(false);
             }),
             QString());
    QVERIFY(!c.hasTables());
    QCOMPARE(destroyed.count(), 0);
    QVERIFY(f.requests().isEmpty());
}

void TestGameController::joinCreatesModelAndWindowOnce()
{
    Fixture f;
    QStringList order;
    QObject::connect(&f.controller, &GameController::gameModelCreated, [&] { order << "model"; });
    QObject::connect(&f.controller, &GameController::tableViewCreated, [&](qint32 id, GameWindow* w) {
        order << QStringLiteral("view %1").arg(id);
        QVERIFY(w);
    });
    QObject::connect(&f.controller, &GameController::regularTableJoined,
                     [&](qint32 id) { order << QStringLiteral("joined %1").arg(id); });

    emit f.h.cm.joinSuccessful(5);
    QCOMPARE(order, (QStringList{"model", "view 5", "joined 5"}));
    QVERIFY(f.controller.hasTable(5));
    GameModel* model = f.controller.model(5);
    GameWindow* window = f.controller.window(5);
    QCOMPARE(model->tableInfo().id, 5);
    QCOMPARE(window->gameModel(), model);
    QCOMPARE(f.controller.showTable(5), window);

    emit f.h.cm.joinSuccessful(5);
    QCOMPARE(order, (QStringList{"model", "view 5", "joined 5", "joined 5"}));
    QCOMPARE(f.controller.model(5), model);
    QCOMPARE(f.controller.window(5), window);
}

void TestGameController::watchAndUnwatch()
{
    Fixture f;
    QSignalSpy watched(&f.controller, &GameController::tableWatched);
    QSignalSpy aboutToGo(&f.controller, &GameController::gameModelAboutToBeDestroyed);
    QSignalSpy viewGone(&f.controller, &GameController::tableViewDestroyed);
    emit f.h.cm.watchSuccessful(7);
    QCOMPARE(watched.count(), 1);
    QCOMPARE(watched.at(0).at(0).toInt(), 7);
    QCOMPARE(watched.at(0).at(1).toBool(), true);
    QCOMPARE(f.controller.model(7)->playerState(), GameModel::WATCHING);
    QPointer<GameWindow> window = f.controller.window(7);

    emit f.h.cm.unwatchSuccessful(7);
    QVERIFY(!f.controller.hasTable(7));
    QCOMPARE(viewGone.count(), 1);
    QCOMPARE(aboutToGo.count(), 1);
    // Deleted later, not at once: the window may be running one of its own slots.
    QVERIFY(window);
    QVERIFY(!window->parentWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void TestGameController::successAfterTheLobbyDroppedTheTableOpensIt_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<qint32>("id");
    QTest::newRow("join") << true << 31;
    QTest::newRow("watch") << false << 32;
}

// The server removes the table from the lobby just before it answers the player's join or watch (an
// honest server's race), then sends the table's state: the page opens from the lobby's row as it was
// when the request went, and follows the game.
void TestGameController::successAfterTheLobbyDroppedTheTableOpensIt()
{
    QFETCH(bool, join);
    QFETCH(qint32, id);
    Fixture f;
    TableSample table = sample(id);
    table.bet = 2000;
    table.fee = 100;
    f.h.receive(table.snapshot());
    f.sentBefore = f.h.sent().size();
    if (join)
        f.h.cm.join_table(id);
    else
        f.h.cm.watch_table(id);
    f.h.receive(pp::table_removed_packet{id});
    QVERIFY(!f.tables.hasTable(id));

    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    QSignalSpy joined(&f.controller, &GameController::regularTableJoined);
    QSignalSpy watched(&f.controller, &GameController::tableWatched);
    LogCapture log;
    if (join)
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    else
        f.h.receive(pp::watch_response_packet{id, 0});
    f.h.receive(gameData(id, {join ? ownId : 5, 2, 3, 4}));

    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(created.count(), 1);
    QVERIFY(f.controller.window(id));
    const GameModel* model = f.controller.model(id);
    QCOMPARE(model->tableInfo().name, QStringLiteral("Table %1").arg(id));
    QVERIFY(!model->tableInfo().value.isFree());
    QCOMPARE(model->players().size(), std::size_t(4));
    QCOMPARE(model->hasJoined(), join);
    QCOMPARE(joined.count(), join ? 1 : 0);
    QCOMPARE(watched.count(), join ? 0 : 1);
    // Neither left nor held unseen.
    QCOMPARE(f.requests(), QStringList{QStringLiteral("%1 %2").arg(join ? "join" : "watch").arg(id)});
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
}

// The lobby queries sent: their lobby paths.
QStringList lobbyQueries(const Fixture& f)
{
    QStringList paths;
    for (std::size_t k = f.sentBefore; k < f.h.sent().size(); ++k) {
        const std::vector<unsigned char>& frame = f.h.sent()[k];
        styx_istream in(message_t(frame.begin() + 4, frame.end()));
        if (in.class_id() != pp::lobby_table_query_packet::class_id)
            continue;
        pp::lobby_table_query_packet query;
        in >> query;
        paths << QString::fromStdString(query.lobby_path);
    }
    return paths;
}

// Mended: the player's own join of a table the lobby does not list (a quick join answered with a table of
// another room, an invitation's table gone from the list) was left at once and told "Table does not exist".
// Its frames wait while the service is asked for the table's snapshot, which opens the page; they are then
// read as they came.
void TestGameController::hisJoinOfATableNeverKnownOpensWithItsSnapshot()
{
    constexpr qint32 id = 41;
    Fixture f;
    f.h.cm.join_table(id);
    QSignalSpy undone(&f.controller, &GameController::requestUndone);
    QSignalSpy joined(&f.controller, &GameController::regularTableJoined);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    f.h.receive(gameData(id, {ownId, 2, 3, 4}));
    f.h.receive(gameFrame(id, gp::are_you_ready{gp::timeout_type{0, 60000}}));
    read();
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(undone.count(), 0);
    QCOMPARE(f.controller.tableState(id), State::Opening);
    QCOMPARE(f.requests(), QStringList{"join 41"});
    QCOMPARE(lobbyQueries(f), QStringList{GameController::lobbyRoot});
    QVERIFY(!f.controller.hasTable(id));
    // The table's snapshot opens it; what came meanwhile follows.
    listed(f, id);
    QCOMPARE(f.controller.tableState(id), State::Seated);
    QCOMPARE(joined.count(), 1);
    QVERIFY(f.controller.window(id));
    QCOMPARE(f.controller.model(id)->players().size(), std::size_t(4));
    QCOMPARE(f.controller.model(id)->playerState(), GameModel::WAITING);
    QCOMPARE(f.requests(), QStringList{"join 41"});
}

// A watch succeeded at a table of which the client knew nothing (no lobby row then or now): it is ended at
// once, with one line, and the table's events under way are dropped untold.
void TestGameController::aWatchOfATableNeverKnownEnds()
{
    constexpr qint32 id = 42;
    Fixture f;
    f.h.cm.watch_table(id);
    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    QSignalSpy watched(&f.controller, &GameController::tableWatched);
    QSignalSpy undone(&f.controller, &GameController::requestUndone);
    LogCapture log;
    f.h.receive(pp::watch_response_packet{id, 0});
    f.h.receive(gameData(id, {5, 2, 3, 4}));
    QCOMPARE(undone.count(), 1);
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(!f.controller.hasTable(id));
    QCOMPARE(created.count(), 0);
    QCOMPARE(f.requests(), (QStringList{"watch 42", "unwatch 42"}));
    QCOMPARE(log.texts(QtWarningMsg),
             QStringList{QStringLiteral("watch of table 42 succeeded, but the client knows nothing of that table: no "
                                        "longer watching it")});
    // Whoever asked for the watch stops waiting; no page is shown for it.
    QCOMPARE(watched.count(), 1);
    QCOMPARE(watched.at(0).at(1).toBool(), false);
    f.h.receive(pp::unwatch_response_packet{id, 0});
    QVERIFY(f.h.exceptions.empty());
}

// A seat the login reported at a table the lobby never listed: its snapshot is asked for, and the player
// is asked about the seat once it is there, never before; Yes opens the table.
void TestGameController::aReportedSeatNeverListedIsAskedWithItsSnapshot()
{
    constexpr qint32 id = 86;
    Fixture f;
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    f.controller.onSeatReported(id);
    f.clock.advance(GameController::reportWaitMs);
    read();
    QCOMPARE(lobbyQueries(f), QStringList{GameController::lobbyRoot});
    QCOMPARE(asked.count(), 0);
    QCOMPARE(f.controller.tableState(id), State::ReportedSeat);
    listed(f, id);
    read();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(f.controller.tableState(id), State::SeatQuestion);
    answer(f, id, true);
    f.h.receive(pp::table_removed_packet{id});
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    QCOMPARE(f.controller.tableState(id), State::Seated);
    QVERIFY(f.controller.window(id));
    QCOMPARE(f.requests(), QStringList{"join 86"});
}

void TestGameController::serverEventsOfATableWithoutRecordAreDropped_data()
{
    QTest::addColumn<StrayEvent>("event");
    const auto frame = [](auto message) {
        return [message](Fixture& f) { f.h.receive(gameFrame(60, message)); };
    };
    QTest::newRow("game data of others") << StrayEvent{[](Fixture& f) { f.h.receive(gameData(60, {5, 2, 3, 4})); }};
    QTest::newRow("game data with the player") << StrayEvent{[](Fixture& f) { f.h.receive(gameData(60, {ownId, 2, 3, 4})); },
                                                            true};
    QTest::newRow("the player's tiles") << StrayEvent{frame(gp::private_player_data{{gp::tile{3}}, true, false}), true};
    QTest::newRow("a draw of the player") << StrayEvent{frame(gp::tiles_from_wall{{gp::tile{3}}, false}), true};
    QTest::newRow("a claim offered") << StrayEvent{frame(gp::meld_suggestions{{}, {}}), true};
    QTest::newRow("are you ready") << StrayEvent{frame(gp::are_you_ready{{}}), true};
    QTest::newRow("another's discard") << StrayEvent{frame(gp::tile_discarded{gp::tile{3}, 2})};
    QTest::newRow("the player's discard") << StrayEvent{frame(gp::tile_discarded{gp::tile{3}, ownId}), true};
    QTest::newRow("waiting over") << StrayEvent{frame(gp::waiting_over{})};
    QTest::newRow("a timeout") << StrayEvent{frame(gp::timeout_occurred{})};
    QTest::newRow("a washout") << StrayEvent{frame(gp::end_hand{1, {}, {}, {}, 3, true, 0})};
    QTest::newRow("a kick") << StrayEvent{[](Fixture& f) { f.h.receive(pp::kick_player_packet{60, 2}); }};
    QTest::newRow("a player joins") << StrayEvent{[](Fixture& f) { f.h.receive(pp::notify_join_packet{60, 2, "P2", 1}); }};
}

// The events of a table the client has no record of (left, unwatched or closed a moment ago, or never
// opened): dropped with one line for the table, however many come. One that shows the player seated there
// makes the table wait for its seat notice; none coming and nothing known of the table, its snapshot is
// asked for, and the player is asked about the seat once it is there: never left. The session goes on.
void TestGameController::serverEventsOfATableWithoutRecordAreDropped()
{
    QFETCH(StrayEvent, event);
    Fixture f;
    LogCapture log;
    for (int k = 0; k < 3; ++k)
        event.send(f);
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(!f.controller.hasTable(60));
    QCOMPARE(log.texts(QtWarningMsg), QStringList{QStringLiteral("events of table 60, which is not open, dropped")});
    QVERIFY(f.requests().isEmpty());
    f.clock.advance(GameController::seatNoticeWaitMs);
    for (int k = 0; k < 3; ++k)
        event.send(f);
    QCOMPARE(log.texts(QtWarningMsg), QStringList{QStringLiteral("events of table 60, which is not open, dropped")});
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(stateText(f.controller.tableState(60)), QLatin1String(event.ownSeat ? "ReportedSeat" : "-"));
    // Its snapshot asks about the seat.
    Told told(f.controller, 60);
    listed(f, 60);
    read();
    QCOMPARE(told.told, event.ownSeat ? QStringList{"asked"} : QStringList());
    emit f.h.cm.watchSuccessful(5);
    f.h.receive(gameData(5, {5, 2, 3, 4}));
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.controller.model(5)->players().size(), std::size_t(4));
}

// A server that names ever new tables gets a line for the first few, then one for the rest; each table
// showing the player seated waits for its seat notice, then for its snapshot: none is left.
void TestGameController::eventsOfManyTablesWithoutRecordAreToldWithinBounds()
{
    Fixture f;
    LogCapture log;
    const qint32 tables = 10000;
    for (qint32 id = 100000; id < 100000 + tables; ++id)
        f.h.receive(gameData(id, {ownId, 2, 3, 4}));
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(f.requests().isEmpty());
    f.clock.advance(GameController::seatNoticeWaitMs);
    read();
    const auto bound = qsizetype(GameController::maxStrayTables);
    const QStringList lines = log.texts(QtWarningMsg);
    QCOMPARE(lines.filter(QStringLiteral("which is not open, dropped")).size(), bound);
    QCOMPARE(lines.filter(QStringLiteral("tables that are not open")).size(), 1);
    QCOMPARE(lines.size(), bound + 1);
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(stateText(f.controller.tableState(100000 + tables - 1)), QStringLiteral("ReportedSeat"));
    // Each is asked about once its snapshot is there, in turn.
    Told told(f.controller, 100000);
    f.h.receive(sample(100000).snapshot());
    read();
    QCOMPARE(told.told, QStringList{"asked"});
}

// Mended: the tables told made room again after a minute, so that a steady flood over ever the same
// tables wrote its lines anew every minute. The session tells the first tables once; minutes later nothing
// more is told or sent.
void TestGameController::strayTablesAreToldOnceASession()
{
    Fixture f;
    const qint32 bound = qint32(GameController::maxStrayTables);
    LogCapture log;
    for (int minute = 0; minute < 3; ++minute) {
        for (qint32 id = 110000; id < 110000 + 2 * bound; ++id)
            f.h.receive(gameData(id, {ownId, 2, 3, 4}));
        f.clock.advance(61000);
    }
    QVERIFY(f.h.exceptions.empty());
    const QStringList lines = log.texts(QtWarningMsg);
    QCOMPARE(lines.filter(QStringLiteral("which is not open, dropped")).size(), qsizetype(bound));
    QCOMPARE(lines.filter(QStringLiteral("tables that are not open")).size(), 1);
    QCOMPARE(lines.size(), qsizetype(bound + 1));
    QVERIFY(f.requests().isEmpty());
}

void TestGameController::tablesTheClientKnewAreNeverLeft_data()
{
    QTest::addColumn<Acquaintance>("known");
    QTest::newRow("a tournament's table, its game before its seat notice") << Acquaintance{[](Fixture& f) {
        addTournament(f, 9);
        addTournamentTable(f, 66, 9);
    }, true};
    QTest::newRow("a tournament's table not listed, its game before its seat notice, the player registered")
        << Acquaintance{[](Fixture& f) {
               addTournament(f, 9);
               emit f.h.cm.notifyRegistered({9});
           },
                        true};
    QTest::newRow("a seat the server reported at login") << Acquaintance{[](Fixture& f) {
        f.h.receive(sample(66).snapshot());
        f.controller.onSeatReported(66);
    }};
    QTest::newRow("the question whether to rejoin, open") << Acquaintance{[](Fixture& f) {
        rowDroppedByTheLobby(f, 66);
        f.controller.onSeatReported(66);
        f.clock.advance(GameController::reportWaitMs);
        read();
    }};
}

// Mended: events showing the player seated at a table without page made the client leave it, though
// he held it: a tournament's next round whose game came before its seat notice was joined, left and
// joined again (when the tournament's tables were not listed); a seat reported at login, or asked
// about, was left before the player's answer. Their events are dropped with one line; nothing is asked
// of the server but a tournament seat's join.
void TestGameController::tablesTheClientKnewAreNeverLeft()
{
    QFETCH(Acquaintance, known);
    Fixture f;
    known.make(f);
    f.sentBefore = f.h.sent().size();
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    LogCapture log;
    for (int k = 0; k < 3; ++k) {
        f.h.receive(gameData(66, {ownId, 2, 3, 4}));
        f.h.receive(gameFrame(66, gp::tile_discarded{gp::tile{3}, ownId}));
    }
    if (known.seatFollows)
        f.clock.advance(GameController::seatNoticeWaitMs - 1);
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(f.requests().isEmpty());
    QCOMPARE(asked.count(), 0);
    QCOMPARE(log.texts(QtWarningMsg), QStringList{QStringLiteral("events of table 66, which is not open, dropped")});
    if (!known.seatFollows)
        return;
    f.h.receive(pp::mtt_seated__packet{9, 66, 0});
    f.h.receive(tournamentSnapshot(66));
    f.h.receive(pp::join_response_packet{66, 0, 0, 0});
    f.h.receive(gameData(66, {ownId, 2, 3, 4}));
    QCOMPARE(f.requests(), QStringList{"join 66"});
    QVERIFY(f.controller.window(66));
    QVERIFY(f.controller.model(66)->hasJoined());
}

// Mended: asked about his seat after a restart between games (its ready time ran while he was away), the
// table's state that came after the question, no game running, left the box silent about the next buy-in. It
// says once that a new game may start at any time, its buy-in held then.
void TestGameController::theTableStateAfterTheRejoinQuestionTellsTheBuyIn()
{
    Fixture f;
    askedToRejoin(f, 66);
    QCOMPARE(f.controller.tableState(66), State::SeatQuestion);
    QSignalSpy due(&f.controller, &GameController::newGameDue);
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    for (int k = 0; k < 3; ++k) {
        f.h.receive(gameData(66, {ownId, 2, 3, 4}));
        read();
    }
    QCOMPARE(due.count(), 1);
    QVERIFY(!due.at(0).at(1).toDateTime().isValid());
    QVERIFY(!due.at(0).at(2).toBool());
    QCOMPARE(asked.count(), 0);
    QCOMPARE(f.controller.tableState(66), State::SeatQuestion);
}

void TestGameController::removedTablesPageClosed_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<qint32>("id");
    QTest::newRow("watched") << false << 67;
    QTest::newRow("seated") << true << 68;
}

// The page of a removed table closes with its Ok and leaves no record. A watcher's events stop with an
// unwatch. A seat is given up only when the player asks: should the server play on with him seated,
// he is asked whether to rejoin, once, from the table as he knew it; nothing is left on the client's own.
void TestGameController::removedTablesPageClosed()
{
    QFETCH(bool, seated);
    QFETCH(qint32, id);
    Fixture f;
    f.h.receive(sample(id).snapshot());
    if (seated) {
        emit f.h.cm.joinSuccessful(id);
        seatOwnPlayer(f, id);
    } else {
        emit f.h.cm.watchSuccessful(id);
    }
    f.sentBefore = f.h.sent().size();
    f.h.receive(pp::table_removed_packet{id});
    QCOMPARE(f.controller.model(id)->gameState(), GameModel::TABLE_REMOVED);
    QSignalSpy viewGone(&f.controller, &GameController::tableViewDestroyed);
    emit f.controller.window(id)->tableRemovedConfirmed(id);
    QVERIFY(!f.controller.hasTable(id));
    QCOMPARE(viewGone.count(), 1);
    const QStringList closing = seated ? QStringList() : QStringList{QStringLiteral("unwatch %1").arg(id)};
    QCOMPARE(f.requests(), closing);

    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    for (int k = 0; k < 3; ++k) {
        f.h.receive(gameData(id, {seated ? ownId : 5, 2, 3, 4}));
        f.h.receive(gameFrame(id, gp::tile_discarded{gp::tile{3}, 2}));
        read();
    }
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.requests(), closing);
    QCOMPARE(asked.count(), seated ? 1 : 0);
    if (seated)
        QCOMPARE(asked.at(0).at(2).value<TableInfo>().name, QStringLiteral("Table %1").arg(id));
}

void TestGameController::unaskedSuccesses_data()
{
    QTest::addColumn<bool>("join");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("questions");
    QTest::newRow("joined at a table never known: asked about with its snapshot") << true << 70 << "never"
                                                                                << QStringList() << 0;
    QTest::newRow("watching a table never known: unwatched") << false << 71 << "never" << QStringList{"unwatch 71"}
                                                          << 0;
    QTest::newRow("watching a listed table: unwatched") << false << 72 << "listed" << QStringList{"unwatch 72"} << 0;
    QTest::newRow("joined at a listed table: left, nobody asked") << true << 73 << "listed" << QStringList{"leave 73"}
                                                                 << 0;
    QTest::newRow("joined at a table he watches: left as a seat") << true << 74 << "open" << QStringList{"leave 74"}
                                                                  << 0;
    QTest::newRow("watching an open table") << false << 75 << "open" << QStringList() << 0;
}

// Mended: a join's or watch's success that nothing asked for was dropped at the connection, so that the
// client never unwatched an unasked watch, and left an unasked seat only at the table's first event
// showing it; then, at a listed table, the player was asked whether to rejoin a seat he never asked for;
// and a seat the server gave at a table the player watched was held, his Leave then an unwatch. Left or
// unwatched at once unless the player holds the table, once however often it comes.
void TestGameController::unaskedSuccesses()
{
    QFETCH(bool, join);
    QFETCH(qint32, id);
    QFETCH(QString, known);
    QFETCH(QStringList, requests);
    QFETCH(int, questions);
    Fixture f;
    if (known != QLatin1String("never"))
        f.h.receive(sample(id).snapshot());
    if (known == QLatin1String("open"))
        emit f.h.cm.watchSuccessful(id);
    f.sentBefore = f.h.sent().size();
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    LogCapture log;
    for (int k = 0; k < 1000; ++k) {
        if (join)
            f.h.receive(pp::join_response_packet{id, 0, 0, 0});
        else
            f.h.receive(pp::watch_response_packet{id, 0});
    }
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.requests(), requests);
    QCOMPARE(asked.count(), questions);
    QCOMPARE(created.count(), 0);
    QCOMPARE(f.controller.hasTable(id), known == QLatin1String("open"));
    QVERIFY(log.texts(QtWarningMsg).size() <= 2);
}

void TestGameController::unaskedSeatsAtATournamentsTableAreKept_data()
{
    QTest::addColumn<int>("state");
    for (const State state : {State::None, State::WatchSent, State::Watching, State::Unwatching, State::Left,
                              State::ReportedWatch, State::WatchQuestion})
        QTest::newRow(state == State::None ? "no record" : stateName(state)) << int(state);
}

// Mended: a join's success that nothing asked for at a tournament's table was left like any other, and
// the player lost his tournament seat. It is kept, with one line however often it comes; a table that
// held nothing of his waits for the seat's notice.
void TestGameController::unaskedSeatsAtATournamentsTableAreKept()
{
    QFETCH(int, state);
    const qint32 t = 3900 + state;
    Fixture f;
    addTournament(f, 9);
    addTournamentTable(f, t, 9);
    switch (State(state)) {
    case State::None:
        break;
    case State::WatchSent:
        f.h.cm.watch_table(t);
        break;
    case State::Watching:
        emit f.h.cm.watchSuccessful(t);
        break;
    case State::Unwatching:
        emit f.h.cm.watchSuccessful(t);
        emit f.controller.window(t)->leave(t);
        break;
    case State::Left:
        emit f.h.cm.watchSuccessful(t);
        emit f.h.cm.unwatchSuccessful(t);
        break;
    case State::ReportedWatch:
        f.controller.onWatchReported(t);
        break;
    case State::WatchQuestion:
        f.controller.onWatchReported(t);
        addTournamentTable(f, t, 9);
        read();
        break;
    default:
        QFAIL("not reached here");
    }
    QCOMPARE(stateText(f.controller.tableState(t)), stateText(State(state)));
    f.sentBefore = f.h.sent().size();
    LogCapture log;
    for (int k = 0; k < 100; ++k)
        emit f.h.cm.joinSucceededUnasked(t);
    QCOMPARE(f.requests().filter(QStringLiteral("leave")), QStringList());
    const bool held = State(state) == State::WatchSent || State(state) == State::Watching
                      || State(state) == State::Unwatching;
    QCOMPARE(stateText(f.controller.tableState(t)), held ? stateText(State(state)) : QStringLiteral("AwaitingSeat"));
    QVERIFY(log.texts(QtWarningMsg).size() <= 1);
}

namespace {
// How a seat at a tournament's table comes without its tournament's id, and when its row comes.
struct SeatWithoutTournament
{
    // The login reports it (tournament id -1); else a join's success nothing asked for.
    bool reported;
    // The table's row is listed before the seat comes.
    bool listedFirst;
    // How long the client waits before the row comes.
    int waitMs;
};
} // namespace
Q_DECLARE_METATYPE(SeatWithoutTournament)

void TestGameController::tournamentSeatsWithoutTheirTournamentAreShown_data()
{
    QTest::addColumn<SeatWithoutTournament>("row");
    QTest::newRow("reported, listed first") << SeatWithoutTournament{true, true, 0};
    QTest::newRow("reported, listed after") << SeatWithoutTournament{true, false, 0};
    QTest::newRow("reported, listed after the report's wait") << SeatWithoutTournament{true, false, GameController::reportWaitMs};
    QTest::newRow("joined unasked, listed first") << SeatWithoutTournament{false, true, 0};
    QTest::newRow("joined unasked, listed after") << SeatWithoutTournament{false, false, 0};
    QTest::newRow("joined unasked, listed after the notice's wait")
        << SeatWithoutTournament{false, false, GameController::seatNoticeWaitMs + GameController::reportWaitMs};
}

// Mended: a seat the login reported with no tournament at a tournament's table was neither shown nor asked
// about, and a tournament seat joined unasked at a table not listed yet waited unshown for ever. Once its
// row tells whose table it is and the waits for its notice are over, the seat the login reported is its
// tournament's (its page opens, nothing asks); one joined unasked is shown or asked about; none is left.
void TestGameController::tournamentSeatsWithoutTheirTournamentAreShown()
{
    QFETCH(SeatWithoutTournament, row);
    const qint32 t = 3950;
    Fixture f;
    addTournament(f, 9);
    f.tables.subscribe(GameController::tournamentLobbyPath(9));
    if (row.listedFirst)
        addTournamentTable(f, t, 9);
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    if (row.reported)
        f.controller.onSeatReported(t);
    else
        emit f.h.cm.joinSucceededUnasked(t);
    read();
    f.clock.advance(row.waitMs);
    read();
    if (!row.listedFirst) {
        const std::size_t mark = f.sentBefore;
        addTournamentTable(f, t, 9);
        f.sentBefore = mark;
    }
    read();
    // Every wait there may be runs out; a join of the seat is answered.
    for (const int wait : {GameController::seatNoticeWaitMs, GameController::reportWaitMs, GameController::seatUnlistedMs}) {
        if (f.controller.tableState(t) == State::SeatJoinSent)
            f.h.receive(pp::join_response_packet{t, 0, 0, 0});
        f.clock.advance(wait);
        read();
    }
    const bool shown = f.controller.window(t);
    QVERIFY2(shown || (!row.reported && asked.count() > 0), qPrintable(stateText(f.controller.tableState(t))));
    if (row.reported)
        QCOMPARE(asked.count(), 0);
    QCOMPARE(f.requests().filter(QStringLiteral("leave")), QStringList());
    QVERIFY(f.h.exceptions.empty());
}

// Mended: the login's watch reports and the watches nothing asked for took records past the bound. With
// every record taken, each such watch is ended (an unwatch) and keeps none.
void TestGameController::watchesPastTheBoundKeepNoRecord()
{
    Fixture f;
    GameController& c = f.controller;
    const qint32 many = qint32(TableRecords::maxRecords);
    for (qint32 id = 400000; id < 400000 + many; ++id)
        c.onSeatReported(id);
    QCOMPARE(c.recordCount(), std::size_t(many));
    f.sentBefore = f.h.sent().size();
    for (qint32 id = 600000; id < 600020; ++id) {
        c.onWatchReported(id);
        emit f.h.cm.watchSucceededUnasked(id + 100);
    }
    read();
    f.clock.advance(GameController::reportWaitMs);
    read();
    QVERIFY(c.recordCount() <= TableRecords::maxRecords);
    QVERIFY(!c.tableState(600000));
    QVERIFY(!c.tableState(600100));
    QCOMPARE(f.requests().filter(QStringLiteral("unwatch")).size(), qsizetype(40));
}

// Mended: a tournament that kept picking up a table without record to be watched on had the client
// send an unwatch each time (held back as a repeat, each with its line).
void TestGameController::pickUpsOfATableWithoutRecordUnwatchItOnce()
{
    Fixture f;
    LogCapture log;
    for (int k = 0; k < 1000; ++k)
        emit f.h.cm.tournamentPickedUp(9, 17, true);
    QCOMPARE(f.requests(), QStringList{"unwatch 17"});
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
    // Ever new tables: each unwatched once, untold.
    for (qint32 id = 300000; id < 310000; ++id)
        emit f.h.cm.tournamentPickedUp(9, id, true);
    for (qint32 id = 300000; id < 310000; ++id)
        emit f.h.cm.tournamentPickedUp(9, id, true);
    QCOMPARE(f.requests().size(), qsizetype(1 + 10000));
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
}

// What the client knew of a table at a request lives while something refers to it: the request, the
// question; a server naming ever new tables finds no room beyond a bound, but the player's questions do.
void TestGameController::knownRowsGoWithWhatHeldThem()
{
    Fixture f;
    GameController& c = f.controller;
    f.h.cm.join_table(80);
    QVERIFY(!c.knownTable(80));
    f.h.receive(sample(81).snapshot());
    f.h.cm.join_table(81);
    f.h.receive(pp::table_removed_packet{81});
    QCOMPARE(c.knownTable(81)->name, QStringLiteral("Table 81"));
    f.h.receive(pp::join_response_packet{81, 0, 1, 2});
    QVERIFY(!c.knownTable(81));

    // A question, then its Yes: the row stays until the join's answer, and a newer snapshot replaces it.
    rowDroppedByTheLobby(f, 82);
    c.onSeatReported(82);
    QCOMPARE(c.knownTable(82)->name, QStringLiteral("Table 82"));
    TableSample renamed = sample(82);
    renamed.name = "Renamed";
    renamed.path = "101/Elsewhere";
    f.h.receive(renamed.snapshot());
    read();
    answer(f, 82, true);
    QCOMPARE(c.knownTable(82)->name, QStringLiteral("Renamed"));
    f.h.receive(pp::join_response_packet{82, 0, 1, 2});
    // The refused join asks again, from the row it had.
    QCOMPARE(c.tableState(82), GameController::State::SeatQuestion);
    QCOMPARE(c.knownTable(82)->name, QStringLiteral("Renamed"));

    // Past the bound, tables the client learns of on its own are not kept, told once; a seat reported waits
    // its turn for a record, and gets its question once one frees.
    LogCapture log;
    const qint32 many = qint32(TableRecords::maxRecords);
    for (qint32 id = 400000; id < 400000 + many; ++id)
        c.onSeatReported(id);
    QVERIFY(c.tableState(400000));
    for (qint32 id = 500000; id < 500010; ++id)
        ownSeatEvent(f, id);
    QVERIFY(!c.tableState(500000));
    c.onSeatReported(500001);
    QVERIFY(!c.tableState(500001));
    QVERIFY(!c.tableState(400000 + many - 1));
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("further ones not kept")).size(), 1);
    f.h.receive(pp::kick_player_packet{400000, 2});
    QVERIFY(!c.tableState(400000));
    QCOMPARE(c.tableState(400000 + many - 2 - 1), GameController::State::ReportedSeat);
    c.forgetSession();
    QVERIFY(!c.tableState(400001));
}

void TestGameController::refusedClosingLeaveIsToldAndTriedAgain_data()
{
    QTest::addColumn<bool>("pageOpen");
    QTest::addColumn<qint32>("id");
    QTest::newRow("the page closed during the game") << false << 61;
    QTest::newRow("the page open") << true << 62;
}

// Mended: the leave a table's game end sends for a page the player closed during a hand, refused, was
// told to nobody and never tried again: the seat stayed held. And his Leave at an open page, refused, went
// back to a seat kept: every following game's buy-in held. A refusal never moves his word: it is told (on
// the page, which stays, or with the table named), and the next sign that no game runs there (a ready
// request, or the pause after the refusal) leaves again.
void TestGameController::refusedClosingLeaveIsToldAndTriedAgain()
{
    QFETCH(bool, pageOpen);
    QFETCH(qint32, id);
    Fixture f;
    seated(f, id);
    if (!pageOpen)
        handStarts(f, id);
    f.sentBefore = f.h.sent().size();
    emit f.controller.window(id)->leave(id);
    if (!pageOpen) {
        QVERIFY(!f.controller.window(id));
        handEnds(f, id, true);
    }
    read();
    QCOMPARE(f.requests(), QStringList{QStringLiteral("leave %1").arg(id)});
    QSignalSpy refused(&f.controller, &GameController::leaveRefused);
    f.h.receive(pp::leave_response_packet{id, 1, 0});
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(2).toBool(), pageOpen);
    QCOMPARE(refused.at(0).at(3).value<TableInfo>().name, QStringLiteral("Table %1").arg(id));
    QCOMPARE(f.controller.hasTable(id), pageOpen);
    QCOMPARE(f.controller.tableState(id), GameController::State::Seated);
    QCOMPARE(f.controller.word(id), TableRecords::Word::GaveUp);
    f.h.receive(gameFrame(id, gp::are_you_ready{{0, 0}}));
    read();
    QCOMPARE(f.requests(), (QStringList{QStringLiteral("leave %1").arg(id), QStringLiteral("leave %1").arg(id)}));
    f.h.receive(pp::leave_response_packet{id, 0, 0});
    QCOMPARE(f.controller.tableState(id), GameController::State::Left);
    QVERIFY(!f.controller.hasTable(id));
}

// Mended: a join success nobody asked for whose leave the service refused ("Failed") stranded the seat
// for the session, "You are still seated there", and stored it as given up, though the player never said
// a word of it. Each refusal is told and the leave tried again; only past the retries is he asked about the
// seat, and his No gives it up (left once no game runs); nothing is stored until he says so.
void TestGameController::anUnaskedSeatsRefusedLeaveIsTriedAgainWhileTheTableIsIdle()
{
    constexpr qint32 id = 63;
    const QString leave = QStringLiteral("leave %1").arg(id);
    Fixture f;
    listed(f, id);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    noGameThere(f, id);
    QCOMPARE(f.requests(), QStringList{leave});
    QSignalSpy refused(&f.controller, &GameController::leaveRefused);
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    QSignalSpy newGame(&f.controller, &GameController::newGameBeforeLeave);
    // Each refusal is told and the leave goes again after a longer pause; the seat stays unasked, stored
    // nowhere.
    QStringList sent{leave};
    for (int k = 0; k < GameController::leaveRetries; ++k) {
        f.h.receive(pp::leave_response_packet{id, 2, 0});
        read();
        QCOMPARE(refused.count(), k + 1);
        QCOMPARE(refused.at(k).at(2).toBool(), false);
        QCOMPARE(asked.count(), 0);
        QCOMPARE(f.controller.word(id), TableRecords::Word::Unsaid);
        QVERIFY(f.controller.givenUpSeats().empty());
        f.clock.advance((GameController::leaveRetryMs << k) - 1);
        read();
        QCOMPARE(f.requests(), sent);
        f.clock.advance(1);
        read();
        sent << leave;
        QCOMPARE(f.requests(), sent);
    }
    // A service that keeps refusing has him say what becomes of the seat.
    f.h.receive(pp::leave_response_packet{id, 2, 0});
    read();
    QCOMPARE(refused.count(), GameController::leaveRetries + 1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(f.controller.tableState(id), State::SeatQuestion);
    QCOMPARE(f.controller.word(id), TableRecords::Word::Unsaid);
    QVERIFY(f.controller.givenUpSeats().empty());
    f.clock.advance(GameController::leaveRetryMs << GameController::leaveRetries);
    QCOMPARE(f.requests(), sent);
    // A game begins while he is asked; his No leaves at its end, the new game told.
    handStarts(f, id, true);
    answer(f, id, false);
    QCOMPARE(f.controller.word(id), TableRecords::Word::GaveUp);
    QCOMPARE(f.controller.givenUpSeats().size(), std::size_t(1));
    QCOMPARE(f.requests(), sent);
    handEnds(f, id, true);
    read();
    sent << leave;
    QCOMPARE(f.requests(), sent);
    f.h.receive(pp::leave_response_packet{id, 0, 0});
    QCOMPARE(f.controller.tableState(id), State::Left);
    QCOMPARE(newGame.count(), 0);
    QVERIFY(f.h.exceptions.empty());
}

void TestGameController::hisWordGoesBackOnlyWithItsSeat_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("word");
    using W = TableRecords::Word;
    const auto row = [](State state, const char* setup, Event event, W word) {
        QTest::addRow("%s (%s) / %s: %s", stateName(state), setup, eventName(event), TableRecords::name(word))
            << int(state) << QString::fromLatin1(setup) << int(event) << int(word);
    };
    // The seat ends: left, or put out.
    row(State::Leaving, "page", Event::LeaveDone, W::Unsaid);
    row(State::Seated, "between games", Event::Kicked, W::Unsaid);
    row(State::Seated, "given up in play", Event::KickedToWatch, W::Unsaid);
    // A leave's answer or a kick whose rule keeps the seat as it is, or that comes while his join asks anew.
    row(State::GivenUp, "back", Event::LeaveDone, W::GaveUp);
    row(State::SeatJoinSent, "listed", Event::LeaveDone, W::Tournament);
    row(State::JoinSent, "lobby", Event::LeaveDone, W::Wants);
    row(State::JoinSent, "page", Event::KickedToWatch, W::Wants);
    row(State::Left, "his join of a full table, watched and left", Event::Kicked, W::Wants);
    // A refusal or the table's removal is no act of his: the word he said stands.
    row(State::JoinSent, "lobby", Event::JoinRefused, W::Wants);
    row(State::JoinSent, "page", Event::JoinRefused, W::Wants);
    row(State::WatchSent, "his join of a full table", Event::WatchRefused, W::Wants);
    row(State::None, "wanted before the restart", Event::Removed, W::Wants);
    row(State::Left, "his join of a full table, watched and left", Event::Removed, W::Wants);
    row(State::RejoinSent, "asked", Event::JoinRefused, W::Wants);
    row(State::JoinSent, "lobby", Event::Removed, W::Wants);
    row(State::Seated, "between games", Event::Removed, W::Wants);
    // A seat he wants that the service gives him, a watch of its table reported, asked about or being ended.
    row(State::ReportedWatch, "wanted before the restart", Event::JoinedUnasked, W::Wants);
    row(State::WatchQuestion, "wanted before the restart", Event::JoinedUnasked, W::Wants);
    row(State::Unwatching, "wanted before the restart", Event::JoinedUnasked, W::Wants);
}

// Mended: a leave's answer or a kick took his word back after every rule, even where the rule kept the seat he
// asked for again (his join under way) or nothing at all. His word goes back only with the seat it was about; the
// store follows. Nor does the client leave a seat he wants, nor strand the question of a watch it settles.
void TestGameController::hisWordGoesBackOnlyWithItsSeat()
{
    QFETCH(int, state);
    QFETCH(QString, setup);
    QFETCH(int, event);
    QFETCH(int, word);
    static qint32 nextTable = 90000;
    const qint32 t = nextTable++;
    table_requests().clear();
    Fixture f;
    const std::vector<Setup> setups = setupsOf(State(state));
    const auto way = std::find_if(setups.begin(), setups.end(),
                                  [&](const Setup& s) { return setup == QLatin1String(s.name); });
    QVERIFY(way != setups.end());
    way->reach(f, t);
    read();
    QCOMPARE(stateText(f.controller.tableState(t)), stateText(State(state)));
    f.sentBefore = f.h.sent().size();
    QSignalSpy settled(&f.controller, &GameController::questionSettled);
    const bool asking = f.controller.facts(t).box;
    fire(f, t, Event(event));
    read();
    QCOMPARE(f.controller.word(t), TableRecords::Word(word));
    if (TableRecords::Word(word) == TableRecords::Word::Wants)
        QCOMPARE(f.requests().filter(QStringLiteral("leave")), QStringList());
    // A seat kept opens its page, which settles the question about its table left open.
    if (asking && f.controller.tableState(t) == State::Seated) {
        QVERIFY(!f.controller.facts(t).box);
        QCOMPARE(settled.count(), 1);
    }
    f.controller.storeGivenUp();
    const QString entry = QStringLiteral("%1:%2").arg(ownId).arg(t);
    QCOMPARE(setting::seatsWanted.value().contains(entry), TableRecords::Word(word) == TableRecords::Word::Wants);
    QCOMPARE(setting::seatsGivenUp.value().contains(entry), TableRecords::Word(word) == TableRecords::Word::GaveUp);
    QVERIFY(f.h.exceptions.empty());
}

// Mended: past the bound, the store kept the words of the lowest table ids, so that the word he said last could be
// the one lost with a quit. It keeps the latest, and a restart keeps them in the order they were said.
void TestGameController::theLatestWordsAreStored()
{
    const qint32 bound = qint32(TableRecords::maxGivenUp);
    const auto stored = [](qint32 id) {
        return setting::seatsWanted.value().contains(QStringLiteral("%1:%2").arg(ownId).arg(id));
    };
    {
        Fixture f;
        for (qint32 id = 20000; id < 20000 + bound; ++id)
            f.controller.playerJoins(id);
        f.controller.playerJoins(30000);
        f.controller.storeGivenUp();
        QCOMPARE(setting::seatsWanted.value().size(), bound);
        QVERIFY(stored(30000));
        QVERIFY(!stored(20000));
        QVERIFY(stored(20001));
    }
    // The next run restores them in the order they were said: his next word drops the oldest of them.
    const QStringList kept = setting::seatsWanted.value();
    Fixture next;
    setting::seatsWanted.setValue(kept);
    next.controller.setOwnPlayerId(0);
    next.controller.setOwnPlayerId(ownId);
    QCOMPARE(next.controller.word(30000), TableRecords::Word::Wants);
    next.controller.playerJoins(40000);
    next.controller.storeGivenUp();
    QCOMPARE(setting::seatsWanted.value().size(), bound);
    QVERIFY(stored(40000));
    QVERIFY(stored(30000));
    QVERIFY(!stored(20001));
    QVERIFY(stored(20002));
}

void TestGameController::aGivenUpSeatsPageThatClosesIsJudged_data()
{
    QTest::addColumn<bool>("removed");
    QTest::addColumn<qint32>("id");
    QTest::newRow("his Leave") << false << 65;
    QTest::newRow("his Ok on the table's removal") << true << 66;
}

// Mended: the page of a seat he gave up, shown again, that closed with his Ok on the table's removal closed its
// model and judged nothing: where no game ran and the client tried no more on its own (its leave refused past
// the retries), the seat stayed held. Closed either way, the page's seat is judged as a given-up seat is: left
// where no game runs.
void TestGameController::aGivenUpSeatsPageThatClosesIsJudged()
{
    QFETCH(bool, removed);
    QFETCH(qint32, id);
    const QString leave = QStringLiteral("leave %1").arg(id);
    Fixture f;
    seated(f, id);
    emit f.controller.window(id)->leave(id);
    read();
    // The service refuses each leave until the client tries no more on its own.
    for (int k = 0; k <= GameController::leaveRetries; ++k) {
        f.h.receive(pp::leave_response_packet{id, 2, 0});
        read();
        f.clock.advance(GameController::leaveRetryMs << k);
        read();
    }
    QCOMPARE(f.requests().count(leave), GameController::leaveRetries + 1);
    QCOMPARE(f.controller.tableState(id), State::Seated);
    QCOMPARE(f.controller.word(id), TableRecords::Word::GaveUp);
    GameWindow* page = f.controller.window(id);
    QVERIFY(page);
    if (removed) {
        f.h.receive(pp::table_removed_packet{id});
        emit page->tableRemovedConfirmed(id);
    } else {
        emit page->leave(id);
    }
    read();
    QCOMPARE(f.requests().count(leave), GameController::leaveRetries + 2);
    QCOMPARE(f.controller.tableState(id), State::Leaving);
    QVERIFY(f.h.exceptions.empty());
}

// Mended: watching his own kept seat's table, asked whether to rejoin, the player pressed Leave on the
// page: the unwatch went, and his No to the question that stayed open then did nothing, the seat held.
// The page closes with the unwatch; the question stands, and its No gives the seat up.
void TestGameController::theQuestionsNoAfterThePagesLeaveLeaves()
{
    constexpr qint32 id = 64;
    Fixture f;
    watchingOnAfterKick(f, id);
    f.h.receive(pp::watch_response_packet{id, 3});
    read();
    QCOMPARE(f.controller.tableState(id), State::SeatQuestion);
    QVERIFY(f.controller.window(id));
    f.sentBefore = f.h.sent().size();
    leavePage(f, id);
    f.h.receive(pp::unwatch_response_packet{id, 0});
    read();
    QVERIFY(!f.controller.hasTable(id));
    QCOMPARE(f.controller.tableState(id), State::SeatQuestion);
    answer(f, id, false);
    noGameThere(f, id);
    read();
    QCOMPARE(f.requests(), (QStringList{QStringLiteral("unwatch %1").arg(id), QStringLiteral("leave %1").arg(id)}));
    f.h.receive(pp::leave_response_packet{id, 0, 0});
    QCOMPARE(f.controller.tableState(id), State::Left);
}

// Mended: watching a tournament's table, its seat's join under way, the player's Leave, then the join's
// success: the record went Left with the page still open, a page nothing could close. The page closes and
// the seat, the tournament's, is followed without it, never left.
void TestGameController::aTournamentPageClosesWhileItsSeatsJoinIsUnderWay()
{
    constexpr qint32 id = 65;
    Fixture f;
    addTournament(f, 9);
    tournamentWatched(f, id);
    f.controller.onTournamentSeated(9, id, 0);
    QCOMPARE(f.controller.tableState(id), State::SeatJoinSent);
    f.sentBefore = f.h.sent().size();
    leavePage(f, id);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    f.h.receive(pp::unwatch_response_packet{id, 0});
    read();
    QVERIFY(!f.controller.window(id));
    QCOMPARE(f.controller.tableState(id), State::Seated);
    QVERIFY(f.requests().filter(QStringLiteral("leave")).isEmpty());
    // Its round's end lets the record go with the model.
    handEnds(f, id, true);
    QVERIFY(!f.controller.hasTable(id));
    QVERIFY(f.h.exceptions.empty());
}

// Mended: the tournament removed while he sat at its table, the page's Leave left the record Seated with
// its model and no page for the session. The page, the model and the record go; nothing is left.
void TestGameController::aTournamentRemovedWhileSeatedThenLeaveStrandsNothing()
{
    constexpr qint32 id = 66;
    Fixture f;
    addTournament(f, 9);
    tournamentSeat(f, id);
    handStarts(f, id);
    QVERIFY(f.controller.window(id));
    f.sentBefore = f.h.sent().size();
    f.h.receive(pp::tournament_removed_packet{9});
    QCoreApplication::sendPostedEvents(&f.controller);
    leavePage(f, id);
    read();
    QVERIFY(!f.controller.window(id));
    QVERIFY(!f.controller.hasTable(id));
    QVERIFY(!f.controller.tableState(id));
    QVERIFY(f.requests().filter(QStringLiteral("leave")).isEmpty());
    QVERIFY(f.h.exceptions.empty());
}

void TestGameController::leaveAsWatcherSendsUnwatch()
{
    Fixture f;
    emit f.h.cm.watchSuccessful(5);
    emit f.controller.window(5)->leave(5);
    QCOMPARE(f.requests(), QStringList{"unwatch 5"});
    QVERIFY(f.controller.hasTable(5));
    emit f.h.cm.unwatchSuccessful(5);
    QVERIFY(!f.controller.hasTable(5));
}

void TestGameController::leaveWhileThePagesJoinIsUnderWayStands_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<bool>("inAGame");
    QTest::newRow("between games: left at once") << 81 << false;
    QTest::newRow("in a game: left at its end") << 82 << true;
}

// Mended: watching a table, the player pressed Join on its page, then Leave before the answer; the join's
// success seated him, and the unwatch's success then closed the seat's record untold: the server kept the
// seat, nothing ever left it, and its buy-ins went on. His Leave stands: the seat the join gave is left.
void TestGameController::leaveWhileThePagesJoinIsUnderWayStands()
{
    QFETCH(qint32, id);
    QFETCH(bool, inAGame);
    Fixture f;
    watching(f, id);
    if (inAGame)
        handStarts(f, id);
    else
        noGameThere(f, id);
    f.sentBefore = f.h.sent().size();
    f.h.cm.join_table(id);
    emit f.controller.window(id)->leave(id);
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    f.h.receive(pp::unwatch_response_packet{id, 0});
    QStringList requests{QStringLiteral("join %1").arg(id), QStringLiteral("unwatch %1").arg(id)};
    read();
    if (inAGame) {
        // His page closes as for his Leave of a seat in a game.
        QVERIFY(!f.controller.window(id));
        QCOMPARE(f.requests(), requests);
        QCOMPARE(f.controller.tableState(id), State::Seated);
        handEnds(f, id, true);
        read();
    }
    requests << QStringLiteral("leave %1").arg(id);
    QCOMPARE(f.requests(), requests);
    QCOMPARE(f.controller.tableState(id), State::Leaving);
    f.h.receive(pp::leave_response_packet{id, 0, 0});
    QCOMPARE(f.controller.tableState(id), State::Left);
    QVERIFY(!f.controller.hasTable(id));
}

void TestGameController::closedWindowIgnoresOffersButModelFollows()
{
    Fixture f;
    emit f.h.cm.watchSuccessful(5);
    QSignalSpy destroyed(&f.controller, &GameController::tableViewDestroyed);
    f.controller.onInPlayLeave(5);
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(f.controller.hasTable(5));
    QVERIFY(!f.controller.window(5));
    // No window to show them in: nothing happens and nothing throws.
    QCOMPARE(errorOf([&] {
                 emit f.h.cm.meldSuggestion(5, TimeSpan(), {});
                 emit f.h.cm.timeoutOccured(5);
                 emit f.h.cm.someoneDeclaredMahjong(5, 2);
             }),
             QString());
    // The model still follows the table.
    f.h.receive(pp::table_update_packet{5, 3, {}, {}});
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.controller.model(5)->tableInfo().capacity.seated(), 3);
}

void TestGameController::leaveWhileSeatedDuringAGame_data()
{
    QTest::addColumn<bool>("scoring");
    QTest::addColumn<qint32>("id");
    QTest::newRow("scored hand ends") << true << 5;
    QTest::newRow("washouts") << false << 7;
}

// The window closes, the model plays on; only the hand end that ends the game sends the leave.
void TestGameController::leaveWhileSeatedDuringAGame()
{
    QFETCH(bool, scoring);
    QFETCH(qint32, id);
    Fixture f;
    emit f.h.cm.joinSuccessful(id);
    std::vector<PlayerData> players;
    for (qint32 id : {1, 2, 3, 4}) {
        PlayerData p(id, QStringLiteral("P%1").arg(id));
        p.setReady(true);
        players.push_back(p);
    }
    TableState state;
    WallState wall;
    wall.deadWallPosition = 5;
    wall.liveTiles = 70;
    wall.deadWallTiles = 14;
    emit f.h.cm.gameData(id, 41, server_game_state::INITIAL_STATE, players, state, wall);
    emit f.h.cm.startHand(id, 42, Seating{{2, 1, 3, 4}}, {}, false, state, wall);
    GameModel* model = f.controller.model(id);
    QVERIFY(model->hasJoined());
    QVERIFY(model->isGameInProgress());

    QSignalSpy destroyed(&f.controller, &GameController::tableViewDestroyed);
    emit f.controller.window(id)->leave(id);
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(!f.controller.window(id));
    QCOMPARE(f.controller.model(id), model);
    QVERIFY(f.requests().isEmpty());

    const auto handEnd = [&](bool endOfGame) {
        if (scoring) {
            EndHandScoring end;
            end.endOfGame = endOfGame;
            emit f.h.cm.handEndScoring(id, end);
        } else {
            emit f.h.cm.handEndNonScoring(id, 1, endOfGame);
        }
    };
    handEnd(false);
    QVERIFY(f.requests().isEmpty());
    emit f.h.cm.startHand(id, 43, Seating{{2, 1, 3, 4}}, {}, false, state, wall);
    handEnd(true);
    // Judged once the frames received are read.
    QVERIFY(f.requests().isEmpty());
    read();
    QCOMPARE(f.requests(), QStringList{QStringLiteral("leave %1").arg(id)});
    QVERIFY(f.controller.hasTable(id));
    emit f.h.cm.leaveSuccessful(id);
    QVERIFY(!f.controller.hasTable(id));
}

void TestGameController::kicks_data()
{
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("recordStays");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("window, kicked") << true << int(kick_reason::KICKED) << true << QStringList();
    QTest::newRow("window, reason 3 watches on") << true << 3 << true << QStringList{"watch 5"};
    QTest::newRow("no window, kicked") << false << int(kick_reason::KICKED) << false << QStringList();
    QTest::newRow("no window, reason 3") << false << 3 << false << QStringList();
}

void TestGameController::kicks()
{
    QFETCH(bool, withWindow);
    QFETCH(int, reason);
    QFETCH(bool, recordStays);
    QFETCH(QStringList, requests);
    Fixture f;
    emit f.h.cm.joinSuccessful(5);
    if (!withWindow)
        f.controller.onInPlayLeave(5);
    emit f.h.cm.kickPlayer(5, kick_reason::enum_t(reason));
    QCOMPARE(f.controller.hasTable(5), recordStays);
    QCOMPARE(f.requests(), requests);
    if (recordStays) {
        QCOMPARE(f.controller.model(5)->kickReason(), kick_reason::enum_t(reason));
        // The window's confirmation closes the table.
        emit f.controller.window(5)->kickedConfirmed(5);
        QVERIFY(!f.controller.hasTable(5));
    }
}

// The window's deposit (a kick for lack of funds answered Yes) asks for no page itself: the main window chooses the
// deposit page and asks for it.
void TestGameController::depositGoesToTheMainWindow()
{
    Fixture f;
    emit f.h.cm.joinSuccessful(5);
    QSignalSpy deposits(&f.controller, &GameController::depositRequested);
    const std::size_t before = f.h.sent().size();
    emit f.controller.window(5)->depositFunds();
    QCOMPARE(deposits.size(), 1);
    QCOMPARE(f.h.sent().size(), before);
}

void TestGameController::removedTable_data()
{
    QTest::addColumn<bool>("withWindow");
    QTest::newRow("with window") << true;
    QTest::newRow("without window") << false;
}

// A removed table shows the removal on its page, which his Ok closes; a tournament's seat followed without
// page goes with its table.
void TestGameController::removedTable()
{
    QFETCH(bool, withWindow);
    Fixture f;
    addTournament(f, 9);
    if (withWindow) {
        emit f.h.cm.watchSuccessful(5);
    } else {
        tournamentSeat(f, 5);
        leavePage(f, 5);
    }
    f.h.receive(pp::table_removed_packet{5});
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.controller.hasTable(5), withWindow);
    if (withWindow) {
        QCOMPARE(f.controller.model(5)->gameState(), GameModel::TABLE_REMOVED);
        emit f.controller.window(5)->tableRemovedConfirmed(5);
        QVERIFY(!f.controller.hasTable(5));
    }
}

void TestGameController::tournamentSeats_data()
{
    QTest::addColumn<qint32>("tableId");
    QTest::addColumn<bool>("known");
    QTest::newRow("table in the list") << 5 << true;
    QTest::newRow("table not yet in the list") << 11 << false;
}

void TestGameController::tournamentSeats()
{
    QFETCH(qint32, tableId);
    QFETCH(bool, known);
    Fixture f;
    const auto lobbyBefore = f.h.sent().size();
    f.controller.onTournamentSeated(9, tableId, 2);
    QCOMPARE(f.requests(), known ? QStringList{QStringLiteral("join %1").arg(tableId)} : QStringList());
    QVERIFY(mahjong::test::lobbyRequests({f.h.sent().begin() + qsizetype(lobbyBefore), f.h.sent().end()})
                .contains(QStringLiteral("subscribe 101/mtt/9")));
    if (!known) {
        // The join goes when the table becomes known, and only once.
        TableSample t = sample(tableId);
        f.h.receive(t.snapshot());
        f.h.receive(t.snapshot());
        QCOMPARE(f.requests(), QStringList{QStringLiteral("join %1").arg(tableId)});
    }
    QCOMPARE(f.controller.tableState(tableId), GameController::State::SeatJoinSent);

    QSignalSpy joined(&f.controller, &GameController::tournamentTableJoined);
    QSignalSpy regular(&f.controller, &GameController::regularTableJoined);
    const auto beforeJoin = f.h.sent().size();
    emit f.h.cm.joinSuccessful(tableId);
    QCOMPARE(regular.count(), 0);
    QCOMPARE(joined.count(), 1);
    QCOMPARE(joined.at(0).at(0).toInt(), 9);
    QCOMPARE(joined.at(0).at(1).toInt(), tableId);
    QCOMPARE(joined.at(0).at(2).toInt(), 2);
    QCOMPARE(f.controller.tableState(tableId), GameController::State::Seated);
    QVERIFY(mahjong::test::lobbyRequests({f.h.sent().begin() + qsizetype(beforeJoin), f.h.sent().end()})
                .contains(QStringLiteral("unsubscribe 101/mtt/9")));
}

void TestGameController::secondSeatIsLoggedAndIgnored()
{
    Fixture f;
    f.controller.onTournamentSeated(9, 11);
    LogCapture log;
    // A service that repeats the notice thousands of times writes the line once.
    for (int k = 0; k < 5000; ++k)
        f.controller.onTournamentSeated(12, 11);
    QCOMPARE(log.texts(QtWarningMsg),
             QStringList{QStringLiteral("\"Server tried to seat twice at table 11 (now for tournament 12)\"")});
    // The first seat stands: its tournament opens the table.
    QSignalSpy joined(&f.controller, &GameController::tournamentTableJoined);
    f.h.receive(sample(11).snapshot());
    f.h.receive(pp::join_response_packet{11, 0, 0, 0});
    QCOMPARE(joined.count(), 1);
    QCOMPARE(joined.at(0).at(0).toInt(), 9);
}

// The refusal goes on to the main window once the seat is forgotten, telling a seat's join from the
// player's.
void TestGameController::joinFailureDropsThePendingSeat()
{
    Fixture f;
    QSignalSpy refused(&f.controller, &GameController::joinRefused);
    bool seatKnown = true;
    QObject::connect(&f.controller, &GameController::joinRefused,
                     [&] { seatKnown = f.controller.tableState(5).has_value(); });
    f.controller.onTournamentSeated(9, 5);
    f.h.receive(pp::join_response_packet{5, 0, 1, 2});
    QVERIFY(!f.controller.tableState(5));
    QVERIFY(!f.controller.hasTable(5));
    QVERIFY(!seatKnown);

    f.h.cm.join_table(7);
    f.h.receive(pp::join_response_packet{7, 0, 1, 4});
    QCOMPARE(refused.count(), 2);
    QCOMPARE(refused.at(0).at(0).toInt(), 5);
    QCOMPARE(refused.at(0).at(1).value<join_failed_reason::enum_t>(), join_failed_reason::TABLE_FULL);
    QCOMPARE(refused.at(0).at(2).toBool(), true);
    QCOMPARE(refused.at(1).at(0).toInt(), 7);
    QCOMPARE(refused.at(1).at(1).value<join_failed_reason::enum_t>(), join_failed_reason::INSUFFICIENT_FUNDS);
    QCOMPARE(refused.at(1).at(2).toBool(), false);
}

// A flood of seats at listed tables and at tables of other tournaments: the first few are joined, the
// others wait, asking for no join and no lobby path, and are logged and told once for the flood.
void TestGameController::seatsBeyondTheCapWaitWithOneLineABurst()
{
    Fixture f;
    addTournament(f, 9);
    for (qint32 id = 100; id < 100 + seatCap + 2; ++id)
        addTournamentTable(f, id, 9);
    const auto lobbyBefore = f.h.sent().size();
    QSignalSpy told(&f.controller, &GameController::tournamentSeatsWaiting);
    LogCapture log;
    for (qint32 id = 100; id < 100 + seatCap + 2; ++id)
        f.controller.onTournamentSeated(9, id, 1);
    for (qint32 n = 0; n < 10000; ++n)
        f.controller.onTournamentSeated(1000 + n, 200000 + n, 1);

    QCOMPARE(f.requests(), joinsOf(100, seatCap));
    QCOMPARE(f.controller.seatsWaitingForPlace(), 10002);
    QVERIFY(f.controller.waitsForPlace(200000 + 9999));
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);
    QCOMPARE(mahjong::test::lobbyRequests({f.h.sent().begin() + qsizetype(lobbyBefore), f.h.sent().end()}),
             QStringList());
    // Told when the flood has been read.
    QCOMPARE(told.count(), 0);
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), 10002);
    const QString waitingLine = QStringLiteral("%1 tournament seats wait for a place (at most %2 tournament tables "
                                               "pending or open at once); more unlogged until none waits");
    QCOMPARE(log.texts(QtInfoMsg).filter(QStringLiteral("wait for a place")),
             QStringList{waitingLine.arg(10002).arg(seatCap)});
    QVERIFY(log.texts(QtWarningMsg).isEmpty());

    // Joined, the tables keep their places with their pages; a further seat waits, told on its own
    // (the line stands for all while any waits).
    for (qint32 id = 100; id < 100 + seatCap; ++id)
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    QCOMPARE(f.controller.seatsWaitingForPlace(), 10002);
    f.controller.onTournamentSeated(9, 300000, 1);
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(f.requests(), joinsOf(100, seatCap));
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.at(1).at(0).toInt(), 10003);
    QCOMPARE(log.texts(QtInfoMsg).filter(QStringLiteral("wait for a place")).size(), 1);
}

// Twelve seats at twelve listed tables: the cap is joined at once, and each page of them that closes
// lets the next seat, in the order the seats came, ask to join.
void TestGameController::waitingSeatsJoinInTurnAsPagesClose()
{
    Fixture f;
    addTournament(f, 9);
    // Listed in another order than they are seated at.
    for (qint32 id = 1111; id >= 1100; --id)
        addTournamentTable(f, id, 9);
    QSignalSpy told(&f.controller, &GameController::tournamentSeatsWaiting);
    for (qint32 id = 1100; id < 1112; ++id)
        f.controller.onTournamentSeated(9, id, 0);
    QCOMPARE(joins(f), joinsOf(1100, seatCap));
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), 12 - seatCap);
    for (qint32 id = 1100; id < 1100 + seatCap; ++id)
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    QCOMPARE(joins(f), joinsOf(1100, seatCap));

    // A tournament page closed by the player while seated (its round goes on without the page).
    seatOwnPlayer(f, 1103);
    emit f.controller.window(1103)->leave(1103);
    QVERIFY(!f.controller.window(1103));
    QCOMPARE(joins(f), joinsOf(1100, seatCap + 1));
    // Its join answered, the page takes the place; the round's end closes another one.
    f.h.receive(pp::join_response_packet{1108, 0, 0, 0});
    QCOMPARE(joins(f), joinsOf(1100, seatCap + 1));
    emit f.h.cm.endOfTournamentRound(9, 1100, false, {});
    emit f.controller.window(1100)->tournamentScoreDialogClosed(9, 1100, false);
    QCOMPARE(joins(f), joinsOf(1100, seatCap + 2));
    QVERIFY(f.h.exceptions.empty());
    // The count told follows the seats that joined, once for the pass.
    QCOMPARE(told.count(), 1);
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.at(1).at(0).toInt(), 12 - seatCap - 2);
    // The last ones join: none waits any more.
    for (qint32 id : {1101, 1102}) {
        emit f.h.cm.endOfTournamentRound(9, id, false, {});
        emit f.controller.window(id)->tournamentScoreDialogClosed(9, id, false);
    }
    QCOMPARE(joins(f), joinsOf(1100, 12));
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.count(), 3);
    QCOMPARE(told.at(2).at(0).toInt(), 0);
}

// A seat at a table already open is joined even when the cap is reached, and a table pending and
// open at once counts once.
void TestGameController::aSeatAtAnOpenTableTakesNoSecondPlace()
{
    Fixture f;
    addTournament(f, 9);
    for (qint32 id = 200; id <= 250; ++id)
        addTournamentTable(f, id, 9);
    for (qint32 id = 200; id < 200 + seatCap - 2; ++id) {
        f.controller.onTournamentSeated(9, id, 0);
        f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    }
    emit f.h.cm.watchSuccessful(250);
    f.sentBefore = f.h.sent().size();

    // Seated again at an open page, and at a watched one: the cap is then reached with one more.
    f.controller.onTournamentSeated(9, 200, 0);
    f.controller.onTournamentSeated(9, 250, 0);
    const qint32 last = 200 + seatCap - 2;
    f.controller.onTournamentSeated(9, last, 0);
    f.controller.onTournamentSeated(9, last + 1, 0);
    // At the cap, a seat at an open page still goes.
    f.controller.onTournamentSeated(9, 201, 0);
    QCOMPARE(f.requests(), (QStringList{QStringLiteral("join 200"), QStringLiteral("join 250"),
                                        QStringLiteral("join %1").arg(last), QStringLiteral("join 201")}));
    QVERIFY(f.controller.waitsForPlace(last + 1));
}

void TestGameController::aTableThatGoesFreesItsPlace_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("its join refused") << Closing{300, false, [](Fixture& f, qint32 id) {
        f.h.receive(pp::join_response_packet{id, 0, 1, 1});
    }};
    QTest::newRow("its round over, the scores closed") << Closing{400, true, [](Fixture& f, qint32 id) {
        emit f.h.cm.endOfTournamentRound(9, id, false, {});
        emit f.controller.window(id)->tournamentScoreDialogClosed(9, id, false);
    }};
    QTest::newRow("picked up, the scores closed") << Closing{500, true, [](Fixture& f, qint32 id) {
        emit f.h.cm.tournamentPickedUp(9, id, true);
        emit f.controller.window(id)->tournamentScoreDialogClosed(9, id, false);
    }};
    QTest::newRow("its page closed while seated") << Closing{600, true, [](Fixture& f, qint32 id) {
        seatOwnPlayer(f, id);
        emit f.controller.window(id)->leave(id);
    }};
    QTest::newRow("kicked, confirmed") << Closing{700, true, [](Fixture& f, qint32 id) {
        emit f.h.cm.kickPlayer(id, kick_reason::KICKED);
        emit f.controller.window(id)->kickedConfirmed(id);
    }};
    QTest::newRow("removed, confirmed") << Closing{800, true, [](Fixture& f, qint32 id) {
        f.h.receive(pp::table_removed_packet{id});
        emit f.controller.window(id)->tableRemovedConfirmed(id);
    }};
}

// The cap counts the tables pending or open now, not every table ever joined: a session of many
// rounds, each table going before the next comes, joins every one.
void TestGameController::aTableThatGoesFreesItsPlace()
{
    QFETCH(Closing, closing);
    Fixture f;
    addTournament(f, 9);
    const qint32 rounds = seatCap;
    const qint32 first = closing.first;
    for (qint32 id = first; id < first + seatCap + rounds; ++id)
        addTournamentTable(f, id, 9);
    const auto seat = [&](qint32 id) {
        f.h.receive(pp::mtt_seated__packet{9, id, 0});
        if (closing.joined && f.controller.tableState(id) == GameController::State::SeatJoinSent)
            f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    };
    for (qint32 id = first; id < first + seatCap; ++id)
        seat(id);
    f.sentBefore = f.h.sent().size();
    seat(first + seatCap);
    QCOMPARE(f.requests(), QStringList());

    QStringList joins;
    for (qint32 k = 0; k < rounds; ++k) {
        closing.close(f, first + k);
        seat(first + seatCap + k);
        joins << QStringLiteral("join %1").arg(first + seatCap + k);
    }
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.requests().filter(QStringLiteral("join")), joins);
}

// The last round's scores left open on a page: the tournament is over there, and its page holds no
// place; the end of a round before the last keeps it.
void TestGameController::aFinishedTournamentsPageHoldsNoPlace()
{
    Fixture f;
    addTournament(f, 9);
    for (qint32 id = 1200; id <= 1200 + seatCap; ++id)
        addTournamentTable(f, id, 9);
    openSeatPages(f, 1200, seatCap);
    f.controller.onTournamentSeated(9, 1200 + seatCap, 0);
    QCOMPARE(joins(f), joinsOf(1200, seatCap));

    emit f.h.cm.endOfTournamentRound(9, 1200, false, {});
    QCOMPARE(joins(f), joinsOf(1200, seatCap));
    emit f.h.cm.endOfTournamentRound(9, 1201, true, {});
    QVERIFY(f.controller.window(1201));
    QCOMPARE(joins(f), joinsOf(1200, seatCap + 1));
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);
}

void TestGameController::aStaleSeatGivesUpItsPlace_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<qint32>("first");
    QTest::addColumn<int>("holdMs");
    QTest::newRow("joins never answered") << true << 1300 << GameController::seatJoinUnansweredMs;
    QTest::newRow("tables never listed") << false << 1400 << GameController::seatUnlistedMs;
}

// Seats that hold every place and never come to anything (the server answers no join, or never
// lists the table): after their time they hold none, and a real seat joins. They stay known: a late
// answer or listing still counts.
void TestGameController::aStaleSeatGivesUpItsPlace()
{
    QFETCH(bool, listed);
    QFETCH(qint32, first);
    QFETCH(int, holdMs);
    Fixture f;
    addTournament(f, 9);
    const qint32 real = first + 50;
    addTournamentTable(f, real, 9);
    if (listed) {
        for (qint32 id = first; id < first + seatCap; ++id)
            addTournamentTable(f, id, 9);
    }
    for (qint32 id = first; id < first + seatCap; ++id)
        f.controller.onTournamentSeated(9, id, 0);
    f.controller.onTournamentSeated(9, real, 0);
    QCOMPARE(joins(f), listed ? joinsOf(first, seatCap) : QStringList());

    f.clock.advance(holdMs - 1);
    QCOMPARE(joins(f), listed ? joinsOf(first, seatCap) : QStringList());
    LogCapture log;
    f.clock.advance(1);
    QCOMPARE(joins(f).value(joins(f).size() - 1), QStringLiteral("join %1").arg(real));
    QCOMPARE(log.texts(QtInfoMsg).filter(QStringLiteral("holds no place any more")).size(), seatCap);
    QCOMPARE(f.controller.seatsWaitingForPlace(), seatCap);
    QVERIFY(f.controller.tableState(first));
    QCOMPARE(f.controller.tournamentTablesTaken(), std::size_t(1));

    // The stale seats still count when their answer or their table comes.
    QSignalSpy joined(&f.controller, &GameController::tournamentTableJoined);
    if (listed) {
        f.h.receive(pp::join_response_packet{first, 0, 0, 0});
    } else {
        TableSample t = sample(first);
        t.path = "101/mtt/9";
        t.gameType = 1;
        pp::table_snapshot_packet snapshot = t.snapshot();
        snapshot.params.push_back(mahjong::test::intParam("MTT_ID", 9));
        f.h.receive(snapshot);
        QCOMPARE(joins(f).value(joins(f).size() - 1), QStringLiteral("join %1").arg(first));
        f.h.receive(pp::join_response_packet{first, 0, 0, 0});
    }
    QCOMPARE(joined.count(), 1);
    QVERIFY(f.controller.window(first));
    QVERIFY(f.h.exceptions.empty());
}

// Seats that gave their places up while their joins went unanswered, then eight new seats whose pages
// take every place: the stale seats' late answers open no page beyond the cap. Each waits in turn, its
// game followed, and its page opens as a place frees.
void TestGameController::aLateAnswerWithEveryPlaceTakenWaitsItsTurn()
{
    Fixture f;
    addTournament(f, 9);
    const qint32 stale = 1700, fresh = 1800;
    for (qint32 id = stale; id < stale + 2; ++id)
        addTournamentTable(f, id, 9);
    for (qint32 id = fresh; id < fresh + seatCap; ++id)
        addTournamentTable(f, id, 9);
    f.controller.onTournamentSeated(9, stale, 0);
    f.controller.onTournamentSeated(9, stale + 1, 0);
    f.clock.advance(GameController::seatJoinUnansweredMs);
    openSeatPages(f, fresh, seatCap);
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);

    QSignalSpy joined(&f.controller, &GameController::tournamentTableJoined);
    QSignalSpy told(&f.controller, &GameController::tournamentSeatsWaiting);
    f.sentBefore = f.h.sent().size();
    f.h.receive(pp::join_response_packet{stale + 1, 0, 0, 0});
    f.h.receive(pp::join_response_packet{stale, 0, 0, 0});
    f.h.receive(gameData(stale, {ownId, 2, 3, 4}));
    f.h.receive(gameFrame(stale, gp::private_player_data{{gp::tile{3}, gp::tile{4}}, true, false}));
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);
    QCOMPARE(joined.count(), 0);
    for (qint32 id : {stale, stale + 1}) {
        QVERIFY(!f.controller.window(id));
        QVERIFY(f.controller.waitsForPlace(id));
    }
    // Followed meanwhile, neither left nor asked again.
    QCOMPARE(f.controller.model(stale)->players().size(), std::size_t(4));
    QVERIFY(f.controller.model(stale)->hasJoined());
    QVERIFY(f.requests().isEmpty());
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), 2);

    // A page closes: the first of them to come has its page, in the place freed, with the hand dealt
    // meanwhile.
    QSignalSpy privateData(f.controller.model(stale), &GameModel::privatePlayerData);
    emit f.h.cm.endOfTournamentRound(9, fresh, false, {});
    emit f.controller.window(fresh)->tournamentScoreDialogClosed(9, fresh, false);
    QVERIFY(f.controller.window(stale));
    QCOMPARE(privateData.count(), 1);
    QVERIFY(!f.controller.window(stale + 1));
    QCOMPARE(joined.count(), 1);
    QCOMPARE(joined.at(0).at(1).toInt(), stale);
    QCOMPARE(f.controller.model(stale)->players().size(), std::size_t(4));
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);
    QVERIFY(f.requests().isEmpty());
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.at(told.count() - 1).at(0).toInt(), 1);

    // A waiting table that goes (the player put out there) gives up its turn.
    emit f.h.cm.kickPlayer(stale + 1, kick_reason::KICKED);
    QVERIFY(!f.controller.hasTable(stale + 1));
    QVERIFY(!f.controller.tableState(stale + 1));
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(told.at(told.count() - 1).at(0).toInt(), 0);
}

// Mended: seats that gave their places up while their tables went unlisted were no longer counted, so
// that the notice of the waiting seats closed (0) and opened again within one flood. A seat without
// page and without place waits as much as a queued one: the count stays, and counts down.
void TestGameController::theWaitingCountStaysWhileSeatsGiveUpTheirPlaces()
{
    Fixture f;
    addTournament(f, 9);
    QList<int> counts;
    QObject::connect(&f.controller, &GameController::tournamentSeatsWaiting, [&](int waiting) { counts << waiting; });
    const qint32 first = 1900, seats = seatCap + 4;
    for (qint32 id = first; id < first + seats; ++id)
        f.controller.onTournamentSeated(9, id, 0);
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(counts, QList<int>{4});
    f.clock.advance(GameController::seatUnlistedMs);
    QCoreApplication::sendPostedEvents(&f.controller);
    for (qint32 id = first; id < first + seats; ++id) {
        f.h.receive(tournamentSnapshot(id));
        QCoreApplication::sendPostedEvents(&f.controller);
    }
    // Each join refused frees a place for the next seat, until none waits.
    const auto seatsLeft = [&] {
        std::vector<qint32> left;
        for (qint32 id = first; id < first + seats; ++id)
            if (f.controller.tableState(id))
                left.push_back(id);
        return left;
    };
    for (int k = 0; k < seats && !seatsLeft().empty(); ++k) {
        for (const qint32 id : seatsLeft())
            if (f.controller.tableState(id) == GameController::State::SeatJoinSent) {
                f.h.receive(pp::join_response_packet{id, 0, 1, 2});
                break;
            }
        QCoreApplication::sendPostedEvents(&f.controller);
    }
    QVERIFY(seatsLeft().empty());
    QStringList joined = joins(f);
    joined.sort();
    QCOMPARE(joined, joinsOf(first, seats));
    QVERIFY(counts.size() > 2);
    QCOMPARE(counts.last(), 0);
    QVERIFY2(!counts.mid(0, counts.size() - 1).contains(0), qPrintable(QString::number(counts.size())));
    // From the places given up on, the count only goes down.
    for (qsizetype k = 2; k < counts.size(); ++k)
        QVERIFY(counts[k] < counts[k - 1]);
}

// Mended: the seats of a tournament the server removed stayed for the session, holding places and waiting
// their turn. Its end lets go of them, their places and their waits; another tournament's seats stay.
void TestGameController::aTournamentRemovedLetsGoOfItsSeats()
{
    Fixture f;
    addTournament(f, 9);
    addTournament(f, 12);
    for (qint32 id = 2100; id < 2100 + seatCap + 2; ++id)
        f.controller.onTournamentSeated(9, id, 0);
    f.controller.onTournamentSeated(12, 2200, 0);
    QCoreApplication::sendPostedEvents(&f.controller);
    QCOMPARE(f.controller.tournamentTablesTaken(), GameController::maxTournamentTables);
    QSignalSpy told(&f.controller, &GameController::tournamentSeatsWaiting);
    f.h.receive(pp::tournament_removed_packet{9});
    QCoreApplication::sendPostedEvents(&f.controller);
    for (qint32 id = 2100; id < 2100 + seatCap + 2; ++id)
        QVERIFY(!f.controller.tableState(id));
    // The other tournament's seat takes a place freed; nothing waits any more.
    QCOMPARE(f.controller.tableState(2200), GameController::State::SeatPending);
    QCOMPARE(f.controller.tournamentTablesTaken(), std::size_t(1));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), 0);
    const auto lobbyBefore = f.h.sent().size();
    f.clock.advance(GameController::seatUnlistedMs);
    QCOMPARE(f.controller.tournamentTablesTaken(), std::size_t(0));
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(!mahjong::test::lobbyRequests({f.h.sent().begin() + qsizetype(lobbyBefore), f.h.sent().end()})
                 .contains(QStringLiteral("subscribe 101/mtt/9")));
}

void TestGameController::joinSuccessAfterTheTableLeftTheList_data()
{
    QTest::addColumn<bool>("listedAgain");
    QTest::addColumn<qint32>("id");
    QTest::newRow("never listed again") << false << 1500;
    QTest::newRow("listed again later") << true << 1501;
}

// A tournament table removed between the seat's join and the join's success (an honest server's
// race): the page opens at once from the table as listed at the join, and stays; the server's events
// for it, long after, go to it; the session and the other tables go on.
void TestGameController::joinSuccessAfterTheTableLeftTheList()
{
    QFETCH(bool, listedAgain);
    QFETCH(qint32, id);
    Fixture f;
    addTournament(f, 9);
    addTournamentTable(f, id, 9);
    emit f.h.cm.watchSuccessful(5);
    f.controller.onTournamentSeated(9, id, 2);
    QCOMPARE(joins(f), QStringList{QStringLiteral("join %1").arg(id)});
    // The seat alone holds its tournament's tables now.
    f.tables.unsubscribe(GameController::tournamentLobbyPath(9));
    f.h.receive(pp::table_removed_packet{id});
    QVERIFY(!f.tables.hasTable(id));

    QSignalSpy joined(&f.controller, &GameController::tournamentTableJoined);
    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    LogCapture log;
    f.h.receive(pp::join_response_packet{id, 0, 0, 0});
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(created.count(), 1);
    QVERIFY(f.controller.window(id));
    QCOMPARE(joined.count(), 1);
    QCOMPARE(joined.at(0).at(0).toInt(), 9);
    QCOMPARE(joined.at(0).at(1).toInt(), id);
    QCOMPARE(joined.at(0).at(2).toInt(), 2);
    QCOMPARE(f.controller.tableState(id), GameController::State::Seated);
    QCOMPARE(f.controller.model(id)->tableInfo().mttId, 9);

    f.clock.advance(31000);
    if (listedAgain)
        f.h.receive(tournamentSnapshot(id));
    f.h.receive(gameData(id, {ownId, 2, 3, 4}));
    f.h.receive(gameFrame(id, gp::waiting_over{}));
    QVERIFY(f.h.exceptions.empty());
    QVERIFY(f.controller.window(id));
    QCOMPARE(created.count(), 1);
    QCOMPARE(joined.count(), 1);
    QCOMPARE(f.controller.model(id)->players().size(), std::size_t(4));
    QVERIFY(f.controller.model(id)->hasJoined());
    QCOMPARE(joins(f), QStringList{QStringLiteral("join %1").arg(id)});
    QVERIFY(!f.requests().contains(QStringLiteral("leave %1").arg(id)));
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
    // The other table goes on.
    f.h.receive(pp::table_update_packet{5, 3, {}, {}});
    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(f.controller.model(5)->tableInfo().capacity.seated(), 3);
}

void TestGameController::tournamentPickedUp_data()
{
    QTest::addColumn<bool>("keepWatching");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("keep watching") << true << QStringList{"unwatch 17"};
    QTest::newRow("not") << false << QStringList();
}

void TestGameController::tournamentPickedUp()
{
    QFETCH(bool, keepWatching);
    QFETCH(QStringList, requests);
    Fixture f;
    emit f.h.cm.tournamentPickedUp(9, 17, keepWatching);
    QCOMPARE(f.requests(), requests);
    QVERIFY(!f.controller.hasTable(17));
}

void TestGameController::tournamentTablesGetTheirTournamentsNews()
{
    Fixture f;
    addTournament(f, 9);
    addTournamentTable(f, 21, 9);
    emit f.h.cm.watchSuccessful(21);
    emit f.h.cm.watchSuccessful(5);
    GameModel* cup = f.controller.model(21);
    GameModel* regular = f.controller.model(5);
    QCOMPARE(cup->tournamentInfo().id, 9);
    QCOMPARE(regular->tournamentInfo().id, -1);

    QSignalSpy cupRankings(cup, &GameModel::tournamentRankings);
    QSignalSpy regularRankings(regular, &GameModel::tournamentRankings);
    emit f.h.cm.tournamentRankings(8, {});
    QCOMPARE(cupRankings.count(), 0);
    emit f.h.cm.tournamentRankings(9, {});
    QCOMPARE(cupRankings.count(), 1);
    QCOMPARE(regularRankings.count(), 0);

    const TournamentInfoUpdates rename{[](TournamentInfo& t) { t.name = QStringLiteral("Renamed"); }};
    emit f.h.cm.tournamentInfoUpdate(9, rename);
    QCOMPARE(cup->tournamentInfo().name, QStringLiteral("Renamed"));
    QVERIFY(regular->tournamentInfo().name != QStringLiteral("Renamed"));
}

// The model is made, the tournament lookup fails, no window follows.
// Mended: a tournament table whose tournament the list did not hold yet (its seat came at the login,
// before the tournaments were asked for) threw "info for tournament ... unavailable", which ended the
// session. The table opens, and its tournament's info reaches it when the list has it.
void TestGameController::aTournamentsInfoIsWaitedFor()
{
    Fixture f;
    addTournamentTable(f, 22, 8);
    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    QVERIFY(errorOf([&] { f.controller.watchSuccessful(22); }).isEmpty());
    QCOMPARE(created.count(), 1);
    QVERIFY(f.controller.window(22));
    QCOMPARE(f.controller.model(22)->tournamentInfo().id, -1);
    addTournament(f, 8);
    QCOMPARE(f.controller.model(22)->tournamentInfo().id, 8);
    QCOMPARE(f.controller.model(22)->tournamentInfo().name, QStringLiteral("Cup 8"));
}

void TestGameController::tournamentLeaveRules_data()
{
    QTest::addColumn<bool>("seated");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("recordStays");
    QTest::newRow("watcher unwatches") << false << 23 << QStringList{"unwatch 23"} << true;
    QTest::newRow("seated player keeps the model") << true << 24 << QStringList() << true;
}

void TestGameController::tournamentLeaveRules()
{
    QFETCH(bool, seated);
    QFETCH(qint32, id);
    QFETCH(QStringList, requests);
    QFETCH(bool, recordStays);
    Fixture f;
    addTournament(f, 9);
    addTournamentTable(f, id, 9);
    if (seated) {
        emit f.h.cm.joinSuccessful(id);
        seatOwnPlayer(f, id);
        QVERIFY(f.controller.model(id)->hasJoined());
    } else {
        emit f.h.cm.watchSuccessful(id);
    }
    emit f.controller.window(id)->leave(id);
    QCOMPARE(f.requests(), requests);
    QCOMPARE(f.controller.hasTable(id), recordStays);
    QCOMPARE(f.controller.window(id) != nullptr, !seated);
}

void TestGameController::scoreDialogClosed_data()
{
    QTest::addColumn<bool>("keepWatching");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("keep watching: unwatch, model stays") << true << 25 << QStringList{"unwatch 25"};
    QTest::newRow("done: table closed") << false << 26 << QStringList();
}

void TestGameController::scoreDialogClosed()
{
    QFETCH(bool, keepWatching);
    QFETCH(qint32, id);
    QFETCH(QStringList, requests);
    Fixture f;
    addTournament(f, 9);
    addTournamentTable(f, id, 9);
    // Seated for the round; the tournament moves him on and he may watch the table on.
    emit f.h.cm.joinSuccessful(id);
    emit f.h.cm.tournamentPickedUp(9, id, keepWatching);
    QSignalSpy closed(&f.controller, &GameController::tournamentScoreDialogClosed);
    emit f.controller.window(id)->tournamentScoreDialogClosed(9, id, true);
    QCOMPARE(f.requests(), requests);
    QCOMPARE(f.controller.hasTable(id), keepWatching);
    QVERIFY(!f.controller.window(id));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(2).toBool(), true);
}

void TestGameController::compactLayoutReachesEveryWindow()
{
    Fixture f;
    emit f.h.cm.watchSuccessful(5);
    emit f.h.cm.watchSuccessful(7);
    f.controller.setCompactTableLayout(true);
    QVERIFY(f.controller.window(5)->isCompactLayout());
    QVERIFY(f.controller.window(7)->isCompactLayout());
}

void TestGameController::windowRequestsReachTheConnection()
{
    Fixture f;
    emit f.h.cm.watchSuccessful(7);
    QSignalSpy activity(&f.controller, &GameController::tableActivity);
    emit f.controller.window(7)->join(7);
    emit f.controller.window(7)->clearTimeout(7);
    QCOMPARE(f.requests(), QStringList{"join 7"});
    QCOMPARE(activity.count(), 1);
    QCOMPARE(activity.at(0).at(0).toInt(), 7);
    QCOMPARE(activity.at(0).at(1).toBool(), true);
}

void TestGameController::showTableMakesANewWindowForAClosedOne()
{
    Fixture f;
    emit f.h.cm.watchSuccessful(5);
    f.controller.onInPlayLeave(5);
    QSignalSpy created(&f.controller, &GameController::tableViewCreated);
    QWidget* window = f.controller.showTable(5);
    QVERIFY(window);
    QCOMPARE(created.count(), 1);
    QCOMPARE(f.controller.showTable(5), window);
    QCOMPARE(created.count(), 1);
}

// The connection asks the controller who sits at the table before it reads a hand's scores: the
// strangers' scores are never converted and their names never asked of the server.
void TestGameController::handScoresAreReadOnlyForTheTablesPlayers()
{
    Fixture f;
    emit f.h.cm.joinSuccessful(5);
    seatOwnPlayer(f, 5);
    for (qint32 id : {1, 2, 3, 4})
        f.h.cm.update_player_name(id, QStringLiteral("P%1").arg(id));
    QSignalSpy scored(f.controller.model(5), &GameModel::handEndScoring);
    const auto scoreOf = [](std::int32_t pid) {
        game_protocol::score score;
        score.player_id = pid;
        score.won = pid == 1 ? 1 : 0;
        return score;
    };
    game_protocol::end_hand end{1, {}, {}, {}, 1, false, 0};
    for (std::int32_t pid = 1; pid <= 4; ++pid)
        end.scores.push_back(scoreOf(pid));
    for (std::int32_t pid = 5000; pid < 15000; ++pid)
        end.scores.push_back(scoreOf(pid));
    const std::size_t sent = f.h.sent().size();
    f.h.receive(pp::game_transport_packet{5, ownId, finished_frame(end)});

    QVERIFY(f.h.exceptions.empty());
    QCOMPARE(scored.count(), 1);
    const auto endHand = scored.at(0).at(0).value<EndHandScoring>();
    QCOMPARE(endHand.scores.size(), 4u);
    QCOMPARE(endHand.scores.at(2).name, QStringLiteral("P2"));
    QCOMPARE(f.h.sent().size(), sent);
}

// At quit the controller frees the models of the tables still open; a window that outlives it (the
// main window's pages go after it) has let go of its model.
void TestGameController::modelsGoWithTheController()
{
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    mahjong::test::connectTableList(h.cm, tables);
    tables.subscribe(QStringLiteral("101/Regular"));
    h.receive(sample(5).snapshot());
    h.receive(sample(7).snapshot());
    auto controller = std::make_unique<GameController>(&h.cm, nullptr, nullptr);
    controller->setTableModel(&tables);
    controller->setOwnPlayerId(ownId);
    emit h.cm.joinSuccessful(5);
    emit h.cm.watchSuccessful(7);
    const QPointer<GameModel> joined = controller->model(5);
    const QPointer<GameModel> watched = controller->model(7);
    std::unique_ptr<GameWindow> window(controller->window(5));
    // The other window went first, as the fuzz target's windows do.
    delete controller->window(7);
    QVERIFY(joined && watched);

    controller.reset();
    QVERIFY(!joined);
    QVERIFY(!watched);
    QCOMPARE(window->gameModel(), nullptr);
    // The connection, which outlives the controller, reads a hand's scores again without asking it.
    h.receive(pp::game_transport_packet{5, ownId,
                                        finished_frame(game_protocol::end_hand{1, {game_protocol::score{}}, {}, {}, 1, false, 0})});
    QVERIFY(h.exceptions.empty());
}

MAHJONG_TEST_MAIN_WIDGETS(TestGameController)
#include "tst_game_controller.moc"
