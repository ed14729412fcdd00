#pragma once
// One record per table the client has dealings with beyond the lobby's list: what the client has under way
// with the service there or has open (its state), and the player's word on the seat (wants it, gave it up,
// said nothing, a tournament's), which only his own seat acts write. The table of what the game controller
// does with a record names every state against every event of a table, each cell split where the outcome
// depends on the word or on a fact the client knows of the table (the phase of its game, whether it is a
// tournament's, what of it is open, whether a row of it is known, whether its question's box is open,
// whether a tournament place is free, whether the lobby removed it). The first rule that names the state
// and the event and whose facts hold is the cell's; every Keep says why. GameController::carryOut does each
// outcome without looking at a fact again. docs/table_records.md lists every cell, generated from the table
// (listing()).
//
// The records' indexes answer the controller without a walk through every record: the questions waiting
// their turn, the one wait each record may have, the tournament seats' places and the seats waiting for
// one, the seats the player gave up, the leaves judged once the frames received are read.

#include "base/player_input.h"
#include "game_values/join_failed_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/table_info.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

class GameModel;
class GameWindow;

class TableRecords
{
public:
    // What the client has under way with the service at the table, or has open.
    enum class State : quint8 {
        None,          // no record
        JoinSent,      // his join is under way (a page's Join too: its model stays)
        RejoinSent,    // the join of his Yes to the question about his seat is under way
        WatchSent,     // a watch is under way: his, or the client's own after a kick
        Opening,       // his join succeeded at a table not known: its frames wait for its snapshot
        Seated,        // he holds a seat: its page, its model followed without page, or neither (a seat given up)
        Watching,      // he watches: its page
        Leaving,       // a leave is under way
        Unwatching,    // an unwatch is under way
        GivenUp,       // a seat given up before the link closed or the client quit: its login's report awaited
        Left,          // the client is done with the table for the session: left, unwatched, or declined
        ReportedSeat,  // a seat reported (at login, or unasked): waits for its snapshot, or asks from its own
        ReportedWatch, // a watch the login reported: waits for a snapshot
        SeatQuestion,  // he is asked whether to rejoin his seat, or waits his turn to be
        WatchQuestion, // he is asked whether to watch on, or waits his turn to be
        AwaitingSeat,  // events show him seated, or a tournament's join came unasked: its seat notice awaited
        RemovedSeat,   // he closed the page of a removed table while seated: asked should it play on
        SeatPending,   // a tournament seat not joined yet: its table unknown, or no place free
        SeatJoinSent,  // a tournament seat's join is under way
        Finished,      // the table's tournament is over: its page stays for its scores
    };
    static constexpr std::size_t stateCount = std::size_t(State::Finished) + 1;

    // What happens to a table.
    enum class Event : quint8 {
        Early, // a server's event of the table before the login told the player's id
        // A frame of the table's game, by what it tells of the game; the phase it tells is noted before its
        // one decision, and whether it shows him seated is a fact (shown).
        Other,     // it tells nothing of the game
        NoGame,    // the table's state in its initial phase: no game runs
        NoHand,    // the table's state with no hand in play: whether a game runs, it does not tell
        Move,      // a move of a hand in play, or the table's state with a hand in play
        NewGame,   // a new game's first hand starts
        HandStart, // a later hand of a game starts
        Ready,     // the ready request: no game of his runs, but after a hand that ended with the game going on
        HandEnd,   // a hand ends and the game goes on
        GameEnd,   // the game's last hand ends
        RoundEnd,  // a tournament round ends at the table
        // The lobby and the service.
        Snapshot,      // the table's snapshot: the lobby's, a seat notice's, or a lobby query's
        Removed,       // the lobby removed the table
        Kicked,        // the server put him out of his seat
        KickedToWatch, // the same, for the kick after which the client watches on
        RoundOver,     // a tournament round ended at a table he watches
        // Answers and notices.
        Joined,         // a join succeeded that the connection had under way
        JoinedUnasked,  // a join succeeded that nothing asked for
        Watched,        // a watch succeeded that the connection had under way
        WatchedUnasked, // a watch succeeded that nothing asked for
        LeaveDone,      // a leave succeeded
        UnwatchDone,    // an unwatch succeeded
        JoinRefused,    //
        WatchRefused,   //
        AlreadySeated,  // a watch refused: he sits there
        LeaveRefused,   //
        UnwatchRefused, //
        SeatReported,   // the login's notice: he sits there
        WatchReported,  // the login's notice: he watches there
        SeatNotice,     // a tournament seat: the server's, the login's, or one he chose to rejoin
        PickedUp,       // a tournament moved him on and he watches the table on
        // The player and the client.
        Join,         // his Join: a join goes (the lobby, an invitation, a page, a quick join's table), or the open page comes in front
        Watch,        // a watch goes: his, his Join of a full table, or the client's own
        Leave,        // his Leave on the page
        KickOk,       // his Ok on the page's notice of a kick
        RemovalOk,    // his Ok on the page's notice of the table's removal
        ScoresClosed, // he closed a tournament round's scores
        Yes,          // his answer to the question about his seat there
        No,           //
        WatchYes,     // his answer to the question whether to watch on
        WatchNo,      //
        Play,         // his Play on the page: ready for the game
        LeaveNow,     // his Leave Now as he quits: a seat he gave up is left whatever runs there
        // The session.
        Read,           // the frames received are read: a leave due is judged
        TimeOut,        // the record's wait ran out
        Turn,           // a place freed for the tournament seat waiting first
        TournamentOver, // the table's tournament is over
        LoginDone,      // the login told the player's id, his seats and his tournaments
        LinkClosed,     // the link closed: its session's records go
    };
    static constexpr std::size_t eventCount = std::size_t(Event::LinkClosed) + 1;

