// Tournament requests and replies: registering and unregistering by platform packets; leaving,
// standings and the prize configuration by the tournament transport; the server's notices of
// seating, pick-up and round ends. Replies are matched only by their tournament id.

#include "connection/cm.h"

#include "connection/read_record.h"
#include "connection/reply_texts.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_service_messages.h"
#include "protocol/senders.h"

#include <QCoreApplication>
#include <QDebug>

#include <utility>

namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// Ordered by the status of the leave reply, so 3 reads "Registration not closed". The text of
// status 0 only reaches the log, because the success signal carries none.
constexpr const char* leaveTournamentStatusTexts[] = {
    QT_TRANSLATE_NOOP("ConnectionManager", "Ok"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Not registered"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Tournament finished"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Registration not closed"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Invalid state"),
};

} // namespace

void ConnectionManager::addTournamentRows(DispatchTable& table)
{
    // One row serves every message of the tournament transport; dispatch_mtt_message sorts them by
    // the class of the nested message. The other rows are platform packets with a handler each.
    table.add<&ConnectionManager::dispatch_mtt_message>();
    table.add<&ConnectionManager::handle_mtt_register_response>();
    table.add<&ConnectionManager::handle_mtt_unregister_response>();
    table.add<&ConnectionManager::handle_mtt_seated>();
    table.add<&ConnectionManager::handle_mtt_picked_up>();
}

// Requests ---------------------------------------------------------------------------------------

void ConnectionManager::register_tournament_request(qint32 tournamentId)
{
    // Noted before sending and keyed by route and tournament, so that handle_mtt_register_response
    // can adopt the cause under the same pair. Nothing is held back here as it is for tables: a
    // second call sends a second packet.
    noteCause(CauseRoute::TournamentRegister, tournamentId);
    send_message(sink(), pp::mtt_register_request_packet{tournamentId, {}});
}

void ConnectionManager::unregister_tournament_request(qint32 tournamentId)
{
    // Has a route of its own, so registering and unregistering for the same tournament keep
    // separate causes.
    noteCause(CauseRoute::TournamentUnregister, tournamentId);
    send_message(sink(), pp::mtt_unregister_request_packet{tournamentId});
}

void ConnectionManager::leave_tournament(qint32 tournamentId)
{
    noteCause(CauseRoute::TournamentLeave, tournamentId);
    // Wrapped in the transport under the player's own id. The answer comes back as a nested
    // leave_tournament_response, not as a platform packet.
    send_mtt_transport_message(sink(), tournamentId, pid_, gp::leave_tournament{});
}

// Notes no cause, and the branch that receives the list adopts none: standings are handled alike
// whether or not this client asked for them.
void ConnectionManager::get_tournament_ranking_list(int tournamentId)
{
    send_mtt_transport_message(sink(), tournamentId, pid_, gp::get_tournament_ranking_list{});
}

void ConnectionManager::query_tournament_prize_configuration(qint32 tournamentId)
{
    send_mtt_transport_message(sink(), tournamentId, pid_, gp::query_tournament_prize_configuration{});
}

// Tournament transport ---------------------------------------------------------------------------

