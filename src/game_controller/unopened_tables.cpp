#include "game_controller/unopened_tables.h"

#include "connection/cm.h"
#include "game/game_model.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

bool isTournament(const std::optional<TableInfo>& table)
{
    return table && table->gameType == GameType::Tournament;
}

// A record whose wait runs: the login's seat until its own snapshot is asked from, or the table awaiting
// its tournament seat until it is left.
bool waits(const KnownTables::Record& record)
{
    return record.state == KnownTables::State::AwaitingSeat
           || (record.state == KnownTables::State::Asked && record.question == KnownTables::Question::ReportedSeat);
}

} // namespace

UnopenedTables::UnopenedTables(KnownTables& known, Tables& tables, ConnectionManager* connection, Clock& clock,
                               QObject* parent)
    : QObject(parent), known(known), tables(tables), connection(connection), clock(&clock)
{
    connect(connection, &ConnectionManager::alreadySeated, this, &UnopenedTables::onAlreadySeated);
    connect(connection, &ConnectionManager::joinSucceededUnasked, this, &UnopenedTables::onJoinSucceededUnasked);
    connect(connection, &ConnectionManager::watchSucceededUnasked, this, &UnopenedTables::onWatchSucceededUnasked);
}

UnopenedTables::~UnopenedTables() = default;

void UnopenedTables::setClock(Clock& replacement)
{
    for (auto& [id, record] : known.all())
        record.due += replacement.monotonicMilliseconds() - clock->monotonicMilliseconds();
    clock = &replacement;
    dueTimer.reset();
    scheduleDue();
}

// ---- the login's tables and the questions

void UnopenedTables::onSeatReported(qint32 tableId)
{
    if (known.find(tableId))
        return;
    // The notice's own snapshot came just before it.
    const std::optional<TableInfo> row = lastSnapshot && lastSnapshot->id == tableId ? lastSnapshot
                                                                                      : tables.knownTable(tableId);
    if (isTournament(row))
        return;
    if (Record* record = known.enter(tableId, State::Asked, row)) {
        record->question = Question::ReportedSeat;
        waitUntil(*record, reportWaitMs);
    }
}

void UnopenedTables::onWatchReported(qint32 tableId)
{
    if (known.find(tableId))
        return;
    if (Record* record = known.enter(tableId, State::Asked))
        record->question = Question::ReportedWatch;
}

void UnopenedTables::onSnapshot(const TableInfo& info)
{
    lastSnapshot = info;
    Record* record = known.find(info.id);
    if (!record || record->model || record->state != State::Asked || record->shown
        || (record->question != Question::ReportedSeat && record->question != Question::ReportedWatch))
        return;
    const bool watch = record->question == Question::ReportedWatch;
    record->row = info;
    record->question = watch ? Question::Watch : Question::Rejoin;
    // A tournament's seat comes with its own notice.
    if (!watch && isTournament(record->row))
        known.erase(info.id);
    askNext(watch);
}

void UnopenedTables::onAlreadySeated(qint32 tableId)
{
    Record* record = known.find(tableId);
    // The client's own watch on after a kick: the page stays as it is.
    if (record && record->model)
        emit askAboutTable(tableId, Question::AlreadySeated, record->model->tableInfo());
    // One question a table: the one open already comes in front.
    else if (record && record->state == State::Asked && record->shown)
        ask(tableId, *record, record->question);
    else if ((record = known.enter(tableId, State::Asked)))
        ask(tableId, *record, Question::AlreadySeated);
}

void UnopenedTables::ask(qint32 tableId, Record& record, Question question)
{
    record.state = State::Asked;
    record.question = question;
    record.shown = true;
    if (question != Question::AlreadySeated)
        asking[question == Question::Watch] = tableId;
    TableInfo table = record.row.value_or(TableInfo());
    table.id = tableId;
    emit askAboutTable(tableId, question, table);
}

void UnopenedTables::askNext(bool watch)
{
    // One box of a kind at a time; the others wait in the order their tables came.
    if (asking[watch] != 0)
        return;
    const Question lane = watch ? Question::Watch : Question::Rejoin;
    const std::pair<const qint32, Record>* first = nullptr;
    for (const auto& entry : known.all())
        if (entry.second.state == State::Asked && entry.second.question == lane && !entry.second.model
            && (!first || entry.second.arrival < first->second.arrival))
            first = &entry;
    if (first)
        ask(first->first, *known.find(first->first), lane);
}

void UnopenedTables::onQuestionAnswered(qint32 tableId, bool yes)
{
    Record* record = known.find(tableId);
    const bool watch = asking[true] == tableId;
    if (asking[watch] == tableId)
        asking[watch] = 0;
    if (record)
        record->shown = false;
    // A Yes that sent its request moved the record on already.
    if (record && !record->model && record->state == State::Asked) {
        if (yes) {
            known.erase(tableId);
        } else if (watch) {
            giveUp(tableId, false);
        } else {
            record->state = State::Declined;
            if (!record->gameOn)
                giveUp(tableId, true);
        }
    }
    askNext(watch);
}

void UnopenedTables::forgetSession()
{
    // What a closed link reported or asked goes with it, unanswered; a box open stays: its answer is the
    // player's own.
    std::erase_if(known.all(), [](const auto& entry) { return !entry.second.model && !entry.second.shown; });
    scheduleDue();
}

// ---- places given up, and tables without record

void UnopenedTables::giveUp(qint32 tableId, bool seat)
{
    Record& record = *known.find(tableId);
    if (seat && isTournament(record.row)) {
        record.state = State::Declined;
        return;
    }
    record.state = State::Leaving;
    if (seat)
        connection->leave_table(tableId);
    else
        connection->unwatch_table(tableId);
}

