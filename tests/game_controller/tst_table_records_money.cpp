// The money at the local game service behind every cell of the table records' total table
// (table_records.h) that the service can bring about at a money table: the game controller with a real
// connection logged in to the service, whose robot tables hold the buy-ins and settle them on a settable
// clock. Each row reaches its state as a player and the service would, fires its event, lets the game run
// to its end and the next game's ready time run out, and reads the service's ledger: a seat goes by the
// player's Leave or No, or as a seat nobody asked for, and by nothing else.

#include "fake_game_server.h"
#include "lobby_wiring.h"
#include "local_game_service.h"
#include "local_service_link.h"
#include "recording_connection_ui.h"
#include "settable_clock.h"
#include "table_record_names.h"
#include "test_main.h"

#include "base/settings.h"
#include "connection/cm.h"
#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "game_controller/table_records.h"
#include "game_values/meta_types.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "protocol/platform_protocol.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournaments_controller.h"

#include "param_samples.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

using mahjong::test::RecordingConnectionUi;
using State = TableRecords::State;
using Event = TableRecords::Event;
using Outcome = TableRecords::Outcome;
namespace pp = platform_protocol;

namespace {

constexpr int settleMs = 30000;
// Robots and the player's timed-out turns act a second apart; the player's seat offer and each game's
// ready time wait 20 s.
constexpr int robotPauseMs = 1000;
constexpr int readyTimeMs = 20000;
// During a hand the clock moves in steps of this many milliseconds, a fraction of the ready time: the
// client's answers to a hand's end reach the service before the next game could start.
constexpr int handStepMs = 5000;
constexpr int maxSteps = 1000;

LocalGameService::RobotPlay robotPlay()
{
    LocalGameService::RobotPlay play;
    play.seed = 11;
    play.robotPauseMs = robotPauseMs;
    play.timeToActMs = robotPauseMs;
    play.readyTimeMs = readyTimeMs;
    return play;
}

// The events of the table that reached its records, each with the state its record had when it came, as
// the game controller decides them.
class Arrivals
{
public:
    struct Arrival
    {
        Event event;
        State before;
    };

    explicit Arrivals(qint32 table) : table(table) {}
    void watch(GameController& controller)
    {
        QObject::connect(&controller, &GameController::decided, &controller,
                         [this](qint32 t, State before, Event event) {
                             if (t == table)
                                 seen.push_back({event, before});
                         });
    }

    // Whether the event came since the mark while the record was in the state.
    bool cameIn(Event event, State state) const
    {
        return std::any_of(seen.begin() + std::ptrdiff_t(mark), seen.end(),
                           [&](const Arrival& a) { return a.event == event && a.before == state; });
    }
    void setMark() { mark = seen.size(); }

    qint32 table;
    std::vector<Arrival> seen;
    std::size_t mark = 0;
};

// The client as the main window wires it: its connection, the lobby's table list, the tournaments and the
// game controller, the login's seat notices going to the controller and the link's end ending its session.
struct ClientSide
{
    ClientSide(qint32 table, Clock& clock) : arrivals(table), controller(&cm, nullptr, &tournaments, nullptr, clock)
    {
        using CM = ConnectionManager;
        arrivals.watch(controller);
        cm.setUi(&ui);
        mahjong::test::connectTableList(cm, tables);
        controller.setTableModel(&tables);
        QObject::connect(&cm, &CM::loginSuccess, &controller, [this](qint32 pid) { controller.setOwnPlayerId(pid); });
        QObject::connect(&cm, &CM::notifySeated, &controller, [this](qint32 t, qint32, qint32 tournamentId) {
            if (tournamentId != -1)
                controller.onTournamentSeated(tournamentId, t, 1);
            else
                controller.onSeatReported(t);
        });
        QObject::connect(&cm, &CM::notifyWatching, &controller, &GameController::onWatchReported);
        QObject::connect(&cm, &CM::disconnected, &controller, &GameController::forgetSession);
        QObject::connect(&controller, &GameController::tableViewCreated, &controller,
                         [this](qint32, GameWindow* page) { pages.emplace_back(page); });
        QObject::connect(&controller, &GameController::askAboutTable, &controller,
                         [this](qint32 t) { asked.push_back(t); });
    }
    ~ClientSide()
    {
        // The main window holds the pages; they let go of their models as the controller goes.
        for (const QPointer<GameWindow>& page : pages)
            delete page.data();
    }