    // The player's word on the seat, written only by his seat acts (Join, Yes, Play; Leave, No, Leave Now;
    // a registration's seat) and kept across a lost link and, given up, across a quit.
    enum class Word : quint8 {
        Unsaid,     // he said nothing of a seat there
        Wants,      // he wants the seat
        GaveUp,     // he gave it up: left once no game of his runs, never rejoined
        Tournament, // a tournament's seat: only the tournament ends it
    };
    static constexpr std::size_t wordCount = 4;

    // The facts a cell may depend on.
    // What the table's events told of its game, after the event.
    enum class Phase : quint8 {
        Unknown,      // nothing told yet (a new record, or one that outlived its link)
        InPlay,       // a hand is in play
        BetweenHands, // between two hands of a game that goes on
        BetweenGames, // no game runs
        RoundEnded,   // a tournament round ended
    };
    static constexpr std::size_t phaseCount = std::size_t(Phase::RoundEnded) + 1;
    // Whose table it is, as the client knows it: a tournament seat's, or the row's game type.
    enum class Kind : quint8 { Unknown, Regular, Tournament };
    static constexpr std::size_t kindCount = 3;
    // What of the table the client has open.
    enum class Open : quint8 { Nothing, Model, Page };
    static constexpr std::size_t openCount = 3;
    struct Facts
    {
        Phase phase = Phase::Unknown;
        Kind kind = Kind::Unknown;
        Open open = Open::Nothing;
        Word word = Word::Unsaid;
        // A row of the table is known (the lobby's, the record's, the model's).
        bool row = false;
        // The box of its question is open.
        bool box = false;
        // A tournament place is free for it, or held by it.
        bool place = false;
        // The lobby removed the table, and nothing of it came since.
        bool gone = false;
        // A tournament seat of it waits its turn for a place.
        bool queued = false;
        // The record waits for something (a notice, a report, an answer, a pause).
        bool due = false;
        // The frame shows him seated (his tiles, his turn, his seat named).
        bool shown = false;
        // The watch under way went for his Join of a full table.
        bool forJoin = false;
    };

    // The facts a rule asks for: a set of the values it takes for each fact.
    struct When
    {
        quint8 phases = (1u << phaseCount) - 1;
        quint8 kinds = (1u << kindCount) - 1;
        quint8 opens = (1u << openCount) - 1;
        quint8 words = (1u << wordCount) - 1;
        // For each flag, bit 0 takes false and bit 1 true.
        quint8 row = 3, box = 3, place = 3, gone = 3, queued = 3, due = 3, shown = 3, forJoin = 3;

