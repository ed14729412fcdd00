#include "game_controller/table_records.h"

#include <QDebug>

#include <climits>

namespace {

using S = TableRecords::State;
using E = TableRecords::Event;
using P = TableRecords::Phase;
using K = TableRecords::Kind;
using O = TableRecords::Open;
using W = TableRecords::When;
using R = TableRecords::Rule;
using StateSet = TableRecords::StateSet;
using EventSet = TableRecords::EventSet;
using enum TableRecords::Outcome;

template<class... T>
constexpr StateSet in(T... states)
{
    return ((StateSet(1) << int(states)) | ...);
}
template<class... T>
constexpr EventSet on(T... events)
{
    return ((EventSet(1) << int(events)) | ...);
}
constexpr StateSet anyState = StateSet((std::uint64_t(1) << TableRecords::stateCount) - 1);
constexpr EventSet anyEvent = (EventSet(1) << (TableRecords::eventCount - 1) << 1) - 1;

template<class... T>
constexpr W phase(T... phases)
{
    return W{.phases = quint8(((1u << int(phases)) | ...))};
}
template<class... T>
constexpr W kind(T... kinds)
{
    return W{.kinds = quint8(((1u << int(kinds)) | ...))};
}
template<class... T>
constexpr W opened(T... opens)
{
    return W{.opens = quint8(((1u << int(opens)) | ...))};
}

// The facts, as the rules ask for them.
// No game runs (its last hand ended, or none began).
constexpr W betweenGames = phase(P::BetweenGames);
constexpr W roundEnded = phase(P::RoundEnded);
constexpr W tournament = kind(K::Tournament);
constexpr W regular = kind(K::Regular);
constexpr W page = opened(O::Page);
constexpr W model = opened(O::Model);
constexpr W openAtAll = opened(O::Model, O::Page);
constexpr W row{.row = 2};
constexpr W box{.box = 2};
constexpr W place{.place = 2};
constexpr W alive{.gone = 1};
constexpr W queued{.queued = 2};
constexpr W notQueued{.queued = 1};
constexpr W noWait{.due = 1};

constexpr R cell(StateSet s, EventSet e, TableRecords::Outcome o)
{
    return {s, e, W{}, o, nullptr};
}
constexpr R cell(StateSet s, EventSet e, W w, TableRecords::Outcome o)
{
    return {s, e, w, o, nullptr};
}
constexpr R keep(StateSet s, EventSet e, const char* why)
{
    return {s, e, W{}, Keep, why};
}
constexpr R keep(StateSet s, EventSet e, W w, const char* why)
{
    return {s, e, w, Keep, why};
}
// Nothing, for the cells of these states and events that no rule above decides.
constexpr R rest(StateSet s, EventSet e, const char* why)
{
    return {s, e, W{}, Keep, why, TableRecords::Reach::Rest};
}
// The cells of these states and events that no rule above decides cannot come about: why.
constexpr R never(StateSet s, EventSet e, const char* why)
{
    return {s, e, W{}, Keep, why, TableRecords::Reach::Never};
}
constexpr R never(StateSet s, EventSet e, W w, const char* why)
{
    return {s, e, w, Keep, why, TableRecords::Reach::Never};
}

// The table's events that a frame of the game brings.
constexpr EventSet tableNews = on(E::Other, E::Seat, E::NoGame, E::HandStart, E::Move, E::Ready, E::HandEnd, E::GameEnd,
                                  E::RoundEnd);
constexpr EventSet kicks = on(E::Kicked, E::KickedToWatch);
constexpr EventSet outs = on(E::LeaveDone, E::UnwatchDone);
constexpr EventSet pageInputs = on(E::Leave, E::KickOk, E::RemovalOk, E::ScoresClosed);

// The states that hold a question, a report or a wait for a notice: no page, no request of theirs under way.
constexpr StateSet waiting = in(S::ReportedSeat, S::ReportedWatch, S::SeatQuestion, S::WatchQuestion,
                                S::AwaitingSeat, S::RemovedSeat);
// The states where a tournament's seat notice is taken as a new seat; those of them without a model, where
// a place may be taken or none free.
constexpr StateSet seatable = in(S::None, S::WatchSent, S::Seated, S::Watching, S::Unwatching, S::GivenUp, S::Left) | waiting;
constexpr StateSet seatableUnopened = seatable & ~in(S::Seated, S::Watching);
// The states whose record may have a page.
constexpr StateSet withPage = in(S::JoinSent, S::RejoinSent, S::WatchSent, S::Seated, S::Watching, S::Leaving,
                                 S::Unwatching, S::SeatQuestion, S::SeatJoinSent);
// The states whose record goes with the link unless a page or a question's box is open.
constexpr StateSet ofTheSession = in(S::JoinSent, S::RejoinSent, S::WatchSent, S::Seated, S::Watching, S::Unwatching,
                                     S::ReportedSeat, S::ReportedWatch, S::SeatQuestion, S::WatchQuestion,
                                     S::SeatJoinSent);

// The table, rule by rule; the first that names the cell and whose facts hold decides it.
constexpr R table[] = {
    keep(anyState, on(E::Early), "nothing is decided before the login: the connection holds the service's frames until it"),
    // A wait's end and a place's turn come only to records that wait for them.
    never(anyState, on(E::TimeOut), noWait, "the record waits for nothing"),
    never(anyState, on(E::Turn), notQueued, "a place goes only to the seat waiting first for one"),
    // The end of a tournament comes to the records of its tables.
    never(anyState, on(E::TournamentOver), kind(K::Regular, K::Unknown), "the table is no tournament's"),
    // The login and the link's end come to the records there are.
    never(in(S::None), on(E::LoginDone, E::LinkClosed, E::TournamentOver), "no record"),

    // A tournament's seat notice, wherever it is a new seat.
    cell(seatable, on(E::SeatNotice), place & row, SeatJoin),
    cell(seatableUnopened & ~in(S::WatchQuestion, S::RemovedSeat), on(E::SeatNotice), place, SeatHold),
    cell(seatableUnopened, on(E::SeatNotice), SeatQueue),
    never(in(S::Seated, S::Watching), on(E::SeatNotice), "an open table has its row and a place"),
    cell(in(S::JoinSent, S::RejoinSent), on(E::SeatNotice), Adopt),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::SeatNotice), Twice),

    // The removal and the kicks, where a page shows them.
    keep(in(S::WatchSent), on(E::KickedToWatch), page, "the client's watch after the last kick is under way"),
    keep(in(S::Seated, S::Watching, S::Unwatching), on(E::Removed), page & tournament & roundEnded,
         "its page shows the round's scores"),
    cell(withPage, on(E::Removed), page, ShowRemoval),
    cell(withPage, on(E::Kicked), page, ShowKick),
    cell(withPage & ~in(S::WatchSent), on(E::KickedToWatch), page, ShowKickWatch),
    // A page stays for the round's scores, whatever answer comes.
    keep(in(S::Seated, S::Watching, S::Unwatching), outs, page & roundEnded, "its page stays for the round's scores"),

    // ---- None: no record.
    cell(in(S::None), on(E::Seat), Await),
    keep(in(S::None), (tableNews & ~on(E::Seat)) | on(E::Snapshot, E::Removed, E::RoundOver) | kicks,
         "no record: its events are no one's (a line once a table)"),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Joined), row, Open),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Joined), Hold),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Watched), row, Open),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Watched), UndoWatch),
    cell(in(S::None, S::Left), on(E::JoinedUnasked), regular, LeaveUnasked),
    cell(in(S::None, S::Left), on(E::JoinedUnasked), tournament, AwaitNotice),
    cell(in(S::None, S::Left), on(E::JoinedUnasked), Report),
    cell(in(S::None, S::Left), on(E::WatchedUnasked), UnwatchUnasked),
    cell(in(S::None), on(E::PickedUp), UnwatchUnasked),
    keep(in(S::Left), on(E::PickedUp), "the client is done with the table for the session"),
    cell(in(S::None, S::Left), on(E::JoinRefused, E::WatchRefused), Tell),
    cell(in(S::None, S::Left), on(E::AlreadySeated), Ask),
    keep(in(S::None, S::Left), outs | on(E::LeaveRefused, E::UnwatchRefused),
         "no leave or unwatch of the client's is under way there"),
    keep(in(S::None, S::Left), on(E::SeatReported), tournament, "a tournament's seat comes with its own notice"),
    cell(in(S::None, S::Left), on(E::SeatReported), Report),
    cell(in(S::None, S::Left), on(E::WatchReported), ReportWatch),
    cell(in(S::None, S::Left), on(E::JoinSent, E::WatchSent), Request),

    // ---- Left: done with the table for the session.
    keep(in(S::Left), tableNews | on(E::Snapshot, E::Removed, E::RoundOver) | kicks,
         "the client is done with the table for the session: its events are dropped"),
    cell(in(S::Left), on(E::LinkClosed), Close),

    // ---- JoinSent, RejoinSent: his join is under way.
    keep(in(S::JoinSent, S::RejoinSent), tableNews | on(E::Snapshot, E::Removed, E::RoundOver),
         "the join's answer decides; a page's model takes the events"),
    cell(in(S::JoinSent, S::RejoinSent), kicks, Close),
    cell(in(S::JoinSent, S::RejoinSent, S::WatchSent), on(E::Joined), row, Open),
    cell(in(S::JoinSent, S::RejoinSent, S::WatchSent), on(E::Joined), Hold),
    keep(in(S::JoinSent, S::RejoinSent), on(E::JoinedUnasked, E::Watched), "his join's own answer follows"),
    keep(in(S::JoinSent, S::RejoinSent), on(E::WatchedUnasked), openAtAll, "the page's watch: the player's own"),
    cell(in(S::JoinSent, S::RejoinSent), on(E::WatchedUnasked), UnwatchAside),
    keep(in(S::JoinSent, S::RejoinSent), outs, "no leave or unwatch of the client's is under way there"),
    cell(in(S::JoinSent), on(E::JoinRefused), page, RefusedPage),
    cell(in(S::JoinSent), on(E::JoinRefused), Refused),
    cell(in(S::RejoinSent), on(E::JoinRefused), Reask),
    cell(in(S::JoinSent, S::RejoinSent), on(E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::JoinSent, S::RejoinSent), on(E::AlreadySeated, E::UnwatchRefused),
         "an answer to no request of this record: the join's decides"),
    keep(in(S::JoinSent, S::RejoinSent), on(E::SeatReported, E::WatchReported, E::PickedUp),
         "the join's answer decides"),
    keep(in(S::JoinSent, S::RejoinSent), on(E::JoinSent, E::WatchSent),
         "a repeat while the first is unanswered: the connection holds it back"),
    cell(in(S::JoinSent, S::RejoinSent), on(E::Leave), page, Unwatch),
    cell(in(S::JoinSent, S::RejoinSent), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::JoinSent, S::RejoinSent), on(E::RemovalOk), page, UnwatchClose),

    // ---- WatchSent: his watch, or the client's own after a kick, is under way.
    keep(in(S::WatchSent), tableNews | on(E::Snapshot, E::Removed, E::RoundOver),
         "the watch's answer decides; a page's model takes the events"),
    cell(in(S::WatchSent), kicks, Close),
    cell(in(S::WatchSent), on(E::JoinedUnasked), regular, LeaveAside),
    keep(in(S::WatchSent), on(E::JoinedUnasked), tournament, "a tournament's seat: its notice follows"),
    cell(in(S::WatchSent), on(E::JoinedUnasked), Report),
    cell(in(S::WatchSent), on(E::Watched), row, Open),
    cell(in(S::WatchSent), on(E::Watched), UndoWatch),
    keep(in(S::WatchSent), on(E::WatchedUnasked), "his watch's own answer follows"),
    keep(in(S::WatchSent), outs, "no leave or unwatch of the client's is under way there"),
    cell(in(S::WatchSent), on(E::WatchRefused), Refused),
    cell(in(S::WatchSent), on(E::JoinRefused, E::LeaveRefused), Tell),
    cell(in(S::WatchSent), on(E::AlreadySeated), Ask),
    keep(in(S::WatchSent), on(E::UnwatchRefused, E::SeatReported, E::WatchReported, E::PickedUp),
         "the watch's answer decides"),
    keep(in(S::WatchSent), on(E::JoinSent, E::WatchSent),
         "a repeat while the first is unanswered: the connection holds it back"),
    cell(in(S::WatchSent), on(E::Leave), page, Unwatch),
    cell(in(S::WatchSent), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::WatchSent), on(E::RemovalOk), page, UnwatchClose),

    // ---- Opening: his join succeeded at a table not known; its frames wait for its snapshot.
    cell(in(S::Opening), on(E::Snapshot), OpenHeld),
    cell(in(S::Opening), on(E::TimeOut), Queue),
    cell(in(S::Opening), kicks | on(E::LinkClosed), Close),
    cell(in(S::Opening), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    never(in(S::Opening), tableNews & ~on(E::RoundEnd), "its game frames wait with the connection until it opens"),
    rest(in(S::Opening), anyEvent & ~pageInputs & ~on(E::Turn, E::TournamentOver),
         "its frames wait with the connection until its snapshot opens it"),

    // ---- Seated: he holds a seat, its page open, or a tournament's table followed without page.
    cell(in(S::Seated), on(E::GameEnd, E::RoundEnd), model, Close),
    keep(in(S::Seated, S::Watching), tableNews | on(E::Snapshot), "its events go to its model"),
    keep(in(S::Seated), on(E::RoundOver), "a seat's round ends with its own scores"),
    cell(in(S::Seated), on(E::Removed) | kicks, Close),
    never(in(S::Watching), on(E::Removed) | kicks, "a watch's record has its page"),
    cell(in(S::Seated), on(E::Joined), Open),
    cell(in(S::Watching), on(E::Joined, E::Watched), Open),
    keep(in(S::Seated), on(E::JoinedUnasked, E::Watched, E::WatchedUnasked, E::AlreadySeated),
         "he sits there already"),
    cell(in(S::Seated), on(E::LeaveDone), Out),
    keep(in(S::Seated), on(E::UnwatchDone, E::UnwatchRefused), "an unwatch's answer ends no seat"),
    cell(in(S::Seated, S::Watching), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::Seated, S::Watching), on(E::SeatReported, E::WatchReported),
         "the table is open: the login's notice asks nothing"),
    cell(in(S::Seated), on(E::PickedUp), Watcher),
    keep(in(S::Seated), on(E::JoinSent, E::WatchSent), "the lobby's Join and Watch bring the open page in front"),
    cell(in(S::Seated), on(E::Leave), page & tournament & roundEnded, Close),
    cell(in(S::Seated), on(E::Leave), page & tournament, ClosePage),
    cell(in(S::Seated), on(E::Leave), page & betweenGames, LeaveNow),
    cell(in(S::Seated), on(E::Leave), page, LeaveAtEnd),
    cell(in(S::Seated), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::Seated), on(E::RemovalOk), page & tournament, Close),
    cell(in(S::Seated), on(E::RemovalOk), page, SeatRemoved),
    cell(in(S::Seated), on(E::Turn), OpenTurn),
    cell(in(S::Seated), on(E::TournamentOver), tournament & page, Finish),
    cell(in(S::Seated), on(E::TournamentOver), tournament, Close),
    cell(in(S::Watching), on(E::TournamentOver), tournament, Finish),

    // ---- Watching: he watches, its page open.
    cell(in(S::Watching), on(E::RoundOver), RoundOut),
    cell(in(S::Watching), on(E::JoinedUnasked), regular, LeaveUnasked),
    keep(in(S::Watching), on(E::JoinedUnasked), "a tournament's seat: its notice follows"),
    keep(in(S::Watching), on(E::WatchedUnasked, E::AlreadySeated, E::PickedUp, E::WatchSent),
         "he watches there already"),
    cell(in(S::Watching), outs, Out),
    keep(in(S::Watching), on(E::UnwatchRefused), "no unwatch of his is under way"),
    cell(in(S::Watching), on(E::JoinSent), Request),
    // He watches with the page open.
    cell(in(S::Watching), on(E::Leave), tournament & roundEnded, Close),
    cell(in(S::Watching), on(E::Leave), tournament & W{.gone = 2}, Close),
    cell(in(S::Watching), on(E::Leave), Unwatch),
    cell(in(S::Watching), on(E::KickOk), Close),
    cell(in(S::Watching), on(E::RemovalOk), UnwatchClose),
    cell(in(S::Watching), on(E::ScoresClosed), UnwatchScores),

    // ---- Leaving: a leave is under way.
    cell(in(S::Leaving), on(E::HandStart), betweenGames, NewGame),
    keep(in(S::Leaving), tableNews | on(E::Snapshot, E::Removed, E::RoundOver), "the leave's answer decides"),
    cell(in(S::Leaving), kicks, Close),
    keep(in(S::Leaving), on(E::Joined, E::JoinedUnasked, E::Watched, E::WatchedUnasked),
         "his leave under way stands: its answer decides"),
    cell(in(S::Leaving), on(E::LeaveDone), Out),
    keep(in(S::Leaving), on(E::UnwatchDone, E::UnwatchRefused), "an unwatch's answer ends no seat"),
    cell(in(S::Leaving), on(E::JoinRefused, E::WatchRefused), Tell),
    cell(in(S::Leaving), on(E::LeaveRefused), page & alive, PageRefusal),
    cell(in(S::Leaving), on(E::LeaveRefused), RetryLeave),
    keep(in(S::Leaving), on(E::AlreadySeated, E::SeatReported, E::WatchReported, E::SeatNotice, E::PickedUp),
         "his leave under way stands: its answer decides"),
    cell(in(S::Leaving, S::Unwatching, S::LeaveDue, S::GivenUp), on(E::JoinSent, E::WatchSent), Request),
    cell(in(S::Leaving, S::Unwatching), on(E::KickOk, E::RemovalOk), page, CloseModel),
    cell(in(S::Leaving, S::Unwatching), on(E::ScoresClosed), page, Close),
    keep(in(S::Leaving, S::Unwatching), on(E::Leave), "his leave or unwatch is under way"),
    cell(in(S::Leaving, S::LeaveDue), on(E::LinkClosed), Remember),

    // ---- Unwatching: his unwatch is under way.
    keep(in(S::Unwatching), tableNews | on(E::Snapshot, E::Removed, E::RoundOver), "the unwatch's answer decides"),
    cell(in(S::Unwatching), kicks, Close),
    cell(in(S::Unwatching), on(E::Joined), tournament, FollowSeat),
    cell(in(S::Unwatching), on(E::Joined), betweenGames, LeaveNow),
    cell(in(S::Unwatching), on(E::Joined), LeaveAtEnd),
    cell(in(S::Unwatching), on(E::JoinedUnasked), regular, LeaveAside),
    keep(in(S::Unwatching), on(E::JoinedUnasked), tournament, "a tournament's seat: its notice follows"),
    cell(in(S::Unwatching), on(E::JoinedUnasked), Report),
    keep(in(S::Unwatching), on(E::Watched, E::WatchedUnasked, E::AlreadySeated, E::SeatReported, E::WatchReported,
                               E::PickedUp),
         "his unwatch under way stands: its answer decides"),
    cell(in(S::Unwatching), outs, Out),
    cell(in(S::Unwatching), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    cell(in(S::Unwatching), on(E::UnwatchRefused), page & alive, BackToWatch),
    cell(in(S::Unwatching), on(E::UnwatchRefused), Out),

    // ---- LeaveDue: he gave the seat up; it is left once no game runs.
    cell(in(S::LeaveDue, S::GivenUp), on(E::NoGame, E::GameEnd), LeaveNow),
    cell(in(S::LeaveDue), on(E::Ready, E::TimeOut), betweenGames, LeaveNow),
    cell(in(S::LeaveDue), on(E::HandStart), betweenGames, NewGame),
    keep(in(S::LeaveDue), (tableNews & ~on(E::NoGame, E::GameEnd)) | on(E::TimeOut),
         "a game runs, or may: the seat is left at its end, never with its stake"),
    keep(in(S::LeaveDue), on(E::Snapshot, E::Removed, E::RoundOver), "his leave waits for the game's end"),
    cell(in(S::LeaveDue, S::GivenUp), kicks, Close),
    cell(in(S::LeaveDue), on(E::Joined), Open),
    cell(in(S::LeaveDue), on(E::JoinedUnasked), betweenGames, LeaveNow),
    keep(in(S::LeaveDue), on(E::JoinedUnasked, E::Watched, E::AlreadySeated), "his leave waits for the game's end"),
    cell(in(S::LeaveDue, S::GivenUp), on(E::WatchedUnasked), UnwatchAside),
    cell(in(S::LeaveDue), on(E::LeaveDone), Out),
    keep(in(S::LeaveDue), on(E::UnwatchDone, E::UnwatchRefused), "an unwatch's answer ends no seat"),
    cell(in(S::LeaveDue, S::GivenUp), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::LeaveDue), on(E::SeatReported, E::WatchReported, E::SeatNotice, E::PickedUp),
         "his leave stands: the table's state that follows tells when to leave"),

    // ---- GivenUp: a seat given up before the link closed or the client quit.
    cell(in(S::GivenUp), on(E::Seat, E::HandStart, E::Move, E::Ready, E::HandEnd, E::JoinedUnasked, E::SeatReported),
         Resume),
    keep(in(S::GivenUp), on(E::Other, E::RoundEnd, E::Snapshot, E::Removed, E::RoundOver),
         "its report, or an event showing the seat, decides"),
    cell(in(S::GivenUp), on(E::TimeOut), Close),
    cell(in(S::GivenUp), on(E::LoginDone), AwaitReport),
    keep(in(S::GivenUp), on(E::LinkClosed), "it stays given up for the next login"),
    keep(in(S::GivenUp), outs | on(E::AlreadySeated, E::UnwatchRefused, E::WatchReported, E::PickedUp),
         "its report, or an event showing the seat, decides"),

    // ---- ReportedSeat, ReportedWatch: reported, waiting for the table's snapshot.
    cell(in(S::ReportedSeat), on(E::Snapshot), Queue),
    cell(in(S::ReportedWatch), on(E::Snapshot), QueueWatch),
    cell(in(S::ReportedSeat), on(E::TimeOut), row, Queue),
    keep(in(S::ReportedSeat), on(E::TimeOut), "asked once its snapshot is there"),
    cell(in(S::ReportedWatch), on(E::TimeOut), row, QueueWatch),
    cell(in(S::ReportedWatch), on(E::TimeOut), UnwatchGiveUp),

    // ---- SeatQuestion: he is asked whether to rejoin his seat.
    cell(in(S::SeatQuestion), on(E::Ready, E::HandStart), betweenGames & box, Countdown),
    cell(in(S::SeatQuestion), on(E::Yes), tournament, RejoinSeat),
    cell(in(S::SeatQuestion), on(E::Yes), Rejoin),
    cell(in(S::SeatQuestion), on(E::No), tournament, Decline),
    cell(in(S::SeatQuestion), on(E::No), betweenGames, LeaveNow),
    cell(in(S::SeatQuestion), on(E::No), LeaveAtEnd),
    keep(in(S::SeatQuestion), on(E::WatchYes, E::WatchNo), "the box of the question it had before answers nothing"),
    cell(in(S::SeatQuestion), on(E::Leave, E::RemovalOk), page, UnwatchAsked),
    cell(in(S::SeatQuestion), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::SeatQuestion), on(E::UnwatchDone), openAtAll, CloseModel),
    // ---- WatchQuestion: he is asked whether to watch on.
    cell(in(S::WatchQuestion), on(E::WatchYes), Rewatch),
    cell(in(S::WatchQuestion), on(E::WatchNo), Unwatch),
    keep(in(S::WatchQuestion), on(E::Yes, E::No), "the box of the question it had before answers nothing"),

    // ---- AwaitingSeat: events show him seated; its seat notice is awaited.
    cell(in(S::AwaitingSeat), on(E::TimeOut), row, Queue),
    cell(in(S::AwaitingSeat), on(E::TimeOut), Report),
    // ---- RemovedSeat: the page of a removed table closed while he sat there.
    cell(in(S::RemovedSeat), on(E::Seat), Queue),

    // What the waiting states share.
    keep(waiting, (tableNews & ~on(E::Seat)) | on(E::Removed, E::RoundOver),
         "its question, or the wait for one, decides; the events tell its game"),
    keep(waiting & ~in(S::RemovedSeat), on(E::Seat), "its question, or the wait for one, decides"),
    keep(waiting & ~in(S::ReportedSeat, S::ReportedWatch), on(E::Snapshot), "its question, or the wait for one, decides"),
    cell(waiting, kicks, Close),
    cell(waiting, on(E::Joined), row, Open),
    cell(waiting & ~in(S::RemovedSeat, S::WatchQuestion), on(E::Joined), Hold),
    cell(in(S::ReportedWatch, S::WatchQuestion), on(E::Watched), row, Open),
    cell(in(S::ReportedWatch), on(E::Watched), UndoWatch),
    cell(in(S::ReportedWatch, S::WatchQuestion), on(E::JoinedUnasked), regular, LeaveAside),
    cell(in(S::ReportedWatch, S::WatchQuestion), on(E::JoinedUnasked), tournament, AwaitNotice),
    cell(in(S::ReportedWatch), on(E::JoinedUnasked), Report),
    keep(waiting & ~in(S::ReportedWatch, S::WatchQuestion), on(E::JoinedUnasked, E::Watched),
         "he sits there: its question, or the wait for one, decides"),
    keep(in(S::SeatQuestion), on(E::WatchedUnasked), openAtAll, "the page's watch: the player's own"),
    cell(waiting & ~in(S::ReportedWatch, S::WatchQuestion), on(E::WatchedUnasked), UnwatchAside),
    keep(in(S::ReportedWatch, S::WatchQuestion), on(E::WatchedUnasked),
         "he watches there: its question, or the wait for one, decides"),
    keep(waiting, outs | on(E::UnwatchRefused), "no leave or unwatch of the client's is under way there"),
    cell(waiting, on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    cell(waiting, on(E::AlreadySeated), Ask),
    cell(in(S::ReportedWatch, S::WatchQuestion, S::AwaitingSeat, S::RemovedSeat), on(E::SeatReported), Report),
    keep(in(S::ReportedSeat, S::SeatQuestion), on(E::SeatReported), "its question, or the wait for one, stands"),
    keep(waiting, on(E::WatchReported, E::PickedUp), "its question, or the wait for one, stands"),
    cell(waiting, on(E::JoinSent, E::WatchSent), Request),

    never(in(S::RemovedSeat, S::WatchQuestion), on(E::Joined, E::Watched, E::JoinedUnasked),
          "its question holds the table's row"),

    // ---- SeatPending, SeatJoinSent: a tournament seat not joined yet.
    cell(in(S::SeatPending), on(E::Snapshot), place, SeatJoin),
    cell(in(S::SeatPending), on(E::Snapshot), SeatQueue),
    cell(in(S::SeatPending), on(E::Turn), row, SeatJoin),
    cell(in(S::SeatPending), on(E::Turn), SeatHold),
    keep(in(S::SeatPending, S::SeatJoinSent), tableNews | on(E::RoundOver),
         "its join decides; a page's model takes the events"),
    keep(in(S::SeatJoinSent), on(E::Snapshot), "the seat's join decides"),
    keep(in(S::SeatPending, S::SeatJoinSent), on(E::Removed), "the seat's join decides"),
    cell(in(S::SeatPending, S::SeatJoinSent), kicks, Close),
    cell(in(S::SeatJoinSent), on(E::Joined, E::JoinedUnasked), place & row, OpenSeat),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::Joined, E::JoinedUnasked), row, FollowQueued),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::Joined, E::JoinedUnasked), SeatUnknown),
    keep(in(S::SeatJoinSent), on(E::WatchedUnasked), openAtAll, "the page's watch: the player's own"),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::WatchedUnasked), UnwatchAside),
    cell(in(S::SeatJoinSent), on(E::JoinRefused), openAtAll, SeatRefOpen),
    cell(in(S::SeatJoinSent), on(E::JoinRefused), SeatRef),
    cell(in(S::SeatPending), on(E::JoinRefused), Tell),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::SeatPending, S::SeatJoinSent),
         on(E::Watched, E::AlreadySeated, E::UnwatchRefused, E::SeatReported, E::WatchReported, E::PickedUp) | outs,
         "the seat's join decides"),
    keep(in(S::SeatPending, S::SeatJoinSent), on(E::JoinSent, E::WatchSent),
         "the seat's join goes, or went, for him"),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::TimeOut), PlaceUp),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::TournamentOver), Close),
    cell(in(S::SeatPending), on(E::LinkClosed), Close),
    cell(in(S::SeatJoinSent), on(E::Leave), page, Unwatch),
    cell(in(S::SeatJoinSent), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::SeatJoinSent), on(E::RemovalOk), page, UnwatchClose),

    // ---- Finished: its tournament is over; the page stays for the scores.
    cell(in(S::Finished), pageInputs | kicks, Close),
    rest(in(S::Finished), anyEvent & ~on(E::Turn, E::TimeOut, E::Yes, E::No, E::WatchYes, E::WatchNo),
         "its tournament is over: its page shows the scores until he closes it"),

    // What the session's records do when the link closes.
    keep(in(S::SeatQuestion, S::WatchQuestion), on(E::LinkClosed), box, "its box stays open: its answer is the player's own"),
    keep(withPage & ofTheSession & ~in(S::SeatQuestion), on(E::LinkClosed), openAtAll, "its page outlives the link"),
    cell((ofTheSession | in(S::AwaitingSeat, S::RemovedSeat)) & ~in(S::Seated, S::Watching), on(E::LinkClosed), Close),
    never(in(S::Seated, S::Watching), on(E::LinkClosed), "a seat's or watch's record has its model"),

    // The rest, for every state.
    rest(anyState, on(E::Yes, E::No, E::WatchYes, E::WatchNo), "no question about the table is open"),
    never(anyState, pageInputs, "a page's input comes only from its page"),
    never(anyState, on(E::TimeOut), "no record of the state waits for anything"),
    never(anyState, on(E::Turn), "a place goes only to the seat waiting first for one"),
    never(in(S::GivenUp, S::LeaveDue, S::Leaving, S::Opening, S::RejoinSent, S::RemovedSeat, S::ReportedSeat),
          on(E::TournamentOver), "a tournament's table is never given up, left, reopened, reported or removed so"),
    rest(anyState, on(E::TournamentOver), "no seat of the tournament's is kept there"),
    rest(anyState, on(E::LoginDone), "the login changes nothing of it: its events and answers decide"),
};

