#include "game_controller/table_records.h"

#include <QDebug>

#include <algorithm>
#include <climits>

namespace {

using S = TableRecords::State;
using E = TableRecords::Event;
using P = TableRecords::Phase;
using K = TableRecords::Kind;
using O = TableRecords::Open;
using Wd = TableRecords::Word;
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
template<class... T>
constexpr W word(T... words)
{
    return W{.words = quint8(((1u << int(words)) | ...))};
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
constexpr W nothingOpen = opened(O::Nothing);
constexpr W notPage = opened(O::Nothing, O::Model);
constexpr W gaveUp = word(Wd::GaveUp);
constexpr W notGivenUp = word(Wd::Unsaid, Wd::Wants, Wd::Tournament);
constexpr W wants = word(Wd::Wants);
constexpr W unsaid = word(Wd::Unsaid);
constexpr W row{.row = 2};
constexpr W box{.box = 2};
constexpr W place{.place = 2};
constexpr W alive{.gone = 1};
constexpr W gone{.gone = 2};
constexpr W notQueued{.queued = 1};
constexpr W noWait{.due = 1};
constexpr W shown{.shown = 2};
constexpr W forJoin{.forJoin = 2};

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

// The frames of the table's game.
constexpr EventSet frames = on(E::Other, E::NoGame, E::NoHand, E::Move, E::NewGame, E::HandStart, E::Ready, E::HandEnd,
                               E::GameEnd, E::RoundEnd);
// The frames that may show him seated: a hand's end or a round's shows nobody.
constexpr EventSet framesShowingHim = frames & ~on(E::HandEnd, E::GameEnd, E::RoundEnd);
// The frames after which no game runs, where they tell so.
constexpr EventSet gameOver = on(E::NoGame, E::GameEnd, E::Ready);
constexpr EventSet kicks = on(E::Kicked, E::KickedToWatch);
constexpr EventSet outs = on(E::LeaveDone, E::UnwatchDone);
constexpr EventSet pageInputs = on(E::Leave, E::KickOk, E::RemovalOk, E::ScoresClosed, E::Play);

// The states that hold a question, a report or a wait for a notice: no page, no request of theirs under way.
constexpr StateSet waiting = in(S::ReportedSeat, S::ReportedWatch, S::SeatQuestion, S::WatchQuestion,
                                S::AwaitingSeat, S::RemovedSeat);
// The states where a tournament's seat notice is taken as a new seat; those of them without a model, where
// a place may be taken or none free.
constexpr StateSet seatable = in(S::None, S::WatchSent, S::Seated, S::Watching, S::Unwatching, S::Left) | waiting;
constexpr StateSet seatableUnopened = seatable & ~in(S::Seated, S::Watching);
// The states whose record may have a page.
constexpr StateSet withPage = in(S::JoinSent, S::RejoinSent, S::WatchSent, S::Seated, S::Watching, S::Leaving,
                                 S::Unwatching, S::SeatQuestion, S::SeatJoinSent);
// The states whose record goes with the link unless a page or a question's box is open.
constexpr StateSet ofTheSession = in(S::JoinSent, S::RejoinSent, S::WatchSent, S::Seated, S::Watching, S::Unwatching,
                                     S::ReportedSeat, S::ReportedWatch, S::SeatQuestion, S::WatchQuestion,
                                     S::SeatJoinSent);
constexpr StateSet joins = in(S::JoinSent, S::RejoinSent);

// The table, rule by rule; the first that names the cell and whose facts hold decides it.
constexpr R table[] = {
    keep(anyState, on(E::Early), "nothing is decided before the login: the connection holds the service's frames until it"),
    // A wait's end and a place's turn come only to records that wait for them.
    never(anyState, on(E::TimeOut), noWait, "the record waits for nothing"),
    never(anyState, on(E::Turn), notQueued, "a place goes only to the seat waiting first for one"),
    // The end of a tournament comes to the records of its tables.
    never(anyState, on(E::TournamentOver), kind(K::Regular, K::Unknown), "the table is no tournament's"),
    // The login, the link's end and the frames' reading come to the records there are.
    never(in(S::None), on(E::LoginDone, E::LinkClosed, E::TournamentOver, E::Read), "no record"),
    // A seat the login reports at a table known to be a tournament's comes as that tournament's seat notice.
    never(anyState, on(E::SeatReported), tournament & row, "it comes as its tournament's seat notice"),

    // ---- A seat he gave up: left once no game of his runs, judged on every frame received; never rejoined,
    // never asked about; a new game that began first is told.
    keep(in(S::Seated, S::Leaving), on(E::SeatNotice), gaveUp,
         "a seat he gave up stays given up: the table's state tells when to leave"),
    keep(in(S::GivenUp), on(E::SeatNotice), "a seat he gave up stays given up: the table's state tells when to leave"),
    cell(in(S::Seated), gameOver | on(E::TimeOut), gaveUp & betweenGames, LeaveSoon),
    cell(in(S::Seated), on(E::Read), gaveUp & betweenGames, LeaveNow),
    cell(in(S::Seated), on(E::NewGame), gaveUp, NewGame),
    cell(in(S::GivenUp), on(E::NewGame), NewGame),
    cell(in(S::Leaving), on(E::NewGame), Crossed),
    cell(in(S::Seated), on(E::LeaveNow), gaveUp, LeaveNow),
    keep(in(S::GivenUp), on(E::LeaveNow), "its report tells whether the service holds it"),
    keep(in(S::Seated), (frames & ~on(E::NewGame, E::NoGame, E::GameEnd)) | on(E::TimeOut, E::Read, E::Snapshot, E::Removed, E::RoundOver),
         gaveUp & notPage,
         "a game runs, or may: the seat is left once none runs, never with its stake"),
    cell(in(S::Seated, S::WatchSent), on(E::AlreadySeated), gaveUp & notPage, HeldGivenUp),
    cell(in(S::GivenUp), on(E::AlreadySeated), HeldGivenUp),
    // Reported after his No (to a box that outlived the link, or before a restart): judged, never asked.
    cell(in(S::None, S::Left, S::ReportedWatch, S::WatchQuestion, S::AwaitingSeat, S::RemovedSeat), on(E::SeatReported),
         gaveUp, Resume),
    keep(in(S::Seated), on(E::Watch), gaveUp & notPage,
         "his watch of a seat he gave up changes nothing of his word: its answer tells him"),
    keep(in(S::GivenUp, S::Leaving), on(E::Watch), "the seat's report, or its leave, stands: his watch's answer tells him"),

    // ---- A tournament's seat notice, wherever it is a new seat.
    cell(seatable, on(E::SeatNotice), place & row, SeatJoin),
    cell(seatableUnopened & ~in(S::WatchQuestion, S::RemovedSeat), on(E::SeatNotice), place, SeatHold),
    cell(seatableUnopened, on(E::SeatNotice), SeatQueue),
    never(in(S::Seated, S::Watching), on(E::SeatNotice), "an open table has its row and a place"),
    cell(joins, on(E::SeatNotice), Adopt),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::SeatNotice), Twice),

