// Fuzzes the table records' decider through the connection: each input is a list of steps of two bytes,
// what happens (the first byte, modulo the kinds below) and where (the second: the low four bits name one
// of sixteen tables, the rest a detail). A step is a frame of the service handed to the connection (the
// login's reply, answers and refusals of joins, watches, leaves and unwatches, snapshots and removals,
// kicks, seat notices, the table's game messages between and in hands, tournament news), the player's
// doing (his Join, his Join of a full table, his Watch, his Leave, Play, his Ok on a page, his answers to
// the questions, Leave Now, a quick join's table) or the session's (its link's end, the clock's minutes).
// Tables 1 and 2 are listed at the start; 5 to 14, ten of them, are tables of tournament 9, more than its
// places; the others are known to nobody until a snapshot names them. The service is honest: a table's
// game frames come after its state.
//
// The seat rule is the oracle, checked after every step: the player's word on each table comes only from
// his own acts; no leave goes for a tournament's seat, nor for a seat he did not give up but one nobody asked
// for at a table known to be no tournament's; every refusal of a request under way is told; no more records
// than the bound; every page closes at his Leave; a protocol error (the session's end) is a finding.
//
// Every input starts from the same state on a clock of its own, the tile set rendered before the first:
// one input reaches the same code in any process. What a seed is for is counted (see reached.h): the
// signals of the connection and the game controller. Each decision reaches a function of its rule's own, so
// that the fuzzer sees a new rule as new coverage; with MAHJONG_FUZZ_RULE_COUNTS naming a file, the decisions
// of every rule are written there at the end of the process.

#include "base/settings.h"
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
#include "protocol/styx.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include "../support/lobby_wiring.h"
#include "../support/settable_clock.h"
#include "tile_set_ready.h"
#include "widget_application.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The frame-pointer unwinder: the exact one spends two thirds of a long input's time; over a run of a
// thousand inputs the allocation stacks it keeps cost tens of megabytes, no more.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=12";
}

