// The game controller's one decider: every event of a table goes to decide(), which carries out the cell
// of table_records.h that the record's state and the event name; the tournament seats' places and the
// records' waits are its own.
#include "game_controller.h"

#include "connection/cm.h"
#include "game_window/game_window.h"
#include "lobby/table_model.h"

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

} // namespace

void GameController::decide(qint32 tableId, Event event, const Detail& detail)
{
    Record* record = records.find(tableId);
    carryOut(tableId, record, TableRecords::outcome(record ? record->state : State::None, event), event, detail);
    admitWaiting();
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

void GameController::tableEvent(qint32 tableId, std::optional<Event> news, bool ownSeat)
{
    noteEvent(tableId);
    if (!loggedIn) {
        if (news)
            noteGame(tableId, *news);
        return decide(tableId, Event::Early);
    }
    if (news) {
        noteGame(tableId, *news);
        decide(tableId, *news);
    }
    decide(tableId, ownSeat ? Event::Seat : Event::Other);
    // A record the event made knows what it told of the game.
    if (news)
        noteGame(tableId, *news);
}

void GameController::noteGame(qint32 tableId, Event news)
{
    using Game = TableRecords::Game;
    Record* record = records.find(tableId);
    if (!record)
        return;
    if (news == Event::HandStart)
        record->game = Game::InPlay;
    else if (news == Event::HandEnd)
        record->game = Game::BetweenHands;
    else if (news == Event::GameEnd)
        record->game = Game::Over;
    // Between a game's hands the ready request asks for the next hand.
    else if (news == Event::NoGame && record->game != Game::BetweenHands)
        record->game = Game::Over;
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
    case Outcome::Request:
        // What the client knows of the table when the player asks opens the page should the lobby drop
        // the table before the answer; a request repeated after the drop keeps what the first knew.
        record = records.enter(tableId, event == Event::JoinSent ? State::JoinSent : State::WatchSent, true);
        if (!record->model && listed(tableId))
            record->row = tableModel->tableInfo(tableId);
        return;
    case Outcome::Open:
        return open(tableId, record, event);
    case Outcome::Refused:
        if (event == Event::WatchRefused) {
            // After a kick, the page has nothing left to show.
            const bool playersOwn = !record->model;
            close(tableId);
            emit watchRefused(tableId, detail.text, playersOwn);
            return;
        }
        // A page's join refused leaves its watcher as he was.
        if (record->model)
            records.set(tableId, *record, State::Watching);
        else
            records.erase(tableId);
        return tell(tableId, records.find(tableId), event, detail);
    case Outcome::Reask:
        emit joinRefused(tableId, detail.joinReason, false);
        return queue(tableId, *record, false);
    case Outcome::Tell:
        return tell(tableId, record, event, detail);
    case Outcome::Ask: {
        // One question a table: the seat's open already comes in front; a watch's gives way.
        const bool open = record && record->asking && record->question != Question::Watch;
        record = records.enter(tableId, State::SeatQuestion, true);
        return ask(tableId, *record, open ? record->question : Question::AlreadySeated);
    }
    case Outcome::Report: {
        // The notice's own snapshot came just before it.
        const std::optional<TableInfo> row =
            lastSnapshot && lastSnapshot->id == tableId ? lastSnapshot : knownTable(tableId);
        // A tournament's seat comes with its own notice.
        if (row && TableRecords::isTournament(*row))
            return;
        record = records.enter(tableId, State::ReportedSeat, true);
        record->row = row;
        return wait(tableId, *record, reportWaitMs);
    }
    case Outcome::ReportW:
        record = records.enter(tableId, State::ReportedWatch, true);
        return wait(tableId, *record, reportWaitMs);
    case Outcome::Queue:
        return queue(tableId, *record, false);
    case Outcome::QueueW:
        return queue(tableId, *record, true);
    case Outcome::Rejoin:
        if (const std::optional<TableInfo> row = knownTable(tableId); row && TableRecords::isTournament(*row))
            return seat(tableId, *record, {.tournamentId = row->mttId, .reason = 2});
        records.set(tableId, *record, State::RejoinSent);
        connection->join_table(tableId, qint8(-1));
        return;
    case Outcome::Rewatch:
        records.set(tableId, *record, State::WatchSent);
        connection->watch_table(tableId);
        return;
    case Outcome::GiveUp:
        // A tournament's table is never left: its events are dropped.
        if (tournamentTable(tableId, record))
            return records.set(tableId, *record, State::Left);
        if (record->gameRuns())
            return records.set(tableId, *record, State::LeaveDue);
        return leave(tableId, *record, State::Leaving);
    case Outcome::Unwatch:
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::LeaveIdle:
        if (!record->gameRuns())
            leave(tableId, *record, State::Leaving);
        return;
    case Outcome::Unasked:
    case Outcome::Aside: {
        const bool seat = event == Event::JoinedUnasked;
        // A watch of a table with a model is the player's own.
        if (outcome == Outcome::Aside && !seat && record->model)
            return;
        // A tournament's table is never left: the seat there is the tournament's to give.
        const bool kept = seat && tournamentTable(tableId, record);
        if (event != Event::PickedUp && strays.once(tableId, seat ? leftTold : unwatchedTold))
            qWarning().noquote() << (kept   ? QStringLiteral("join of tournament table %1 succeeded unasked: kept")
                                     : seat ? QStringLiteral("join of table %1 succeeded unasked: leaving it")
                                            : QStringLiteral("watch of table %1 succeeded unasked: no longer watching it"))
                                            .arg(tableId);
        if (kept)
            return;
        // A repeat while the answer is awaited sends nothing; a seat's refused leave is told and tried again.
        if (outcome == Outcome::Unasked)
            records.enter(tableId, seat ? State::Leaving : State::Unwatching);
        if (seat)
            connection->leave_table(tableId);
        else
            connection->unwatch_table(tableId);
        return;
    }
    case Outcome::Out:
        // An unwatch's success ends no seat; one given up plays on without page until it is left.
        if (!detail.seat && (record->state == State::Seated || record->state == State::Leaving ||
                             record->state == State::LeaveDue)) {
            if (record->state == State::LeaveDue && record->window)
                destroyTableView(tableId);
            return;
        }
        return out(tableId, *record);
    case Outcome::Close:
        return close(tableId);
    case Outcome::Forget:
        // A box open stays: its answer is the player's own.
        if (!record->model && !record->asking)
            close(tableId);
        return;
    case Outcome::Leave:
        return leavePage(tableId, *record);
    case Outcome::PageOk:
        return pageOk(tableId, *record, detail);
    case Outcome::Dismiss:
        if (record->model)
            destroyTable(tableId);
        return;
    case Outcome::Removal:
    case Outcome::Show:
        if (record->window) {
            if (record->model->gameState() != GameModel::TOURNAMENT_ROUND_ENDED)
                record->model->onTableRemoved();
        } else if (outcome == Outcome::Removal) {
            close(tableId);
        }
        return;
    case Outcome::Kick:
        return kick(tableId, *record, detail);
    case Outcome::Seat:
        return seat(tableId, *records.enter(tableId, State::SeatPending, true), detail);
    case Outcome::Adopt:
        records.setTournament(tableId, *record, detail.tournamentId);
        record->reason = detail.reason;
        return requestSeatJoin(tableId, *record);
    case Outcome::JoinSeat:
        return joinSeat(tableId, *record, event);
    case Outcome::OpenSeat:
        return openSeat(tableId, *record);
    case Outcome::SeatRef:
        forgetSeat(tableId, *record);
        if (record->model) {
            records.set(tableId, *record, State::Seated);
            if (record->window)
                record->window->onJoinFailed();
        } else {
            records.erase(tableId);
        }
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
    case Outcome::AskOrGiveUp: {
        const bool watch = record->state == State::ReportedWatch;
        if (knownTable(tableId))
            return queue(tableId, *record, watch);
        if (watch)
            return unwatch(tableId, *record, State::Left);
        if (strays.once(tableId, leftTold))
            qWarning().noquote() << QStringLiteral("the player is seated at table %1, which is not open, and no seat "
                                                   "notice came for it: leaving it")
                                        .arg(tableId);
        return leave(tableId, *record, State::Left);
    }
    case Outcome::Twice:
        // The warning stands in double quotes, built here rather than left to the debug stream.
        qWarning().noquote() << QStringLiteral("\"Server tried to seat twice at table %1 (now for tournament %2)\"")
                                    .arg(tableId)
                                    .arg(detail.tournamentId);
        return;
    case Outcome::Watcher:
        return records.set(tableId, *record, State::Watching);
    case Outcome::RoundOver:
        return unwatch(tableId, *record, State::Unwatching);
    case Outcome::Scores:
        if (record->state != State::Watching)
            return close(tableId);
        unwatch(tableId, *record, State::Unwatching);
        return destroyTableView(tableId);
    case Outcome::Over:
        if (!record->window)
            close(tableId);
        return;
    case Outcome::LeaveRef:
        return leaveRefusal(tableId, *record, detail);
    case Outcome::UnwatchRef:
        if (!record->window || record->gone)
            return out(tableId, *record);
        records.set(tableId, *record, State::Watching);
        record->window->onLeaveRefused();
        return;
    }
}

