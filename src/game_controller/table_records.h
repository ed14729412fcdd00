#pragma once
// One record per table the client has dealings with beyond the lobby's list, in one state, and the total
// table of what the game controller does with it: every state against every event of a table, each cell
// an outcome (GameController::carryOut does each). The records' indexes answer the controller without a
// walk through every record: the questions waiting their turn, the one wait each record may have, the
// tournament seats' places and the seats waiting for one.

#include "base/player_input.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/table_info.h"

#include <QPointer>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class GameModel;
class GameWindow;

class TableRecords
{
public:
    // What the player holds at the table, or what he or the client asked there.
    enum class State : quint8 {
        None,          // no record
        JoinSent,      // the player's join is under way (a page's Join too: its model stays)
        RejoinSent,    // the join of a Yes to a question about his seat is under way
        WatchSent,     // the player's watch, or the client's own after a kick, is under way
        Seated,        // he holds a seat: its page, or a tournament's table followed until its page opens
        Watching,      // he watches: its page
        Leaving,       // his leave is under way
        Unwatching,    // his unwatch is under way
        LeaveDue,      // he gave the seat up (Leave in a game, No, a leave refused): left once no game runs
        Left,          // the client is done with the table for the session: left, unwatched, or let go
        ReportedSeat,  // a seat the login reported: waits for a later snapshot, or asks from its own
        ReportedWatch, // a watch the login reported: waits for a snapshot
        SeatQuestion,  // he is asked whether to rejoin his seat, or waits his turn to be
        WatchQuestion, // he is asked whether to watch on, or waits his turn to be
        AwaitingSeat,  // events show him seated, after the login: the table waits for its seat notice
        RemovedSeat,   // he closed the page of a removed table while seated: asked should it play on
        SeatPending,   // a tournament seat not joined yet: its table unknown, or no place free
        SeatJoinSent,  // a tournament seat's join is under way
    };
    static constexpr std::size_t stateCount = std::size_t(State::SeatJoinSent) + 1;

    // What happens to a table.
    enum class Event : quint8 {
        // The server's events of the table.
        Early,     // any event before the login told the player's id
        Other,     // an event that does not show him seated
        Seat,      // an event that shows him seated (his tiles, his turn, his seat named)
        NoGame,    // game data in the initial state, or a ready request: no game runs
        HandStart, // a hand starts, or a move of a hand in play is seen
        HandEnd,   // a hand ends; the game goes on
        GameEnd,   // the game's last hand ends
        Snapshot,  // the table's snapshot: the lobby's, or a seat notice's
        Removed,   // the lobby removed the table
        Kicked,    // the server put him out of his seat
        RoundOver, // a tournament round ended at a table he watches
        // Answers and notices.
        Joined,         // a join succeeded that the connection had under way
        JoinedUnasked,  // a join succeeded that nothing asked for
        Watched,        // a watch succeeded that the connection had under way
        WatchedUnasked, // a watch succeeded that nothing asked for
        Out,           // a leave or unwatch succeeded
        JoinRefused,   //
        WatchRefused,  //
        AlreadySeated, // a watch refused: he sits there
        OutRefused,    // a leave or unwatch refused
        SeatReported,  // the login's notice: he sits there
        WatchReported, // the login's notice: he watches there
        SeatNotice,    // a tournament seat: the server's, the login's, or one he chose to rejoin
        PickedUp,      // a tournament moved him on and he watches the table on
        // The player, the client and the session.
        JoinSent,       // his join goes (the lobby, an invitation, a page's Join)
        WatchSent,      // his watch goes
        Leave,          // his Leave on the page
        Ok,             // his Ok on the page's notice of a removal or a kick
        ScoresClosed,   // he closed a tournament round's scores
        Yes,            // his answer to the question about the table
        No,             //
        TimeOut,        // the record's wait ran out
        Turn,           // a place freed for the tournament seat waiting first
        TournamentOver, // the table's tournament is over
        LoginDone,      // the login told the player's id
        LinkClosed,     // the link closed: its session's records go
    };
    static constexpr std::size_t eventCount = std::size_t(Event::LinkClosed) + 1;