void UnopenedTables::onEvent(qint32 tableId, bool ownSeat)
{
    // The events of a table just left, unwatched or closed are still under way: an honest server sends
    // them too.
    if (strays.once(tableId, eventsTold))
        qWarning().noquote() << QStringLiteral("events of table %1, which is not open, dropped").arg(tableId);
    if (Record* record = known.find(tableId)) {
        record->gone = false;
        // The server plays on with the player in the seat of a page he closed as removed.
        if (ownSeat && record->state == State::RemovedSeat) {
            qInfo().noquote() << QStringLiteral("the player is seated at table %1, which is not open: asking him")
                                     .arg(tableId);
            record->state = State::Asked;
            record->question = Question::Rejoin;
            askNext(false);
        }
        return;
    }
    // A tournament's seat, or its notice to come, answers for its table.
    if (!ownSeat || tables.hasSeat(tableId) || isTournament(tables.knownTable(tableId)) || !strays.holds(tableId))
        return;
    if (!tables.inTournament()) {
        leaveStray(tableId, true, QStringLiteral("the player is seated at table %1, which is not open: leaving it"));
    } else if (Record* awaiting = known.enter(tableId, State::AwaitingSeat)) {
        if (strays.once(tableId, awaitingTold))
            qInfo().noquote() << QStringLiteral("the player is seated at table %1, which is not open: waiting for its "
                                                "tournament seat")
                                     .arg(tableId);
        waitUntil(*awaiting, seatNoticeWaitMs);
    }
}

void UnopenedTables::onGameNews(qint32 tableId, bool running)
{
    Record* record = known.find(tableId);
    if (!record || record->model)
        return;
    record->gameOn = running;
    // The player's No waited for the game's end.
    if (record->state == State::Declined && !running)
        giveUp(tableId, true);
}

void UnopenedTables::onRemoved(qint32 tableId)
{
    // The player's No stands: at once where no game runs.
    if (const Record* record = known.find(tableId); record && record->state == State::Declined && !record->gameOn)
        giveUp(tableId, true);
}

void UnopenedTables::onJoinSucceededUnasked(qint32 tableId)
{
    // A table the player holds, or has dealings with, stays as it is; a tournament's is never left.
    if (!tables.hasSeat(tableId) && !isTournament(tables.knownTable(tableId)))
        leaveStray(tableId, true, QStringLiteral("join of table %1 succeeded unasked: leaving it"));
}

void UnopenedTables::onWatchSucceededUnasked(qint32 tableId)
{
    leaveStray(tableId, false, QStringLiteral("watch of table %1 succeeded unasked: no longer watching it"));
}

void UnopenedTables::undo(qint32 tableId, bool joined)
{
    qWarning().noquote() << QStringLiteral("%1 of table %2 succeeded, but the client knows nothing of that table: %3")
                                .arg(joined ? QStringLiteral("join") : QStringLiteral("watch"))
                                .arg(tableId)
                                .arg(joined ? QStringLiteral("leaving it") : QStringLiteral("no longer watching it"));
    // Its events in flight are dropped untold.
    strays.once(tableId, eventsTold);
    known.enter(tableId, State::Leaving, std::nullopt, true);
    if (joined)
        connection->leave_table(tableId);
    else
        connection->unwatch_table(tableId);
    emit requestUndone(tableId, joined);
}

void UnopenedTables::leaveStray(qint32 tableId, bool seat, const QString& why)
{
    // Once a session, within the budget: a server that names ever new tables, or names a table again
    // after the leave's answer, has the client leave a few tables once.
    if (known.find(tableId) || !strays.once(tableId, seat ? leftTold : unwatchedTold)
        || !known.enter(tableId, State::Leaving))
        return;
    if (!why.isEmpty())
        qWarning().noquote() << why.arg(tableId);
    if (seat)
        connection->leave_table(tableId);
    else
        connection->unwatch_table(tableId);
}

// ---- waits

void UnopenedTables::waitUntil(Record& record, int milliseconds)
{
    record.due = clock->monotonicMilliseconds() + milliseconds;
    // Every wait is as long as those before it of its kind: a running timer falls due first.
    if (!dueTimer || !dueTimer->isActive())
        scheduleDue();
}

void UnopenedTables::scheduleDue()
{
    qint64 next = LLONG_MAX;
    for (const auto& [id, record] : known.all())
        if (waits(record))
            next = std::min(next, record.due);
    if (next == LLONG_MAX) {
        if (dueTimer)
            dueTimer->stop();
        return;
    }
    if (!dueTimer)
        dueTimer = clock->createTimer([this] { onDue(); });
    dueTimer->start(int(std::clamp<qint64>(next - clock->monotonicMilliseconds(), 0, INT_MAX)));
}

void UnopenedTables::onDue()
{
    const qint64 now = clock->monotonicMilliseconds();
    std::vector<qint32> due;
    for (const auto& [id, record] : known.all())
        if (waits(record) && record.due <= now)
            due.push_back(id);
    for (const qint32 id : due) {
        Record& record = *known.find(id);
        if (record.state == State::Asked) {
            // No later snapshot came: asked from the notice's own.
            record.question = Question::Rejoin;
        } else if (tables.hasSeat(id)) {
            known.erase(id);
        } else {
            qWarning().noquote() << QStringLiteral("the player is seated at table %1, which is not open, and no "
                                                   "tournament seat came for it: leaving it")
                                        .arg(id);
            record.state = State::Leaving;
            connection->leave_table(id);
        }
    }
    if (!due.empty())
        askNext(false);
    scheduleDue();
}