// The rules that may decide each cell, in order.
struct Index
{
    std::array<std::vector<std::uint16_t>, TableRecords::stateCount * TableRecords::eventCount> cells;
    Index()
    {
        for (std::size_t k = 0; k < std::size(table); ++k)
            for (std::size_t s = 0; s < TableRecords::stateCount; ++s)
                for (std::size_t e = 0; e < TableRecords::eventCount; ++e)
                    if ((table[k].states >> s & 1) && (table[k].events >> e & 1))
                        cells[s * TableRecords::eventCount + e].push_back(std::uint16_t(k));
    }
};

const Index& rulesIndex()
{
    static const Index index;
    return index;
}

} // namespace

std::span<const TableRecords::Rule> TableRecords::rules()
{
    return table;
}

std::size_t TableRecords::ruleFor(State state, Event event, const Facts& facts)
{
    for (const std::uint16_t k : rulesIndex().cells[std::size_t(state) * eventCount + std::size_t(event)])
        if (table[k].when.holds(facts))
            return k;
    // Every cell ends in a rule for any facts (the table's test holds it to that); nothing else is safe.
    qWarning().noquote() << QStringLiteral("table records: no rule for state %1, event %2").arg(int(state)).arg(int(event));
    return std::size(table) - 1;
}

namespace {
// The states of a seat the player gave up.
bool givesUp(TableRecords::State state)
{
    return state == S::LeaveDue || state == S::Leaving || state == S::GivenUp;
}
} // namespace