    RecordingConnectionUi ui;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    TournamentsController tournaments{&cm};
    Arrivals arrivals;
    GameController controller;
    std::vector<QPointer<GameWindow>> pages;
    // The tables the player was asked about, in order.
    std::vector<qint32> asked;
};

// The ways a state is reached at the table, and what the player then holds at the service.
enum class Path {
    Listed,              // the lobby lists the table; nothing held
    Restarted,           // seated in a hand, the client started anew: its link connected, not logged in
    LobbyJoin,           // his Join in the lobby, its answer waiting at the service
    PageJoin,            // watching, his Join on the page, its answer waiting (the robots fill a watched table)
    Rejoin,              // asked about his kept seat, Yes, the join's answer waiting
    LobbyWatch,          // his Watch in the lobby, its answer waiting
    WatchOwnSeat,        // asked about his kept seat, his Watch in the lobby, its answer waiting
    InHand,              // seated in a hand, the page open
    SeatOffered,         // seated, the seat offered, the page open: no game runs
    InHandRemovalShown,  // the same, the lobby's removal of the table shown on the page
    Watching,            // watching a hand, the page open
    WatchingRemovalShown,
    LeavingPage,         // seated, the seat offered, his Leave on the page, its answer waiting
    LeavingPageRemovalShown,
    LeavingAtGameEnd,    // his Leave in a hand, the game over, the leave's answer waiting
    Unwatching,          // watching, his Leave on the page, the unwatch's answer waiting
    UnwatchingRemovalShown,
    GaveUpInHand,        // seated in a hand, his Leave on the page
    AnsweredNo,          // asked about his kept seat in a hand, his No
    Left,                // seated, the seat offered, his Leave, the leave answered
    Reported,            // seated in a hand, the client started anew and logged in; the lobby not listed yet
    ReportedBetweenGames, // the same, the game over while the client was away
    Asked,               // reported, then the lobby's list: asked whether to rejoin
    AskedBetweenGames,
    RemovedSeat,         // seated in a hand, the removal shown, his Ok
    // At a table of many hands a game:
    AskedBetweenHands,     // reported and asked while the game he sits in is between two hands
    GaveUpBetweenHands,    // his Leave in a hand, the hand over, the game going on
    ReportedBetweenHands,  // seated, the client started anew and logged in between two hands of the game
    SeatBetweenHands,      // seated, his page open, between two hands of the game
    GivenUpAway,           // his Leave in a hand, then the link closed; the client connected again, not logged in
    LeaveHeldPastNewGame,  // his Leave in a hand; the leave at the game's end waits at the service past the next game's start
};

// Whether the path plays at a table of many hands a game.
bool manyHands(Path path)
{
    return path == Path::AskedBetweenHands || path == Path::GaveUpBetweenHands || path == Path::SeatBetweenHands
           || path == Path::ReportedBetweenHands;
}

// What the player holds at the service once the path has reached its state.
enum class Holds {
    Nothing,
    Seat,    // a seat kept for him
    NewSeat, // his join, which the service seats
    GivenUp, // a seat he gave up, left once no game runs
};

struct PathFacts
{
    Holds holds;
    // A page is open; the player watches the table (the service refuses a join there); a game runs.
    bool page = false;
    bool watched = false;
    bool inGame = false;
};

PathFacts factsOf(Path path)
{
    switch (path) {
    case Path::Listed: return {Holds::Nothing};
    case Path::Restarted: return {Holds::Seat, false, false, true};
    case Path::LobbyJoin: return {Holds::NewSeat};
    case Path::PageJoin: return {Holds::Nothing, true, true, true};
    case Path::Rejoin: return {Holds::Seat, false, false, true};
    // The watch is answered before anything sent after it: a join then comes to a table he watches.
    case Path::LobbyWatch: return {Holds::Nothing, false, true};
    case Path::WatchOwnSeat: return {Holds::Seat, false, false, true};
    case Path::InHand:
    case Path::InHandRemovalShown: return {Holds::Seat, true, false, true};
    case Path::SeatOffered: return {Holds::Seat, true};
    case Path::Watching:
    case Path::WatchingRemovalShown: return {Holds::Nothing, true, true, true};
    case Path::LeavingPage:
    case Path::LeavingPageRemovalShown: return {Holds::GivenUp, true};
    case Path::LeavingAtGameEnd: return {Holds::GivenUp};
    case Path::Unwatching:
    case Path::UnwatchingRemovalShown: return {Holds::Nothing, true, true, true};
    case Path::GaveUpInHand:
    case Path::AnsweredNo: return {Holds::GivenUp, false, false, true};
    case Path::Left: return {Holds::Nothing};
    case Path::Reported: return {Holds::Seat, false, false, true};
    case Path::ReportedBetweenGames: return {Holds::Seat};
    case Path::Asked: return {Holds::Seat, false, false, true};
    case Path::AskedBetweenGames: return {Holds::Seat};
    case Path::RemovedSeat: return {Holds::Seat, false, false, true};
    case Path::AskedBetweenHands: return {Holds::Seat, false, false, true};
    case Path::GaveUpBetweenHands: return {Holds::GivenUp, false, false, true};
    case Path::ReportedBetweenHands: return {Holds::Seat, false, false, true};
    case Path::LeaveHeldPastNewGame: return {Holds::GivenUp};
    case Path::SeatBetweenHands: return {Holds::Seat, true, false, true};
    case Path::GivenUpAway: return {Holds::GivenUp, false, false, true};
    }
    return {Holds::Nothing};
}

// Why the service cannot bring a cell about at a money table.
using Unreachable = const char*;
constexpr Unreachable tournamentOnly = "a tournament's: a money table has no rounds, seat notices or tournament";
constexpr Unreachable noFramesBeforeLogin = "the service sends a link no frame of a table before its login";
constexpr Unreachable noWatchReports = "the service reports no watch at login: a link's end ends its watches";
constexpr Unreachable noUnaskedWatch = "the service answers only the watches asked for";
constexpr Unreachable noQuestion = "no question about the table is open";
constexpr Unreachable noWait = "the record waits for nothing";
constexpr Unreachable freshClient = "a login follows a link's end, which ends his watches, the requests under "
                                    "way and the records without page: played only where a seat's page outlives it";
constexpr Unreachable noRecordEvents = "the service sends a table's events only after the join, watch or "
                                       "login's seat notice that makes its record";
constexpr Unreachable noSeatEvents = "the player neither sits nor watches there";
constexpr Unreachable noJoinUnderWay = "no join is under way";
constexpr Unreachable noWatchUnderWay = "no watch is under way";
constexpr Unreachable noOutUnderWay = "no leave or unwatch is under way";
constexpr Unreachable inOrder = "the service answers in order: the request sent first is answered first";
constexpr Unreachable repeatHeldBack = "the connection holds back a repeated request while the first is unanswered";
constexpr Unreachable pageShown = "the lobby's Join and Watch bring the open table's page in front";
constexpr Unreachable noPage = "no page of the table is open";
constexpr Unreachable seatedThere = "the service seats unasked only a player who has no seat there";
constexpr Unreachable robotsTable = "a watched table is the robots': the service seats nobody there unasked";
constexpr Unreachable answersTheJoin = "a join's success while his join is under way answers it";
constexpr Unreachable kicksSeats = "the service sends away only a player seated there";
constexpr Unreachable kickWithGameEnd = "the service's kick comes with the game's end whose leave it crosses: "
                                        "nothing comes between them";
constexpr Unreachable notListed = "the table is not in the lobby's list until its snapshot, which asks about it";
constexpr Unreachable listedFull = "the lobby lists his own table full: its Join goes as a watch";
constexpr Unreachable rejoinSeated = "the service seats the rejoin of a seat it keeps";
constexpr Unreachable watchOfAnyTable = "the service refuses a watch only of a table it does not have, which no "
                                        "lobby lists";
constexpr Unreachable unwatchOfWatched = "the service refuses no unwatch of a table watched";
constexpr Unreachable reportWaitFirst = "the report waits 5 s for its snapshot, less than the rest of a hand";
constexpr Unreachable nextHandAfterReady = "the next hand comes once the ready time runs out, by which time the "
                                           "leave at the game's end is answered";
constexpr Unreachable seatAfterJoin = "the service shows him seated only after his join's success";
constexpr Unreachable joinOfAWatcher = "the service refuses the join of a player who watches the table: "
                                          "no join of his succeeds there";
constexpr Unreachable watchedPlaysOn = "a watched robots' table plays hand after hand: no sign that no game runs";
constexpr Unreachable stateWithAnswers = "the table's state comes after a join's success or a login, which the "
                                         "record's state answers first";
constexpr Unreachable noSilentKick = "the service puts a player out only for want of money, with the kick that tells him";
constexpr Unreachable kickNoticeApart = "the kick's notice on his page is answered after the kick, in the state it "
                                        "brings (played with the kicked rows)";
constexpr Unreachable joinKeepsRow = "his join keeps the row of the listed table he asked for: the page opens from it";
constexpr Unreachable reportAtLogin = "a seat given up on a link that closed hears of its seat at the next login";
constexpr Unreachable questionFirst = "the seat's events ask about it (a sign of his seat) before any other sign";
constexpr Unreachable readyWithGameEnd = "the next game's ready request comes with the game's end, read before the "
                                         "leave goes";
constexpr Unreachable noSeatGivenUp = "Leave Now goes only to a seat he gave up";
constexpr Unreachable gamesOfOneHand = "the row's table plays games of one hand: every hand starts a new game and ends it";
constexpr Unreachable judgedOnItsOwn = "the client judges a leave due once the frames received are read: played in the "
                                       "rows of a seat given up";
constexpr Unreachable leaveUnderWay = "Leave Now goes to a seat given up whose leave is not under way yet";

// Why no state can bring the event about where its own case does not say otherwise: the answer to a
// request not under way, a login to a client that keeps the record, the player's answer to no question
// or on no page, a wait for nothing.
Unreachable commonReason(Event event)
{
    using E = Event;
    switch (event) {
    case E::Joined:
    case E::JoinRefused: return noJoinUnderWay;
    case E::Watched:
    case E::WatchRefused:
    case E::AlreadySeated: return noWatchUnderWay;
    case E::LeaveDone:
    case E::UnwatchDone:
    case E::LeaveRefused:
    case E::UnwatchRefused: return noOutUnderWay;
    case E::SeatReported:
    case E::LoginDone: return freshClient;
    case E::Leave:
    case E::RemovalOk:
    case E::Play: return noPage;
    case E::LeaveNow: return noSeatGivenUp;
    case E::Yes:
    case E::No: return noQuestion;
    // The table's state comes with a join's success or a login, which leave the records they find.
    case E::NoGame: return stateWithAnswers;
    default: return noWait;
    }
}

// The path that reaches the cell with the local service at a money table, or why none does.
std::variant<Path, Unreachable> reachOf(State state, Event event)
{
    using E = Event;
    switch (event) {
    case E::Early: return noFramesBeforeLogin;
    case E::RoundOver:
    case E::RoundEnd:
    case E::SeatNotice:
    case E::PickedUp:
    case E::ScoresClosed:
    case E::Turn:
    case E::TournamentOver: return tournamentOnly;
    case E::WatchReported:
    case E::WatchYes:
    case E::WatchNo: return noWatchReports;
    case E::WatchedUnasked: return noUnaskedWatch;
    case E::KickedToWatch: return noSilentKick;
    case E::KickOk: return kickNoticeApart;
    case E::Read: return judgedOnItsOwn;
    // The table's state comes with a join's success or a login, which leave the records they find; between two
    // hands only after a login, played where a seat was reported.
    case E::NoHand:
        if (state == State::ReportedSeat)
            return Path::ReportedBetweenHands;
        return stateWithAnswers;
    default: break;
    }
    const bool tableEvent = event == E::Other || event == E::NoGame || event == E::Move || event == E::NewGame
                            || event == E::HandStart || event == E::Ready || event == E::HandEnd || event == E::GameEnd;
    switch (state) {
    case State::SeatPending:
    case State::SeatJoinSent:
    case State::Finished: return tournamentOnly;
    case State::Opening: return joinKeepsRow;
    case State::GivenUp:
        if (event == E::LoginDone || event == E::SeatReported)
            return Path::GivenUpAway;
        return reportAtLogin;
    case State::ReportedWatch:
    case State::WatchQuestion: return noWatchReports;
    case State::AwaitingSeat: return noRecordEvents;
    case State::None:
        if (tableEvent)
            return noRecordEvents;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::JoinedUnasked:
        case E::Join:
        case E::Watch:
        case E::LinkClosed: return Path::Listed;
        case E::SeatReported:
        case E::LoginDone: return Path::Restarted;
        case E::Kicked: return kicksSeats;
        default: return commonReason(event);
        }
    case State::JoinSent:
        if (event == E::Ready)
            return seatAfterJoin;
        if (event == E::NoGame)
            return watchedPlaysOn;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent || event == E::Leave)
            return Path::PageJoin;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Joined:
        case E::JoinRefused:
        case E::Watch:
        case E::LinkClosed: return Path::LobbyJoin;
        case E::RemovalOk: return Path::PageJoin;
        case E::Kicked: return kicksSeats;
        case E::JoinedUnasked: return answersTheJoin;
        case E::Watched:
        case E::WatchRefused:
        case E::AlreadySeated: return inOrder;
        case E::Join: return repeatHeldBack;
        default: return commonReason(event);
        }
    case State::RejoinSent:
        if (event == E::NoGame)
            return stateWithAnswers;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent)
            return Path::Rejoin;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Kicked:
        case E::Joined:
        case E::Watch:
        case E::LinkClosed: return Path::Rejoin;
        case E::JoinRefused: return rejoinSeated;
        case E::JoinedUnasked: return answersTheJoin;
        case E::Watched:
        case E::WatchRefused:
        case E::AlreadySeated: return inOrder;
        case E::Join: return repeatHeldBack;
        default: return commonReason(event);
        }
    case State::WatchSent:
        if (event == E::NoGame)
            return stateWithAnswers;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent)
            return Path::WatchOwnSeat;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Watched:
        case E::JoinedUnasked:
        case E::Join:
        case E::LinkClosed: return Path::LobbyWatch;
        case E::Kicked:
        case E::AlreadySeated: return Path::WatchOwnSeat;
        case E::WatchRefused: return watchOfAnyTable;
        case E::Joined:
        case E::JoinRefused: return inOrder;
        case E::Watch: return repeatHeldBack;
        default: return commonReason(event);
        }
    case State::Seated:
        if (event == E::NoGame)
            return stateWithAnswers;
        if (event == E::HandStart)
            return Path::SeatBetweenHands;
        if (tableEvent)
            return Path::InHand;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Kicked:
        case E::Leave:
        case E::SeatReported:
        case E::LoginDone:
        case E::LinkClosed: return Path::InHand;
        case E::RemovalOk: return Path::InHandRemovalShown;
        case E::Play: return Path::SeatOffered;
        case E::LeaveNow: return Path::GaveUpInHand;
        case E::JoinedUnasked: return seatedThere;
        case E::Join:
        case E::Watch: return Path::GaveUpInHand;
        default: return commonReason(event);
        }
    case State::Watching:
        if (event == E::Ready)
            return noSeatEvents;
        if (event == E::NoGame)
            return watchedPlaysOn;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent)
            return Path::Watching;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Join:
        case E::Leave:
        case E::LinkClosed: return Path::Watching;
        case E::RemovalOk: return Path::WatchingRemovalShown;
        case E::Kicked: return kicksSeats;
        case E::JoinedUnasked: return robotsTable;
        case E::Watch: return pageShown;
        default: return commonReason(event);
        }
    case State::Leaving:
        switch (event) {
        case E::Ready: return readyWithGameEnd;
        case E::Other:
        case E::Snapshot:
        case E::Removed:
        case E::LeaveDone:
        case E::LeaveRefused:
        case E::LinkClosed: return Path::LeavingAtGameEnd;
        case E::Kicked: return kickWithGameEnd;
        case E::NewGame: return Path::LeaveHeldPastNewGame;
        case E::HandStart:
        case E::Move:
        case E::HandEnd:
        case E::GameEnd: return nextHandAfterReady;
        case E::Leave: return Path::LeavingPage;
        case E::RemovalOk: return Path::LeavingPageRemovalShown;
        case E::JoinedUnasked: return seatedThere;
        case E::Join:
        case E::Watch: return pageShown;
        case E::LeaveNow: return leaveUnderWay;
        default: return commonReason(event);
        }
    case State::Unwatching:
        if (event == E::Ready)
            return noSeatEvents;
        if (event == E::NoGame)
            return watchedPlaysOn;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent)
            return Path::Unwatching;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::UnwatchDone:
        case E::Leave:
        case E::LinkClosed: return Path::Unwatching;
        case E::RemovalOk: return Path::UnwatchingRemovalShown;
        case E::UnwatchRefused: return unwatchOfWatched;
        case E::Joined: return joinOfAWatcher;
        case E::Kicked: return kicksSeats;
        case E::JoinedUnasked: return robotsTable;
        case E::Join:
        case E::Watch: return pageShown;
        default: return commonReason(event);
        }
    case State::Left:
        if (tableEvent)
            return noSeatEvents;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::JoinedUnasked:
        case E::Join:
        case E::Watch:
        case E::LinkClosed: return Path::Left;
        case E::Kicked: return kicksSeats;
        default: return commonReason(event);
        }
    case State::ReportedSeat:
        switch (event) {
        case E::Other:
        case E::Move:
        case E::Snapshot:
        case E::TimeOut:
        case E::LinkClosed: return Path::Reported;
        case E::NoGame: return Path::ReportedBetweenGames;
        case E::NewGame:
        case E::HandStart:
        case E::Ready:
        case E::HandEnd:
        case E::GameEnd:
        case E::Kicked: return reportWaitFirst;
        case E::Removed:
        case E::Join:
        case E::Watch: return notListed;
        case E::JoinedUnasked: return seatedThere;
        default: return commonReason(event);
        }
    case State::SeatQuestion:
        if (event == E::NoGame)
            return stateWithAnswers;
        if (event == E::HandStart || event == E::HandEnd)
            return gamesOfOneHand;
        if (tableEvent)
            return Path::Asked;
        switch (event) {
        case E::Snapshot:
        case E::Removed:
        case E::Kicked:
        case E::Watch:
        case E::Yes:
        case E::No:
        case E::LinkClosed: return Path::Asked;
        case E::Join: return listedFull;
        case E::JoinedUnasked: return seatedThere;
        default: return commonReason(event);
        }
    case State::RemovedSeat:
        switch (event) {
        case E::Other:
        case E::Move:
        case E::Snapshot:
        case E::Removed:
        case E::LinkClosed: return Path::RemovedSeat;
        case E::NewGame:
        case E::HandStart:
        case E::Ready:
        case E::NoGame:
        case E::HandEnd:
        case E::GameEnd:
        case E::Kicked: return questionFirst;
        case E::JoinedUnasked: return seatedThere;
        case E::Join:
        case E::Watch: return notListed;
        default: return commonReason(event);
        }
    }
    return noWait;
}