    // What the client does. Where a cell depends on a fact (a page open, a game running, a tournament's
    // table, a row known), GameController::carryOut reads it; lines about tables are bounded apart and
    // never decide anything.
    enum class Outcome : quint8 {
        Keep,        // nothing; its events dropped unless it has a model
        Await,       // waits for the seat notice (AwaitingSeat); past the records' bound, nothing
        Request,     // his request: JoinSent or WatchSent, with the lobby's row or the one it had
        Open,        // the request's success: the page opens (again: told again); no row known: undone, told (a
                     // Yes's join: ReportedSeat, its seat kept)
        Refused,     // the request's refusal, told: the record goes (a page's join: Watching again)
        Reask,       // the Yes's join refused, told: asked again in turn
        Tell,        // the refusal is told; nothing else (a leave's: the page's, or the table named)
        Ask,         // "already seated": asked at once (a box open comes in front)
        Report,      // ReportedSeat, asked after a later snapshot or reportWaitMs (a tournament's: nothing)
        ReportW,     // ReportedWatch: asked after a snapshot; none within reportWaitMs: unwatched
        Queue,       // SeatQuestion, asked in turn once the frame is read (a box open: at once, anew)
        QueueW,      // WatchQuestion, the same
        Rejoin,      // a join (a tournament's table: its seat, as a SeatNotice): RejoinSent
        Rewatch,     // a watch: WatchSent
        GiveUp,      // no game runs: leave, Leaving; one runs: LeaveDue; a tournament's: Left, never left
        Unwatch,     // unwatch: Unwatching
        LeaveIdle,   // no game runs: leave, Leaving; else nothing
        Unasked,     // a success nobody asked for: left (Leaving; a tournament's seat kept) or unwatched (Unwatching)
        Aside,       // the same, the record staying as it is (a watch of a table with a model: nothing)
        Out,         // page and model close: Left (a tournament's page stays for its round's scores); an
                     // unwatch's at a seat: nothing (a seat given up: its page closes)
        Close,       // page, model and record go
        Forget,      // the link's end: a record without model and without a box open goes
        Leave,       // the page's: a seat in a game: LeaveDue, its page closing; between games: Leaving; a
                     // watcher: Unwatching; a tournament's seat: its page closes, its round's end the table
        PageOk,      // a kick's: the record goes; a removal's: a seat RemovedSeat (a tournament's: -), else Unwatching
        Dismiss,     // page and model close; the answer under way is awaited
        Removal,     // a page shows the removal; without page the record goes
        Show,        // a page shows the removal; else nothing
        Kick,        // a page shows it (reason 3: WatchSent, the client watching on; else Watching); else Close
        Seat,        // SeatPending: joined where its page is open or a place is free (JoinSeat), else queued
        Adopt,       // the join under way answers the seat: SeatJoinSent
        JoinSeat,    // a place: its join goes (SeatJoinSent), its table unknown: holds it; no place: queued
        OpenSeat,    // Seated, its page in a place, else queued without page; no row known: SeatPending
        SeatRef,     // the seat's join refused, told as the client's own: the record goes (a page: Seated)
        PlaceUp,     // holds no place any more; the seats waiting take the places freed
        OpenTurn,    // its page opens
        AskOrGiveUp, // a row known: asked in turn (Queue, QueueW); else left, or unwatched: Left
        Twice,       // a second seat for the table: a line
        Watcher,     // he watches on: Watching, whose scores closed unwatch
        RoundOver,   // unwatch: Unwatching, the page staying for the round's scores
        Scores,      // a watcher unwatches, his page closes (Unwatching); else page, model and record go
        Over,        // a page stays for its scores; without page the record goes
        LeaveRef,    // told; the page open at a table alive: Seated; else LeaveDue, page and model closing
        UnwatchRef,  // the page open at a table alive: Watching; else Out
    };

    // The cell of the total table below.
    static constexpr Outcome outcome(State state, Event event);
    static bool isTournament(const TableInfo& table) { return table.gameType == GameType::Tournament; }

    // What a question asks.
    enum class Question : quint8 { Rejoin, AlreadySeated, Watch };
    // What the table's events told of its game.
    enum class Game : quint8 { Unseen, InPlay, BetweenHands, Over };

    // What an event tells beyond its kind.
    struct Detail
    {
        join_failed_reason::enum_t joinReason = join_failed_reason::NOT_ALLOWED;
        // A refusal's reason.
        QString text{};
        // A leave's answer, not an unwatch's.
        bool seat = true;
        kick_reason::enum_t kick = kick_reason::KICKED;
        // A seat notice's.
        qint32 tournamentId = -1;
        int reason = 0;
        // Ok on the notice of a removal, not of a kick.
        bool removal = true;
    };

    struct Record
    {
        State state = State::None;
        // The table as the client knew it when it asked or was told; newer snapshots replace it.
        std::optional<TableInfo> row;
        GameModel* model = nullptr;
        // The main window's pages hold the window; it may go before the controller does.
        QPointer<GameWindow> window;
        Game game = Game::Unseen;
        // The lobby removed the table, and nothing of it came since.
        bool gone = false;
        Question question = Question::Rejoin;
        // Its question's box is open.
        bool asking = false;
        // A tournament seat's: handed back untouched when its page opens.
        qint32 tournamentId = -1;
        int reason = 0;
        // The tournament's lobby path is subscribed for the seat.
        bool subscribed = false;
        // The order of arrival, in which questions are asked and seats take places.
        quint64 arrival = 0;
        // When its wait runs out (monotonic ms), 0 without one.
        qint64 due = 0;
        // The player's input that the join came from, until the seat it asked for is offered.
        PlayerInput::Serial joinCause = 0;

