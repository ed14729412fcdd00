// The seat rule, row by row: the player's word on a seat, written only by his acts (his Join, Yes, Play;
// his Leave, No, Leave Now; a registration's seat), against what the service says of the seat and of the
// game, gives what the client sends and tells. The expectations come from the rule as the player would put
// it (expected() below), never from the table of table_records.cpp:
//   given up: a leave as soon as no game of his runs, judged on every frame received (never on the game's
//     end alone), retried after a refusal and told, never a rejoin, never a question;
//   never asked for at a table known to be no tournament's: left at once;
//   any other seat he did not ask for: asked about;
//   wanted, or a tournament's: kept (never left by the client).
// The client runs against a connection fed frame by frame; its requests are read from what it sends.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/settings.h"
#include "game_controller/game_controller.h"
#include "game_values/meta_types.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "protocol/game_table_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/styx.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::TableSample;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

constexpr qint32 ownId = 1;
constexpr qint32 tournamentId = 9;

// His word on the seat, as his acts gave it.
enum class Word { Unsaid, Wants, GaveUp, Tournament };
// Whose table it is.
enum class Kind { Regular, Tournament };
// What the service says next: of the game (its phase, as the frames tell it) or of the seat.
enum class Saying {
    GameEnds,        // the game's last hand ends: no game runs
    GameEndsThenNew, // the game's last hand ends and, read with it, the next game's first hand: a game runs again
    HandEnds,        // a hand ends, the game goes on
    ReadyRequest,    // a ready request where nothing was told of the game: no game of his runs
    NoGameState,     // the table's state: no game runs
    NewGameBegins,   // a new game's first hand starts
    AlreadySeated,   // his Watch is answered: he sits there
    LeaveRefused,    // the leave under way is refused
};

// Whether he is asked about the seat.
enum class Asked { Never, Must, Either };

// What the client does, by the seat rule.
struct Expected
{
    // The table requests it sends after the row's saying: "leave", "join", "watch".
    QStringList sent;
    // After his word: never asked about the seat, asked (his question open, or asked anew), or either.
    Asked asked = Asked::Either;
    // It tells him that a new game began before the seat given up could be left (its buy-in held).
    bool newGameTold = false;
    // It tells him a leave was refused.
    bool refusalTold = false;
};

// Whether no game of his runs once the service has said it.
bool noGameRuns(Saying saying)
{
    return saying == Saying::GameEnds || saying == Saying::ReadyRequest || saying == Saying::NoGameState;
}

// The seat rule: his word and what the service says of the seat and the game, to what is sent and told.
Expected expected(Word word, Kind kind, bool neverAsked, Saying saying)
{
    Expected e;
    if (word == Word::GaveUp) {
        // Left as soon as no game of his runs; a new game that began first is told, and left at its end; a
        // refusal is told and tried again once no game runs; never rejoined, never asked about.
        if (noGameRuns(saying))
            e.sent << QStringLiteral("leave");
        e.newGameTold = saying == Saying::GameEndsThenNew || saying == Saying::NewGameBegins;
        e.refusalTold = saying == Saying::LeaveRefused;
        e.asked = Asked::Never;
        return e;
    }
    // A seat nobody asked for at a table known to be no tournament's: left at once, before any saying; a
    // refusal of that leave is told and the leave tried again, never asked about.
    if (word == Word::Unsaid && kind == Kind::Regular && neverAsked) {
        e.refusalTold = saying == Saying::LeaveRefused;
        e.asked = Asked::Never;
        return e;
    }
    // Any other seat he did not ask for is asked about; one he wants, or a tournament's, is kept.
    if (word == Word::Unsaid)
        e.asked = Asked::Must;
    return e;
}

TableSample sample(qint32 id)
{
    TableSample t;
    t.id = id;
    t.name = "Table " + std::to_string(id);
    return t;
}