        constexpr bool holds(const Facts& f) const
        {
            return (phases >> int(f.phase) & 1) && (kinds >> int(f.kind) & 1) && (opens >> int(f.open) & 1)
                   && (words >> int(f.word) & 1) && (row >> int(f.row) & 1) && (box >> int(f.box) & 1)
                   && (place >> int(f.place) & 1) && (gone >> int(f.gone) & 1) && (queued >> int(f.queued) & 1)
                   && (due >> int(f.due) & 1) && (shown >> int(f.shown) & 1) && (forJoin >> int(f.forJoin) & 1);
        }
        constexpr When operator&(const When& o) const
        {
            return {quint8(phases & o.phases), quint8(kinds & o.kinds), quint8(opens & o.opens),
                    quint8(words & o.words),   quint8(row & o.row),     quint8(box & o.box),
                    quint8(place & o.place),   quint8(gone & o.gone),   quint8(queued & o.queued),
                    quint8(due & o.due),       quint8(shown & o.shown),   quint8(forJoin & o.forJoin)};
        }
        constexpr bool operator==(const When&) const = default;
    };

    // What the client does.
    enum class Outcome : quint8 {
        Keep,          // nothing; the rule says why
        Await,         // AwaitingSeat, waiting seatNoticeWaitMs for the seat notice
        Request,       // the request: JoinSent or WatchSent, keeping the row he saw
        Open,          // the request's success: the page opens from the row (again: told again); Seated or Watching
        Hold,          // his join's success without a row: Opening, the table's frames held, its snapshot asked
        OpenHeld,      // the snapshot of a table opening: its page opens, the frames held replayed
        UndoWatch,     // a watch's success at a table the client knows nothing of: unwatched (Left), told
        Refused,       // the request's refusal, told: the record goes
        RefusedPage,   // a page's join refused, told on the page: Watching again
        Reask,         // the Yes's join refused, told: asked again in turn
        Tell,          // the refusal is told; nothing else
        Ask,           // "already seated": SeatQuestion, asked at once (a seat's box open comes in front)
        Report,        // ReportedSeat: asked after a snapshot or reportWaitMs; no row: its snapshot asked
        ReportWatch,   // ReportedWatch: asked after a snapshot; none within reportWaitMs: unwatched
        Queue,         // SeatQuestion, asked in turn once the frame is read (its box open: at once, anew)
        QueueWatch,    // WatchQuestion, the same
        Countdown,     // the open question tells when the new game's buy-in is held, or that it was
        Rejoin,        // a join: RejoinSent
        RejoinSeat,    // a tournament's seat, as its SeatNotice: SeatJoinSent
        Rewatch,       // a watch: WatchSent
        LeaveSoon,     // the leave due is judged once the frames received are read (Read)
        LeaveNow,      // leave: Leaving (a page stays until the answer)
        GiveUp,        // Seated, given up: its page closes, its model follows the game; judged once the frames are read
        HeldGivenUp,   // his watch found the seat he gave up: Seated, told that it is left once no game runs
        Resume,        // a seat given up that outlived the link is there still: Seated; judged once the frames are read
        NewGame,       // a new game began before the seat given up could be left: told (its buy-in held); Seated
        Crossed,       // a new game began while his leave was under way: told with the leave's answer
        Remember,      // a seat given up outlives the link: GivenUp, its model closed, phase unknown
        AwaitReport,   // GivenUp waits reportWaitMs for the login's report of the seat
        Decline,       // a tournament's seat declined: Left, never left (its events dropped)
        Unwatch,       // unwatch: Unwatching (a page stays until the answer)
        UnwatchGiveUp, // unwatch: Left
        LeaveUnasked,  // a seat nobody asked for at a table known to be no tournament's: leave, Leaving
        LeaveAside,    // the same, the record staying as it is
        RetryUnasked,  // the leave of a seat nobody asked for refused: told, tried again after a pause (past the
                       // retries, he is asked about it)
        AwaitNotice,   // a seat nobody asked for at a tournament's table: AwaitingSeat, its notice awaited
        UnwatchUnasked, // a watch nobody asked for: unwatch, Unwatching
        UnwatchAside,  // the same, the record staying as it is
        Out,           // the leave's or unwatch's success: page and model close: Left (a crossed game told)
        FollowSeat,    // a tournament seat's join after the page's Leave: Seated, the page closing
        ClosePage,     // the page closes; the model follows the game
        CloseModel,    // page and model close; the record stays as it is
        UnwatchAsked,  // the page's Leave with its seat's question open: unwatch, page and model close
        Close,         // page, model and record go
        SeatRemoved,   // the removal's Ok at a seat: page and model close, RemovedSeat
        UnwatchClose,  // a watcher's Ok on a removal: unwatch, page and model close: Unwatching
        UnwatchScores, // a watcher closed the round's scores: unwatch, the page closing: Unwatching
        ShowRemoval,   // the page shows the removal
        ShowKick,      // the page shows the kick: Watching
        ShowKickWatch, // the page shows the kick; the client watches on: WatchSent
        SeatJoin,      // the seat's join goes: SeatJoinSent, a place taken
        SeatHold,      // SeatPending, a place held while its table is not known (seatUnlistedMs)
        SeatQueue,     // SeatPending, queued for a place
        Adopt,         // the join under way answers the seat: SeatJoinSent
        OpenSeat,      // the seat's join succeeded: Seated, its page in its place
        FollowQueued,  // the same with every place taken: Seated, followed without page, queued for a place
        SeatUnknown,   // the seat's join succeeded at a table not known: SeatPending, opens with its snapshot
        SeatRef,       // the seat's join refused, told as the client's own: the record goes
        SeatRefOpen,   // the same at a table open: Seated, its page told
        PlaceUp,       // holds no place any more; the seats waiting take the places freed
        OpenTurn,      // its page opens
        Twice,         // a second seat for the table: a line, once a table
        Watcher,       // he watches on: Watching
        RoundOut,      // unwatch: Unwatching, the page staying for the round's scores
        Finish,        // Finished: the page stays for the tournament's scores
        RetryLeave,    // his leave refused: Seated, told (on the page when open), tried again once no game runs
    };
    static constexpr std::size_t outcomeCount = std::size_t(Outcome::RetryLeave) + 1;

