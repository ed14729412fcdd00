// The game controller's one decider: every event of a table goes to decide(), which reads the facts the
// table's rules may ask for, finds the rule of table_records.cpp that decides the record's state and the
// event with them, and carries its outcome out; the tournament seats' places, the records' waits and the
// seats given up that outlive the client are its own.
#include "game_controller.h"

#include "base/settings.h"
#include "connection/cm.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QtDebug>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The lines told once a table, within the session's budget.
constexpr unsigned eventsTold = 1u << 0;
constexpr unsigned awaitingTold = 1u << 1;
constexpr unsigned leftTold = 1u << 2;
constexpr unsigned unwatchedTold = 1u << 3;

using Phase = TableRecords::Phase;
using Word = TableRecords::Word;

} // namespace

void GameController::decide(qint32 tableId, Event event, const Detail& detail)
{
    Record* record = records.find(tableId);
    const State state = record ? record->state : State::None;
    // His seat act writes his word before the cell is found: the cell reads the word it leaves.
    const std::optional<Word> said =
        TableRecords::wordAfter(event, state, records.word(tableId), detail);
    TableRecords::Facts facts = factsOf(tableId, record);
    if (said)
        facts.word = *said;
    facts.shown = detail.shown;
    const std::size_t rule = TableRecords::ruleFor(state, event, facts);
    emit decided(tableId, state, event, rule);
    if (TableRecords::rules()[rule].reach == TableRecords::Reach::Never)
        qWarning().noquote() << QStringLiteral("table %1: an event that cannot come about came (%2): nothing done")
                                    .arg(tableId)
                                    .arg(QLatin1String(TableRecords::rules()[rule].why));
    if (said)
        records.setWord(tableId, *said);
    const Outcome outcome = TableRecords::rules()[rule].outcome;
    carryOut(tableId, record, outcome, event, detail);
    // The seat's end takes his word on it back: left, put out, its tournament over. A leave's answer or a kick
    // whose rule keeps what there is ends no seat of his, and one that comes while his join is under way ends
    // the seat before: the join asks for it anew.
    const bool out = event == Event::LeaveDone || event == Event::Kicked || event == Event::KickedToWatch;
    if ((out && outcome != Outcome::Keep && state != State::JoinSent && state != State::RejoinSent)
        || event == Event::TournamentOver || (state == State::GivenUp && event == Event::TimeOut))
        records.setWord(tableId, Word::Unsaid);
    Record* after = records.find(tableId);
    // A seat's page says whether he gave it up.
    if (after && after->window)
        after->window->setSeatGivenUp(records.word(tableId) == Word::GaveUp && after->state == State::Seated);
    admitWaiting();
    admitReports();
    noteWords();
}

void GameController::playerJoins(qint32 tableId)
{
    if (records.word(tableId) == Word::Tournament)
        return;
    records.setWord(tableId, Word::Wants);
    if (const Record* record = records.find(tableId); record && record->window)
        record->window->setSeatGivenUp(false);
    noteWords();
}

void GameController::noteWords()
{
    if (records.takeWordsChanged())
        storeGivenUpSoon();
    if (records.takeGivenUpChanged()) {
        storeGivenUpSoon();
        emit givenUpSeatsChanged();
    }
}

TableRecords::Facts GameController::factsOf(qint32 tableId, const Record* record) const
{
    using Kind = TableRecords::Kind;
    using Open = TableRecords::Open;
    TableRecords::Facts facts;
    facts.word = records.word(tableId);
    const TableInfo* row = knownRow(tableId);
    facts.row = row != nullptr;
    if (record && record->tournamentId != -1)
        facts.kind = Kind::Tournament;
    else if (row)
        facts.kind = TableRecords::isTournament(*row) ? Kind::Tournament : Kind::Regular;
    if (record) {
        facts.phase = record->phase;
        facts.open = record->window ? Open::Page : record->model ? Open::Model : Open::Nothing;
        facts.box = record->asking;
        facts.forJoin = record->state == State::WatchSent && record->forJoin;
        facts.gone = record->gone;
    }
    // A place is free for a seat that waits for none, or held by it; a table open takes no new one.
    facts.queued = record && records.waitsForPlace(*record);
    facts.due = record && record->due != 0;
    facts.place = records.places.count(tableId) != 0 || (record && record->model)
                  || (!facts.queued && records.places.size() < maxTournamentTables);
    return facts;
}

void GameController::noteEvent(qint32 tableId)
{
    // The events of a table just left, unwatched or closed are still under way: an honest server sends
    // them too.
    if (!findView(tableId) && strays.once(tableId, eventsTold))
        qWarning().noquote() << QStringLiteral("events of table %1, which is not open, dropped").arg(tableId);
    if (Record* record = records.find(tableId))
        record->gone = false;
}