pp::table_snapshot_packet tournamentSnapshot(qint32 id)
{
    TableSample t = sample(id);
    t.path = "101/mtt/9";
    t.gameType = 1;
    pp::table_snapshot_packet snapshot = t.snapshot();
    snapshot.params.push_back(mahjong::test::intParam("MTT_ID", tournamentId));
    return snapshot;
}

template<class M>
pp::game_transport_packet gameFrame(qint32 tableId, const M& message)
{
    return pp::game_transport_packet{tableId, ownId, finished_frame(message)};
}

pp::game_transport_packet tableState(qint32 tableId, gp::game_state state)
{
    gp::game_data data;
    for (qint32 seat = 0; seat < 4; ++seat) {
        gp::player_data player;
        player.player_id = seat == 0 ? ownId : 2 + seat;
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(seat);
        player.ready = 1;
        data.players.push_back(player);
    }
    data.state = state;
    data.live_wall_tiles = 70;
    data.dead_wall_tiles = 14;
    data.dead_wall_position = 5;
    return gameFrame(tableId, data);
}

// What was read is acted on: the questions, the lobby queries, the leaves judged once the frames are read.
void read()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

struct Fixture
{
    Fixture()
    {
        setting::seatsGivenUp.remove();
        mahjong::test::connectTableList(h.cm, tables);
        tables.subscribe(QStringLiteral("101/Regular"));
        tables.subscribe(GameController::tournamentLobbyPath(tournamentId));
        controller.setTableModel(&tables);
        controller.setOwnPlayerId(ownId);
        QObject::connect(&controller, &GameController::tableViewCreated, &controller,
                         [this](qint32, GameWindow* page) { pages.emplace_back(page); });
        TournamentInfo info;
        info.id = tournamentId;
        info.name = QStringLiteral("Cup");
        emit h.cm.tournamentInfoUpdate(info);
    }
    ~Fixture()
    {
        for (const QPointer<GameWindow>& page : pages)
            delete page.data();
        table_requests().clear();
    }

    // The table requests sent since the mark, by kind: "leave", "join", "watch", "unwatch".
    QStringList requestsSince(std::size_t mark) const
    {
        QStringList requests;
        for (std::size_t k = mark; k < h.sent().size(); ++k) {
            const std::vector<unsigned char>& frame = h.sent()[k];
            switch (frame.at(4)) {
            case pp::join_table_packet::class_id: requests << QStringLiteral("join"); break;
            case pp::watch_table_packet::class_id: requests << QStringLiteral("watch"); break;
            case pp::unwatch_table_packet::class_id: requests << QStringLiteral("unwatch"); break;
            case pp::leave_table_packet::class_id: requests << QStringLiteral("leave"); break;
            default: break;
            }
        }
        return requests;
    }

    void listed(qint32 id, Kind kind)
    {
        h.receive(kind == Kind::Tournament ? tournamentSnapshot(id) : sample(id).snapshot());
    }
    // A hand in play at the table, showing him seated.
    void handInPlay(qint32 id) { startHand(id, 42, false); }
    void newGame(qint32 id) { startHand(id, 43, true); }
    void startHand(qint32 id, qint32 hand, bool gameStarts)
    {
        WallState wall;
        wall.deadWallPosition = 5;
        wall.liveTiles = 70;
        wall.deadWallTiles = 14;
        emit h.cm.startHand(id, hand, Seating{{2, ownId, 3, 4}}, {}, gameStarts, TableState(), wall);
    }
    void handEnds(qint32 id, bool endOfGame) { h.receive(gameFrame(id, gp::end_hand{1, {}, {}, {}, 3, endOfGame, 0})); }

    SettableClock clock;
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    TournamentsController tournaments{&h.cm};
    GameController controller{&h.cm, nullptr, &tournaments, nullptr, clock};
    std::vector<QPointer<GameWindow>> pages;
};

// How his word came about at the table, a game in play there: his acts (or none), and the service's.
struct WordSetup
{
    const char* name;
    Word word;
    Kind kind;
    // The client knows he never asked for it: a join's success nothing asked for.
    bool neverAsked;
    std::function<void(Fixture&, qint32)> reach;
};