// The cells whose outcome reads whether a game runs, or his word on the seat, are played on other ways too.
std::vector<std::pair<Path, const char*>> otherPaths(State state, Event event)
{
    using E = Event;
    if (state == State::SeatQuestion && (event == E::No || event == E::Yes))
        return {{Path::AskedBetweenGames, " (no game)"}, {Path::AskedBetweenHands, " (between hands)"}};
    if (state == State::Seated && event == E::Leave)
        return {{Path::SeatOffered, " (no game)"}, {Path::SeatBetweenHands, " (between hands)"}};
    if (state != State::Seated)
        return {};
    // A seat given up, by his Leave in a hand or his No to the question about it.
    switch (event) {
    case E::Other:
    case E::Move:
    case E::GameEnd:
    case E::Snapshot:
    case E::Removed:
    case E::LinkClosed: return {{Path::GaveUpInHand, " (given up)"}};
    case E::HandStart:
    case E::Ready:
    case E::HandEnd: return {{Path::GaveUpBetweenHands, " (given up)"}};
    case E::Watch: return {{Path::AnsweredNo, " (given up by No)"}};
    default: return {};
    }
}

// What the service holds for the player at the end.
enum class Money {
    Kept,     // his seat, and the next game's buy-in held when its ready time ran out
    GivenUp,  // no seat: he left, once no game ran; nothing held after the one he joined with
    SentAway, // no seat: the service sent him away; nothing held after
    None,     // no seat, nothing held
    LeftNow,  // no seat: he left a game under way, its stake and fee lost, told
};