void GameController::tableEvent(qint32 tableId, Event news, bool ownSeat, const Detail& detail)
{
    noteEvent(tableId);
    if (!loggedIn)
        return decide(tableId, Event::Early);
    // One decision a frame, on the phase it leaves.
    const Record* before = records.find(tableId);
    const bool known = before != nullptr;
    const bool wasBetweenGames = known && before->phase == Phase::BetweenGames;
    notePhase(tableId, news, detail);
    Detail frame = detail;
    frame.shown = ownSeat;
    decide(tableId, news, frame);
    // A record the frame made knows what it told of the game.
    if (!known)
        notePhase(tableId, news, detail);
    noteReadyTime(tableId, news, detail);
    // The table's state told after the question was asked (a restart between games): its box says the next
    // game's buy-in may be held at any time, its ready time having run while the client was away.
    const Record* record = records.find(tableId);
    if (news == Event::NoGame && !wasBetweenGames && record && record->state == State::SeatQuestion && record->asking
        && record->question == Question::Rejoin)
        emit newGameDue(tableId, QDateTime(), false);
}

void GameController::notePhase(qint32 tableId, Event news, const Detail& detail)
{
    Record* record = records.find(tableId);
    if (!record)
        return;
    record->phase = TableRecords::phaseAfter(record->phase, news);
    // A hand begun, or no game any more: the new game's ready time is over. Between games, the ready time
    // is the new game's: its buy-in is held when it ends.
    if (record->phase != Phase::BetweenGames || news == Event::NoGame || news == Event::GameEnd)
        record->newGameBy = {};
    if (news == Event::Ready && record->phase == Phase::BetweenGames)
        record->newGameBy = detail.readyBy;
}

void GameController::noteReadyTime(qint32 tableId, Event news, const Detail& detail)
{
    const Record* record = records.find(tableId);
    const bool seat = record && record->state == State::Seated && records.word(tableId) == Word::Wants;
    // After a game he played there, not the seat's first offer.
    const bool afterAGame = seat && record->model && record->model->playerState() == GameModel::SCORING;
    if (news == Event::Ready && afterAGame && record->phase == Phase::BetweenGames && detail.readyBy.isValid()) {
        // Told once per ready time: the service repeating its ready request changes nothing on the screen.
        auto [told, fresh] = readyTimesTold.try_emplace(tableId, detail.readyBy);
        if (fresh || std::exchange(told->second, detail.readyBy) != detail.readyBy)
            emit newGameReadyTime(tableId, namedTable(tableId), detail.readyBy);
        return;
    }
    // Over once a hand began, or the seat he wants is no more.
    if (readyTimesTold.count(tableId) && (!seat || record->phase == Phase::InPlay)) {
        readyTimesTold.erase(tableId);
        emit newGameReadyTime(tableId, namedTable(tableId), QDateTime());
    }
}

