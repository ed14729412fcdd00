/*
 * Hands out a limited number of places to tournament seats and queues the rest by arrival. A new
 * seat goes through add to admit, which asks for the join or holds a place until the table is
 * known, or to waitForPlace when all places are taken. A place runs out through one timer set to
 * the earliest deadline, and onTimeout then lets waiting seats in. The seat map, the set of place
 * holders and the waiting queue must agree: ids in placeHolders are looked up with seats.at, which
 * throws for an unknown table.
 */
#include "game_controller/tournament_seats.h"

#include "connection/cm.h"
#include "lobby/table_model.h"

#include <QtDebug>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

TournamentSeats::TournamentSeats(Tables& tables, ConnectionManager* connection, Clock& clock, QObject* parent)
    : QObject(parent), tables(tables), connection(connection), clock(&clock)
{
}

void TournamentSeats::setClock(Clock& replacement)
{
    // Deadlines are absolute, so they move by the difference between the clocks. With the old
    // clock at 1000 and the new one at 5000, a deadline of 31000 becomes 35000 and 30 s still
    // remain. This needs the old clock, hence before the pointer changes.
    for (const qint32 id : placeHolders)
        seats.at(id).holdsUntil += replacement.monotonicMilliseconds() - clock->monotonicMilliseconds();
    clock = &replacement;
    // The timer came from the old clock; scheduleTimer makes another from the replacement if a
    // place is held.
    timer.reset();
    scheduleTimer();
}

TournamentSeats::~TournamentSeats() = default;

QString TournamentSeats::lobbyPath(qint32 tournamentId)
{
    return QStringLiteral("101/mtt/%1").arg(tournamentId);
}

TournamentSeats::Seat* TournamentSeats::find(qint32 tableId)
{
    const auto it = seats.find(tableId);
    return it == seats.end() ? nullptr : &it->second;
}

std::size_t TournamentSeats::taken() const
{
    // A page closed frees its place: the count follows what is open, not what was ever joined.
    std::size_t count = tables.placesTakenByPages();
    // A holder whose page already takes a place is in the first count, so it adds nothing here: 5
    // pages and 3 holders, one of them with such a page, make 7.
    for (const qint32 id : placeHolders)
        count += tables.takesPlace(id) ? 0 : 1;
    return count;
}

bool TournamentSeats::hasPlaceFor(qint32 tableId) const
{
    return placeHolders.count(tableId) != 0 || tables.isOpen(tableId) || taken() < maxTables;
}

void TournamentSeats::add(qint32 tournamentId, qint32 tableId, int reason)
{
    if (seats.count(tableId)) {
        // The warning stands in double quotes, built here rather than left to the debug stream.
        qWarning().noquote() << QStringLiteral("\"Server tried to seat twice at table %1 (now for tournament %2)\"")
                                    .arg(tableId)
                                    .arg(tournamentId);
        return;
    }
    Seat& seat = seats[tableId];
    seat.tournamentId = tournamentId;
    seat.reason = reason;
    // Each seat gets its own number, which serves as its key in the waiting queue.
    seat.arrival = arrivals++;
    queueNotice();
    // A table already open takes no new place: the player may sit there already.
    if (tables.isOpen(tableId) || taken() < maxTables)
        admit(tableId, seat, std::nullopt);
    else
        waitForPlace(tableId, seat);
}

void TournamentSeats::onTableInfo(const TableInfo& info)
{
    // A seat still holding a place for its unknown table passes hasPlaceFor even at the cap, since
    // its own place is part of the count.
    Seat* seat = find(info.id);
    if (!seat || seat->joined || seat->waiting || seat->joinRequested)
        return;
    // A seat that gave its place up while its table was not known takes a free one, or waits its turn.
    if (hasPlaceFor(info.id))
        requestJoin(info.id, *seat, info);
    else
        waitForPlace(info.id, *seat);
}

void TournamentSeats::admit(qint32 tableId, Seat& seat, std::optional<TableInfo> info)
{
    // The seat leaves the queue before anything else happens, which is what lets the loop in
    // admitWaiting move on.
    if (std::exchange(seat.waiting, false))
        waiting.erase(seat.arrival);
    if (seat.joined) {
        // Copied because forget erases the seat that the reference points to.
        const qint32 tournamentId = seat.tournamentId;
        const int reason = seat.reason;
        // The table's record holds the table's own address.
        forget(tableId);
        emit joinedSeatsTurn(tournamentId, tableId, reason);
        return;
    }
    if (!info)
        info = tables.knownTable(tableId);
    if (info)
        requestJoin(tableId, seat, *info);
    else
        holdPlace(tableId, seat, unlistedMs);
    // Subscribed at most once per seat, and kept if the seat later gives up its place; forget
    // undoes it.
    if (tableModel && !std::exchange(seat.subscribed, true))
        tableModel->subscribe(lobbyPath(seat.tournamentId));
}

void TournamentSeats::requestJoin(qint32 tableId, Seat& seat, const TableInfo& info)
{
    tables.joiningFor(tableId, info);
    connection->join_table(tableId, qint8(-1));
    seat.joinRequested = true;
    // A seat already holding a place keeps that one, but its deadline starts afresh for the join's
    // answer.
    holdPlace(tableId, seat, joinUnansweredMs);
}

