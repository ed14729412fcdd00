// Fuzzes the table records' decider through the connection: each input is a list of steps of two bytes,
// what happens (the first byte, modulo the kinds below) and where (the second: the low three bits name one
// of eight tables, the rest a detail). A step is a frame of the service handed to the connection (the
// login's reply, answers and refusals of joins, watches, leaves and unwatches, snapshots and removals,
// kicks, seat notices, the table's game messages between and in hands, tournament news), the player's
// doing (his join, watch, Leave, his Ok on a page, his answers to the questions, a quick join's table) or
// the session's (its link's end, the clock's minutes). Tables 1 and 2 are listed at the start, 5 and 6 are
// tables of tournament 9; the others are known to nobody until a snapshot names them. A protocol error
// ends the run, as it ends the session; nothing else may.
//
// Every input starts from the same state on a clock of its own, the tile set rendered before the first:
// one input reaches the same code in any process. What a seed is for is counted (see reached.h): the
// signals of the connection and the game controller; while fuzzing, each decision counts its rule, so that
// a campaign's reach of every state and outcome can be read.

#include "connection/cm.h"
#include "deliver.h"
#include "frame_source.h"
#include "reached.h"
#include "game_controller/game_controller.h"
#include "game_values/game_type.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "protocol/game_service_messages.h"
#include "protocol/game_table_messages.h"
#include "protocol/param.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include "../support/lobby_wiring.h"
#include "../support/settable_clock.h"
#include "tile_set_ready.h"
#include "widget_application.h"

#include <QPointer>
#include <QScopeGuard>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0:malloc_context_size=12";
}

namespace {

namespace gp = game_protocol;
namespace pp = platform_protocol;

constexpr std::int32_t ownId = 17;
constexpr std::int32_t tournamentId = 9;

// The kinds of steps, in the order of the first byte's values.
enum Kind : std::uint8_t {
    Login, LinkEnd, Joined, JoinRefused, Watched, WatchRefused, AlreadySeated, Unwatched, UnwatchRefused, Left,
    LeaveRefused, Snapshot, TournamentSnapshot, Removed, Kicked, KickedToWatch, SeatReported, WatchReported,
    SeatNotice, PickedUp, StateNoGame, StateInPlay, StateHandEnded, StateOfOthers, HandStart, Discard, Ready,
    HandEnd, RoundEnd, TournamentListed, TournamentOver, Join, Watch, Leave, PageOk, Yes, No, WatchYes, WatchNo,
    Minutes, QuickJoinTable, OwnTiles, KindCount
};

std::int32_t tableOf(std::uint8_t where)
{
    return 1 + (where & 7);
}

bool tournamentTable(std::int32_t table)
{
    return table == 5 || table == 6;
}

pp::table_snapshot_packet snapshot(std::int32_t table)
{
    const bool tournament = tournamentTable(table);
    pp::table_snapshot_packet t{table, tournament ? "101/mtt/9" : "101/Regular/classic", "Table " + std::to_string(table),
                                4, 3, {pp::make_param<int>("GAME_TYPE", tournament ? GameType::Tournament : GameType::FullGame)}};
    if (tournament)
        t.params.push_back(pp::make_param<int>("MTT_ID", tournamentId));
    return t;
}

gp::game_data state(gp::game_state phase, bool withOwn)
{
    gp::game_data data;
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        gp::player_data player;
        player.player_id = seat == 0 && withOwn ? ownId : 30 + seat;
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(seat);
        data.players.push_back(player);
    }
    data.state = phase;
    data.live_wall_tiles = 70;
    data.dead_wall_tiles = 14;
    return data;
}

template<class M>
pp::game_transport_packet game(std::int32_t table, const M& message)
{
    return pp::game_transport_packet{table, ownId, finished_frame(message)};
}