void GameController::carryOut(qint32 tableId, Record* record, Outcome outcome, Event event, const Detail& detail)
{
    switch (outcome) {
    case Outcome::Keep:
        return;
    case Outcome::Await:
        if ((record = records.enter(tableId, State::AwaitingSeat))) {
            if (strays.once(tableId, awaitingTold))
                qInfo().noquote() << QStringLiteral("the player is seated at table %1, which is not open: waiting for "
                                                    "its seat notice")
                                         .arg(tableId);
            wait(tableId, *record, seatNoticeWaitMs);
        }
        return;
    case Outcome::Request: {
        // What the client knows of the table when the player asks opens the page should the lobby drop
        // the table before the answer; a request repeated after the drop keeps what the first knew.
        const TableInfo* row = knownRow(tableId);
        const std::optional<TableInfo> seen = row ? std::optional(*row) : std::nullopt;
        if (!(record = records.enter(tableId, event == Event::Join ? State::JoinSent : State::WatchSent)))
            return;
        record->forJoin = event == Event::Watch && detail.forJoin;
        if (!record->model && seen)
            record->row = seen;
        if (askedRow && askedRow->id == tableId)
            askedRow.reset();
        return;
    }
    case Outcome::Open:
        return open(tableId, record, event == Event::Joined || event == Event::JoinedUnasked);
    case Outcome::Hold:
        return hold(tableId, record);
    case Outcome::OpenHeld:
        connection->releaseTableFrames(tableId, true);
        return open(tableId, record, true);
    case Outcome::UndoWatch:
        return undoWatch(tableId);
    case Outcome::Refused:
        if (event == Event::WatchRefused) {
            close(tableId);
            emit watchRefused(tableId, detail.text, true);
            return;
        }
        records.erase(tableId);
        return tell(tableId, nullptr, event, detail);
    case Outcome::RefusedPage:
        // A page's join refused leaves its watcher as he was.
        records.set(tableId, *record, State::Watching);
        return tell(tableId, record, event, detail);
    case Outcome::Reask:
        // The question stands: its open box comes in front, or it is asked again in turn.
        tell(tableId, record, event, detail);
        return queue(tableId, *record, false);
    case Outcome::Tell:
        return tell(tableId, record, event, detail);
    case Outcome::Ask: {
        // One question a table: the seat's open already comes in front; a watch's gives way.
        const bool open = record && record->asking && record->question != Question::Watch;
        if (!(record = records.enter(tableId, State::SeatQuestion)))
            return;
        return ask(tableId, *record, open ? record->question : Question::AlreadySeated);
    }
    case Outcome::Report:
        return report(tableId, record);
    case Outcome::ReportWatch:
        if (!(record = records.enter(tableId, State::ReportedWatch))) {
            // Past every record: a watch the client cannot keep is ended.
            connection->unwatch_table(tableId);
            return;
        }
        return wait(tableId, *record, reportWaitMs);
    case Outcome::Queue:
        connection->releaseTableFrames(tableId, false);
        return queue(tableId, *record, false);
    case Outcome::QueueWatch:
        return queue(tableId, *record, true);
    case Outcome::Countdown:
        // The open box asks anew, and says when the next game's buy-in is held, or that it was.
        record->newGameBy = event == Event::Ready ? detail.readyBy : QDateTime();
        return ask(tableId, *record, record->question, event == Event::NewGame);
    case Outcome::Rejoin:
        records.set(tableId, *record, State::RejoinSent);
        connection->join_table(tableId, qint8(-1));
        return;
    case Outcome::RejoinSeat: {
        const TableInfo* row = knownRow(tableId);
        const qint32 tournamentId = record->tournamentId != -1 ? record->tournamentId : row ? row->mttId : -1;
        records.setTournament(tableId, *record, tournamentId);
        records.setWord(tableId, Word::Tournament);
        record->reason = 2;
        subscribeSeat(*record);
        return requestSeatJoin(tableId, *record);
    }
    case Outcome::Rewatch:
        records.set(tableId, *record, State::WatchSent);
        connection->watch_table(tableId);
        return;
    case Outcome::LeaveSoon:
        return judgeSoon(tableId);
    case Outcome::LeaveNow:
        if (event == Event::LeaveNow)
            qInfo().noquote() << QStringLiteral("leaving table %1 now, as the player quits").arg(tableId);
        return leave(tableId, *record, State::Leaving);
    case Outcome::GiveUp:
        // Its game is followed by its model, if any, until no game of his runs there.
        records.set(tableId, *record, State::Seated);
        if (record->window)
            destroyTableView(tableId);
        return judgeSoon(tableId);
    case Outcome::HeldGivenUp:
        records.set(tableId, *record, State::Seated);
        emit seatGivenUpHeld(tableId, namedTable(tableId));
        return judgeSoon(tableId);
    case Outcome::Resume:
        if (!record && !(record = records.enter(tableId, State::Seated)))
            return overflowSeat(tableId, -1);
        records.set(tableId, *record, State::Seated);
        return judgeSoon(tableId);
    case Outcome::NewGame:
        qWarning().noquote() << QStringLiteral("a new game began at table %1 before the seat the player gave up was "
                                               "left: its buy-in is held, and it is left at that game's end")
                                    .arg(tableId);
        records.set(tableId, *record, State::Seated);
        emit newGameBeforeLeave(tableId, namedTable(tableId));
        return;
    case Outcome::Crossed:
        record->crossed = true;
        return;
    case Outcome::Remember:
        // Its game goes on unseen until the next login's report.
        if (record->model)
            destroyTable(tableId);
        record->phase = Phase::Unknown;
        record->newGameBy = {};
        record->crossed = false;
        records.judging.erase(tableId);
        return records.set(tableId, *record, State::GivenUp);
    case Outcome::AwaitReport:
        return wait(tableId, *record, reportWaitMs);
    case Outcome::Decline:
        // A tournament's seat is the tournament's to end: its events are dropped, the seat kept.
        if (record->model)
            destroyTable(tableId);
        forgetSeat(tableId, *record);
        return records.set(tableId, *record, State::Left);
    case Outcome::Unwatch:
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::UnwatchGiveUp:
        return unwatch(tableId, *record, State::Left);
    case Outcome::LeaveUnasked:
    case Outcome::LeaveAside:
        if (strays.once(tableId, leftTold))
            qWarning().noquote() << QStringLiteral("join of table %1 succeeded unasked: leaving it").arg(tableId);
        // A repeat while the answer is awaited sends nothing; past every record the leave goes without one.
        if (outcome == Outcome::LeaveUnasked)
            records.enter(tableId, State::Leaving);
        connection->leave_table(tableId);
        return;
    case Outcome::RetryUnasked:
        // A seat nobody asked for stays unasked: its leave goes again after a pause; only a service that
        // keeps refusing it has him say what becomes of it.
        emit leaveRefused(tableId, detail.text, false, namedTable(tableId));
        if (++record->refusals <= leaveRetries)
            return wait(tableId, *record, leaveRetryMs << (record->refusals - 1));
        return queue(tableId, *record, false);
    case Outcome::AwaitNotice:
        qInfo().noquote() << QStringLiteral("join of tournament table %1 succeeded unasked: its seat is kept, its "
                                            "notice awaited")
                                 .arg(tableId);
        if (!(record = records.enter(tableId, State::AwaitingSeat))) {
            overflowSeat(tableId, -1);
            return;
        }
        return wait(tableId, *record, seatNoticeWaitMs);
    case Outcome::UnwatchUnasked:
    case Outcome::UnwatchAside:
        if (event != Event::PickedUp && strays.once(tableId, unwatchedTold))
            qWarning().noquote() << QStringLiteral("watch of table %1 succeeded unasked: no longer watching it").arg(tableId);
        if (outcome == Outcome::UnwatchUnasked)
            records.enter(tableId, State::Unwatching);
        connection->unwatch_table(tableId);
        return;
    case Outcome::Out:
        if (record->crossed && event == Event::LeaveDone)
            emit leaveCrossedNewGame(tableId, namedTable(tableId));
        if (record->model)
            destroyTable(tableId);
        forgetSeat(tableId, *record);
        return records.set(tableId, *record, State::Left);
    case Outcome::FollowSeat:
        // His Leave stands for the page; the tournament's seat is followed until its round ends.
        records.set(tableId, *record, State::Seated);
        records.setWord(tableId, Word::Tournament);
        if (record->model) {
            record->model->markJoined();
            destroyTableView(tableId);
        }
        return;
    case Outcome::ClosePage:
        return destroyTableView(tableId);
    case Outcome::CloseModel:
        if (record->model)
            destroyTable(tableId);
        return;
    case Outcome::UnwatchAsked:
        // The watch ends; the seat's question stays, and its answer decides.
        destroyTable(tableId);
        connection->unwatch_table(tableId);
        return;
    case Outcome::Close:
        return close(tableId);
    case Outcome::SeatRemoved: {
        // A seat is given up only when the player asks: should the server play on with him seated, he is
        // asked whether to rejoin.
        const TableInfo row = record->model->tableInfo();
        destroyTable(tableId);
        records.set(tableId, *record, State::RemovedSeat);
        record->row = row;
        return;
    }
    case Outcome::UnwatchClose:
        destroyTable(tableId);
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::UnwatchScores:
        // Its model follows the table until the unwatch is answered.
        destroyTableView(tableId);
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::ShowRemoval:
        record->model->onTableRemoved();
        return;
    case Outcome::ShowKick:
    case Outcome::ShowKickWatch:
        record->model->onPlayerKicked(detail.kick);
        if (outcome == Outcome::ShowKick)
            return records.set(tableId, *record, State::Watching);
        records.set(tableId, *record, State::WatchSent);
        connection->watch_table(tableId);
        return;
    case Outcome::SeatJoin:
    case Outcome::SeatHold:
    case Outcome::SeatQueue: {
        // A seat the login reported at a table known to be a tournament's is its tournament's.
        const TableInfo* row = knownRow(tableId);
        const qint32 rowTournament = row && TableRecords::isTournament(*row) ? row->mttId : -1;
        if (!(record = records.enter(tableId, State::SeatPending))) {
            overflowSeat(tableId, event == Event::SeatNotice ? detail.tournamentId : rowTournament);
            return;
        }
        records.setWord(tableId, Word::Tournament);
        if (event == Event::SeatNotice) {
            records.setTournament(tableId, *record, detail.tournamentId);
            record->reason = detail.reason;
        } else if (record->tournamentId == -1) {
            records.setTournament(tableId, *record, rowTournament);
            record->reason = 1;
        }
        queueSeatsNotice();
        if (outcome == Outcome::SeatQueue)
            return records.queueSeat(tableId, *record);
        subscribeSeat(*record);
        if (outcome == Outcome::SeatHold) {
            // Its table is not known yet: it holds a place while it waits for the table's snapshot.
            records.unqueueSeat(*record);
            records.places.insert(tableId);
            return wait(tableId, *record, seatUnlistedMs);
        }
        return requestSeatJoin(tableId, *record);
    }
    case Outcome::Adopt:
        // The join under way is the seat's: its answer opens the seat.
        records.setTournament(tableId, *record, detail.tournamentId);
        records.setWord(tableId, Word::Tournament);
        record->reason = detail.reason;
        records.set(tableId, *record, State::SeatJoinSent);
        if (records.places.insert(tableId).second)
            wait(tableId, *record, seatJoinUnansweredMs);
        queueSeatsNotice();
        return;
    case Outcome::OpenSeat:
        return openSeat(tableId, *record);
    case Outcome::FollowQueued: {
        // The game is followed from the row, and the page opens when the seat's turn comes.
        qInfo().noquote() << QStringLiteral("table %1 of tournament %2 joined with every place taken: its page opens "
                                            "in turn")
                                 .arg(tableId)
                                 .arg(record->tournamentId);
        const TableInfo* known = knownRow(tableId);
        const std::optional<TableInfo> row = known ? std::optional(*known) : std::nullopt;
        records.set(tableId, *record, State::Seated);
        queueSeatsNotice();
        releasePlace(tableId);
        openTable(tableId, row, false);
        record->model->markJoined();
        return records.queueSeat(tableId, *record);
    }
    case Outcome::SeatUnknown:
        // Nothing to open it from: the table's next snapshot joins again, and opens it.
        qWarning().noquote() << QStringLiteral("join of tournament table %1 succeeded, but the table is not known: it "
                                               "opens with its next snapshot")
                                    .arg(tableId);
        records.set(tableId, *record, State::SeatPending);
        return;
    case Outcome::SeatRef:
        forgetSeat(tableId, *record);
        records.erase(tableId);
        emit joinRefused(tableId, detail.joinReason, true);
        return;
    case Outcome::SeatRefOpen:
        forgetSeat(tableId, *record);
        records.set(tableId, *record, State::Seated);
        if (record->window)
            record->window->onJoinFailed();
        emit joinRefused(tableId, detail.joinReason, true);
        return;
    case Outcome::PlaceUp:
        qInfo().noquote() << QStringLiteral("tournament seat at table %1 (tournament %2): %3 in time, it holds no place "
                                            "any more")
                                 .arg(tableId)
                                 .arg(record->tournamentId)
                                 .arg(record->state == State::SeatJoinSent ? "join not answered" : "table not listed");
        return releasePlace(tableId);
    case Outcome::OpenTurn:
        records.unqueueSeat(*record);
        // As for a page the player opens again: the hand followed meanwhile shows.
        showTable(tableId);
        records.places.insert(tableId);
        queueSeatsNotice();
        emit tournamentTableJoined(record->tournamentId, tableId, record->reason);
        return;
    case Outcome::Twice:
        // The warning stands in double quotes, built here rather than left to the debug stream; a flood of
        // repeats is one line a table.
        if (!std::exchange(record->twiceTold, true))
            qWarning().noquote() << QStringLiteral("\"Server tried to seat twice at table %1 (now for tournament %2)\"")
                                        .arg(tableId)
                                        .arg(detail.tournamentId);
        return;
    case Outcome::Watcher:
        return records.set(tableId, *record, State::Watching);
    case Outcome::RoundOut:
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::Finish:
        return records.set(tableId, *record, State::Finished);
    case Outcome::RetryLeave: {
        // The seat is still held: told (on its page when open), and left again once no game of his runs,
        // after a pause while none runs. A new game that began meanwhile keeps it to that game's end.
        const TableInfo table = namedTable(tableId);
        if (std::exchange(record->crossed, false))
            emit newGameBeforeLeave(tableId, table);
        records.set(tableId, *record, State::Seated);
        // Without its page, its model has nothing more to show: the frames tell the phase.
        if (!record->window && record->model)
            destroyTable(tableId);
        if (!record->model)
            record->row = table;
        if (record->window)
            record->window->onLeaveRefused();
        if (++record->refusals <= leaveRetries)
            wait(tableId, *record, leaveRetryMs << (record->refusals - 1));
        emit leaveRefused(tableId, detail.text, record->window, table);
        return;
    }
    }
}

