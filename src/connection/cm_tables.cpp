// Table membership: join, watch, unwatch and leave with their replies, the filtered join with its
// waiting list, and the server's notices about who joins, leaves, is seated, invited or kicked.
//
// Join, watch, unwatch and leave go through table_requests(), which holds back a repeated request
// for the same table while the first is unanswered and young, so a double click sends one packet.
// A reply is passed on only when it answers such a request: one the client never asked for is
// logged and dropped, but for a success, which puts the player at a table whoever asked: it is
// passed on as unasked, for the game side to stay or go.
// Filtered joins are numbered and registered in filter_join_requests(), whose counter numbers
// them from 1 for the whole process.

#include "connection/cm.h"

#include "connection/reply_texts.h"
#include "game_values/protocol_conversions.h"
#include "protocol/request_handler.h"
#include "protocol/senders.h"
#include "protocol/table_request_handler.h"

#include <QCoreApplication>
#include <QDebug>

#include <string>

namespace pp = platform_protocol;

namespace {

// The request packets' class ids, which name the pending requests.
constexpr int join_request = pp::join_table_packet::class_id;
constexpr int watch_request = pp::watch_table_packet::class_id;
constexpr int unwatch_request = pp::unwatch_table_packet::class_id;
constexpr int leave_request = pp::leave_table_packet::class_id;
// This class and the next mark entries in filter_join_requests(), which are found by sequence
// number; the four above mark entries in table_requests(), which are found by table id.
constexpr int filter_join_request = pp::filtered_join_table_request_packet::class_id;
constexpr int filter_join_cancel = pp::filtered_join_cancel_packet::class_id;

// Entries stand in the order of the reply's status, so status 2 reads "Denied"; inserting or
// reordering one shifts the texts. The macro only marks the strings for the translators, and the
// lookup happens in handle_watch_response. Status 0 and 3 have signals of their own there, so
// their texts are not shown through watchFailed.
constexpr const char* watchStatusTexts[] = {
    QT_TRANSLATE_NOOP("ConnectionManager", "OK"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Failed"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Denied"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Already Seated"),
};

// Ordered by status like the watch texts, but without a fourth entry. Only failures are looked up,
// so "OK" merely keeps "Failed" at index 1.
constexpr const char* leaveStatusTexts[] = {
    QT_TRANSLATE_NOOP("ConnectionManager", "OK"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Failed"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Denied"),
};

} // namespace

// A row names just the handler; which packet it serves shows only in that handler's parameter
// type, so changing the parameter changes what the row is for.
void ConnectionManager::addTableRows(DispatchTable& table)
{
    table.add<&ConnectionManager::handle_forced_logout>();
    table.add<&ConnectionManager::handle_seat_info>();
    table.add<&ConnectionManager::handle_join_response>();
    table.add<&ConnectionManager::handle_watch_response>();
    table.add<&ConnectionManager::handle_unwatch_response>();
    table.add<&ConnectionManager::handle_leave_response>();
    table.add<&ConnectionManager::handle_table_query_response>();
    table.add<&ConnectionManager::handle_notify_invited>();
    table.add<&ConnectionManager::handle_notify_join>();
    table.add<&ConnectionManager::handle_notify_leave>();
    table.add<&ConnectionManager::handle_notify_seated>();
    table.add<&ConnectionManager::handle_notify_watching>();
    table.add<&ConnectionManager::handle_kick_player>();
    table.add<&ConnectionManager::handle_filtered_join_response>();
    table.add<&ConnectionManager::handle_filtered_join_cancel_response>();
    table.add<&ConnectionManager::handle_filtered_join_table_available>();
}

// Requests ---------------------------------------------------------------------------------------

void ConnectionManager::join_table(qint32 table_id, qint8 seat)
{
    // The request is noted before the packet leaves, so that its reply finds it. Only the table
    // and the request class go into the note, not the seat: while a join for table 7, seat 2 is
    // held as pending, one for table 7, seat 5 is held back too, with neither a packet nor
    // joinSent.
    if (!table_requests().add(table_id, join_request))
        return;
    send_message(sink(), pp::join_table_packet{table_id, seat, {}});
    emit joinSent(table_id);
}

// For callers with no particular seat in mind: -1 stands in for the seat number, as it does when a
// filtered join has found a table.
void ConnectionManager::join_table(qint32 table_id)
{
    join_table(table_id, -1);
}

void ConnectionManager::watch_table(qint32 table_id)
{
    if (!table_requests().add(table_id, watch_request))
        return;
    send_message(sink(), pp::watch_table_packet{table_id});
    // Emitted only for a request that really went out, so a receiver can count on a packet having
    // been handed to the sink.
    emit watchSent(table_id);
}

// Unlike join and watch, unwatch and leave emit nothing on sending, so a caller cannot tell a
// held-back request from one that was sent.
void ConnectionManager::unwatch_table(qint32 table_id)
{
    if (table_requests().add(table_id, unwatch_request))
        send_message(sink(), pp::unwatch_table_packet{table_id});
}

void ConnectionManager::leave_table(qint32 table_id)
{
    if (table_requests().add(table_id, leave_request))
        send_message(sink(), pp::leave_table_packet{table_id});
}

// Goes past table_requests(): each call sends a packet, and handle_table_query_response accepts
// its reply without looking for a pending request.
void ConnectionManager::query_table_seated(qint32 table_id)
{
    send_message(sink(), pp::table_seated_query_packet{table_id});
}

void ConnectionManager::invite_players(qint32 table_id, const std::vector<qint32>& invitees)
{
    send_message(sink(), pp::invite_players_request_packet{table_id, invitees});
}

int ConnectionManager::filter_join(const QString& adress)
{
    qDebug().noquote() << QStringLiteral("filter join, adress: \"%1\"").arg(adress);
    // The leading 0 is a placeholder for the sequence number, which send_filter_join fills in.
    // This form selects by address alone and leaves the filter list empty. The Latin-1 conversion
    // cannot keep characters outside that set.
    return send_filter_join({0, game_id, adress.toLatin1().toStdString(), {}});
}

int ConnectionManager::filter_join(int min_players, int type, int speed, int ruleset)
{
    qDebug().noquote() << QStringLiteral("filter join, min players: %1 type: %2 speed: %3 ruleset: %4")
                              .arg(min_players)
                              .arg(type)
                              .arg(speed)
                              .arg(ruleset);
    // Here the address is just "/" and the filters do the selecting. For example, filter_join(6,
    // 1, 2, 3) asks with _CAPACITY 6, GAME_TYPE 1, SPEED 2 and RULESET 3, while _SEATED is given 1
    // whatever the arguments are.
    return send_filter_join({0,
                             game_id,
                             "/",
                             {make_filter("_CAPACITY", 3, min_players), make_filter("_SEATED", 3, 1),
                              make_filter("GAME_TYPE", 0, type), make_filter("SPEED", 0, speed),
                              make_filter("RULESET", 0, ruleset)}});
}

// Both filter_join forms end here. The request is copied because the number has to be written into
// it, and it is registered under that number before it is sent. The returned number is what the
// caller later meets in waitingList and hands to cancel_filter_join.
int ConnectionManager::send_filter_join(const pp::filtered_join_table_request_packet& request)
{
    pp::filtered_join_table_request_packet numbered = request;
    numbered.seq = filter_join_requests().register_next(filter_join_request);
    send_message(sink(), numbered);
    return numbered.seq;
}

void ConnectionManager::cancel_filter_join(int seq)
{
    // The cancellation goes out under the join's own number instead of a fresh one. Since both
    // replies then carry the same seq, the class registered with it is what tells them apart, and
    // each reply handler checks it.
    filter_join_requests().register_unique(seq, filter_join_cancel);
    send_message(sink(), pp::filtered_join_cancel_packet{seq});
}

// Replies ----------------------------------------------------------------------------------------

bool ConnectionManager::takeTableReply(qint32 tableId, int requestClass, const char* reply)
{
    // The pending request yields the player input that caused it, and that cause is adopted before
    // the handler emits anything, so that whatever the signals set off is counted to that input.
    if (const std::optional<std::uint64_t> cause = table_requests().take(tableId, requestClass)) {
        PlayerInput::adopt(*cause);
        return true;
    }
    const QString line =
        QStringLiteral("%1 for table %2 dropped: no such request pending").arg(QLatin1String(reply)).arg(tableId);
    // Join, watch, unwatch and leave replies share this one tally of dropped replies; the last
    // text is the summary for those not logged singly.
    logDroppedReply(droppedTableReplies_, line, "%1 further table replies dropped");
    return false;
}

// For replies with status 0 to a join or a watch only. The result tells the handler whether to go
// on: true for a success that was asked for, false when it has been dealt with here, either
// dropped or announced as unasked. A join success for table 7 that nobody requested thus emits
// joinSucceededUnasked(7) and never reaches joinSuccessful.
bool ConnectionManager::takeTableSuccess(qint32 tableId, int requestClass, const char* reply)
{
    if (const std::optional<std::uint64_t> cause = table_requests().take(tableId, requestClass)) {
        PlayerInput::adopt(*cause);
        return true;
    }
    // Of a closed link, the reply answers a request forgotten with it: dropped.
    if (linkClosed_)
        return takeTableReply(tableId, requestClass, reply);
    // Whatever is not a join counts as a watch, so a further request class needs a branch of its
    // own before it may be passed in.
    if (requestClass == join_request)
        emit joinSucceededUnasked(tableId);
    else
        emit watchSucceededUnasked(tableId);
    return false;
}

void ConnectionManager::handle_join_response(const pp::join_response_packet& packet)
{
    // The status decides how strictly the reply is matched: a failure without a pending request
    // changes nothing and is dropped, whereas a success may have put the player at a table and has
    // to be told.
    const bool asked = packet.status == 0
                           ? takeTableSuccess(packet.table_id, join_request, "join reply")
                           : takeTableReply(packet.table_id, join_request, "join reply");
    if (!asked)
        return;
    qDebug().noquote() << QStringLiteral(
                              "app:got fb:join_response_packet\n  tableid: %1\n  seat:    %2\n  status:  %3\n  code:    %4")
                              .arg(packet.table_id)
                              .arg(packet.seat)
                              .arg(packet.status)
                              .arg(packet.reason);
    if (packet.status == 0) {
        emit joinSuccessful(packet.table_id);
        return;
    }
    // A non-zero status together with reason 0 contradicts itself, and there is no failure to
    // report to the player, so it is treated as a server error before the reason is converted.
    if (packet.reason == 0)
        throw server_error("received JOIN_ALLOWED when response status was " + std::to_string(packet.status));
    emit joinFailed(packet.table_id, join_failed_reason_from_protocol(packet.reason));
}

void ConnectionManager::handle_watch_response(const pp::watch_response_packet& packet)
{
    const bool asked = packet.status == 0
                           ? takeTableSuccess(packet.table_id, watch_request, "watch reply")
                           : takeTableReply(packet.table_id, watch_request, "watch reply");
    if (!asked)
        return;
    qDebug().noquote() << QStringLiteral("cm:got fb:watch_response\n  table_id: %1\n  status:  %2")
                              .arg(packet.table_id)
                              .arg(packet.status);
    switch (packet.status) {
    case 0:
        emit watchSuccessful(packet.table_id);
        break;
    // Already sitting at the table gets its own signal, without a text, so that receivers can
    // react to it differently from a refusal such as 1 or 2, which goes through watchFailed.
    case 3:
        emit alreadySeated(packet.table_id);
        break;
    default: {
        const QString text = translatedReplyText(watchStatusTexts, packet.status);
        qWarning().noquote() << QStringLiteral("app:watch table \"%1\"").arg(text);
        emit watchFailed(packet.table_id, text);
        break;
    }
    }
}

void ConnectionManager::handle_unwatch_response(const pp::unwatch_response_packet& packet)
{
    if (!takeTableReply(packet.table_id, unwatch_request, "unwatch reply"))
        return;
    qDebug().noquote() << QStringLiteral("unwatch response, table: %1 status: %2").arg(packet.table_id).arg(packet.status);
    if (packet.status == 0)
        emit unwatchSuccessful(packet.table_id);
    else
        emit unwatchFailed(packet.table_id);
}

void ConnectionManager::handle_leave_response(const pp::leave_response_packet& packet)
{
    // Successes take the strict way here as well: a leave or unwatch reply never puts the player
    // at a table, so an unasked one has nothing to announce.
    if (!takeTableReply(packet.table_id, leave_request, "leave reply"))
        return;
    qDebug().noquote() << QStringLiteral("leave response, table: %1 status: %2").arg(packet.table_id).arg(packet.status);
    if (packet.status == 0)
        emit leaveSuccessful(packet.table_id);
    else
        emit leaveFailed(packet.table_id, translatedReplyText(leaveStatusTexts, packet.status));
}

void ConnectionManager::handle_table_query_response(const pp::table_query_response_packet& packet)
{
    qDebug().noquote() << QStringLiteral("table seated response, table: %1 status: %2 seats: %3")
                              .arg(packet.table_id)
                              .arg(packet.status)
                              .arg(packet.seats.size());
    // A refused query ends in the log; whoever waits for tableSeated hears nothing.
    if (packet.status != 0)
        return;
    // The lobby's table preview shows a widget per seat.
    if (packet.seats.size() > std::size_t{TableCapacity::maxSeats})
        throw server_error("illegal seat count " + std::to_string(packet.seats.size()));
    // The ids keep the packet's seat order, and a reply without seats still emits an empty list.
    // The count was checked first, so no oversized reply is copied; exactly maxSeats is still
    // accepted.
    std::vector<qint32> pids;
    pids.reserve(packet.seats.size());
    for (const pp::seat_info_packet& seat : packet.seats)
        pids.push_back(seat.player_id);
    emit tableSeated(packet.table_id, pids);
}

// Notices ----------------------------------------------------------------------------------------

void ConnectionManager::handle_forced_logout(const pp::forced_logout_packet&)
{
    qDebug("forced logout");
    emit forcedLogout();
}

void ConnectionManager::handle_seat_info(const pp::seat_info_packet& packet)
{
    qDebug().noquote() << QStringLiteral("seat info, table: %1 seat: %2 status: %3")
                              .arg(packet.table_id)
                              .arg(static_cast<qint8>(packet.seat))
                              .arg(static_cast<qint8>(packet.status));
    // One packet carries two pieces of news. The seat is announced first, then name and parameters
    // are repacked as a player_info_packet and take the same path as a separate player info.
    emit seatInfo(packet.table_id, static_cast<qint8>(packet.seat), static_cast<qint8>(packet.status));
    handle_player_info(pp::player_info_packet{packet.player_id, packet.name, packet.params});
}

void ConnectionManager::handle_notify_invited(const pp::notify_invited_packet& packet)
{
    qDebug().noquote() << QStringLiteral("invited to table: %1 by: %2")
                              .arg(packet.table_id)
                              .arg(packet.inviting_player_id);
    emit notifyInvited(packet.table_id, packet.inviting_player_id, static_cast<qint8>(packet.seat));
}

void ConnectionManager::handle_notify_join(const pp::notify_join_packet& packet)
{
    const PlayerData player(packet.player_id, QString::fromStdString(packet.player_name));
    // The name is stored before playerJoined is emitted, so a receiver that looks the player up by
    // id already finds it.
    update_player_name(packet.player_id, player.name());
    // Both values go into a single arg call, which replaces the markers in one pass. With chained
    // calls, a "%2" inside an inserted text would itself be taken for a marker.
    qDebug().noquote() << QStringLiteral("notify join: %1 \"%2\"").arg(QString::number(packet.player_id), player.name());
    emit playerJoined(packet.table_id, player);
}

void ConnectionManager::handle_notify_leave(const pp::notify_leave_packet& packet)
{
    qDebug().noquote() << QStringLiteral("notify leave: %1 table: %2").arg(packet.player_id).arg(packet.table_id);
    emit playerLeft(packet.table_id, packet.player_id);
}

void ConnectionManager::handle_notify_seated(const pp::notify_seated_packet& packet)
{
    // The snapshot comes first, so that the table's state has been delivered by the time
    // notifySeated tells receivers the player sits there.
    handle_table_snapshot(packet.snapshot);
    qDebug().noquote() << QStringLiteral("notify seated, table: %1 seat: %2 mttid: %3")
                              .arg(packet.table_id)
                              .arg(static_cast<qint8>(packet.seat))
                              .arg(packet.tournament_id);
    emit notifySeated(packet.table_id, static_cast<qint8>(packet.seat), packet.tournament_id);
}

void ConnectionManager::handle_notify_watching(const pp::notify_watching_packet& packet)
{
    qDebug().noquote() << QStringLiteral("notify watching, table: %1").arg(packet.table_id);
    emit notifyWatching(packet.table_id);
}

void ConnectionManager::handle_kick_player(const pp::kick_player_packet& packet)
{
    qDebug().noquote() << QStringLiteral("kicked from table: %1 reason: %2").arg(packet.table_id).arg(packet.reason);
    emit kickPlayer(packet.table_id, kick_reason_from_protocol(packet.reason));
}

// Filtered joins ---------------------------------------------------------------------------------

void ConnectionManager::handle_filtered_join_response(const pp::filtered_join_table_response_packet& packet)
{
    // A seq with no registered request yields no class, and the reply goes no further.
    const std::optional<int> requestClass = takeReply(filter_join_requests(), packet.seq);
    if (!requestClass)
        return;
    // The number is known but belongs to a cancellation, so the server answered with the wrong
    // kind of packet.
    if (*requestClass != filter_join_request)
        throw server_error("received invalid seq no " + std::to_string(packet.seq) + " for class " +
                           std::to_string(*requestClass));
    // Only 3 and 4 keep the request alive; every other status, 0 included, ends it with
    // filterJoinFailed. The signal does not say why: "FAILED!" for 1 and "DENIED!" for the rest
    // appear in the log alone.
    switch (packet.status) {
    case 3:
        qDebug("SEATING...");
        // The table the server finds is joined for the request: its join goes out as part of it.
        noteCause(CauseRoute::FilterJoinSeating, 0);
        emit seating();
        break;
    case 4:
        qDebug("WAITING_LIST...");
        // The number goes along because cancel_filter_join needs it to take the player off the
        // list.
        emit waitingList(packet.seq);
        break;
    default:
        qWarning(packet.status == 1 ? "FAILED!" : "DENIED!");
        emit filterJoinFailed();
        break;
    }
}

void ConnectionManager::handle_filtered_join_cancel_response(const pp::filtered_join_cancel_response_packet& packet)
{
    qDebug().noquote() << QStringLiteral("join cancel resp, seq: %1 status: %2").arg(packet.seq).arg(packet.status);
    const std::optional<int> requestClass = takeReply(filter_join_requests(), packet.seq);
    if (!requestClass)
        return;
    if (*requestClass != filter_join_cancel)
        throw server_error("unexpected sequence number received in filtered join cancel response: " +
                           std::to_string(packet.seq));
    // On failure the flag is true for status 2 alone; status 1, for instance, emits false.
    if (packet.status == 0)
        emit waitingListCancelled(packet.seq);
    else
        emit waitingListCancelFailed(packet.status == 2);
}

void ConnectionManager::handle_filtered_join_table_available(const pp::filtered_join_table_available_packet& packet)
{
    qDebug("filtered join table available");
    // Picks up the cause that the seating reply noted, under the same route and key 0, since no
    // table id was known then. It must come before join_table, which records the request. From
    // there on this is an ordinary join: it is held back if one for the table is pending, and its
    // answer arrives in handle_join_response.
    adoptCause(CauseRoute::FilterJoinSeating, 0);
    join_table(packet.table_id, -1);
}