void playRecords(const std::uint8_t* data, std::size_t size)
{
    fuzz::Reached reached;
    table_requests().clear();
    const auto forgetRequests = qScopeGuard([] { table_requests().clear(); });

    ConnectionManager cm(false);
    fuzz::CountingSink sink;
    cm.setFrameSink(&sink);
    TableModel tables(&cm);
    mahjong::test::connectTableList(cm, tables);
    tables.subscribe(QStringLiteral("101/Regular"));
    tables.subscribe(GameController::tournamentLobbyPath(tournamentId));
    TournamentsController tournaments(&cm);
    SettableClock clock{QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC)};
    GameController controller(&cm, nullptr, &tournaments, nullptr, clock);
    controller.setTableModel(&tables);
    controller.setOwnScreenname(QStringLiteral("Me"));
    QObject::connect(&cm, &ConnectionManager::loginSuccess, [&controller](qint32 pid) { controller.setOwnPlayerId(pid); });
    QObject::connect(&cm, &ConnectionManager::notifySeated, [&controller](qint32 t, qint32, qint32 tournament) {
        if (tournament != -1)
            controller.onTournamentSeated(tournament, t, 1);
        else
            controller.onSeatReported(t);
    });
    QObject::connect(&cm, &ConnectionManager::notifyWatching, &controller, &GameController::onWatchReported);
    for (const QObject* object : {static_cast<const QObject*>(&cm), static_cast<const QObject*>(&controller)})
        reached.watch(object);
    if (!reached.checking())
        QObject::connect(&controller, &GameController::decided, [&reached](qint32, TableRecords::State,
                                                                            TableRecords::Event, std::size_t rule) {
            reached.count("rule " + std::to_string(rule));
        });
    std::vector<QPointer<GameWindow>> windows;
    QObject::connect(&controller, &GameController::tableViewCreated,
                     [&windows](qint32, GameWindow* window) { windows.emplace_back(window); });
    const auto closeWindows = qScopeGuard([&windows] {
        for (const QPointer<GameWindow>& window : windows)
            delete window.data();
    });
    fuzz::deliver(cm, snapshot(1));
    fuzz::deliver(cm, snapshot(2));

    bool loggedIn = false;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const auto kind = Kind(data[at] % KindCount);
        const std::uint8_t where = data[at + 1];
        const std::int32_t t = tableOf(where);
        const int detail = where >> 3;
        GameWindow* page = controller.window(t);
        try {
            switch (kind) {
            case Login:
                if (loggedIn) {
                    controller.forgetSession();
                    cm.reconnect();
                }
                fuzz::deliver(cm, pp::login_response_packet{"Me", ownId, 0, 1, "", {}});
                loggedIn = true;
                break;
            case LinkEnd:
                // The link's end as the main window takes it: the session's records go, its frames with it.
                controller.forgetSession();
                break;
            case Joined: fuzz::deliver(cm, pp::join_response_packet{t, 0, 0, 0}); break;
            case JoinRefused: fuzz::deliver(cm, pp::join_response_packet{t, 0, 1, 1 + detail % 8}); break;
            case Watched: fuzz::deliver(cm, pp::watch_response_packet{t, 0}); break;
            case WatchRefused: fuzz::deliver(cm, pp::watch_response_packet{t, 2}); break;
            case AlreadySeated: fuzz::deliver(cm, pp::watch_response_packet{t, 3}); break;
            case Unwatched: fuzz::deliver(cm, pp::unwatch_response_packet{t, 0}); break;
            case UnwatchRefused: fuzz::deliver(cm, pp::unwatch_response_packet{t, 1}); break;
            case Left: fuzz::deliver(cm, pp::leave_response_packet{t, 0, 0}); break;
            case LeaveRefused: fuzz::deliver(cm, pp::leave_response_packet{t, 2, 0}); break;
            case Snapshot:
            case TournamentSnapshot: fuzz::deliver(cm, snapshot(t)); break;
            case Removed: fuzz::deliver(cm, pp::table_removed_packet{t}); break;
            case Kicked: fuzz::deliver(cm, pp::kick_player_packet{t, 2}); break;
            case KickedToWatch: fuzz::deliver(cm, pp::kick_player_packet{t, 3}); break;
            case SeatReported:
                fuzz::deliver(cm, pp::notify_seated_packet{t, 1, tournamentTable(t) ? tournamentId : -1, snapshot(t)});
                break;
            case WatchReported: fuzz::deliver(cm, pp::notify_watching_packet{t}); break;
            case SeatNotice: fuzz::deliver(cm, pp::mtt_seated__packet{tournamentId, t, 0}); break;
            case PickedUp: fuzz::deliver(cm, pp::mtt_picked_up_packet{tournamentId, t, 1}); break;
            case StateNoGame: fuzz::deliver(cm, game(t, state(gp::game_state::initial, true))); break;
            case StateInPlay: fuzz::deliver(cm, game(t, state(gp::game_state::start_hand, true))); break;
            case StateHandEnded: fuzz::deliver(cm, game(t, state(gp::game_state::hand_ended, true))); break;
            case StateOfOthers: fuzz::deliver(cm, game(t, state(gp::game_state::initial, false))); break;
            case HandStart:
                fuzz::deliver(cm, game(t, gp::start_hand{41, 31, ownId, 32, 33, {}, 4, {}, 1, 0, gp::wind{}, 0, 0, 0}));
                break;
            case Discard: fuzz::deliver(cm, game(t, gp::tile_discarded{gp::tile{3}, 31})); break;
            case Ready:
                fuzz::deliver(cm, game(t, gp::are_you_ready{gp::timeout_type{1893456000000, 1893456060000}}));
                break;
            case HandEnd:
                fuzz::deliver(cm, game(t, gp::end_hand{41, {}, {}, {}, 3, (detail & 1) != 0, 0}));
                break;
            case RoundEnd:
                fuzz::deliver(cm, pp::mtt_transport_packet{tournamentId, ownId,
                                                           finished_frame(gp::end_of_tournament_round{bool(detail & 1), t, {}})});
                break;
            case TournamentListed:
                fuzz::deliver(cm, pp::tournament_snapshot_packet{tournamentId, "102/mtt", {pp::make_param<int>("STATUS", 3)}});
                break;
            case TournamentOver: fuzz::deliver(cm, pp::tournament_removed_packet{tournamentId}); break;
            case Join: cm.join_table(t, -1); break;
            case Watch: cm.watch_table(t); break;
            case Leave:
                if (page)
                    emit page->leave(t);
                break;
            case PageOk:
                if (!page)
                    break;
                if (detail % 3 == 0)
                    emit page->kickedConfirmed(t);
                else if (detail % 3 == 1)
                    emit page->tableRemovedConfirmed(t);
                else
                    emit page->tournamentScoreDialogClosed(tournamentId, t, detail & 8);
                break;
            case Yes:
            case No: controller.onQuestionAnswered(t, TableRecords::Question::Rejoin, kind == Yes); break;
            case WatchYes:
            case WatchNo: controller.onQuestionAnswered(t, TableRecords::Question::Watch, kind == WatchYes); break;
            case Minutes: clock.advance(qint64(1 + detail) * 7000); break;
            case QuickJoinTable: fuzz::deliver(cm, pp::filtered_join_table_available_packet{0, t, 0}); break;
            case OwnTiles: fuzz::deliver(cm, game(t, gp::private_player_data{{gp::tile{3}}, true, false})); break;
            case KindCount: break;
            }
        } catch (const std::exception&) {
            // A protocol error ends the session.
            return;
        }
        // What waits for the frame to be read (questions, lobby queries) comes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startWidgetApplication(argc, argv);
    fuzz::renderTileSetForPages(ownId);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    playRecords(data, size);
    fuzz::awaitTileRendering();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