struct Expected
{
    Money money;
    // A seat taken in the row, whose buy-in comes on top of the next game's.
    bool newSeat = false;
    // The row's event is the first hand of a new game, whose buy-in comes on top too.
    bool newGame = false;
};

// The money at the service as the rule has it, from what the player held on the way and the event, never
// from the cell under test (a wrong cell would bring its own expectation): a seat goes by the player's
// Leave or No, or as a seat nobody asked for, and by nothing else; the service's own kick and a link's
// end (the service keeps a seat in a game) aside.
Expected expectedMoney(Event event, Path path)
{
    const PathFacts facts = factsOf(path);
    Holds holds = facts.holds;
    bool newSeat = holds == Holds::NewSeat;
    switch (event) {
    case Event::LinkClosed:
        if (holds == Holds::Seat || (holds == Holds::GivenUp && facts.inGame))
            return {Money::Kept};
        return {holds == Holds::GivenUp ? Money::SentAway : Money::None};
    case Event::Kicked: return {Money::SentAway, newSeat};
    // Leave Now is his word to lose the game under way; a leave that reached the service after a new game
    // began loses that game, told as what happened.
    case Event::LeaveNow: return {Money::LeftNow};
    case Event::NewGame:
        if (path == Path::LeaveHeldPastNewGame)
            return {Money::LeftNow};
        break;
    case Event::No:
    case Event::Leave:
        if (holds == Holds::Seat)
            holds = Holds::GivenUp;
        break;
    case Event::JoinedUnasked:
        holds = Holds::GivenUp;
        newSeat = true;
        break;
    // His Join asks for a seat, or takes back one he gave up; a watch changes nothing of his word.
    case Event::Join:
        if (holds == Holds::GivenUp)
            holds = Holds::Seat;
        if (holds == Holds::Nothing && !facts.watched) {
            holds = Holds::NewSeat;
            newSeat = true;
        }
        break;
    case Event::JoinRefused:
        if (holds == Holds::NewSeat) {
            holds = Holds::Nothing;
            newSeat = false;
        }
        break;
    // A refusal never moves his word: the leave is told and tried again once no game runs, page or not.
    case Event::LeaveRefused: holds = Holds::GivenUp; break;
    default: break;
    }
    switch (holds) {
    case Holds::Seat:
    case Holds::NewSeat: return {Money::Kept, newSeat};
    case Holds::GivenUp: return {Money::GivenUp, newSeat};
    case Holds::Nothing: break;
    }
    return {Money::None};
}