std::vector<WordSetup> wordSetups()
{
    const auto reportedAndAsked = [](Fixture& f, qint32 t) {
        f.listed(t, Kind::Regular);
        f.controller.onSeatReported(t);
        f.listed(t, Kind::Regular);
        read();
    };
    return {
        {"his Join, a hand in play", Word::Wants, Kind::Regular, false,
         [](Fixture& f, qint32 t) {
             f.listed(t, Kind::Regular);
             f.h.cm.join_table(t, -1);
             f.h.receive(pp::join_response_packet{t, 0, 0, 0});
             f.h.receive(tableState(t, gp::game_state::initial));
             f.handInPlay(t);
         }},
        {"his Yes to the question about his seat reported at login", Word::Wants, Kind::Regular, false,
         [reportedAndAsked](Fixture& f, qint32 t) {
             reportedAndAsked(f, t);
             f.controller.onQuestionAnswered(t, GameController::Question::Rejoin, true);
             read();
             f.h.receive(pp::join_response_packet{t, 0, 0, 0});
             f.handInPlay(t);
         }},
        {"his Leave on the page in a hand", Word::GaveUp, Kind::Regular, false,
         [](Fixture& f, qint32 t) {
             f.listed(t, Kind::Regular);
             f.h.cm.join_table(t, -1);
             f.h.receive(pp::join_response_packet{t, 0, 0, 0});
             f.h.receive(tableState(t, gp::game_state::initial));
             f.handInPlay(t);
             emit f.controller.window(t)->leave(t);
             read();
         }},
        {"his No to the question about his seat reported at login, nothing told of the game", Word::GaveUp,
         Kind::Regular, false,
         [reportedAndAsked](Fixture& f, qint32 t) {
             reportedAndAsked(f, t);
             f.controller.onQuestionAnswered(t, GameController::Question::Rejoin, false);
             read();
         }},
        {"a seat reported at login, the question open", Word::Unsaid, Kind::Regular, false, reportedAndAsked},
        {"a seat nobody asked for", Word::Unsaid, Kind::Regular, true,
         [](Fixture& f, qint32 t) {
             f.listed(t, Kind::Regular);
             emit f.h.cm.joinSucceededUnasked(t);
             read();
         }},
        {"a tournament's seat", Word::Tournament, Kind::Tournament, false,
         [](Fixture& f, qint32 t) {
             f.listed(t, Kind::Tournament);
             f.controller.onTournamentSeated(tournamentId, t, 0);
             f.h.receive(pp::join_response_packet{t, 0, 0, 0});
             f.handInPlay(t);
             read();
         }},
    };
}

const char* sayingName(Saying saying)
{
    switch (saying) {
    case Saying::GameEnds: return "the game ends";
    case Saying::GameEndsThenNew: return "the game ends and the next begins, read at once";
    case Saying::HandEnds: return "a hand ends, the game goes on";
    case Saying::ReadyRequest: return "a ready request";
    case Saying::NoGameState: return "the table's state: no game";
    case Saying::NewGameBegins: return "a new game's first hand";
    case Saying::AlreadySeated: return "his Watch: already seated";
    case Saying::LeaveRefused: return "the leave refused";
    }
    return "";
}

// The service says it; whether the row can come about (a refusal needs a leave under way).
bool say(Fixture& f, qint32 t, Saying saying)
{
    switch (saying) {
    case Saying::GameEnds: f.handEnds(t, true); break;
    case Saying::GameEndsThenNew:
        f.handEnds(t, true);
        f.newGame(t);
        break;
    case Saying::HandEnds: f.handEnds(t, false); break;
    case Saying::ReadyRequest: f.h.receive(gameFrame(t, gp::are_you_ready{{0, 60000}})); break;
    case Saying::NoGameState: f.h.receive(tableState(t, gp::game_state::initial)); break;
    case Saying::NewGameBegins: f.newGame(t); break;
    case Saying::AlreadySeated:
        f.h.cm.watch_table(t);
        f.h.receive(pp::watch_response_packet{t, 3});
        break;
    case Saying::LeaveRefused: f.h.receive(pp::leave_response_packet{t, 2, 0}); break;
    }
    read();
    return true;
}

} // namespace