TableRecords::Record* TableRecords::enter(qint32 tableId, State state, bool keep)
{
    if (Record* record = find(tableId)) {
        set(tableId, *record, state);
        return record;
    }
    if (!keep && full()) {
        if (!std::exchange(fullTold_, true))
            qWarning().noquote() << QStringLiteral("more than %1 tables known: further ones not kept").arg(maxRecords);
        return nullptr;
    }
    Record& record = records_[tableId];
    record.arrival = arrivals_++;
    record.state = state;
    ++counts_[std::size_t(state)];
    index(tableId, record, State::None);
    return &record;
}

void TableRecords::set(qint32 tableId, Record& record, State state)
{
    const State from = std::exchange(record.state, state);
    --counts_[std::size_t(from)];
    ++counts_[std::size_t(state)];
    if (from != state)
        index(tableId, record, from);
}

void TableRecords::index(qint32 tableId, Record& record, State from)
{
    // What a state waited for goes with it.
    due_.erase({record.due, tableId});
    record.due = 0;
    if (from == State::SeatQuestion || from == State::WatchQuestion)
        questions_[from == State::WatchQuestion].erase(record.arrival);
    unqueueSeat(record, from);
    if (givesUp(from) != givesUp(record.state)) {
        if (givesUp(record.state))
            givenUp_.insert(tableId);
        else
            givenUp_.erase(tableId);
        givenUpChanged_ = true;
    }
}