namespace {

namespace gp = game_protocol;
namespace pp = platform_protocol;

constexpr std::int32_t ownId = 17;
constexpr std::int32_t tournamentId = 9;
constexpr std::size_t tableCount = 16;

// The kinds of steps, in the order of the first byte's values.
enum Kind : std::uint8_t {
    Login, LinkEnd, Joined, JoinRefused, Watched, WatchRefused, AlreadySeated, Unwatched, UnwatchRefused, Left,
    LeaveRefused, Snapshot, Removed, Kicked, KickedToWatch, SeatReported, WatchReported, SeatNotice, PickedUp,
    StateNoGame, StateInPlay, StateHandEnded, StateOfOthers, HandStart, NewGame, Discard, Ready, HandEnd, RoundEnd,
    TournamentListed, TournamentOver, Join, JoinFull, Watch, Leave, PageOk, Yes, No, WatchYes, WatchNo, Play,
    LeaveNow, Minutes, QuickJoinTable, OwnTiles, KindCount
};

std::int32_t tableOf(std::uint8_t where)
{
    return 1 + (where & 15);
}

bool tournamentTable(std::int32_t table)
{
    return table >= 5 && table <= 14;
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

// The table requests the client sends in a step, by kind and table.
class RequestSink : public frame_sink
{
public:
    void send(const std::vector<unsigned char>& frame) override
    {
        if (frame.size() < 9)
            return;
        const std::uint8_t kind = frame[4];
        if (kind == pp::join_table_packet::class_id)
            ++joins[tableOf<pp::join_table_packet>(frame)];
        else if (kind == pp::watch_table_packet::class_id)
            ++watches[tableOf<pp::watch_table_packet>(frame)];
        else if (kind == pp::leave_table_packet::class_id)
            ++leaves[tableOf<pp::leave_table_packet>(frame)];
        else if (kind == pp::unwatch_table_packet::class_id)
            ++unwatches[tableOf<pp::unwatch_table_packet>(frame)];
    }
    void clear()
    {
        joins.clear();
        watches.clear();
        leaves.clear();
        unwatches.clear();
    }
    std::map<std::int32_t, int> joins;
    std::map<std::int32_t, int> watches;
    std::map<std::int32_t, int> leaves;
    std::map<std::int32_t, int> unwatches;

private:
    template<class P>
    static std::int32_t tableOf(const std::vector<unsigned char>& frame)
    {
        styx_istream in(message_t(frame.begin() + 4, frame.end()));
        P packet;
        in >> packet;
        return packet.table_id;
    }
};

// Each rule's own function: a decision by a rule the fuzzer has not seen is new coverage.
template<std::size_t Rule>
[[gnu::noinline]] void decidedBy(std::array<std::uint64_t, 512>& counts)
{
    ++counts[Rule];
}
template<std::size_t... Rules>
constexpr auto ruleTouches(std::index_sequence<Rules...>)
{
    return std::array<void (*)(std::array<std::uint64_t, 512>&), sizeof...(Rules)>{&decidedBy<Rules>...};
}
constexpr auto touches = ruleTouches(std::make_index_sequence<512>());

std::array<std::uint64_t, 512>& ruleCounts()
{
    static std::array<std::uint64_t, 512> counts{};
    return counts;
}

void writeRuleCounts()
{
    const QByteArray path = qgetenv("MAHJONG_FUZZ_RULE_COUNTS");
    if (path.isEmpty())
        return;
    if (FILE* file = std::fopen(path.constData(), "w")) {
        const auto rules = TableRecords::rules();
        for (std::size_t k = 0; k < rules.size(); ++k)
            std::fprintf(file, "%zu %s %llu\n", k, TableRecords::name(rules[k].outcome),
                         static_cast<unsigned long long>(ruleCounts()[k]));
        std::fclose(file);
    }
}

// The step of the input being played, for the finding's report.
std::size_t stepAt = 0;

[[noreturn]] void finding(const std::string& what)
{
    std::fprintf(stderr, "fuzz_table_records: the seat rule broken at step %zu: %s\n", stepAt, what.c_str());
    std::abort();
}

using Word = TableRecords::Word;

// MAHJONG_FUZZ_TRACE set: each step and each decision is written to stderr, to read a finding.
const bool tracing = qEnvironmentVariableIsSet("MAHJONG_FUZZ_TRACE");

void playRecords(const std::uint8_t* data, std::size_t size)
{
    fuzz::Reached reached;
    // Every input starts with no seat stored by the one before.
    setting::seatsGivenUp.remove();
    setting::seatsWanted.remove();
    table_requests().clear();
    const auto forgetRequests = qScopeGuard([] { table_requests().clear(); });

    ConnectionManager cm(false);
    RequestSink sink;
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

    // The player's word on each table, from his acts alone; the seats the service gave nobody asked for.
    std::map<std::int32_t, Word> word;
    std::set<std::int32_t> unasked;
    // The service's side: the seats it holds for him and the client's requests it has not answered yet.
    std::set<std::int32_t> seated;
    std::set<std::int32_t> joinsOut;
    std::set<std::int32_t> watchesOut;
    std::set<std::int32_t> leavesOut;
    // A leave refused and not sent again yet: the client tries again after a pause.
    std::set<std::int32_t> retryDue;
    // The refusals of requests under way, and the refusals told, in this step.
    int refusalsDue = 0;
    int refusalsTold = 0;
    QObject::connect(&controller, &GameController::decided,
                     [](qint32 table, TableRecords::State before, TableRecords::Event event, std::size_t rule) {
                         touches[rule % touches.size()](ruleCounts());
                         if (tracing)
                             std::fprintf(stderr, "  table %d: %s x %s -> rule %zu %s\n", int(table), TableRecords::name(before),
                                          TableRecords::name(event), rule, TableRecords::name(TableRecords::rules()[rule].outcome));
                     });
    QObject::connect(&controller, &GameController::leaveRefused, [&refusalsTold] { ++refusalsTold; });
    QObject::connect(&controller, &GameController::joinRefused, [&refusalsTold] { ++refusalsTold; });
    QObject::connect(&controller, &GameController::watchRefused, [&refusalsTold] { ++refusalsTold; });
    // The question boxes on his screen, as the main window keeps them: one a table, the last asked.
    std::map<std::int32_t, TableRecords::Question> questions;
    QObject::connect(&controller, &GameController::askAboutTable,
                     [&questions](qint32 t, TableRecords::Question question, const TableInfo&) { questions[t] = question; });
    QObject::connect(&controller, &GameController::questionSettled, [&questions](qint32 t) { questions.erase(t); });
    QObject::connect(&cm, &ConnectionManager::joinSucceededUnasked, [&](qint32 t) {
        if (word[t] == Word::Unsaid)
            unasked.insert(t);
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

    const auto say = [&word](std::int32_t t, Word said) {
        if (word[t] != Word::Tournament)
            word[t] = said;
    };
    // What the service said of each table's game since it last sent the table's state: its game frames fit
    // it, as an honest service's do (a move in a hand, a ready request between hands), the frames an honest
    // service would have sent first coming first.
    enum class Said { Nothing, GameOver, HandEnded, BetweenHands, InHand };
    std::map<std::int32_t, Said> said;
    std::set<std::int32_t> othersOnly;
    const auto sendState = [&](std::int32_t t, gp::game_state phase, bool withOwn) {
        fuzz::deliver(cm, game(t, state(phase, withOwn)));
        said[t] = phase == gp::game_state::start_hand   ? Said::InHand
                  : phase == gp::game_state::hand_ended ? Said::HandEnded
                                                        : Said::GameOver;
        if (withOwn)
            othersOnly.erase(t);
        else
            othersOnly.insert(t);
    };
    const auto startHand = [&](std::int32_t t, bool newGame) {
        const bool own = !othersOnly.count(t);
        fuzz::deliver(cm, game(t, gp::start_hand{41, 31, own ? ownId : 30, 32, 33, {}, 4, {}, newGame, 0, gp::wind{}, 0, 0, 0}));
        said[t] = Said::InHand;
    };
    const auto endHand = [&](std::int32_t t, bool gameEnds) {
        fuzz::deliver(cm, game(t, gp::end_hand{41, {}, {}, {}, 3, gameEnds, 0}));
        said[t] = gameEnds ? Said::GameOver : Said::BetweenHands;
    };
    const auto tableGame = [&](std::int32_t t, Said needed) {
        if (said[t] == Said::Nothing)
            sendState(t, gp::game_state::initial, true);
        if (needed == Said::InHand && said[t] != Said::InHand)
            startHand(t, false);
        if (needed != Said::InHand && said[t] == Said::InHand)
            endHand(t, false);
    };
    bool loggedIn = false;
    // Logged in, and the link not ended since.
    bool live = false;
    const auto refused = [&](std::set<std::int32_t>& out, std::int32_t t) {
        if (out.erase(t))
            ++refusalsDue;
    };
    const auto linkGone = [&] {
        joinsOut.clear();
        watchesOut.clear();
        leavesOut.clear();
        retryDue.clear();
        live = false;
    };
    const auto check = [&](bool noGame, std::int32_t t) {
        for (const auto& [table, leaves] : sink.leaves) {
            if (tournamentTable(table))
                finding("a tournament's seat at table " + std::to_string(table) + " left by the client");
            if (word[table] != Word::GaveUp && !unasked.count(table))
                finding("a seat at table " + std::to_string(table) + " left that he did not give up");
            // A leave sent for a seat nobody asked for answers that seat only.
            unasked.erase(table);
            if (live)
                leavesOut.insert(table);
            retryDue.erase(table);
        }
        // A request sent with no session reaches no service: nothing answers it.
        for (const auto& [table, joins] : sink.joins)
            if (live)
                joinsOut.insert(table);
        for (const auto& [table, watches] : sink.watches)
            if (live)
                watchesOut.insert(table);
        sink.clear();
        if (refusalsTold < refusalsDue)
            finding("a refusal untold");
        refusalsDue = refusalsTold = 0;
        if (controller.recordCount() > TableRecords::maxRecords)
            finding("more records than the bound");
        // A frame that says no game of his runs at a seat he gave up: its leave is under way by now.
        if (noGame && live && !tournamentTable(t) && seated.count(t) && word[t] == Word::GaveUp && !leavesOut.count(t)
            && !retryDue.count(t))
            finding("a seat given up at table " + std::to_string(t) + " kept past its game");
    };

    for (std::size_t at = 0; at + 1 < size; at += 2) {
        stepAt = at / 2;
        const auto kind = Kind(data[at] % KindCount);
        const std::uint8_t where = data[at + 1];
        const std::int32_t t = tableOf(where);
        const int detail = where >> 4;
        // The tournament's news names its own tables.
        const std::int32_t ownTable = tournamentTable(t) ? t : 5 + t % 10;
        if (tracing)
            std::fprintf(stderr, "step %zu: kind %d at table %d, detail %d\n", stepAt, int(kind), int(t), detail);
        GameWindow* page = controller.window(t);
        bool saysNoGame = false;
        try {
            switch (kind) {
            case Login:
                if (loggedIn) {
                    controller.forgetSession();
                    cm.reconnect();
                }
                said.clear();
                linkGone();
                fuzz::deliver(cm, pp::login_response_packet{"Me", ownId, 0, 1, "", {}});
                loggedIn = live = true;
                // The service reports the seats it holds for him after the login.
                for (const std::int32_t id : seated)
                    fuzz::deliver(cm, pp::notify_seated_packet{id, 1, tournamentTable(id) ? tournamentId : -1, snapshot(id)});
                break;
            case LinkEnd:
                // The link's end as the main window takes it: the session's records go, its frames with it.
                controller.forgetSession();
                said.clear();
                linkGone();
                break;
            case Joined:
                joinsOut.erase(t);
                said.erase(t);
                seated.insert(t);
                fuzz::deliver(cm, pp::join_response_packet{t, 0, 0, 0});
                break;
            case JoinRefused:
                refused(joinsOut, t);
                fuzz::deliver(cm, pp::join_response_packet{t, 0, 1, 1 + detail % 8});
                break;
            case Watched:
                watchesOut.erase(t);
                said.erase(t);
                fuzz::deliver(cm, pp::watch_response_packet{t, 0});
                break;
            case WatchRefused:
                refused(watchesOut, t);
                fuzz::deliver(cm, pp::watch_response_packet{t, 2});
                break;
            case AlreadySeated:
                watchesOut.erase(t);
                said.erase(t);
                seated.insert(t);
                fuzz::deliver(cm, pp::watch_response_packet{t, 3});
                break;
            case Unwatched: fuzz::deliver(cm, pp::unwatch_response_packet{t, 0}); break;
            case UnwatchRefused: fuzz::deliver(cm, pp::unwatch_response_packet{t, 1}); break;
            case Left:
                // His leave answered: the seat goes, and his word on it with the seat. An answer with no leave out
                // (a stray one) ends no seat the service holds: its later states still name him.
                if (leavesOut.erase(t)) {
                    if (word[t] == Word::GaveUp)
                        word.erase(t);
                    seated.erase(t);
                }
                fuzz::deliver(cm, pp::leave_response_packet{t, 0, 0});
                break;
            case LeaveRefused:
                if (leavesOut.count(t))
                    retryDue.insert(t);
                refused(leavesOut, t);
                fuzz::deliver(cm, pp::leave_response_packet{t, 2, 0});
                break;
            case Snapshot:
            case TournamentListed:
                if (kind == TournamentListed && detail % 2 == 0) {
                    fuzz::deliver(cm, pp::tournament_snapshot_packet{tournamentId, "102/mtt", {pp::make_param<int>("STATUS", 3)}});
                    break;
                }
                fuzz::deliver(cm, snapshot(t));
                break;
            case Removed:
                seated.erase(t);
                fuzz::deliver(cm, pp::table_removed_packet{t});
                break;
            case Kicked:
            case KickedToWatch:
                seated.erase(t);
                fuzz::deliver(cm, pp::kick_player_packet{t, std::uint8_t(kind == Kicked ? 2 : 3)});
                // The seat ended: his word on it with it.
                if (word[t] != Word::Tournament)
                    word.erase(t);
                break;
            case SeatReported:
                seated.insert(t);
                said.erase(t);
                fuzz::deliver(cm, pp::notify_seated_packet{t, 1, tournamentTable(t) ? tournamentId : -1, snapshot(t)});
                break;
            case WatchReported:
                said.erase(t);
                fuzz::deliver(cm, pp::notify_watching_packet{t});
                break;
            case SeatNotice: fuzz::deliver(cm, pp::mtt_seated__packet{tournamentId, ownTable, 0}); break;
            case PickedUp:
                // The tournament moves him from its table.
                seated.erase(ownTable);
                fuzz::deliver(cm, pp::mtt_picked_up_packet{tournamentId, ownTable, 1});
                break;
            case StateNoGame:
                sendState(t, gp::game_state::initial, true);
                saysNoGame = true;
                break;
            case StateInPlay: sendState(t, gp::game_state::start_hand, true); break;
            case StateHandEnded: sendState(t, gp::game_state::hand_ended, true); break;
            case StateOfOthers:
                // The service names him among a table's players wherever it holds his seat.
                sendState(t, gp::game_state::initial, seated.count(t) > 0);
                break;
            case HandStart:
            case NewGame:
                tableGame(t, Said::BetweenHands);
                startHand(t, kind == NewGame);
                break;
            case Discard:
                tableGame(t, Said::InHand);
                fuzz::deliver(cm, game(t, gp::tile_discarded{gp::tile{3}, 31}));
                break;
            case Ready:
                // Between two hands of a game its next hand's ready request; else no game of his runs.
                saysNoGame = said[t] != Said::BetweenHands && said[t] != Said::InHand;
                tableGame(t, Said::BetweenHands);
                fuzz::deliver(cm, game(t, gp::are_you_ready{gp::timeout_type{1893456000000, 1893456060000}}));
                break;
            case HandEnd:
                tableGame(t, Said::InHand);
                endHand(t, (detail & 1) != 0);
                saysNoGame = (detail & 1) != 0;
                break;
            case RoundEnd:
                fuzz::deliver(cm, pp::mtt_transport_packet{tournamentId, ownId,
                                                           finished_frame(gp::end_of_tournament_round{bool(detail & 1), ownTable, {}})});
                break;
            case TournamentOver:
                fuzz::deliver(cm, pp::tournament_removed_packet{tournamentId});
                for (std::int32_t id = 5; id <= 14; ++id) {
                    word.erase(id);
                    seated.erase(id);
                }
                break;
            case Join:
                say(t, Word::Wants);
                controller.playerJoins(t);
                cm.join_table(t, -1);
                break;
            case JoinFull:
                say(t, Word::Wants);
                controller.joinAsWatch(t);
                cm.watch_table(t);
                break;
            case Watch: cm.watch_table(t); break;
            case Leave:
                if (!page)
                    break;
                // His Leave gives up the seat he asked for, or the one the page shows him in.
                if (word[t] == Word::Wants || (page->gameModel() && page->gameModel()->hasJoined()))
                    say(t, Word::GaveUp);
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
            case No:
            case WatchYes:
            case WatchNo: {
                // He answers the box on his screen, if the table has one of that kind.
                const auto open = questions.find(t);
                const bool aboutWatch = kind == WatchYes || kind == WatchNo;
                if (open == questions.end() || (open->second == TableRecords::Question::Watch) != aboutWatch)
                    break;
                const TableRecords::Question question = open->second;
                questions.erase(open);
                const bool yes = kind == Yes || kind == WatchYes;
                if (!aboutWatch && !tournamentTable(t))
                    say(t, yes ? Word::Wants : Word::GaveUp);
                controller.onQuestionAnswered(t, question, yes);
                break;
            }
            case Play:
                if (!page || !page->gameModel() || !page->gameModel()->hasJoined())
                    break;
                say(t, Word::Wants);
                emit page->ready(t);
                break;
            case LeaveNow:
                for (const GameController::HeldSeat& seat : controller.givenUpSeats())
                    say(seat.table.id, Word::GaveUp);
                controller.leaveGivenUpSeatsNow();
                break;
            case Minutes: clock.advance(qint64(1 + detail) * 7000); break;
            case QuickJoinTable:
                // The table his quick join was offered: the connection joins it for him.
                say(t, Word::Wants);
                fuzz::deliver(cm, pp::filtered_join_table_available_packet{0, t, 0});
                break;
            case OwnTiles:
                tableGame(t, Said::InHand);
                fuzz::deliver(cm, game(t, gp::private_player_data{{gp::tile{3}}, true, false}));
                break;
            case KindCount: break;
            }
        } catch (const std::exception& error) {
            // An honest service's frames end no session.
            finding(std::string("a protocol error: ") + error.what());
        }
        // What waits for the frame to be read (questions, lobby queries, leaves judged) comes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        check(saysNoGame, t);
    }

    // Every page but a tournament's (it stays for its round) closes at his Leave: at once, or at its game's
    // end for a seat he gave up; the service answers each request.
    stepAt = size / 2;
    const auto read = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); };
    for (std::int32_t t = 1; t <= std::int32_t(tableCount); ++t) {
        if (tournamentTable(t))
            continue;
        for (int round = 0; round < 3 && controller.window(t); ++round) {
            GameWindow* page = controller.window(t);
            if (word[t] == Word::Wants || (page->gameModel() && page->gameModel()->hasJoined()))
                say(t, Word::GaveUp);
            emit page->leave(t);
            read();
            try {
                if (round > 0 && sink.leaves.empty() && sink.unwatches.empty())
                {
                    tableGame(t, Said::InHand);
                    endHand(t, true);
                }
                read();
                const bool leaveSent = !sink.leaves.empty();
                const bool unwatchSent = !sink.unwatches.empty();
                check(false, t);
                if (leaveSent) {
                    leavesOut.erase(t);
                    seated.erase(t);
                    word.erase(t);
                    fuzz::deliver(cm, pp::leave_response_packet{t, 0, 0});
                }
                if (unwatchSent)
                    fuzz::deliver(cm, pp::unwatch_response_packet{t, 0});
            } catch (const std::exception& error) {
                finding(std::string("a protocol error: ") + error.what());
            }
            read();
            check(false, t);
        }
        if (controller.window(t))
            finding("a page his Leave never closed at table " + std::to_string(t));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The seats stored at the end of an input are in a folder of this process, removed when it ends.
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    fuzz::startWidgetApplication(argc, argv);
    fuzz::renderTileSetForPages(ownId);
    std::atexit(writeRuleCounts);
    // A step is two bytes and a story many steps: inputs may grow from the start rather than slowly.
    static std::vector<char*> arguments(*argv, *argv + *argc);
    static char lenControl[] = "-len_control=0";
    bool given = false;
    for (char* argument : arguments)
        given = given || std::string(argument).rfind("-len_control", 0) == 0;
    if (!given && *argc > 0) {
        arguments.insert(arguments.begin() + 1, lenControl);
        *argc = int(arguments.size());
        arguments.push_back(nullptr);
        *argv = arguments.data();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    playRecords(data, size);
    fuzz::awaitTileRendering();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