// ---- requests, answers and pages

bool GameController::tournamentTable(qint32 tableId, const Record* record) const
{
    if (record && record->tournamentId != -1)
        return true;
    const std::optional<TableInfo> row = knownTable(tableId);
    return row && TableRecords::isTournament(*row);
}

void GameController::open(qint32 tableId, Record* record, Event event)
{
    const bool join = event == Event::Joined;
    const std::optional<TableInfo> row = knownTable(tableId);
    if (!(record && record->model) && !row) {
        if (join && record && record->state == State::RejoinSent)
            return awaitRow(tableId, *record);
        return undo(tableId, join);
    }
    if (!record)
        records.enter(tableId, join ? State::JoinSent : State::WatchSent, true);
    openTable(tableId, row);
    Record& view = *records.find(tableId);
    if (join) {
        records.set(tableId, view, State::Seated);
        view.model->markJoined();
        view.joinCause = PlayerInput::cause();
        emit regularTableJoined(tableId);
        return;
    }
    records.set(tableId, view, State::Watching);
    const bool fromLobby = view.model->playerState() == GameModel::NO_PLAYER_STATE;
    view.model->onWatching(fromLobby);
    emit tableWatched(tableId, fromLobby);
}

void GameController::undo(qint32 tableId, bool joined)
{
    qWarning().noquote() << QStringLiteral("%1 of table %2 succeeded, but the client knows nothing of that table: %3")
                                .arg(joined ? QStringLiteral("join") : QStringLiteral("watch"))
                                .arg(tableId)
                                .arg(joined ? QStringLiteral("leaving it") : QStringLiteral("no longer watching it"));
    // Its events in flight are dropped untold.
    strays.once(tableId, eventsTold);
    Record& record = *records.enter(tableId, State::Left, true);
    if (joined)
        leave(tableId, record, State::Leaving);
    else
        unwatch(tableId, record, State::Unwatching);
    // The answer to the player's own request, which waited with the cursor.
    QApplication::restoreOverrideCursor();
    // Whoever asked for a watch (a tournament's detail dialog) stops waiting; no page is shown.
    if (!joined)
        emit tableWatched(tableId, false);
    emit requestUndone(tableId, joined);
}