void ConnectionManager::dispatch_mtt_message(const pp::mtt_transport_packet& packet)
{
    // The packet is an envelope: the tournament id is read from outside, while the stream over the
    // nested bytes gives the class id that selects the record to read. A case must therefore read
    // the very type it is labelled with.
    styx_istream in(nested_message(packet.message));
    const qint32 tournamentId = packet.tournament_id;
    switch (in.class_id()) {
    case gp::end_of_tournament_round::class_id: {
        const auto message = read_record<gp::end_of_tournament_round>(in);
        qDebug().noquote() << QStringLiteral("end of tournament round, last_round: %1").arg(int(message.last_round));
        // The scores are converted from protocol records one by one, in the order received, so
        // receivers of the signal do not depend on the wire types.
        TournamentRoundScores scores;
        scores.reserve(message.scores.size());
        for (const gp::tournament_round_score& score : message.scores)
            scores.push_back(tournament_round_score_from_protocol(score));
        emit endOfTournamentRound(tournamentId, message.table_id, message.last_round, scores);
        break;
    }
    case gp::tournament_ranking_list::class_id: {
        const auto message = read_record<gp::tournament_ranking_list>(in);
        qDebug("tournament ranking list");
        for (const gp::tournament_ranking& ranking : message.rankings)
            qDebug().noquote() << QStringLiteral("pid: %1 table_points: %2 competition_points: %3 payout: %4")
                                      .arg(ranking.player_id)
                                      .arg(ranking.table_points)
                                      .arg(ranking.competition_points)
                                      .arg(static_cast<qint64>(ranking.payout));
        // The loop above serves the log only; the signal gets the whole list converted in one
        // step.
        emit tournamentRankings(tournamentId, tournament_rankings_from_protocol(message.rankings));
        break;
    }
    case gp::leave_tournament_response::class_id: {
        const int status = read_record<gp::leave_tournament_response>(in).status;
        // Adopted before either signal, using the tournament id of the envelope, which is the key
        // leave_tournament noted it under.
        adoptCause(CauseRoute::TournamentLeave, tournamentId);
        const QString text = translatedReplyText(leaveTournamentStatusTexts, status);
        // All three values are strings so that they fit one arg call, which inserts the translated
        // text without searching it for markers.
        qDebug().noquote() << QStringLiteral("MTT leave response, mttId: %1 status: %2 (\"%3\")")
                                  .arg(QString::number(tournamentId), QString::number(status), text);
        if (status == 0)
            emit tournamentLeaveSuccess(tournamentId);
        else
            emit tournamentLeaveFailed(tournamentId, text);
        break;
    }
    case gp::tournament_prize_configuration::class_id: {
        const auto message = read_record<gp::tournament_prize_configuration>(in);
        emit tournamentPrizeConfiguration(tournamentId, prize_configuration_from_protocol(message.structures));
        break;
    }
    // An unknown message is logged and skipped instead of throwing, so a new kind of notice does
    // not count as a protocol error.
    default:
        qWarning().noquote() << QStringLiteral("   MTT packet mttid: %1 cls: %2 was not handled")
                                    .arg(tournamentId)
                                    .arg(in.class_id());
        break;
    }
}

// Platform replies and notices -------------------------------------------------------------------

void ConnectionManager::handle_mtt_register_response(const pp::mtt_register_response_packet& packet)
{
    const int status = packet.status;
    // Takes up the cause noted by register_tournament_request. It has to precede the emits, or
    // what the receivers do next would not be tied to the player's request.
    adoptCause(CauseRoute::TournamentRegister, packet.tournament_id);
    qDebug().noquote() << QStringLiteral("MMT register response, mttId: %1 status: %2").arg(packet.tournament_id).arg(status);
    // Only 0 means registered; any other status is converted to the client's own value and handed
    // on with the failure.
    if (status == 0)
        emit tournamentRegisterSuccess(packet.tournament_id);
    else
        emit tournamentRegisterFailed(packet.tournament_id, register_status_from_protocol(status));
}

void ConnectionManager::handle_mtt_unregister_response(const pp::mtt_unregister_response_packet& packet)
{
    const int status = packet.status;
    adoptCause(CauseRoute::TournamentUnregister, packet.tournament_id);
    qDebug().noquote() << QStringLiteral("MTT unregister response, mttId: %1 status: %2").arg(packet.tournament_id).arg(status);
    // Failures go through the same conversion as for registering, so both failure signals speak of
    // one set of status values, and a change to that mapping affects both.
    if (status == 0)
        emit tournamentUnregisterSuccess(packet.tournament_id);
    else
        emit tournamentUnregisterFailed(packet.tournament_id, register_status_from_protocol(status));
}

void ConnectionManager::handle_mtt_seated(const pp::mtt_seated__packet& packet)
{
    qDebug().noquote() << QStringLiteral("mtt_seated, mttid: %1 tableid: %2 seat: %3")
                              .arg(packet.tournament_id)
                              .arg(packet.table_id)
                              .arg(packet.seat);
    // The seat is only logged; receivers learn the tournament and the table. As the server's own
    // notice it adopts no cause.
    emit tournamentSeated(packet.tournament_id, packet.table_id);
}

void ConnectionManager::handle_mtt_picked_up(const pp::mtt_picked_up_packet& packet)
{
    qDebug().noquote() << QStringLiteral("mtt_picked_up, mttid: %1 tableid: %2").arg(packet.tournament_id).arg(packet.table_id);
    // The flag is passed on untouched: whether the table stays open for watching is decided by the
    // receivers, not here.
    emit tournamentPickedUp(packet.tournament_id, packet.table_id, packet.keep_watching);
}