// ---- requests, answers and pages

void GameController::open(qint32 tableId, Record* record, bool join)
{
    const TableInfo* known = knownRow(tableId);
    const std::optional<TableInfo> row = known ? std::optional(*known) : std::nullopt;
    if (!record && !(record = records.enter(tableId, join ? State::JoinSent : State::WatchSent))) {
        // Past every record: what the client cannot keep is ended.
        if (join)
            connection->leave_table(tableId);
        else
            connection->unwatch_table(tableId);
        return;
    }
    openTable(tableId, row);
    Record& view = *records.find(tableId);
    // His seat's page opened: a question about it still open is settled.
    if (join && std::exchange(view.asking, false)) {
        records.unqueueQuestion(view);
        for (qint32& open : records.asking)
            if (open == tableId)
                open = 0;
        emit questionSettled(tableId);
        // The lane is free for the next question waiting.
        askSoon();
    }
    if (join) {
        records.set(tableId, view, State::Seated);
        view.model->markJoined();
        view.joinCause = PlayerInput::cause();
        if (view.window)
            view.window->setSeatGivenUp(records.word(tableId) == Word::GaveUp);
        emit regularTableJoined(tableId);
        return;
    }
    records.set(tableId, view, State::Watching);
    const bool fromLobby = view.model->playerState() == GameModel::NO_PLAYER_STATE;
    view.model->onWatching(fromLobby);
    emit tableWatched(tableId, fromLobby);
}