QString stateText(std::optional<State> state)
{
    return state ? QString::fromLatin1(stateName(*state)) : QStringLiteral("(changed by the frame)");
}

// The service with a client that reaches the row's state, fires its event and lets the game run on.
class Rig
{
public:
    Rig(Event event, Path path)
    {
        // The words of earlier rows are no business of this one.
        setting::seatsGivenUp.remove();
        setting::seatsWanted.remove();
        service.setLobbyInterval(0);
        service.setRobotPlay(robotPlay());
        table = pickTable(event, manyHands(path));
    }
    ~Rig()
    {
        // The connection's requests live as long as the process: the link's end forgets them.
        if (server.hasClient()) {
            server.disconnectClient();
            (void)QTest::qWaitFor([this] { return linkEnds > 0; }, settleMs);
        }
        table_requests().clear();
    }

    qint32 table = 0;
    SettableClock clock{QDateTime::currentDateTimeUtc()};
    FakeGameServer server;
    LocalGameService service{server, clock};
    std::unique_ptr<ClientSide> client;
    int linkEnds = 0;

    GameController& controller() { return client->controller; }
    std::optional<State> state() const { return client->controller.tableState(table); }
    RobotTable* robots() const { return service.robotTable(table); }

    // A Classic money table with a free seat: a game of four hands for a hand's end within a game, one
    // whose buy-in the demo balance pays once for the service's kick, else one it pays for twice.
    qint32 pickTable(Event event, bool manyHands) const
    {
        // A game of few hands where it takes many: the east-only games (one wind round) first.
        if (manyHands || event == Event::HandEnd || event == Event::HandStart)
            for (const int windRounds : {1, 4})
                for (const pp::table_snapshot_packet& t : service.lobbyTables()) {
                    const std::optional<LocalGameService::Stake> stake = LocalGameService::stakeOf(t);
                    if (stake && stake->bet != 0 && t.seated < t.capacity
                        && mahjong::test::intParamOf(t.params, "RULESET") == 0
                        && mahjong::test::intParamOf(t.params, "GAME_TYPE") == 2
                        && mahjong::test::intParamOf(t.params, "WIND_ROUNDS") == windRounds
                        && t.lobby_path.rfind("101/Regular/", 0) == 0 && LocalGameService::demoBalance / stake->held() >= 2)
                        return t.table_id;
                }
        for (const pp::table_snapshot_packet& t : service.lobbyTables()) {
            const std::optional<LocalGameService::Stake> stake = LocalGameService::stakeOf(t);
            if (!stake || stake->bet == 0 || t.seated >= t.capacity || mahjong::test::intParamOf(t.params, "RULESET") != 0
                || t.lobby_path.rfind("101/Regular/", 0) != 0)
                continue;
            const bool singleHand = mahjong::test::intParamOf(t.params, "GAME_TYPE") == 0;
            const std::int64_t games = LocalGameService::demoBalance / stake->held();
            if (event == Event::HandEnd ? !singleHand && games >= 2
                                        : singleHand && (event == Event::Kicked ? games == 1 : games >= 2))
                return t.table_id;
        }
        return -1;
    }
    QString tablePath() const
    {
        for (const pp::table_snapshot_packet& t : service.lobbyTables())
            if (t.table_id == table)
                return QString::fromStdString(t.lobby_path);
        return {};
    }
    QString tableName() const
    {
        for (const pp::table_snapshot_packet& t : service.lobbyTables())
            if (t.table_id == table)
                return QString::fromStdString(t.table_name);
        return {};
    }