    // ---- The removal and the kicks, where a page shows them.
    keep(in(S::WatchSent), on(E::KickedToWatch), page, "the client's watch after the last kick is under way"),
    keep(in(S::Seated, S::Watching, S::Unwatching), on(E::Removed), page & tournament & roundEnded,
         "its page shows the round's scores"),
    cell(withPage, on(E::Removed), page, ShowRemoval),
    cell(withPage, on(E::Kicked), page, ShowKick),
    cell(withPage & ~in(S::WatchSent), on(E::KickedToWatch), page, ShowKickWatch),
    // A page stays for the round's scores, whatever answer comes.
    keep(in(S::Seated, S::Watching, S::Unwatching), outs, page & roundEnded, "its page stays for the round's scores"),

    // ---- An answer to a box on his screen is his word, whatever is under way: what the service says next
    // acts on it.
    cell(in(S::JoinSent), on(E::JoinRefused), box, Reask),
    cell(in(S::WatchSent), on(E::WatchRefused), box, Reask),
    keep(in(S::JoinSent, S::WatchSent, S::Unwatching), on(E::Yes, E::No), box,
         "his word is written: what the service says of the seat acts on it"),
    never(in(S::Seated, S::Leaving), on(E::Yes, E::No), box, "the page his Join opened settled its seat's question"),