void GameController::hold(qint32 tableId, Record* record)
{
    // His own join holds the seat: its frames wait with the connection while the service is asked for the
    // table's snapshot, from which the page opens; its events are then read as they came.
    qInfo().noquote() << QStringLiteral("join of table %1 succeeded, but the table is not known: its page opens with "
                                        "its snapshot")
                             .arg(tableId);
    if (!(record = records.enter(tableId, State::Opening))) {
        connection->leave_table(tableId);
        return;
    }
    connection->holdTableFrames(tableId);
    askForRow(tableId);
    wait(tableId, *record, reportWaitMs);
}

void GameController::askForRow(qint32 tableId)
{
    // Every table's snapshot comes to a query of the game's whole lobby, and a tournament's table to a query of
    // its tournament's lobby (those he registered for); once for a pass of the event loop.
    rowsWanted.insert(tableId);
    if (!std::exchange(rowQueryQueued, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                rowQueryQueued = false;
                if (std::exchange(rowsWanted, {}).empty())
                    return;
                connection->lobby_table_query(lobbyRoot);
                if (!tournaments)
                    return;
                std::vector<QByteArray> paths;
                tournaments->model()->forEachTournament([&paths](const TournamentInfo& info) {
                    if (info.is_registered)
                        paths.push_back(tournamentLobbyPath(info.id).toLatin1());
                });
                for (const QByteArray& path : paths)
                    connection->lobby_table_query(path.constData());
            },
            Qt::QueuedConnection);
}