    bool connectClient()
    {
        loggedIn = false;
        client = std::make_unique<ClientSide>(table, clock);
        QObject::connect(&client->cm, &ConnectionManager::disconnected, &client->controller, [this] { ++linkEnds; });
        return mahjong::test::connectToLocalService(server, client->cm, settleMs);
    }
    bool logIn()
    {
        loggedIn = mahjong::test::logInToLocalService(client->cm, settleMs);
        return loggedIn && sync();
    }
    // The link of the client logged in.
    bool loggedIn = false;
    // The lobby's list of the table's own room.
    bool listTable()
    {
        client->tables.subscribe(tablePath());
        return sync() && client->tables.hasTable(table);
    }
    bool sync() { return !server.hasClient() || service.syncWithClient(settleMs); }

    // The client goes (the service keeps a seat in a game) and starts anew, its link connected.
    bool restart()
    {
        server.disconnectClient();
        if (!QTest::qWaitFor([this] { return linkEnds > 0; }, settleMs))
            return false;
        client.reset();
        linkEnds = 0;
        return connectClient();
    }

    // The link ends and the same client connects again: records with a page outlive the link.
    bool reconnect()
    {
        loggedIn = false;
        linkEnds = 0;
        server.disconnectClient();
        return QTest::qWaitFor([this] { return linkEnds > 0; }, settleMs)
               && mahjong::test::connectToLocalService(server, client->cm, settleMs);
    }

    // The clock moves on: one timer at a time between hands, in steps during a hand. The client's own
    // waits fire in the same step before it reads what the robots sent meanwhile: a row's event is
    // waited for a robot's move at a time.
    void step(qint64 handStep = handStepMs)
    {
        const RobotTable* playing = robots();
        mahjong::test::stepServiceClock(clock, playing && playing->isHandInPlay(), handStep, robotPauseMs);
    }
    bool stepUntil(const std::function<bool()>& done, qint64 handStep = handStepMs)
    {
        for (int steps = 0; steps < maxSteps && !done(); ++steps) {
            step(handStep);
            if (!sync())
                return false;
        }
        return done();
    }

    // The player's requests as the main window sends them.
    void lobbyJoin()
    {
        controller().playerJoins(table);
        if (controller().hasTable(table)) {
            controller().showTable(table);
        } else if (client->tables.isTableFull(table)) {
            controller().joinAsWatch(table);
            client->cm.watch_table(table);
        } else {
            client->cm.join_table(table, -1);
        }
    }
    void lobbyWatch()
    {
        if (!client->tables.hasTable(table))
            return;
        if (controller().hasTable(table))
            controller().showTable(table);
        else
            client->cm.watch_table(table);
    }
    GameWindow* page() { return controller().window(table); }
    // The hand over, the game going on.
    bool betweenHands() const
    {
        const RobotTable* playing = robots();
        return playing && !playing->isHandInPlay() && playing->isGameInProgress();
    }
    bool pressLeave()
    {
        if (!page())
            return false;
        emit page()->leave(table);
        return sync();
    }
    // Play on the offered seat's page.
    bool pressPlayWhereOffered()
    {
        if (!page() || !controller().hasTable(table)
            || controller().model(table)->playerState() != GameModel::SEAT_OFFERED)
            return false;
        controller().onReady(table);
        return true;
    }
    bool asked() const { return std::count(client->asked.begin(), client->asked.end(), table) > 0; }

    bool seatedInAHand()
    {
        lobbyJoin();
        if (!sync() || !page())
            return false;
        controller().onReady(table);
        return sync() && stepUntil([this] {
            return controller().hasTable(table) && controller().model(table)->isHandInPlay()
                   && !controller().model(table)->ownPlayer()->hand().empty();
        });
    }
    bool watchingAHand()
    {
        lobbyWatch();
        return sync() && stepUntil([this] { return controller().hasTable(table) && controller().model(table)->isHandInPlay(); });
    }
    bool removalShown()
    {
        service.takeOffLobby(table);
        removed = true;
        return sync() && page() && controller().model(table)->gameState() == GameModel::TABLE_REMOVED;
    }
    // Seated in a hand; the client goes and comes back logged in, after the game's end when asked.
    bool backFromAway(bool gameOver)
    {
        if (!logIn() || !listTable() || !seatedInAHand() || !restart())
            return false;
        if (gameOver && !stepUntil([this] { return !robots()->isGameInProgress(); }))
            return false;
        // The table's state, which tells no game runs, follows the login's reply: it is the row's.
        client->arrivals.setMark();
        return logIn();
    }