    using StateSet = std::uint32_t;
    using EventSet = std::uint64_t;
    static_assert(stateCount <= 32 && eventCount <= 64);

    // One rule of the table: the states and events it names, the facts it asks for, its outcome and,
    // for a Keep, why. A rule of the rest names the cells of its states and events that no rule above
    // decides whatever the facts: the others it names are theirs. A rule of cells that cannot come about
    // says why (a page's input without a page, a wait that no record of the state has): nothing is done.
    enum class Reach : quint8 { Named, Rest, Never };
    struct Rule
    {
        StateSet states;
        EventSet events;
        When when;
        Outcome outcome;
        const char* why;
        Reach reach = Reach::Named;
    };
    static std::span<const Rule> rules();
    // The index of the rule that decides the cell with these facts.
    static std::size_t ruleFor(State state, Event event, const Facts& facts);
    static Outcome outcome(State state, Event event, const Facts& facts)
    {
        return rules()[ruleFor(state, event, facts)].outcome;
    }
    static bool isTournament(const TableInfo& table) { return table.gameType == GameType::Tournament; }
    // The phase a frame (or a round's end) leaves: a ready request says no game of his runs, but after a hand's
    // end that said the game goes on; the table's state without a hand says nothing of the game.
    static Phase phaseAfter(Phase before, Event news);
    // Every cell of the table with its outcome and reason, each split by the facts its rules ask for, in
    // Markdown: the text of docs/table_records.md.
    static QString listing();
    static const char* name(State state);
    static const char* name(Event event);
    static const char* name(Outcome outcome);
    static const char* name(Word word);

    // What a question asks.
    enum class Question : quint8 { Rejoin, AlreadySeated, Watch };

    // What an event tells beyond its kind.
    struct Detail
    {
        join_failed_reason::enum_t joinReason = join_failed_reason::NOT_ALLOWED;
        // A refusal's reason.
        QString text{};
        kick_reason::enum_t kick = kick_reason::KICKED;
        // A seat notice's.
        qint32 tournamentId = -1;
        int reason = 0;
        // A ready request's end.
        QDateTime readyBy{};
        // A watch that goes for his Join of a full table.
        bool forJoin = false;
        // The frame shows him seated.
        bool shown = false;
    };
    // The word the event writes where it is his seat act at a record in that state with that word; none
    // where it writes nothing. A join that goes is his unless it is a tournament seat's.
    static std::optional<Word> wordAfter(Event event, State state, Word word, const Detail& detail);