void GameController::undoWatch(qint32 tableId)
{
    qWarning().noquote() << QStringLiteral("watch of table %1 succeeded, but the client knows nothing of that table: "
                                           "no longer watching it")
                                .arg(tableId);
    // Its events in flight are dropped untold.
    strays.once(tableId, eventsTold);
    if (Record* record = records.enter(tableId, State::Left))
        unwatch(tableId, *record, State::Left);
    else
        connection->unwatch_table(tableId);
    // The answer to the player's own request, which waited with the cursor.
    QApplication::restoreOverrideCursor();
    // Whoever asked for a watch (a tournament's detail dialog) stops waiting; no page is shown.
    emit tableWatched(tableId, false);
    emit requestUndone(tableId, false);
}

void GameController::report(qint32 tableId, Record* record)
{
    const TableInfo* row = knownRow(tableId);
    const std::optional<TableInfo> seen = row ? std::optional(*row) : std::nullopt;
    record = records.enter(tableId, State::ReportedSeat);
    if (!record)
        return overflowSeat(tableId, -1);
    if (!record->row)
        record->row = seen;
    if (!seen)
        askForRow(tableId);
    wait(tableId, *record, reportWaitMs);
}

void GameController::overflowSeat(qint32 tableId, qint32 tournamentId)
{
    // Every record is taken: the seat waits its turn for one.
    if (records.overflow.size() < TableRecords::maxRecords)
        records.overflow.emplace_back(tableId, tournamentId);
}

void GameController::admitReports()
{
    // The seats reported past the bound get records as records free, in the order they came.
    while (!records.overflow.empty() && !records.full() && !admittingReports) {
        admittingReports = true;
        const auto [id, tournamentId] = records.overflow.front();
        records.overflow.pop_front();
        if (!records.find(id)) {
            if (tournamentId != -1)
                decide(id, Event::SeatNotice, {.tournamentId = tournamentId, .reason = 1});
            else
                decide(id, Event::SeatReported);
        }
        admittingReports = false;
    }
}

void GameController::tell(qint32 tableId, const Record* record, Event event, const Detail& detail)
{
    switch (event) {
    case Event::JoinRefused:
        if (record && record->window)
            record->window->onJoinFailed();
        emit joinRefused(tableId, detail.joinReason, false);
        return;
    case Event::WatchRefused:
        emit watchRefused(tableId, detail.text, true);
        return;
    case Event::LeaveRefused:
        // Told on the page open, else with the table named.
        emit leaveRefused(tableId, detail.text, record && record->window, namedTable(tableId));
        return;
    default:
        return;
    }
}

void GameController::ask(qint32 tableId, Record& record, Question question, bool begun)
{
    records.unqueueQuestion(record);
    // A box about the table asked anew frees its lane.
    for (qint32& open : records.asking)
        if (open == tableId)
            open = 0;
    record.question = question;
    record.asking = true;
    if (question != Question::AlreadySeated)
        records.asking[question == Question::Watch] = tableId;
    askSoon();
    emit askAboutTable(tableId, question, namedTable(tableId));
    // Where no game runs, the question about the seat tells when the next game's buy-in is held: at the end of
    // the ready time the service gave, or at any time; a new game begun is told as such.
    if (question == Question::Watch)
        return;
    if (begun)
        emit newGameDue(tableId, QDateTime(), true);
    else if (record.phase == Phase::BetweenGames)
        emit newGameDue(tableId, record.newGameBy, false);
}

void GameController::queue(qint32 tableId, Record& record, bool watch)
{
    records.set(tableId, record, watch ? State::WatchQuestion : State::SeatQuestion);
    // A box open about the table asks the new question.
    if (record.asking)
        return ask(tableId, record, watch ? Question::Watch : Question::Rejoin);
    record.question = watch ? Question::Watch : Question::Rejoin;
    records.queue(tableId, record, watch);
    askSoon();
}

void GameController::askSoon()
{
    // Asked once the frame is read: a seat notice that follows its own snapshot turns a watch's question
    // into the seat's.
    if (!std::exchange(askQueued, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                askQueued = false;
                askNext(false);
                askNext(true);
            },
            Qt::QueuedConnection);
}

void GameController::askNext(bool watch)
{
    // One box of a kind at a time; the others wait in the order their tables came.
    while (records.asking[watch] == 0) {
        const std::optional<qint32> next = records.nextQuestion(watch);
        if (!next)
            return;
        if (Record* record = records.find(*next);
            record && record->state == (watch ? State::WatchQuestion : State::SeatQuestion))
            ask(*next, *record, record->question);
    }
}

bool GameController::onQuestionAnswered(qint32 tableId, Question question, bool yes)
{
    const bool watch = question == Question::Watch;
    if (records.asking[watch] == tableId)
        records.asking[watch] = 0;
    Record* record = records.find(tableId);
    const State asked = watch ? State::WatchQuestion : State::SeatQuestion;
    const bool wasAsked = record && record->state == asked;
    // Every answer is decided with its box open: his word, whatever is under way; to a question the table no
    // longer has, it changes nothing. A box replaced by the other question's leaves that one open.
    decide(tableId, watch ? (yes ? Event::WatchYes : Event::WatchNo) : (yes ? Event::Yes : Event::No));
    record = records.find(tableId);
    if (record && record->state != (watch ? State::SeatQuestion : State::WatchQuestion))
        record->asking = false;
    const bool sent =
        wasAsked && record && (record->state == State::RejoinSent || record->state == State::WatchSent);
    askNext(watch);
    return sent;
}