class TestSeatWord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        qRegisterMetaType<GameWindow*>();
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void theSeatRule_data();
    void theSeatRule();
};

void TestSeatWord::theSeatRule_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("saying");
    const std::vector<WordSetup> setups = wordSetups();
    for (std::size_t k = 0; k < setups.size(); ++k)
        for (const Saying saying :
             {Saying::GameEnds, Saying::GameEndsThenNew, Saying::HandEnds, Saying::ReadyRequest, Saying::NoGameState,
              Saying::NewGameBegins, Saying::AlreadySeated, Saying::LeaveRefused}) {
            // A refusal answers a leave: rows where a leave is under way (the seat given up, no game then; a
            // seat nobody asked for, left at once).
            if (saying == Saying::LeaveRefused && setups[k].word != Word::GaveUp && !setups[k].neverAsked)
                continue;
            QTest::addRow("%s / %s", setups[k].name, sayingName(saying)) << int(k) << int(saying);
        }
}

// Each row: his word made by his acts, then what the service says, then what the client sent and told.
void TestSeatWord::theSeatRule()
{
    QFETCH(int, setup);
    QFETCH(int, saying);
    const WordSetup made = wordSetups()[std::size_t(setup)];
    static qint32 nextTable = 100;
    const qint32 t = nextTable++;
    table_requests().clear();
    Fixture f;
    QSignalSpy askedAtAll(&f.controller, &GameController::askAboutTable);
    made.reach(f, t);
    // A refusal answers the leave sent once no game runs (a seat nobody asked for is left at once).
    if (Saying(saying) == Saying::LeaveRefused && made.word == Word::GaveUp) {
        f.handEnds(t, true);
        read();
    }
    const std::size_t mark = f.h.sent().size();
    QSignalSpy asked(&f.controller, &GameController::askAboutTable);
    QSignalSpy newGame(&f.controller, &GameController::newGameBeforeLeave);
    QSignalSpy leaveRefused(&f.controller, &GameController::leaveRefused);
    QVERIFY(say(f, t, Saying(saying)));

    const Expected e = expected(made.word, made.kind, made.neverAsked, Saying(saying));
    QStringList sent = f.requestsSince(mark);
    // His own Watch of the row's saying is no answer of the client's.
    sent.removeAll(QStringLiteral("watch"));
    QCOMPARE(sent, e.sent);
    if (e.asked == Asked::Never)
        QCOMPARE(asked.count(), 0);
    if (e.asked == Asked::Must)
        QVERIFY(askedAtAll.count() > 0);
    QCOMPARE(newGame.count() > 0, e.newGameTold);
    QCOMPARE(leaveRefused.count() > 0, e.refusalTold);
    // A refusal moves nothing of his word: the leave goes again once no game runs, after its pause.
    if (Saying(saying) == Saying::LeaveRefused) {
        f.clock.advance(GameController::leaveRetryMs);
        read();
        QCOMPARE(f.requestsSince(mark), QStringList{QStringLiteral("leave")});
        // Nothing of the refusal is his word: a seat nobody asked for is stored neither as given up nor wanted.
        const QString entry = QStringLiteral("%1:%2").arg(ownId).arg(t);
        QCOMPARE(setting::seatsGivenUp.value().contains(entry), made.word == Word::GaveUp);
        QVERIFY(!setting::seatsWanted.value().contains(entry));
    }
    QVERIFY(f.h.exceptions.empty());
}

MAHJONG_TEST_MAIN_WIDGETS(TestSeatWord)
#include "tst_seat_word.moc"