void TournamentSeats::holdPlace(qint32 tableId, Seat& seat, int milliseconds)
{
    seat.holdsUntil = clock->monotonicMilliseconds() + milliseconds;
    placeHolders.insert(tableId);
    queueNotice();
    scheduleTimer();
}

void TournamentSeats::waitForPlace(qint32 tableId, Seat& seat)
{
    // The timer is left running: if it fires with nothing due, onTimeout just sets it again for
    // the holders that remain.
    placeHolders.erase(tableId);
    seat.waiting = true;
    waiting.emplace(seat.arrival, tableId);
    queueNotice();
}

void TournamentSeats::waitJoined(qint32 tableId)
{
    // The seat must exist, as at throws otherwise.
    Seat& seat = seats.at(tableId);
    qInfo().noquote() << QStringLiteral("table %1 of tournament %2 joined with every place taken: its page opens "
                                        "in turn")
                             .arg(tableId)
                             .arg(seat.tournamentId);
    // From here on onTableInfo ignores the seat, and admit announces its turn instead of asking
    // for a join.
    seat.joined = true;
    waitForPlace(tableId, seat);
}

void TournamentSeats::admitWaiting()
{
    // The count and the front of the queue are read anew each round, because admitting a seat
    // changes both and the signal sent for a joined seat may run other code.
    while (!waiting.empty() && taken() < maxTables) {
        const auto first = waiting.begin();
        const auto seat = seats.find(first->second);
        if (seat == seats.end()) {
            waiting.erase(first);
            continue;
        }
        admit(seat->first, seat->second, std::nullopt);
    }
}

void TournamentSeats::forget(qint32 tableId)
{
    const auto it = seats.find(tableId);
    if (it == seats.end())
        return;
    if (it->second.waiting)
        waiting.erase(it->second.arrival);
    // The freed place is not given out here; waiting seats get it at the next admitWaiting.
    placeHolders.erase(tableId);
    queueNotice();
    const bool subscribed = it->second.subscribed;
    const qint32 tournamentId = it->second.tournamentId;
    seats.erase(it);
    if (subscribed && tableModel)
        tableModel->unsubscribe(lobbyPath(tournamentId));
}

void TournamentSeats::scheduleTimer()
{
    if (placeHolders.empty()) {
        if (timer)
            timer->stop();
        return;
    }
    qint64 next = LLONG_MAX;
    for (const qint32 id : placeHolders)
        next = std::min(next, seats.at(id).holdsUntil);
    // The timer is created at the first need and then reused.
    if (!timer)
        timer = clock->createTimer([this] { onTimeout(); });
    // A deadline already past gives 0, so the timer fires at once rather than getting a negative
    // interval.
    timer->start(int(std::clamp<qint64>(next - clock->monotonicMilliseconds(), 0, INT_MAX)));
}

void TournamentSeats::onTimeout()
{
    const qint64 now = clock->monotonicMilliseconds();
    // Collected first, since erasing from placeHolders while looping over it would invalidate the
    // iterator.
    std::vector<qint32> due;
    for (const qint32 id : placeHolders)
        if (seats.at(id).holdsUntil <= now)
            due.push_back(id);
    for (const qint32 id : due) {
        const Seat& seat = seats.at(id);
        qInfo().noquote() << QStringLiteral("tournament seat at table %1 (tournament %2): %3 within %4 s, it holds "
                                            "no place any more")
                                 .arg(id)
                                 .arg(seat.tournamentId)
                                 .arg(seat.joinRequested ? QStringLiteral("join not answered")
                                                         : QStringLiteral("table not listed"))
                                 .arg((seat.joinRequested ? joinUnansweredMs : unlistedMs) / 1000);
        // Only the place goes. The seat keeps joinRequested, so an unanswered join is not sent
        // again, while a seat without a request can still join through onTableInfo.
        placeHolders.erase(id);
    }
    if (!due.empty())
        queueNotice();
    admitWaiting();
    // Comes last so that it covers both the remaining holders and the seats just admitted.
    scheduleTimer();
}

void TournamentSeats::queueNotice()
{
    // A flood of seats is told once, when it has been read; queued on the owner, whose pass it is.
    if (!std::exchange(noticeQueued, true))
        QMetaObject::invokeMethod(parent() ? parent() : this, [this] { announce(); }, Qt::QueuedConnection);
}

void TournamentSeats::announce()
{
    noticeQueued = false;
    // The seats without page that hold no place: those queued for one, and those that gave theirs up
    // while their table went unknown or their join unanswered, whose page waits as long.
    const int count = int(std::min<std::size_t>(seats.size() - placeHolders.size(), INT_MAX));
    // Falls back to false when none waits, so for counts told as 3, 5, 0, 2 the line is logged at
    // 3 and again at 2.
    logged = logged && count > 0;
    if (count == told)
        return;
    // A flood read over several passes is one line.
    if (count > 0 && !std::exchange(logged, true))
        qInfo().noquote() << QStringLiteral("%1 tournament seats wait for a place (at most %2 tournament tables "
                                            "pending or open at once); more unlogged until none waits")
                                 .arg(count)
                                 .arg(maxTables);
    told = count;
    emit waitingChanged(count);
}