    struct Record
    {
        State state = State::None;
        // The table as the client knew it when it asked or was told; newer snapshots replace it.
        std::optional<TableInfo> row;
        GameModel* model = nullptr;
        // The main window's pages hold the window; it may go before the controller does.
        QPointer<GameWindow> window;
        Phase phase = Phase::Unknown;
        // When the ready time of a new game at the table ends (its buy-in is held then); null without.
        QDateTime newGameBy;
        // The lobby removed the table, and nothing of it came since.
        bool gone = false;
        Question question = Question::Rejoin;
        // Its question's box is open.
        bool asking = false;
        // A second seat notice for it was told.
        bool twiceTold = false;
        // A new game began while its leave was under way.
        bool crossed = false;
        // Its watch under way went for his Join of a full table.
        bool forJoin = false;
        // The refusals of its leave in a row.
        int refusals = 0;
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
    };

    // Every record, the player's too, lies within it: past it, the records the client is done with make room,
    // the seats the server reports wait in order for a record to free, and what else the service brings
    // unasked is answered without one.
    static constexpr std::size_t maxRecords = 32768;
    // The words of each kind (seats given up, seats wanted) remembered across a quit, a player: the latest said.
    static constexpr std::size_t maxGivenUp = 256;

    Record* find(qint32 tableId) { return const_cast<Record*>(std::as_const(*this).find(tableId)); }
    const Record* find(qint32 tableId) const
    {
        const auto it = records_.find(tableId);
        return it == records_.end() ? nullptr : &it->second;
    }
    // The table's record, made in the state given when there is none; null when every record is taken by
    // one the client is not done with.
    Record* enter(qint32 tableId, State state);
    bool full() const { return records_.size() >= maxRecords && left_.empty(); }
    void set(qint32 tableId, Record& record, State state);
    // The player's word on the table's seat, kept apart from the records, which come and go: only his acts
    // write it, and only the seat's end (left, put out, its tournament over) takes it back.
    Word word(qint32 tableId) const
    {
        const auto it = words_.find(tableId);
        return it == words_.end() ? Word::Unsaid : it->second;
    }
    void setWord(qint32 tableId, Word word);
    const std::map<qint32, Word>& words() const { return words_; }
    // The tables of that word, at most that many of those said last, oldest first.
    std::vector<qint32> latestWords(Word word, std::size_t most) const;
    bool takeWordsChanged() { return std::exchange(wordsChanged_, false); }
    void erase(qint32 tableId);
    std::size_t count(State state) const { return counts_[std::size_t(state)]; }
    std::size_t size() const { return records_.size(); }
    const std::map<qint32, Record>& all() const { return records_; }
    std::map<qint32, Record>& all() { return records_; }

    // The record's one wait; a change of state ends it.
    void wait(qint32 tableId, Record& record, qint64 due);
    std::optional<qint64> nextDue() const
    {
        return due_.empty() ? std::nullopt : std::optional(due_.begin()->first);
    }
    // The tables whose wait runs out by then; each wait ends once its time-out is decided (endWait).
    std::vector<qint32> takeDue(qint64 now);
    void endWait(qint32 tableId, qint64 due);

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

    // The seats the player gave up that the service may hold (Seated, Leaving, GivenUp), and whether that set,
    // or the state of a seat in it, changed since asked.
    const std::set<qint32>& givenUp() const { return givenUp_; }
    bool takeGivenUpChanged() { return std::exchange(givenUpChanged_, false); }

    // The seats whose leave is judged once the frames received are read.
    std::set<qint32> judging;

    // The seats reported while every record was taken, in order, with their tournament (-1 for a seat the
    // login reported): they get their records as records free.
    std::deque<std::pair<qint32, qint32>> overflow;

private:
    void index(qint32 tableId, Record& record, State from);
    void indexGivenUp(qint32 tableId);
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
    std::set<qint32> givenUp_;
    bool givenUpChanged_ = false;
    // The Left records, oldest first: they make room for new ones past the bound.
    std::map<quint64, qint32> left_;
    std::map<qint32, Word> words_;
    // When each word was said last, in the order of saying.
    std::map<qint32, quint64> saidAt_;
    quint64 sayings_ = 0;
    bool wordsChanged_ = false;
};