void GameController::awaitRow(qint32 tableId, Record& record)
{
    // His Yes holds the seat: the table's snapshot asks about it again, and its page opens from it.
    qWarning().noquote() << QStringLiteral("join of table %1 succeeded, but the table is not known: its seat is "
                                           "kept, and asked about with the table's next snapshot")
                                .arg(tableId);
    records.set(tableId, record, State::ReportedSeat);
    QApplication::restoreOverrideCursor();
}

void GameController::tell(qint32 tableId, const Record* record, Event event, const Detail& detail)
{
    if (event == Event::JoinRefused) {
        if (record && record->window)
            record->window->onJoinFailed();
        emit joinRefused(tableId, detail.joinReason, false);
    } else if (event == Event::WatchRefused) {
        emit watchRefused(tableId, detail.text, true);
    } else if (detail.seat) {
        // A seat still held: the player hears of it on its page, or with the table named.
        emit leaveRefused(tableId, detail.text, record && record->window, namedTable(tableId));
    }
}

void GameController::leaveRefusal(qint32 tableId, Record& record, const Detail& detail)
{
    const TableInfo table = namedTable(tableId);
    // The player's Leave of a table alive: his page stays. Else the seat is left again once no game runs
    // there, and the page of a table gone closes.
    const bool pageStays = record.window && !record.gone;
    if (pageStays) {
        records.set(tableId, record, State::Seated);
        record.window->onLeaveRefused();
    } else {
        if (record.model)
            destroyTable(tableId);
        records.set(tableId, record, State::LeaveDue);
        record.row = table;
    }
    emit leaveRefused(tableId, detail.text, pageStays, table);
}