    // The state reached, the events that reach the client from now on are the row's.
    bool reach(Path path)
    {
        if (!connectClient() || !reachFrom(path))
            return false;
        if (path != Path::LeavingAtGameEnd && path != Path::LeaveHeldPastNewGame && path != Path::ReportedBetweenGames
            && path != Path::ReportedBetweenHands)
            client->arrivals.setMark();
        return true;
    }
    bool reachFrom(Path path)
    {
        switch (path) {
        case Path::Listed: return logIn() && listTable();
        case Path::Restarted: return logIn() && listTable() && seatedInAHand() && restart();
        case Path::LobbyJoin:
            if (!logIn() || !listTable())
                return false;
            service.holdTableRequests();
            lobbyJoin();
            return sync();
        case Path::PageJoin:
            if (!logIn() || !listTable() || !watchingAHand())
                return false;
            service.holdTableRequests();
            emit page()->join(table);
            return sync();
        case Path::Rejoin:
            if (!reachFrom(Path::Asked))
                return false;
            service.holdTableRequests();
            controller().onQuestionAnswered(table, TableRecords::Question::Rejoin, true);
            return sync();
        case Path::LobbyWatch:
            if (!logIn() || !listTable())
                return false;
            service.holdTableRequests();
            lobbyWatch();
            return sync();
        case Path::WatchOwnSeat:
            if (!reachFrom(Path::Asked))
                return false;
            service.holdTableRequests();
            lobbyWatch();
            return sync();
        case Path::InHand: return logIn() && listTable() && seatedInAHand();
        case Path::InHandRemovalShown: return reachFrom(Path::InHand) && removalShown();
        case Path::SeatOffered:
            if (!logIn() || !listTable())
                return false;
            lobbyJoin();
            return sync() && page();
        case Path::Watching: return logIn() && listTable() && watchingAHand();
        case Path::WatchingRemovalShown: return reachFrom(Path::Watching) && removalShown();
        case Path::LeavingPage:
            if (!reachFrom(Path::SeatOffered))
                return false;
            service.holdTableRequests();
            return pressLeave();
        case Path::LeavingPageRemovalShown: return reachFrom(Path::LeavingPage) && removalShown();
        case Path::LeavingAtGameEnd:
            // What comes with the game's end, after the leave it sends, is the row's.
            if (!reachFrom(Path::GaveUpInHand))
                return false;
            service.holdTableRequests();
            client->arrivals.setMark();
            return stepUntil([this] { return state() == State::Leaving; });
        case Path::LeaveHeldPastNewGame:
            // The leave sent at the game's end waits at the service; the next game's start is the row's.
            return reachFrom(Path::LeavingAtGameEnd);
        case Path::Unwatching:
            if (!reachFrom(Path::Watching))
                return false;
            service.holdTableRequests();
            return pressLeave();
        case Path::UnwatchingRemovalShown: return reachFrom(Path::Unwatching) && removalShown();
        case Path::GaveUpInHand: return reachFrom(Path::InHand) && pressLeave();
        case Path::AnsweredNo:
            if (!reachFrom(Path::Asked))
                return false;
            controller().onQuestionAnswered(table, TableRecords::Question::Rejoin, false);
            return sync();
        case Path::Left:
            if (!logIn() || !listTable())
                return false;
            lobbyJoin();
            return sync() && pressLeave();
        case Path::Reported: return backFromAway(false);
        case Path::ReportedBetweenGames: return backFromAway(true);
        case Path::Asked:
        case Path::AskedBetweenGames:
            return backFromAway(path == Path::AskedBetweenGames) && listTable() && asked();
        case Path::RemovedSeat:
            if (!reachFrom(Path::InHandRemovalShown))
                return false;
            emit page()->tableRemovedConfirmed(table);
            return sync();
        case Path::AskedBetweenHands:
            if (!logIn() || !listTable() || !seatedInAHand() || !restart() || !stepUntil([this] { return betweenHands(); }))
                return false;
            client->arrivals.setMark();
            return logIn() && listTable() && asked();
        case Path::GaveUpBetweenHands:
            return reachFrom(Path::GaveUpInHand) && stepUntil([this] { return betweenHands(); });
        case Path::ReportedBetweenHands:
            if (!logIn() || !listTable() || !seatedInAHand() || !restart() || !stepUntil([this] { return betweenHands(); }))
                return false;
            client->arrivals.setMark();
            return logIn();
        case Path::SeatBetweenHands:
            return reachFrom(Path::InHand) && stepUntil([this] { return betweenHands(); });
        case Path::GivenUpAway:
            return reachFrom(Path::GaveUpInHand) && reconnect();
        }
        return false;
    }

    // The row's event in the state reached: a table event or a kick as the service plays on, a request's
    // answer as the service answers, the player's input, the lobby's steps.
    bool fire(Event event, State from)
    {
        using E = Event;
        switch (event) {
        case E::Other:
        case E::NoGame:
        case E::NoHand:
        case E::NewGame:
        case E::HandStart:
        case E::Move:
        case E::Ready:
        case E::HandEnd:
        case E::GameEnd:
        case E::Kicked: return stepUntil([&] { return client->arrivals.cameIn(event, from); }, robotPauseMs);
        case E::Snapshot:
            // A wider view of the lobby, or the lobby's next step bringing back the table it took off.
            if (removed) {
                const qint32 other = table == 1 ? 2 : 1;
                service.takeOffLobby(other);
            } else {
                client->tables.subscribe(QStringLiteral("101/Regular"));
            }
            return sync();
        case E::Removed:
            // A join or watch waiting at the service is answered as the lobby drops the table; a table off
            // the lobby comes back first.
            if (from == State::JoinSent || from == State::RejoinSent || from == State::WatchSent) {
                service.dropFromLobbyOnAnswer(table);
                service.releaseTableRequests();
                return sync();
            }
            if (removed)
                service.takeOffLobby(table == 1 ? 2 : 1);
            service.takeOffLobby(table);
            return sync();
        case E::Joined:
        case E::Watched:
        case E::AlreadySeated:
        case E::LeaveDone:
        case E::UnwatchDone: service.releaseTableRequests(); return sync();
        case E::JoinRefused:
            service.setSeatedCount(table, 4);
            service.releaseTableRequests();
            return sync();
        case E::LeaveRefused:
            service.refuseNextLeave(table);
            service.releaseTableRequests();
            return sync();
        case E::JoinedUnasked: service.seatUnasked(table); return sync();
        // A client started anew logs in; one logged in loses its link first and logs in again on a new one.
        case E::SeatReported:
        case E::LoginDone: return (!loggedIn || reconnect()) && logIn();
        case E::Join: lobbyOrPageJoin(); return sync();
        case E::Watch: lobbyWatch(); return sync();
        case E::Leave: return pressLeave();
        case E::Play: return pressPlayWhereOffered() && sync();
        case E::LeaveNow: controller().onLeaveNow(table); return sync();
        case E::RemovalOk:
            if (!page())
                return false;
            emit page()->tableRemovedConfirmed(table);
            return sync();
        case E::Yes:
        case E::No:
            controller().onQuestionAnswered(table, TableRecords::Question::Rejoin, event == E::Yes);
            return sync();
        case E::TimeOut: clock.advance(GameController::reportWaitMs); return sync();
        case E::LinkClosed:
            server.disconnectClient();
            return QTest::qWaitFor([this] { return linkEnds > 0; }, settleMs);
        default: return false;
        }
    }
    void lobbyOrPageJoin()
    {
        if (page() && controller().hasTable(table) && controller().model(table)->playerState() == GameModel::WATCHING)
            emit page()->join(table);
        else
            lobbyJoin();
    }