void TableRecords::queueSeat(qint32 tableId, const Record& record)
{
    if (seats_.emplace(record.arrival, tableId).second && record.state == State::Seated)
        ++joinedQueued_;
}

void TableRecords::unqueueSeat(const Record& record, State state)
{
    if (seats_.erase(record.arrival) && state == State::Seated)
        --joinedQueued_;
}

void TableRecords::unqueueQuestion(const Record& record)
{
    questions_[0].erase(record.arrival);
    questions_[1].erase(record.arrival);
}

void TableRecords::erase(qint32 tableId)
{
    Record* record = find(tableId);
    if (!record)
        return;
    --counts_[std::size_t(record->state)];
    const State from = record->state;
    record->state = State::None;
    index(tableId, *record, from);
    places.erase(tableId);
    open_.erase(tableId);
    tournaments_.erase({record->tournamentId, tableId});
    records_.erase(tableId);
}

void TableRecords::wait(qint32 tableId, Record& record, qint64 due)
{
    due_.erase({record.due, tableId});
    record.due = due;
    due_.emplace(due, tableId);
}

std::vector<qint32> TableRecords::takeDue(qint64 now)
{
    std::vector<qint32> due;
    for (auto it = due_.begin(); it != due_.end() && it->first <= now; ++it)
        due.push_back(it->second);
    return due;
}

void TableRecords::endWait(qint32 tableId, qint64 due)
{
    // A wait set anew meanwhile stays.
    if (Record* record = find(tableId); record && record->due == due) {
        due_.erase({due, tableId});
        record->due = 0;
    }
}

std::optional<qint32> TableRecords::nextQuestion(bool watch)
{
    if (questions_[watch].empty())
        return std::nullopt;
    const qint32 id = questions_[watch].begin()->second;
    questions_[watch].erase(questions_[watch].begin());
    return id;
}

void TableRecords::setTournament(qint32 tableId, Record& record, qint32 tournamentId)
{
    tournaments_.erase({record.tournamentId, tableId});
    record.tournamentId = tournamentId;
    tournaments_.emplace(tournamentId, tableId);
}

std::vector<qint32> TableRecords::seatsOf(qint32 tournamentId) const
{
    std::vector<qint32> tables;
    for (auto it = tournaments_.lower_bound({tournamentId, INT_MIN}); it != tournaments_.end() && it->first == tournamentId;
         ++it)
        tables.push_back(it->second);
    return tables;
}