void GameController::forgetSession()
{
    // After a link's end nothing is decided until the next login; records forgotten while the session goes on
    // leave it logged in.
    loggedIn = connection && connection->loggedIn();
    lastSnapshot.reset();
    rowsWanted.clear();
    records.overflow.clear();
    joinsAsWatches.clear();
    std::vector<qint32> tables;
    tables.reserve(records.all().size());
    for (const auto& [id, record] : records.all())
        tables.push_back(id);
    for (const qint32 id : tables)
        decide(id, Event::LinkClosed);
}

void GameController::forgetTables()
{
    std::vector<qint32> tables;
    tables.reserve(records.all().size());
    for (const auto& [id, record] : records.all())
        tables.push_back(id);
    for (const qint32 id : tables)
        close(id);
    records.overflow.clear();
    records.judging.clear();
    std::vector<qint32> said;
    for (const auto& [id, word] : records.words())
        said.push_back(id);
    for (const qint32 id : said)
        records.setWord(id, Word::Unsaid);
    storeGivenUp();
}

void GameController::leave(qint32 tableId, Record& record, State then)
{
    records.set(tableId, record, then);
    connection->leave_table(tableId);
}

void GameController::unwatch(qint32 tableId, Record& record, State then)
{
    records.set(tableId, record, then);
    connection->unwatch_table(tableId);
}

void GameController::close(qint32 tableId)
{
    connection->releaseTableFrames(tableId, false);
    if (Record* record = records.find(tableId); record && record->model)
        destroyTable(tableId);
    if (Record* record = records.find(tableId))
        forgetSeat(tableId, *record);
    records.erase(tableId);
}

void GameController::judgeSoon(qint32 tableId)
{
    records.judging.insert(tableId);
    if (!std::exchange(judgeQueued, true))
        QMetaObject::invokeMethod(this, [this] { judge(); }, Qt::QueuedConnection);
}

void GameController::judge()
{
    judgeQueued = false;
    // Every frame already received is read first: a new game that began meanwhile keeps the seat to its end.
    // Bytes the system still holds come with the event loop's next look at the socket; a few passes at most.
    constexpr int maxPasses = 50;
    if (connection->readReceived() && ++judgePasses < maxPasses) {
        judgeQueued = true;
        QMetaObject::invokeMethod(this, [this] { judge(); }, Qt::QueuedConnection);
        return;
    }
    judgePasses = 0;
    for (const qint32 id : std::exchange(records.judging, {}))
        decide(id, Event::Read);
}

// ---- the seats given up that outlive the client

std::vector<GameController::HeldSeat> GameController::givenUpSeats() const
{
    std::vector<HeldSeat> seats;
    for (const qint32 id : records.givenUp()) {
        const Record* record = records.find(id);
        HeldSeat seat;
        seat.table = namedTable(id);
        seat.gameMayRun = record->phase != Phase::BetweenGames;
        seat.leaving = record->state == State::Leaving;
        seats.push_back(seat);
    }
    return seats;
}

void GameController::leaveGivenUpSeatsNow()
{
    const std::set<qint32> givenUp = records.givenUp();
    for (const qint32 id : givenUp)
        decide(id, Event::LeaveNow);
}

void GameController::storeGivenUpSoon()
{
    // A burst of changes is written once, when the frames that made it have been read.
    if (!std::exchange(storeQueued, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                storeQueued = false;
                storeGivenUp();
            },
            Qt::QueuedConnection);
}

void GameController::storeGivenUp()
{
    if (ownPlayerId == 0)
        return;
    // Other players' entries stay as they are; this player's are his words now, the seats given up first.
    const QString own = QStringLiteral("%1:").arg(ownPlayerId);
    const auto store = [&](const setting::Setting<QStringList>& setting, Word word) {
        QStringList stored;
        for (const QString& entry : setting.value())
            if (!entry.startsWith(own))
                stored << entry;
        // The latest said, oldest first.
        for (const qint32 id : records.latestWords(word, TableRecords::maxGivenUp))
            stored << own + QString::number(id);
        setting.setValue(stored);
    };
    store(setting::seatsGivenUp, Word::GaveUp);
    store(setting::seatsWanted, Word::Wants);
}

void GameController::restoreGivenUp()
{
    // The seats this player gave up before the client last ended wait for the login's report, and are
    // left once no game of his runs there, without a question; the seats he asked for are his still.
    const QString own = QStringLiteral("%1:").arg(ownPlayerId);
    const auto restore = [&](const setting::Setting<QStringList>& setting, Word word) {
        std::vector<qint32> stored;
        for (const QString& entry : setting.value()) {
            bool ok = false;
            const qint32 id = entry.startsWith(own) ? entry.mid(own.size()).toInt(&ok) : 0;
            if (ok && id >= 1)
                stored.push_back(id);
        }
        // Stored oldest first: the latest are kept, said again in their order.
        const std::size_t first = stored.size() - std::min(stored.size(), TableRecords::maxGivenUp);
        for (std::size_t k = first; k < stored.size(); ++k) {
            const qint32 id = stored[k];
            if (records.word(id) != Word::Unsaid)
                continue;
            records.setWord(id, word);
            if (word != Word::GaveUp || records.find(id))
                continue;
            if (Record* record = records.enter(id, State::GivenUp))
                record->phase = Phase::Unknown;
        }
    };
    restore(setting::seatsGivenUp, Word::GaveUp);
    restore(setting::seatsWanted, Word::Wants);
}