    // The game under way plays to its end, and the next game starts or its ready time runs out; the
    // player presses Play where a seat is offered him on a page.
    bool runOn()
    {
        service.releaseTableRequests();
        if (!sync())
            return false;
        const RobotTable* atStart = robots();
        // A new seat's first game is paid by its join: the next one decides.
        const int needed = atStart && !atStart->isWatched() && atStart->handsStarted() == 0 ? 2 : 1;
        int starts = 0;
        QPointer<RobotTable> counted;
        qint64 idleSince = -1;
        for (int steps = 0; steps < maxSteps; ++steps) {
            RobotTable* playing = robots();
            if (!playing)
                return sync();
            if (counted != playing) {
                counted = playing;
                QObject::connect(playing, &RobotTable::gameStarting, playing, [&starts] { ++starts; });
            }
            if (starts >= needed)
                return sync();
            if (playing->isGameInProgress()) {
                idleSince = -1;
            } else {
                const qint64 now = clock.monotonicMilliseconds();
                if (idleSince < 0)
                    idleSince = now;
                else if (now - idleSince > 2 * readyTimeMs)
                    return sync();
            }
            if (client && server.hasClient() && pressPlayWhereOffered() && !sync())
                return false;
            step();
            if (!sync())
                return false;
        }
        return false;
    }

    bool removed = false;
};

struct Ledger
{
    int buyIns = 0;
    int gamesLeft = 0;
};

Ledger ledgerSince(const LocalGameService& service, const QString& tableName, std::size_t from)
{
    Ledger l;
    const auto& entries = service.ledger();
    for (std::size_t k = from; k < entries.size(); ++k) {
        const QString& text = entries[k].text;
        if (!text.endsWith(tableName) && !text.contains(tableName + QLatin1Char(':')))
            continue;
        if (text.startsWith(QStringLiteral("Buy-in held")))
            ++l.buyIns;
        else if (text.contains(QStringLiteral("the game was left")))
            ++l.gamesLeft;
    }
    return l;
}

int leavesOf(const FakeGameServer& server, qint32 table)
{
    int leaves = 0;
    const auto& frames = server.receivedFrames();
    for (std::size_t k = 0; k < frames.size(); ++k) {
        if (frames[k].front() != pp::leave_table_packet::class_id)
            continue;
        styx_istream in(frames[k]);
        pp::leave_table_packet leave;
        in >> leave;
        leaves += leave.table_id == table;
    }
    return leaves;
}

} // namespace

class TestTableRecordsMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        // Each row plays a game: its thousands of debug lines would cost more than the game.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    }
    void everyCell_data();
    void everyCell();
};

void TestTableRecordsMoney::everyCell_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("path");
    // CTest runs the rows in parts side by side (tests/game_controller/CMakeLists.txt), every parts-th
    // row from the part's own: MAHJONG_TEST_PART is "part/parts". Without it, all run.
    const QStringList part = qEnvironmentVariable("MAHJONG_TEST_PART").split(QLatin1Char('/'));
    const int parts = part.size() == 2 ? std::max(1, part[1].toInt()) : 1;
    const int own = part.size() == 2 ? part[0].toInt() - 1 : 0;
    int index = 0;
    const auto add = [&](std::size_t s, std::size_t e, Path path, const char* phase) {
        if (index++ % parts == own)
            QTest::addRow("%s / %s%s", stateName(s), eventName(e), phase) << int(s) << int(e) << int(path);
    };
    for (std::size_t s = 0; s < TableRecords::stateCount; ++s)
        for (std::size_t e = 0; e < TableRecords::eventCount; ++e) {
            const auto reach = reachOf(State(s), Event(e));
            if (const Path* path = std::get_if<Path>(&reach))
                add(s, e, *path, "");
            for (const auto& [other, phase] : otherPaths(State(s), Event(e)))
                add(s, e, other, phase);
        }
}

void TestTableRecordsMoney::everyCell()
{
    QFETCH(int, state);
    QFETCH(int, event);
    QFETCH(int, path);
    const auto from = State(state);
    const auto what = Event(event);
    Rig rig(what, Path(path));
    QVERIFY(rig.table > 0);
    QVERIFY(rig.reach(Path(path)));
    QCOMPARE(stateText(rig.state().value_or(State::None)), stateText(from));
    // The money from here on is the row's.
    const std::size_t ledgerMark = rig.service.ledger().size();
    QVERIFY(rig.fire(what, from));
    // The cell played is the one named: the event came while the record was in the state. The player's
    // own inputs, the wait and the link's end are fired in it.
    const bool direct = what == Event::Leave || what == Event::RemovalOk || what == Event::Yes || what == Event::No
                        || what == Event::TimeOut || what == Event::LinkClosed || what == Event::LoginDone
                        || what == Event::LeaveNow || what == Event::Play
                        || (what == Event::Watch && rig.controller().window(rig.table))
                        || (what == Event::Join && rig.controller().hasTable(rig.table));
    QVERIFY2(direct || rig.client->arrivals.cameIn(what, from), "the event did not come in the state");
    QVERIFY(rig.runOn());

    Expected expected = expectedMoney(what, Path(path));
    // The row's event is a new game's first hand: its buy-in comes on top.
    expected.newGame = what == Event::NewGame;
    const Ledger ledger = ledgerSince(rig.service, rig.tableName(), ledgerMark);
    const RobotTable* robots = rig.robots();
    const bool seated = robots && !robots->isWatched();
    // A leave sent on the way to the state counts: it is the one the service answers now.
    const int leaves = leavesOf(rig.server, rig.table);
    // The client never leaves a game under way but by his Leave Now: a seat is left once no game runs.
    if (expected.money != Money::LeftNow)
        QCOMPARE(ledger.gamesLeft, 0);
    switch (expected.money) {
    case Money::Kept:
        QVERIFY2(seated, "the seat was given up");
        QCOMPARE(ledger.buyIns, 1 + int(expected.newSeat) + int(expected.newGame));
        break;
    case Money::GivenUp:
        QVERIFY2(!seated, "the seat was kept");
        QVERIFY(leaves > 0);
        QCOMPARE(ledger.buyIns, int(expected.newSeat));
        break;
    case Money::SentAway:
        QVERIFY2(!seated, "the seat was kept");
        QCOMPARE(ledger.buyIns, int(expected.newSeat));
        break;
    case Money::None:
        QVERIFY2(!seated, "a seat was taken");
        QCOMPARE(ledger.buyIns, 0);
        break;
    case Money::LeftNow:
        QVERIFY2(!seated, "the seat was kept");
        QVERIFY(ledger.gamesLeft <= 1);
        break;
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestTableRecordsMoney)
#include "tst_table_records_money.moc"