void GameController::ask(qint32 tableId, Record& record, Question question)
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
    // The box of a question the table had before (its box replaced) answers nothing.
    if (record && record->state != (watch ? State::SeatQuestion : State::WatchQuestion))
        record->asking = false;
    bool sent = false;
    if (record && record->state == asked) {
        decide(tableId, yes ? Event::Yes : Event::No);
        record = records.find(tableId);
        sent = record && (record->state == State::RejoinSent || record->state == State::WatchSent);
    }
    askNext(watch);
    return sent;
}

void GameController::forgetSession()
{
    loggedIn = false;
    lastSnapshot.reset();
    std::vector<qint32> tables;
    tables.reserve(records.all().size());
    for (const auto& [id, record] : records.all())
        tables.push_back(id);
    for (const qint32 id : tables)
        decide(id, Event::LinkClosed);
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

void GameController::leavePage(qint32 tableId, Record& record)
{
    if (!record.model)
        return;
    GameModel& model = *record.model;
    const bool seated = record.state == State::Seated;
    if (!TableRecords::isTournament(model.tableInfo())) {
        if (!seated)
            return unwatch(tableId, record, State::Unwatching);
        // During a game the model plays on without page; the game's end leaves.
        if (record.gameRuns()) {
            records.set(tableId, record, State::LeaveDue);
            return destroyTableView(tableId);
        }
        return leave(tableId, record, State::Leaving);
    }
    // A tournament's table is never left: its page closes, and the round's end closes the table.
    const GameModel::game_state_t state = model.gameState();
    if (state == GameModel::TOURNAMENT_ROUND_ENDED || (!seated && state == GameModel::TABLE_REMOVED))
        return close(tableId);
    if (seated)
        return destroyTableView(tableId);
    unwatch(tableId, record, State::Unwatching);
}

void GameController::pageOk(qint32 tableId, Record& record, const Detail& detail)
{
    if (!record.model)
        return;
    if (!detail.removal)
        return close(tableId);
    const bool seated = record.state == State::Seated;
    const TableInfo row = record.model->tableInfo();
    destroyTable(tableId);
    // A watcher stops the table's events; a seat is given up only when the player asks, and should the
    // server play on with him seated, he is asked whether to rejoin.
    if (!seated)
        return unwatch(tableId, record, State::Unwatching);
    if (TableRecords::isTournament(row))
        return close(tableId);
    records.set(tableId, record, State::RemovedSeat);
    record.row = row;
}

void GameController::kick(qint32 tableId, Record& record, const Detail& detail)
{
    // Put out, the player holds nothing there.
    if (!record.window)
        return close(tableId);
    record.model->onPlayerKicked(detail.kick);
    if (detail.kick != kick_reason::SILENT)
        return records.set(tableId, record, State::Watching);
    records.set(tableId, record, State::WatchSent);
    connection->watch_table(tableId);
}

void GameController::close(qint32 tableId)
{
    if (Record* record = records.find(tableId); record && record->model)
        destroyTable(tableId);
    if (Record* record = records.find(tableId))
        forgetSeat(tableId, *record);
    records.erase(tableId);
}

void GameController::out(qint32 tableId, Record& record)
{
    // A tournament's page stays for its round's scores.
    if (record.window && record.model->gameState() == GameModel::TOURNAMENT_ROUND_ENDED)
        return;
    if (record.model)
        destroyTable(tableId);
    forgetSeat(tableId, record);
    records.set(tableId, record, State::Left);
}

// ---- tournament seats

void GameController::seat(qint32 tableId, Record& record, const Detail& detail)
{
    records.set(tableId, record, State::SeatPending);
    records.setTournament(tableId, record, detail.tournamentId);
    record.reason = detail.reason;
    queueSeatsNotice();
    // A table already open takes no new place: the player may sit there already.
    if (record.model)
        return requestSeatJoin(tableId, record);
    if (records.places.size() < maxTournamentTables)
        return joinSeat(tableId, record, Event::Turn);
    records.queueSeat(tableId, record);
}

void GameController::joinSeat(qint32 tableId, Record& record, Event event)
{
    if (event == Event::Snapshot) {
        // Queued for a place: its turn comes.
        if (records.waitsForPlace(record))
            return;
        if (hasPlaceFor(tableId, record))
            return requestSeatJoin(tableId, record);
        records.queueSeat(tableId, record);
        return queueSeatsNotice();
    }
    records.unqueueSeat(record);
    if (tableModel && !std::exchange(record.subscribed, true))
        tableModel->subscribe(tournamentLobbyPath(record.tournamentId));
    if (knownTable(tableId))
        return requestSeatJoin(tableId, record);
    records.places.insert(tableId);
    wait(tableId, record, seatUnlistedMs);
    queueSeatsNotice();
}

void GameController::requestSeatJoin(qint32 tableId, Record& record)
{
    // The table as known now opens its page, whatever the lobby lists by then.
    if (!record.model)
        record.row = knownTable(tableId);
    records.set(tableId, record, State::SeatJoinSent);
    // Pending and open at once, a table takes one place: a seat's page holds its own.
    if (records.places.insert(tableId).second)
        wait(tableId, record, seatJoinUnansweredMs);
    queueSeatsNotice();
    connection->join_table(tableId, qint8(-1));
}

void GameController::openSeat(qint32 tableId, Record& record)
{
    const std::optional<TableInfo> row = knownTable(tableId);
    if (!record.model && !row) {
        // Nothing to open it from: the table's next snapshot asks again, and opens it.
        qWarning().noquote() << QStringLiteral("join of tournament table %1 succeeded, but the table is not known: it "
                                               "opens with its next snapshot")
                                    .arg(tableId);
        records.set(tableId, record, State::SeatPending);
        return;
    }
    const bool place = hasPlaceFor(tableId, record);
    records.set(tableId, record, State::Seated);
    queueSeatsNotice();
    if (!place) {
        // The game is followed from the row, and the page opens when the seat's turn comes.
        qInfo().noquote() << QStringLiteral("table %1 of tournament %2 joined with every place taken: its page opens "
                                            "in turn")
                                 .arg(tableId)
                                 .arg(record.tournamentId);
        releasePlace(tableId);
        openTable(tableId, row, false);
        record.model->markJoined();
        return records.queueSeat(tableId, record);
    }
    openTable(tableId, row);
    forgetSeat(tableId, record);
    records.places.insert(tableId);
    record.model->markJoined();
    record.joinCause = PlayerInput::cause();
    emit tournamentTableJoined(record.tournamentId, tableId, record.reason);
}

bool GameController::hasPlaceFor(qint32 tableId, const Record& record) const
{
    return records.places.count(tableId) != 0 || record.model || records.places.size() < maxTournamentTables;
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
    return int(std::min<std::size_t>(seats - holding, INT_MAX));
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
    for (const qint32 id : records.takeDue(clock->monotonicMilliseconds()))
        decide(id, Event::TimeOut);
    scheduleWaits();
}