        bool gameRuns() const { return game == Game::InPlay || game == Game::BetweenHands; }
    };

    // Past it, tables the client learns of on its own are not kept; the player's requests and the
    // seats the server reports always are.
    static constexpr std::size_t maxRecords = 32768;

    Record* find(qint32 tableId) { return const_cast<Record*>(std::as_const(*this).find(tableId)); }
    const Record* find(qint32 tableId) const
    {
        const auto it = records_.find(tableId);
        return it == records_.end() ? nullptr : &it->second;
    }
    // The table's record, made in the state given when there is none; null past maxRecords unless kept.
    Record* enter(qint32 tableId, State state, bool keep = false);
    void set(qint32 tableId, Record& record, State state);
    void erase(qint32 tableId);
    std::size_t count(State state) const { return counts_[std::size_t(state)]; }
    const std::map<qint32, Record>& all() const { return records_; }
    std::map<qint32, Record>& all() { return records_; }

    // The record's one wait; a change of state ends it.
    void wait(qint32 tableId, Record& record, qint64 due);
    std::optional<qint64> nextDue() const
    {
        return due_.empty() ? std::nullopt : std::optional(due_.begin()->first);
    }
    // The tables whose wait ran out by then, their waits ended.
    std::vector<qint32> takeDue(qint64 now);

    // Questions of a lane (a seat's, a watch's) wait their turn in order of arrival; one box a lane shows.
    void queue(qint32 tableId, const Record& record, bool watch) { questions_[watch].emplace(record.arrival, tableId); }
    std::optional<qint32> nextQuestion(bool watch);
    void unqueueQuestion(const Record& record);
    qint32 asking[2] = {0, 0};

    // The tournament tables that take one of the places: seats holding one and pages of seats.
    std::set<qint32> places;
    // The seats waiting for a place, in order of arrival.
    void queueSeat(qint32 tableId, const Record& record);
    bool waitsForPlace(const Record& record) const { return seats_.count(record.arrival) != 0; }
    std::optional<qint32> firstWaitingSeat() const
    {
        return seats_.empty() ? std::nullopt : std::optional(seats_.begin()->second);
    }
    void unqueueSeat(const Record& record) { unqueueSeat(record, record.state); }
    // The seats joined and followed without page that wait for a place.
    std::size_t joinedSeatsQueued() const { return joinedQueued_; }

    // The records with a model.
    const std::set<qint32>& open() const { return open_; }
    void opened(qint32 tableId, bool withModel)
    {
        if (withModel)
            open_.insert(tableId);
        else
            open_.erase(tableId);
    }
    // A tournament seat's tournament; the seats of a tournament.
    void setTournament(qint32 tableId, Record& record, qint32 tournamentId);
    std::vector<qint32> seatsOf(qint32 tournamentId) const;

private:

    void index(qint32 tableId, Record& record, State from);
    void unqueueSeat(const Record& record, State state);

    std::map<qint32, Record> records_;
    std::array<std::size_t, stateCount> counts_{};
    quint64 arrivals_ = 0;
    bool fullTold_ = false;
    std::set<std::pair<qint64, qint32>> due_;
    std::map<quint64, qint32> questions_[2];
    std::map<quint64, qint32> seats_;
    std::size_t joinedQueued_ = 0;
    std::set<qint32> open_;
    std::set<std::pair<qint32, qint32>> tournaments_;
};