// ---- tournament seats

void GameController::subscribeSeat(Record& record)
{
    if (tableModel && !record.model && !std::exchange(record.subscribed, true))
        tableModel->subscribe(tournamentLobbyPath(record.tournamentId));
}

void GameController::requestSeatJoin(qint32 tableId, Record& record)
{
    // The table as known now opens its page, whatever the lobby lists by then.
    if (!record.model) {
        if (const TableInfo* row = knownRow(tableId))
            record.row = *row;
    }
    records.unqueueSeat(record);
    records.set(tableId, record, State::SeatJoinSent);
    // Pending and open at once, a table takes one place: a seat's page holds its own.
    if (records.places.insert(tableId).second)
        wait(tableId, record, seatJoinUnansweredMs);
    queueSeatsNotice();
    connection->join_table(tableId, qint8(-1));
}

void GameController::openSeat(qint32 tableId, Record& record)
{
    const TableInfo* known = knownRow(tableId);
    const std::optional<TableInfo> row = known ? std::optional(*known) : std::nullopt;
    records.set(tableId, record, State::Seated);
    queueSeatsNotice();
    openTable(tableId, row);
    forgetSeat(tableId, record);
    records.places.insert(tableId);
    record.model->markJoined();
    record.joinCause = PlayerInput::cause();
    emit tournamentTableJoined(record.tournamentId, tableId, record.reason);
}

void GameController::forgetSeat(qint32 tableId, Record& record)
{
    if (std::exchange(record.subscribed, false) && tableModel)
        tableModel->unsubscribe(tournamentLobbyPath(record.tournamentId));
    releasePlace(tableId);
    if (record.tournamentId != -1)
        queueSeatsNotice();
}

void GameController::releasePlace(qint32 tableId)
{
    if (records.places.erase(tableId))
        queueSeatsNotice();
}

void GameController::admitWaiting()
{
    if (std::exchange(admitting, true))
        return;
    while (records.places.size() < maxTournamentTables) {
        const std::optional<qint32> first = records.firstWaitingSeat();
        if (!first)
            break;
        decide(*first, Event::Turn);
        // A turn that finds nothing to open gives it on.
        if (const Record* record = records.find(*first); record && records.firstWaitingSeat() == first)
            records.unqueueSeat(*record);
    }
    admitting = false;
}

int GameController::seatsWaitingForPlace() const
{
    // The seats without page that hold no place: those queued for one, and those that gave theirs up
    // while their table went unknown or their join unanswered, whose page waits as long.
    std::size_t holding = 0;
    for (const qint32 id : records.places)
        if (const Record* record = records.find(id);
            record && (record->state == State::SeatPending || record->state == State::SeatJoinSent))
            ++holding;
    const std::size_t seats =
        records.count(State::SeatPending) + records.count(State::SeatJoinSent) + records.joinedSeatsQueued();
    return int(std::min<std::size_t>(seats - std::min(seats, holding), INT_MAX));
}

void GameController::queueSeatsNotice()
{
    // A flood of seats is told once, when it has been read.
    if (!std::exchange(seatsNoticeQueued, true))
        QMetaObject::invokeMethod(this, [this] { announceSeats(); }, Qt::QueuedConnection);
}

void GameController::announceSeats()
{
    seatsNoticeQueued = false;
    const int count = seatsWaitingForPlace();
    seatsWaitingLogged = seatsWaitingLogged && count > 0;
    if (count == seatsWaitingTold)
        return;
    // A flood read over several passes is one line.
    if (count > 0 && !std::exchange(seatsWaitingLogged, true))
        qInfo().noquote() << QStringLiteral("%1 tournament seats wait for a place (at most %2 tournament tables "
                                            "pending or open at once); more unlogged until none waits")
                                 .arg(count)
                                 .arg(maxTournamentTables);
    seatsWaitingTold = count;
    emit tournamentSeatsWaiting(count);
}

// ---- the one wait scheduler

void GameController::wait(qint32 tableId, Record& record, int milliseconds)
{
    records.wait(tableId, record, clock->monotonicMilliseconds() + milliseconds);
    scheduleWaits();
}

void GameController::scheduleWaits()
{
    const std::optional<qint64> next = records.nextDue();
    if (!next) {
        if (waitTimer)
            waitTimer->stop();
        return;
    }
    if (!waitTimer)
        waitTimer = clock->createTimer([this] { onWaitsDue(); });
    waitTimer->start(int(std::clamp<qint64>(*next - clock->monotonicMilliseconds(), 0, INT_MAX)));
}

void GameController::onWaitsDue()
{
    for (const qint32 id : records.takeDue(clock->monotonicMilliseconds())) {
        const Record* record = records.find(id);
        const qint64 due = record ? record->due : 0;
        decide(id, Event::TimeOut);
        records.endWait(id, due);
    }
    scheduleWaits();
}