    // ---- None: no record.
    cell(in(S::None), framesShowingHim & ~on(E::Ready), shown, Await),
    cell(in(S::None), on(E::Ready), Await),
    keep(in(S::None), (frames & ~on(E::Ready)) | on(E::Snapshot, E::Removed, E::RoundOver) | kicks,
         "no record: its events are no one's (a line once a table)"),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Joined), row, Open),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Joined), Hold),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Watched), row, Open),
    cell(in(S::None, S::Left, S::GivenUp), on(E::Watched), UndoWatch),
    // A seat he wants that the service gives him after all (his join refused before, or its answer lost with the
    // link, or said before a restart) is kept.
    cell(in(S::None, S::Left), on(E::JoinedUnasked), wants & row, Open),
    cell(in(S::None), on(E::JoinedUnasked), wants, Hold),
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
    cell(in(S::None, S::Left), on(E::SeatReported), Report),
    cell(in(S::None, S::Left), on(E::WatchReported), ReportWatch),
    cell(in(S::None, S::Left), on(E::Join, E::Watch), Request),

    // ---- Left: done with the table for the session.
    keep(in(S::Left), frames | on(E::Snapshot, E::Removed, E::RoundOver) | kicks,
         "the client is done with the table for the session: its events are dropped"),
    cell(in(S::Left), on(E::LinkClosed), Close),

    // ---- JoinSent, RejoinSent: his join is under way.
    keep(joins, frames | on(E::Snapshot, E::Removed, E::RoundOver),
         "the join's answer decides; a page's model takes the events"),
    cell(joins, kicks, Close),
    cell(in(S::JoinSent), on(E::Joined), gaveUp, GiveUp),
    cell(joins | in(S::WatchSent), on(E::Joined), row, Open),
    cell(joins | in(S::WatchSent), on(E::Joined), Hold),
    keep(joins, on(E::JoinedUnasked, E::Watched), "his join's own answer follows"),
    keep(joins, on(E::WatchedUnasked), openAtAll, "the page's watch: the player's own"),
    cell(joins, on(E::WatchedUnasked), UnwatchAside),
    keep(joins, outs, "no leave or unwatch of the client's is under way there"),
    cell(in(S::JoinSent), on(E::JoinRefused), page, RefusedPage),
    cell(in(S::JoinSent), on(E::JoinRefused), Refused),
    cell(in(S::RejoinSent), on(E::JoinRefused), Reask),
    cell(joins, on(E::WatchRefused, E::LeaveRefused), Tell),
    keep(joins, on(E::AlreadySeated, E::UnwatchRefused), "an answer to no request of this record: the join's decides"),
    keep(joins, on(E::SeatReported, E::WatchReported, E::PickedUp), "the join's answer decides"),
    keep(joins, on(E::Join, E::Watch), "a repeat while the first is unanswered: the connection holds it back"),
    cell(joins, on(E::Leave), page, Unwatch),
    cell(joins, on(E::KickOk, E::ScoresClosed), page, Close),
    cell(joins, on(E::RemovalOk), page, UnwatchClose),

    // ---- WatchSent: his watch, or the client's own after a kick, is under way.
    keep(in(S::WatchSent), frames | on(E::Snapshot, E::Removed, E::RoundOver),
         "the watch's answer decides; a page's model takes the events"),
    cell(in(S::WatchSent), kicks, Close),
    cell(in(S::WatchSent), on(E::JoinedUnasked), wants, Open),
    cell(in(S::WatchSent), on(E::JoinedUnasked), regular, LeaveAside),
    keep(in(S::WatchSent), on(E::JoinedUnasked), tournament, "a tournament's seat: its notice follows"),
    cell(in(S::WatchSent), on(E::JoinedUnasked), Report),
    cell(in(S::WatchSent), on(E::Watched), row, Open),
    cell(in(S::WatchSent), on(E::Watched), UndoWatch),
    keep(in(S::WatchSent), on(E::WatchedUnasked), "his watch's own answer follows"),
    keep(in(S::WatchSent), outs, "no leave or unwatch of the client's is under way there"),
    cell(in(S::WatchSent), on(E::WatchRefused), Refused),
    cell(in(S::WatchSent), on(E::JoinRefused, E::LeaveRefused), Tell),
    cell(in(S::WatchSent), on(E::AlreadySeated), forJoin & tournament, RejoinSeat),
    cell(in(S::WatchSent), on(E::AlreadySeated), forJoin, Rejoin),
    cell(in(S::WatchSent), on(E::AlreadySeated), Ask),
    keep(in(S::WatchSent), on(E::UnwatchRefused, E::SeatReported, E::WatchReported, E::PickedUp),
         "the watch's answer decides"),
    keep(in(S::WatchSent), on(E::Join, E::Watch),
         "a repeat while the first is unanswered: the connection holds it back"),
    cell(in(S::WatchSent), on(E::Leave), page, Unwatch),
    cell(in(S::WatchSent), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::WatchSent), on(E::RemovalOk), page, UnwatchClose),

    // ---- Opening: his join succeeded at a table not known; its frames wait for its snapshot.
    cell(in(S::Opening), on(E::Snapshot), OpenHeld),
    cell(in(S::Opening), on(E::TimeOut), Queue),
    cell(in(S::Opening), kicks | on(E::LinkClosed), Close),
    cell(in(S::Opening), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    never(in(S::Opening), frames & ~on(E::RoundEnd), "its game frames wait with the connection until it opens"),
    rest(in(S::Opening), anyEvent & ~pageInputs & ~on(E::Turn, E::TournamentOver, E::LeaveNow),
         "its frames wait with the connection until its snapshot opens it"),

    // ---- Seated: he holds a seat, its page open, a tournament's table followed without page, or given up.
    cell(in(S::Seated), on(E::GameEnd, E::RoundEnd), model & notGivenUp, Close),
    keep(in(S::Seated), frames | on(E::Snapshot), "its events go to its model"),
    keep(in(S::Seated), on(E::RoundOver), "a seat's round ends with its own scores"),
    cell(in(S::Seated), on(E::Removed) | kicks, Close),
    cell(in(S::Seated), on(E::Joined), Open),
    keep(in(S::Seated), on(E::JoinedUnasked, E::Watched, E::WatchedUnasked, E::AlreadySeated),
         "he sits there already"),
    cell(in(S::Seated), on(E::LeaveDone), Out),
    keep(in(S::Seated), on(E::UnwatchDone, E::UnwatchRefused), "an unwatch's answer ends no seat"),
    cell(in(S::Seated), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::Seated), on(E::SeatReported, E::WatchReported), "the table is known: the login's notice asks nothing"),
    cell(in(S::Seated), on(E::PickedUp), Watcher),
    cell(in(S::Seated), on(E::Join), nothingOpen, Request),
    keep(in(S::Seated), on(E::Join, E::Watch), "the lobby's Join and Watch bring the open page in front"),
    cell(in(S::Seated), on(E::Leave), page & tournament & roundEnded, Close),
    cell(in(S::Seated), on(E::Leave), page & tournament, ClosePage),
    cell(in(S::Seated), on(E::Leave), page & betweenGames, LeaveSoon),
    cell(in(S::Seated), on(E::Leave), page, GiveUp),
    cell(in(S::Seated), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::Seated), on(E::RemovalOk), page & tournament, Close),
    // The page of a seat he gave up, shown again, closes as his Leave closes it: the seat judged.
    cell(in(S::Seated), on(E::RemovalOk), page & gaveUp, GiveUp),
    cell(in(S::Seated), on(E::RemovalOk), page, SeatRemoved),
    keep(in(S::Seated), on(E::Play), page, "he wants the seat: his ready goes"),
    cell(in(S::Seated), on(E::Turn), OpenTurn),
    cell(in(S::Seated), on(E::TournamentOver), tournament & page, Finish),
    cell(in(S::Seated), on(E::TournamentOver), tournament, Close),
    keep(in(S::Seated), on(E::TimeOut, E::Read), "he wants the seat, or a game of his runs: its end leaves"),
    cell(in(S::Seated), on(E::LinkClosed), gaveUp, Remember),
    cell(in(S::Watching), on(E::TournamentOver), tournament, Finish),

    // ---- Watching: he watches, its page open.
    keep(in(S::Watching), frames | on(E::Snapshot), "its events go to its model"),
    never(in(S::Watching), on(E::Removed) | kicks, "a watch's record has its page"),
    cell(in(S::Watching), on(E::Joined, E::Watched), Open),
    cell(in(S::Watching), on(E::RoundOver), RoundOut),
    cell(in(S::Watching), on(E::JoinedUnasked), wants, Open),
    cell(in(S::Watching), on(E::JoinedUnasked), regular, LeaveUnasked),
    keep(in(S::Watching), on(E::JoinedUnasked), "a tournament's seat: its notice follows"),
    keep(in(S::Watching), on(E::WatchedUnasked, E::AlreadySeated, E::PickedUp, E::Watch),
         "he watches there already"),
    cell(in(S::Watching), outs, Out),
    keep(in(S::Watching), on(E::UnwatchRefused), "no unwatch of his is under way"),
    cell(in(S::Watching), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),
    keep(in(S::Watching), on(E::SeatReported, E::WatchReported), "the table is open: the login's notice asks nothing"),
    cell(in(S::Watching), on(E::Join), Request),
    cell(in(S::Watching), on(E::Leave), tournament & roundEnded, Close),
    cell(in(S::Watching), on(E::Leave), tournament & gone, Close),
    cell(in(S::Watching), on(E::Leave), Unwatch),
    cell(in(S::Watching), on(E::KickOk), Close),
    cell(in(S::Watching), on(E::RemovalOk), UnwatchClose),
    cell(in(S::Watching), on(E::ScoresClosed), UnwatchScores),

    // ---- Leaving: a leave is under way: his, or of a seat nobody asked for.
    keep(in(S::Leaving), (frames & ~on(E::NewGame)) | on(E::Snapshot, E::Removed, E::RoundOver),
         "the leave's answer decides"),
    cell(in(S::Leaving), kicks, Close),
    keep(in(S::Leaving), on(E::Joined, E::JoinedUnasked, E::Watched, E::WatchedUnasked),
         "the leave under way stands: its answer decides"),
    cell(in(S::Leaving), on(E::LeaveDone), Out),
    keep(in(S::Leaving), on(E::UnwatchDone, E::UnwatchRefused), "an unwatch's answer ends no seat"),
    cell(in(S::Leaving), on(E::JoinRefused, E::WatchRefused), Tell),
    cell(in(S::Leaving), on(E::LeaveRefused), gaveUp, RetryLeave),
    cell(in(S::Leaving), on(E::LeaveRefused), RetryUnasked),
    cell(in(S::Leaving), on(E::TimeOut), LeaveUnasked),
    keep(in(S::Leaving), on(E::AlreadySeated, E::SeatReported, E::WatchReported, E::SeatNotice, E::PickedUp),
         "the leave under way stands: its answer decides"),
    cell(in(S::Leaving, S::Unwatching, S::GivenUp), on(E::Join), Request),
    cell(in(S::Unwatching), on(E::Watch), Request),
    cell(in(S::Leaving, S::Unwatching), on(E::KickOk, E::RemovalOk), page, CloseModel),
    cell(in(S::Leaving), on(E::Leave), page, CloseModel),
    cell(in(S::Unwatching), on(E::Leave), page, Close),
    cell(in(S::Leaving, S::Unwatching), on(E::ScoresClosed), page, Close),
    keep(in(S::Leaving), on(E::LeaveNow), "his leave is under way"),
    cell(in(S::Leaving), on(E::LinkClosed), gaveUp, Remember),

    // ---- Unwatching: an unwatch is under way.
    keep(in(S::Unwatching), frames | on(E::Snapshot, E::Removed, E::RoundOver), "the unwatch's answer decides"),
    cell(in(S::Unwatching), kicks, Close),
    cell(in(S::Unwatching), on(E::Joined), tournament, FollowSeat),
    cell(in(S::Unwatching), on(E::Joined), GiveUp),
    // His unwatch leaves a seat he wants as it is: kept, as where nothing is under way.
    cell(in(S::Unwatching), on(E::JoinedUnasked), wants & row, Open),
    cell(in(S::Unwatching), on(E::JoinedUnasked), wants, Hold),
    cell(in(S::Unwatching), on(E::JoinedUnasked), regular, LeaveAside),
    keep(in(S::Unwatching), on(E::JoinedUnasked), tournament, "a tournament's seat: its notice follows"),
    cell(in(S::Unwatching), on(E::JoinedUnasked), Report),
    keep(in(S::Unwatching), on(E::Watched, E::WatchedUnasked, E::AlreadySeated, E::SeatReported, E::WatchReported,
                               E::PickedUp),
         "the unwatch under way stands: its answer decides"),
    cell(in(S::Unwatching), outs | on(E::UnwatchRefused), Out),
    cell(in(S::Unwatching), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),

    // ---- GivenUp: a seat given up before the link closed or the client quit: its report awaited.
    cell(in(S::GivenUp), frames & ~on(E::Other, E::RoundEnd, E::NewGame), Resume),
    cell(in(S::GivenUp), on(E::Other), shown, Resume),
    cell(in(S::GivenUp), on(E::JoinedUnasked, E::SeatReported), Resume),
    keep(in(S::GivenUp), on(E::Other, E::RoundEnd, E::Snapshot, E::Removed, E::RoundOver),
         "its report, or an event showing the seat, decides"),
    cell(in(S::GivenUp), on(E::TimeOut), Close),
    cell(in(S::GivenUp), on(E::LoginDone), AwaitReport),
    keep(in(S::GivenUp), on(E::LinkClosed), "it stays given up for the next login"),
    keep(in(S::GivenUp), outs | on(E::UnwatchRefused, E::WatchReported, E::PickedUp),
         "its report, or an event showing the seat, decides"),
    cell(in(S::GivenUp), kicks, Close),
    cell(in(S::GivenUp), on(E::WatchedUnasked), UnwatchAside),
    cell(in(S::GivenUp), on(E::JoinRefused, E::WatchRefused, E::LeaveRefused), Tell),

    // ---- ReportedSeat, ReportedWatch: reported, waiting for the table's snapshot.
    cell(in(S::ReportedSeat), on(E::Snapshot), tournament & place, SeatJoin),
    cell(in(S::ReportedSeat), on(E::Snapshot), tournament, SeatQueue),
    cell(in(S::ReportedSeat), on(E::Snapshot), Queue),
    cell(in(S::ReportedWatch), on(E::Snapshot), QueueWatch),
    cell(in(S::ReportedSeat), on(E::TimeOut), row, Queue),
    keep(in(S::ReportedSeat), on(E::TimeOut), "asked once its snapshot is there"),
    cell(in(S::ReportedWatch), on(E::TimeOut), row, QueueWatch),
    cell(in(S::ReportedWatch), on(E::TimeOut), UnwatchGiveUp),

    // ---- SeatQuestion: he is asked whether to rejoin his seat.
    cell(in(S::SeatQuestion), on(E::GameEnd, E::Ready), betweenGames & box, Countdown),
    cell(in(S::SeatQuestion), on(E::NewGame), box, Countdown),
    cell(in(S::SeatQuestion), on(E::Yes), tournament, RejoinSeat),
    cell(in(S::SeatQuestion), on(E::No), tournament, Decline),
    // A report waiting for its question is answered as well by a box of the table still open from before.
    cell(in(S::SeatQuestion, S::ReportedSeat), on(E::Yes), Rejoin),
    cell(in(S::SeatQuestion, S::ReportedSeat), on(E::No), GiveUp),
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
    cell(in(S::RemovedSeat), framesShowingHim & ~on(E::Ready), shown, Queue),
    cell(in(S::RemovedSeat), on(E::Ready), Queue),

    // What the waiting states share.
    keep(waiting & ~in(S::RemovedSeat), frames | on(E::Removed, E::RoundOver),
         "its question, or the wait for one, decides; the events tell its game"),
    keep(in(S::RemovedSeat), (frames & ~on(E::Ready)) | on(E::Removed, E::RoundOver),
         "its question, or the wait for one, decides; the events tell its game"),
    keep(waiting & ~in(S::ReportedSeat, S::ReportedWatch), on(E::Snapshot), "its question, or the wait for one, decides"),
    cell(waiting, kicks, Close),
    cell(waiting, on(E::Joined), row, Open),
    cell(waiting & ~in(S::RemovedSeat, S::WatchQuestion), on(E::Joined), Hold),
    cell(in(S::ReportedWatch, S::WatchQuestion), on(E::Watched), row, Open),
    cell(in(S::ReportedWatch), on(E::Watched), UndoWatch),
    // A watch reported or asked about says nothing of a seat he wants: kept, its page settling the question.
    cell(in(S::ReportedWatch, S::WatchQuestion), on(E::JoinedUnasked), wants & row, Open),
    cell(in(S::ReportedWatch), on(E::JoinedUnasked), wants, Hold),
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
    cell(waiting, on(E::Join, E::Watch), Request),

    never(in(S::RemovedSeat, S::WatchQuestion), on(E::Joined, E::Watched, E::JoinedUnasked),
          "its question holds the table's row"),

    // ---- SeatPending, SeatJoinSent: a tournament seat not joined yet.
    cell(in(S::SeatPending), on(E::Snapshot), place, SeatJoin),
    cell(in(S::SeatPending), on(E::Snapshot), SeatQueue),
    cell(in(S::SeatPending), on(E::Turn), row, SeatJoin),
    cell(in(S::SeatPending), on(E::Turn), SeatHold),
    keep(in(S::SeatPending, S::SeatJoinSent), frames | on(E::RoundOver),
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
    keep(in(S::SeatPending, S::SeatJoinSent), on(E::Join, E::Watch), "the seat's join goes, or went, for him"),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::TimeOut), PlaceUp),
    cell(in(S::SeatPending, S::SeatJoinSent), on(E::TournamentOver), Close),
    cell(in(S::SeatPending), on(E::LinkClosed), Close),
    cell(in(S::SeatJoinSent), on(E::Leave), page, Unwatch),
    cell(in(S::SeatJoinSent), on(E::KickOk, E::ScoresClosed), page, Close),
    cell(in(S::SeatJoinSent), on(E::RemovalOk), page, UnwatchClose),

    // ---- Finished: its tournament is over; the page stays for the scores.
    cell(in(S::Finished), pageInputs | kicks, Close),
    never(in(S::Finished), on(E::SeatReported), "a tournament's table: it comes as its tournament's seat notice"),
    rest(in(S::Finished),
         anyEvent & ~on(E::Turn, E::TimeOut, E::Yes, E::No, E::WatchYes, E::WatchNo, E::LeaveNow, E::Read, E::SeatReported),
         "its tournament is over: its page shows the scores until he closes it"),

    // What the session's records do when the link closes.
    keep(in(S::SeatQuestion, S::WatchQuestion), on(E::LinkClosed), box, "its box stays open: its answer is the player's own"),
    keep(withPage & ofTheSession & ~in(S::SeatQuestion), on(E::LinkClosed), openAtAll, "its page outlives the link"),
    cell((ofTheSession | in(S::AwaitingSeat, S::RemovedSeat, S::Leaving)) & ~in(S::Seated, S::Watching), on(E::LinkClosed),
         Close),
    never(in(S::Seated, S::Watching), on(E::LinkClosed), "a seat not given up, or a watch, has its model"),

    // The rest, for every state.
    rest(anyState, on(E::Yes, E::No, E::WatchYes, E::WatchNo), "no question about the table is open"),
    never(anyState, pageInputs, "a page's input comes only from its page"),
    never(anyState, on(E::LeaveNow), "the quit's Leave Now comes only to the seats he gave up"),
    rest(anyState, on(E::Read), "no leave of a seat given up waits for the frames"),
    never(anyState, on(E::TimeOut), "no record of the state waits for anything"),
    never(anyState, on(E::Turn), "a place goes only to the seat waiting first for one"),
    never(in(S::GivenUp, S::Leaving, S::Opening, S::RejoinSent, S::RemovedSeat, S::ReportedSeat), on(E::TournamentOver),
          "a tournament's table is never given up, left, reopened, reported or removed so"),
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