namespace table_records {

using Outcome = TableRecords::Outcome;
using Row = std::array<Outcome, TableRecords::eventCount>;

template<class... Cells>
constexpr Row row(Cells... cells)
{
    static_assert(sizeof...(cells) == TableRecords::eventCount, "a row holds every event");
    return Row{cells...};
}
using enum TableRecords::Outcome;

// clang-format off
constexpr std::array<Row, TableRecords::stateCount> table = {
    //  Early  Other  Seat       NoGame     HandStart  HandEnd  GameEnd    Snapshot  Removed
    //  Kicked  RoundOver  Joined    JoinedUnasked  Watched  WatchedUnasked  Out   JoinRefused  WatchRefused
    //  AlreadySeated  OutRefused  SeatReported  WatchReported  SeatNotice  PickedUp  JoinSent  WatchSent  Leave
    //  Ok       ScoresClosed  Yes      No       TimeOut      Turn      TournamentOver  LoginDone  LinkClosed
    row(Keep,  Keep,  Await,     Keep,      Keep,      Keep,    Keep,      Keep,     Keep, // None
        Keep,   Keep,      Open,     Unasked,       Open,    Unasked,        Keep, Tell,        Tell,
        Ask,           Keep,       Report,       ReportW,       Seat,       Unasked,  Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Keep),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // JoinSent
        Kick,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Refused,     Tell,
        Keep,          Tell,       Keep,         Keep,          Adopt,      Keep,     Keep,     Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // RejoinSent
        Kick,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Reask,       Tell,
        Keep,          Tell,       Keep,         Keep,          Adopt,      Keep,     Keep,     Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // WatchSent
        Kick,   Keep,      Open,     Aside,         Open,    Keep,           Keep, Tell,        Refused,
        Ask,           Tell,       Keep,         Keep,          Seat,       Keep,     Keep,     Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Over,      Keep,     Removal, // Seated
        Kick,   Keep,      Open,     Keep,          Keep,    Keep,           Out,  Tell,        Tell,
        Keep,          Tell,       Keep,         Keep,          Seat,       Watcher,  Keep,     Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    Keep,        OpenTurn, Over,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Removal, // Watching
        Kick,   RoundOver, Open,     Unasked,       Open,    Keep,           Out,  Tell,        Tell,
        Keep,          Tell,       Keep,         Keep,          Seat,       Keep,     Request,  Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    Keep,        Keep,     Over,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // Leaving
        Kick,   Keep,      Keep,     Keep,          Keep,    Keep,           Out,  Tell,        Tell,
        Keep,          LeaveRef,   Keep,         Keep,          Keep,       Keep,     Request,  Request,   Keep,
        Dismiss, Scores,       Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // Unwatching
        Kick,   Keep,      GiveUp,   Aside,         Keep,    Keep,           Out,  Tell,        Tell,
        Keep,          UnwatchRef, Keep,         Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Dismiss, Scores,       Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  LeaveIdle, LeaveIdle, Keep,      Keep,    LeaveIdle, Keep,     LeaveIdle, // LeaveDue
        Kick,   Keep,      Open,     LeaveIdle,     Keep,    Aside,          Out,  Tell,        Tell,
        Keep,          Tell,       Keep,         Keep,          Keep,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Keep, // Left
        Keep,   Keep,      Open,     Unasked,       Open,    Unasked,        Keep, Tell,        Tell,
        Ask,           Keep,       Report,       ReportW,       Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Queue,    Keep, // ReportedSeat
        Keep,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Tell,        Tell,
        Ask,           Tell,       Keep,         Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    Queue,       Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      QueueW,   Keep, // ReportedWatch
        Keep,   Keep,      Open,     Aside,         Open,    Keep,           Keep, Tell,        Tell,
        Ask,           Tell,       Report,       Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    AskOrGiveUp, Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // SeatQuestion
        Kick,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Tell,        Tell,
        Ask,           Tell,       Keep,         Keep,          Seat,       Keep,     Request,  Request,   Leave,
        PageOk,  Scores,       Rejoin,  GiveUp,  Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Keep, // WatchQuestion
        Keep,   Keep,      Open,     Aside,         Open,    Keep,           Keep, Tell,        Tell,
        Ask,           Tell,       Report,       Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Rewatch, Unwatch, Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Keep, // AwaitingSeat
        Keep,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Tell,        Tell,
        Ask,           Tell,       Report,       Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    AskOrGiveUp, Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Queue,     Keep,      Keep,      Keep,    Keep,      Keep,     Keep, // RemovedSeat
        Keep,   Keep,      Open,     Keep,          Keep,    Aside,          Keep, Tell,        Tell,
        Ask,           Tell,       Report,       Keep,          Seat,       Keep,     Request,  Request,   Keep,
        Keep,    Keep,         Keep,    Keep,    Keep,        Keep,     Keep,           Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      JoinSeat, Keep, // SeatPending
        Keep,   Keep,      OpenSeat, OpenSeat,      Keep,    Aside,          Keep, Tell,        Tell,
        Keep,          Tell,       Keep,         Keep,          Twice,      Keep,     Keep,     Keep,      Keep,
        Keep,    Keep,         Keep,    Keep,    PlaceUp,     JoinSeat, Close,          Keep,      Forget),
    row(Keep,  Keep,  Keep,      Keep,      Keep,      Keep,    Keep,      Keep,     Show, // SeatJoinSent
        Kick,   Keep,      OpenSeat, OpenSeat,      Keep,    Keep,           Keep, SeatRef,     Tell,
        Keep,          Tell,       Keep,         Keep,          Twice,      Keep,     Keep,     Keep,      Leave,
        PageOk,  Scores,       Keep,    Keep,    PlaceUp,     Keep,     Close,          Keep,      Forget),
};
// clang-format on

} // namespace table_records

constexpr TableRecords::Outcome TableRecords::outcome(State state, Event event)
{
    return table_records::table[std::size_t(state)][std::size_t(event)];
}