// The states of a seat the service may hold for him.
bool holdsSeat(TableRecords::State state)
{
    return state == S::Seated || state == S::Leaving || state == S::GivenUp;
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

TableRecords::Phase TableRecords::phaseAfter(Phase before, Event news)
{
    switch (news) {
    case Event::NoGame:
    case Event::GameEnd: return Phase::BetweenGames;
    // A game that ran goes on, as far as the client knows, and one that was over stays over.
    case Event::NoHand: return before == Phase::InPlay ? Phase::BetweenHands : before;
    case Event::NewGame:
    case Event::HandStart:
    case Event::Move: return Phase::InPlay;
    case Event::HandEnd: return Phase::BetweenHands;
    case Event::RoundEnd:
    case Event::RoundOver: return Phase::RoundEnded;
    // A ready request ends what the client knew of a hand; but after a hand's end that said the game goes on,
    // it is the next hand's.
    case Event::Ready:
        return before == Phase::BetweenHands || before == Phase::RoundEnded ? before : Phase::BetweenGames;
    default: return before;
    }
}

std::optional<TableRecords::Word> TableRecords::wordAfter(Event event, State state, Word word, const Detail& detail)
{
    // A tournament's seat is the tournament's to end: no act of his gives it up.
    switch (event) {
    case Event::Join:
        return word == Word::Tournament || state == State::SeatPending || state == State::SeatJoinSent
                   ? std::nullopt
                   : std::optional(Word::Wants);
    case Event::Watch:
        return detail.forJoin && word != Word::Tournament ? std::optional(Word::Wants) : std::nullopt;
    case Event::Yes:
    case Event::Play:
        return word == Word::Tournament ? std::nullopt : std::optional(Word::Wants);
    case Event::No:
    case Event::LeaveNow:
        return word == Word::Tournament ? std::nullopt : std::optional(Word::GaveUp);
    case Event::Leave:
        // The page's Leave gives up the seat he holds or asked for on it; a watcher's ends a watch.
        if (word == Word::Tournament)
            return std::nullopt;
        return state == State::Seated || state == State::JoinSent || state == State::RejoinSent
                   ? std::optional(Word::GaveUp)
                   : std::nullopt;
    default:
        return std::nullopt;
    }
}

TableRecords::Record* TableRecords::enter(qint32 tableId, State state)
{
    if (Record* record = find(tableId)) {
        set(tableId, *record, state);
        return record;
    }
    if (records_.size() >= maxRecords) {
        // The records the client is done with make room, oldest first.
        if (!left_.empty())
            erase(left_.begin()->second);
        if (records_.size() >= maxRecords) {
            if (!std::exchange(fullTold_, true))
                qWarning().noquote() << QStringLiteral("more than %1 tables known: further ones not kept").arg(maxRecords);
            return nullptr;
        }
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

void TableRecords::setWord(qint32 tableId, Word word)
{
    if (word != Word::Unsaid)
        saidAt_[tableId] = ++sayings_;
    if (this->word(tableId) == word)
        return;
    if (word == Word::Unsaid) {
        words_.erase(tableId);
        saidAt_.erase(tableId);
    } else {
        words_[tableId] = word;
    }
    wordsChanged_ = true;
    indexGivenUp(tableId);
}

std::vector<qint32> TableRecords::latestWords(Word word, std::size_t most) const
{
    std::vector<std::pair<quint64, qint32>> said;
    for (const auto& [id, w] : words_)
        if (const auto at = saidAt_.find(id); w == word)
            said.emplace_back(at == saidAt_.end() ? 0 : at->second, id);
    std::sort(said.begin(), said.end());
    std::vector<qint32> ids;
    for (std::size_t k = said.size() - std::min(said.size(), most); k < said.size(); ++k)
        ids.push_back(said[k].second);
    return ids;
}

void TableRecords::index(qint32 tableId, Record& record, State from)
{
    if (from != record.state) {
        // What a state waited for goes with it.
        due_.erase({record.due, tableId});
        record.due = 0;
        if (from == State::SeatQuestion || from == State::WatchQuestion)
            questions_[from == State::WatchQuestion].erase(record.arrival);
        unqueueSeat(record, from);
        if (from == State::Left)
            left_.erase(record.arrival);
        if (record.state == State::Left)
            left_.emplace(record.arrival, tableId);
        // What becomes of a seat given up (held, its leave under way) is told as well.
        givenUpChanged_ = givenUpChanged_ || givenUp_.count(tableId) != 0;
    }
    indexGivenUp(tableId);
}

void TableRecords::indexGivenUp(qint32 tableId)
{
    // A seat he gave up that the service may hold: his word, and a record that holds the seat.
    const Record* record = find(tableId);
    const bool is = word(tableId) == Word::GaveUp && record && record->state != State::None && holdsSeat(record->state);
    if (is == (givenUp_.count(tableId) != 0))
        return;
    if (is)
        givenUp_.insert(tableId);
    else
        givenUp_.erase(tableId);
    givenUpChanged_ = true;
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
    judging.erase(tableId);
    tournaments_.erase({record->tournamentId, tableId});
    records_.erase(tableId);
    indexGivenUp(tableId);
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
