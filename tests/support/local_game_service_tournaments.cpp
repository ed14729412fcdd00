// The tournament lobby of the local game service: its three tournaments, registrations, ranking
// lists and prize configurations.
#include "local_game_service.h"

#include "protocol/game_protocol.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include "param_samples.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <string>

namespace pp = platform_protocol;
namespace gp = game_protocol;
using mahjong::test::intParam;
using mahjong::test::intParamOf;
using mahjong::test::textParam;

namespace {

// Protocol values of the tournament status and rulesets.
constexpr int openStatus = 0, playingStatus = 3, doneStatus = 5;
constexpr int classic = 0, riichi = 2;

// Template for one lobby tournament. Times are held relative to the start of the service, so
// snapshotOf can turn the same row into real dates on any day.
struct Sample
{
    // Serves as tournament_id on the wire. The Championship's tables refer to it through MTT_ID,
    // so the two must agree.
    std::int32_t id;
    const char* name;
    int status;
    int ruleset;
    // Bet and fee together are the cost of registering: 500 + 50 takes 550 from the balance for
    // the Local Open.
    int bet;
    int fee;
    int registered;
    int maxPlayers;
    // Minutes from the service's start; negative for a tournament already under way.
    int startMinutes;
    int rounds;
    int roundMinutes;
    int breakMinutes;
};

// Joins the values with commas and no spaces, the form secondsOf splits again. An empty list gives
// an empty text.
std::string secondsList(const std::vector<qint64>& values)
{
    std::string text;
    for (const qint64 value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// The params built here are the tournament's only stored state: status, count, current round and
// round times are later read back from them by key, and some are rewritten in place. Renaming a
// key here therefore means renaming it in the methods that look it up.
pp::tournament_snapshot_packet snapshotOf(const Sample& sample, const QDateTime& now)
{
    const QDateTime start = now.addSecs(sample.startMinutes * 60);
    std::vector<qint64> starts;
    std::vector<qint64> lengths;
    for (int round = 0; round < sample.rounds; ++round) {
        // Rounds are spaced by play plus break. The Local Open, with 15 + 5 minutes, has its
        // rounds start 0, 1200 and 2400 seconds after the tournament's start.
        starts.push_back(start.addSecs(round * (sample.roundMinutes + sample.breakMinutes) * 60).toSecsSinceEpoch());
        // The break is left out of the length, so a round of 15 minutes is 900 seconds and ends
        // before the next one starts.
        lengths.push_back(sample.roundMinutes * 60);
    }
    const auto seconds = [](const QDateTime& time) { return static_cast<int>(time.toSecsSinceEpoch()); };
    pp::tournament_snapshot_packet t;
    t.tournament_id = sample.id;
    t.lobby_path = "102/mtt";
    // CURRENT_ROUND counts from 0. The 1 given to a running tournament fits the Championship: it
    // began 30 minutes ago with 25 minutes between round starts, so its second round is 5 minutes
    // old. END includes the break after the last round and so lies later than the end of that
    // round's play.
    t.params = {textParam("NAME", sample.name),
                intParam("PERSISTENT_ID", 1000 + sample.id),
                intParam("STATUS", sample.status),
                intParam("RULESET", sample.ruleset),
                intParam("BET", sample.bet),
                intParam("FEE", sample.fee),
                intParam("REGISTERED", sample.registered),
                intParam("ACTIVE_PLAYERS", sample.status == playingStatus ? sample.registered : 0),
                intParam("CAPACITY", sample.maxPlayers),
                intParam("MIN_PLAYERS", 2),
                intParam("MAX_PLAYERS", sample.maxPlayers),
                intParam("START", seconds(start)),
                intParam("CLOSE_REGISTER", seconds(start.addSecs(-60))),
                intParam("END", seconds(start.addSecs(sample.rounds * (sample.roundMinutes + sample.breakMinutes) * 60))),
                intParam("NUMBER_OF_ROUNDS", sample.rounds),
                intParam("CURRENT_ROUND", sample.status == playingStatus ? 1 : 0),
                textParam("ROUNDS_START", secondsList(starts)),
                textParam("ROUNDS_LENGTH", secondsList(lengths))};
    return t;
}

// The share is in thousandths of the pot: 1000 is the whole of it, 250 a quarter.
gp::prize_structure_element share(std::int32_t firstPlace, std::int32_t thousandths)
{
    return gp::prize_structure_element{firstPlace, gp::any_t(gp::pot_share{thousandths})};
}

// Winner takes all below ten players; from ten, the first five places are paid.
gp::tournament_prize_configuration prizeConfiguration()
{
    return gp::tournament_prize_configuration{
        {gp::prize_structure{2, {share(1, 1000)}, 1},
         gp::prize_structure{10, {share(1, 500), share(2, 250), share(3, 125)}, 5}}};
}

// Indexed by player id less firstListedPlayerId. The length of this list also caps how many other
// players rankedPlayers can give.
const char* const playerNames[] = {"Aiko", "Bram", "Chen", "Dana", "Emil", "Fumi", "Gus", "Hana",
                                   "Ivo",  "Jun",  "Kai",  "Lena", "Mei",  "Noor", "Oli", "Pia"};
// Id 2000 is Aiko and 2015 is Pia.
constexpr std::int32_t firstListedPlayerId = 2000;

// Both key and type must match. A missing key, or one holding a number, gives an empty text
// instead of an error.
std::string textOf(const pp::tournament_snapshot_packet& tournament, const std::string& key)
{
    for (const pp::param& param : tournament.params)
        if (param.key == key && param.type == pp::param_type::string)
            return std::get<std::string>(pp::decode_param_value(param.type, param.value));
    return {};
}

std::string nameOf(const pp::tournament_snapshot_packet& tournament)
{
    return textOf(tournament, "NAME");
}

// Reads back what secondsList wrote. Empty parts are skipped, so a missing or empty param gives no
// values rather than a single 0.
std::vector<qint64> secondsOf(const pp::tournament_snapshot_packet& tournament, const std::string& key)
{
    std::vector<qint64> values;
    for (const QString& part : QString::fromStdString(textOf(tournament, key)).split(u',', Qt::SkipEmptyParts))
        values.push_back(part.toLongLong());
    return values;
}

} // namespace

// Appends to the lists without clearing them, so a second call would list each tournament and
// table twice.
void LocalGameService::makeTournaments()
{
    // Read once, so that the start times of all three tournaments are measured from the same
    // moment.
    const QDateTime now = clock_.currentDateTimeUtc();
    static const Sample samples[] = {
        {1, "Local Open", openStatus, riichi, 500, 50, 7, 64, 10, 3, 15, 5},
        {2, "High Roller", openStatus, classic, 100000, 5000, 3, 16, 60, 2, 30, 5},
        {3, "Local Championship", playingStatus, riichi, 1000, 100, 16, 16, -30, 4, 20, 5},
    };
    for (const Sample& sample : samples)
        tournaments_.push_back(snapshotOf(sample, now));
    // Four tables of four seats hold the Championship's 16 registered players. Their ids run from
    // 901 to 904.
    for (std::int32_t table = 0; table < 4; ++table) {
        pp::table_snapshot_packet t;
        t.table_id = 901 + table;
        // The 3 in this path and the MTT_ID below are the Championship's id from the samples. If
        // that id changes, these must change with it.
        t.lobby_path = "101/mtt/3";
        t.table_name = "Local Championship - table " + std::to_string(table + 1);
        t.capacity = 4;
        t.seated = 4;
        // MTT_ID ties the table to its tournament: advanceTournamentRounds looks for it among the
        // tables in play, and endTournament uses it to choose the tables to remove.
        t.params = {intParam("RULESET", riichi), intParam("GAME_TYPE", 1), intParam("MTT_ID", 3),
                    intParam("SETTLEMENT", 3)};
        tournamentTables_.push_back(std::move(t));
    }
}

// Takes the round times from the same params the client receives, so both work from one timetable.
// An unknown tournament gives no rounds.
std::vector<RobotTable::Settings::Round> LocalGameService::roundsOf(std::int32_t tournamentId)
{
    std::vector<RobotTable::Settings::Round> rounds;
    const pp::tournament_snapshot_packet* tournament = findTournament(tournamentId);
    if (!tournament)
        return rounds;
    const std::vector<qint64> starts = secondsOf(*tournament, "ROUNDS_START");
    const std::vector<qint64> lengths = secondsOf(*tournament, "ROUNDS_LENGTH");
    // Goes by the shorter list, so that a start without a length, or the reverse, makes no round.
    for (std::size_t k = 0; k < std::min(starts.size(), lengths.size()); ++k) {
        const QDateTime start = QDateTime::fromSecsSinceEpoch(starts[k], Qt::UTC);
        rounds.push_back({start, start.addSecs(lengths[k])});
    }
    return rounds;
}

// Works out the state from the clock instead of stepping a counter. It can be called at any time
// and as often as wanted; after a long gap it goes straight to the latest round, without notes for
// those between.
void LocalGameService::advanceTournamentRounds()
{
    const QDateTime now = clock_.currentDateTimeUtc();
    for (pp::tournament_snapshot_packet& tournament : tournaments_) {
        // Open tournaments are left as they are even when their start has passed. Done ones are
        // skipped too, which keeps endTournament from running twice for the same tournament.
        if (paramOf(tournament, "STATUS") != playingStatus)
            continue;
        // The round played, or the last one begun: the one whose end a table counts down to.
        int current = 0;
        const std::vector<RobotTable::Settings::Round> rounds = roundsOf(tournament.tournament_id);
        // Round 0 is the default, so the search begins at 1. With Championship rounds starting at
        // 0, 25, 50 and 75 minutes, minute 60 gives 2, and minute 47, in a break, still gives 1.
        for (std::size_t k = 1; k < rounds.size(); ++k)
            if (rounds[k].start <= now)
                current = static_cast<int>(k);
        // Only a change is stored and sent, so repeated calls within a round stay silent. The note
        // counts rounds from 1, the param from 0.
        if (current != paramOf(tournament, "CURRENT_ROUND")) {
            for (pp::param& param : tournament.params)
                if (param.key == "CURRENT_ROUND")
                    param = intParam("CURRENT_ROUND", current);
            emit note(QStringLiteral("tournament %1: round %2 starts").arg(tournament.tournament_id).arg(current + 1));
            if (tournamentsSubscribed_ && server_.hasClient())
                server_.sendFrame(finished_frame(
                    pp::tournament_update_packet{tournament.tournament_id, {intParam("CURRENT_ROUND", current)}, {}}));
        }
        // The hands under way at the last round's end are played out first.
        const bool tablesPlaying = std::any_of(robotTables_.begin(), robotTables_.end(), [&](const auto& open) {
            // A table without MTT_ID reads as -1, which matches none of the tournaments, so
            // ordinary robot tables do not hold up the end.
            const pp::table_snapshot_packet* table = findTable(open.first);
            return open.second.robots && !open.second.robots->areRoundsOver() && table
                   && intParamOf(table->params, "MTT_ID", -1) == tournament.tournament_id;
        });
        // The empty check must come before back(). The Championship can end 95 minutes after its
        // start, when its fourth round is over, not at the 100 minutes its END param tells.
        if (!rounds.empty() && rounds.back().end <= now && !tablesPlaying)
            endTournament(tournament);
    }
}

// Changes the stored snapshot first, then tells the client of the new status, and last removes the
// tournament's tables.
void LocalGameService::endTournament(pp::tournament_snapshot_packet& tournament)
{
    const std::int32_t id = tournament.tournament_id;
    for (pp::param& param : tournament.params)
        if (param.key == "STATUS")
            param = intParam("STATUS", doneStatus);
    emit note(QStringLiteral("tournament %1 is done").arg(id));
    // A registered user moves to finished_, so that rankedPlayers still lists him after the end.
    // The cost of registering is not given back here.
    if (registered_.erase(id) != 0)
        finished_.insert(id);
    if (tournamentsSubscribed_ && server_.hasClient())
        server_.sendFrame(finished_frame(pp::tournament_update_packet{id, {intParam("STATUS", doneStatus)}, {}}));
    std::vector<pp::table_snapshot_packet> closed;
    // The tables are copied out before they are erased, because their ids and lobby paths are
    // still needed for the removal messages below.
    std::erase_if(tournamentTables_, [&](const pp::table_snapshot_packet& table) {
        if (intParamOf(table.params, "MTT_ID", -1) != id)
            return false;
        closed.push_back(table);
        return true;
    });
    // Table removals go by the subscription to the table's own lobby path, not by the tournament
    // subscription that governs the status update above.
    for (const pp::table_snapshot_packet& table : closed)
        if (server_.hasClient() && isSubscribed(table.lobby_path))
            server_.sendFrame(finished_frame(pp::table_removed_packet{table.table_id}));
}

// Takes the final standing of a robot table whose rounds are over. A watched table is left open;
// otherwise the user gets the round's result and the table is closed. An unknown table, or one
// without robots, is ignored.
void LocalGameService::endTournamentTable(std::int32_t tableId, const RobotTable::GameResult& standing)
{
    const pp::table_snapshot_packet* table = findTable(tableId);
    const RobotTable* robots = robotTable(tableId);
    if (!table || !robots)
        return;
    const std::int32_t tournamentId = intParamOf(table->params, "MTT_ID", -1);
    if (robots->isWatched()) {
        // The watcher is told by the tournament's status, and his unwatch closes the table.
        advanceTournamentRounds();
        return;
    }
    // The round's result: the game's points, and half points by place (3, 2, 1 and 0 points).
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    // Sorts seat numbers, not scores, and being stable leaves tied players in seat order: scores
    // of 25000, 31000, 25000 and 19000 give the seats 1, 0, 2, 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return standing.scores[a] > standing.scores[b]; });
    gp::end_of_tournament_round end{true, tableId, {}};
    // Places count from 0, so 2 * (3 - place) gives 6, 4, 2 and 0 half points.
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::size_t seat = order[place];
        end.scores.push_back(gp::tournament_round_score{standing.players[seat], standing.scores[seat],
                                                        static_cast<std::int32_t>(2 * (3 - place))});
    }
    emit note(QStringLiteral("the last round of tournament %1 is over at table %2").arg(tournamentId).arg(tableId));
    if (server_.hasClient())
        server_.sendFrame(finished_frame(pp::mtt_transport_packet{tournamentId, userId_, finished_frame(end)}));
    // The result is sent before the table closes, and table and robots are not used afterwards.
    // The rounds are advanced last, so that the check for tables still playing sees the state
    // after the closing.
    closeRobotTable(tableId);
    advanceTournamentRounds();
}

// Points at the stored snapshot itself, so a change made through it shows in later lists. Null if
// the id is unknown.
pp::tournament_snapshot_packet* LocalGameService::findTournament(std::int32_t id)
{
    const auto found = std::find_if(tournaments_.begin(), tournaments_.end(),
                                    [id](const pp::tournament_snapshot_packet& t) { return t.tournament_id == id; });
    return found == tournaments_.end() ? nullptr : &*found;
}

// A missing key, or one of another type, reads as 0. For STATUS that is the same as openStatus, so
// a snapshot without a status would count as open.
int LocalGameService::paramOf(const pp::tournament_snapshot_packet& tournament, const std::string& key) const
{
    for (const pp::param& param : tournament.params)
        if (param.key == key && param.type == pp::param_type::int32)
            return std::get<int>(pp::decode_param_value(param.type, param.value));
    return 0;
}

// Sends the whole list once; from then on the flag lets changes go out as small updates.
std::vector<std::vector<unsigned char>> LocalGameService::answerTournamentSubscribe()
{
    emit note(QStringLiteral("tournament lobby subscription"));
    tournamentsSubscribed_ = true;
    return {finished_frame(pp::tournament_snapshot_list_packet{tournaments_})};
}

// Changes the stored count and builds the update telling it, but does not send it; that is left to
// the caller.
std::vector<unsigned char> LocalGameService::registeredCountChanged(pp::tournament_snapshot_packet& tournament, int delta)
{
    const int registered = paramOf(tournament, "REGISTERED") + delta;
    for (pp::param& param : tournament.params)
        if (param.key == "REGISTERED")
            param = intParam("REGISTERED", registered);
    return finished_frame(
        pp::tournament_update_packet{tournament.tournament_id, {intParam("REGISTERED", paramOf(tournament, "REGISTERED"))}, {}});
}

// The first check that fails decides the status. Only when all pass are money and count changed,
// by changeRegistration.
std::vector<std::vector<unsigned char>> LocalGameService::answerRegister(const message_t& frame)
{
    using S = pp::tournament_register_response_status;
    const std::int32_t id = readPacket<pp::mtt_register_request_packet>(frame).tournament_id;
    pp::tournament_snapshot_packet* tournament = findTournament(id);
    S::enum_t status = S::ok;
    // Must come first, as the later checks dereference the pointer. A balance equal to bet plus
    // fee is enough: 550 pays for the Local Open. The sum is made in 64 bits so that it cannot
    // overflow.
    if (!tournament)
        status = S::failed;
    else if (registered_.count(id) != 0)
        status = S::already_registered;
    else if (paramOf(*tournament, "STATUS") != openStatus)
        status = S::tournament_running;
    else if (paramOf(*tournament, "REGISTERED") >= paramOf(*tournament, "MAX_PLAYERS"))
        status = S::tournament_full;
    else if (balance_ < std::int64_t(paramOf(*tournament, "BET")) + paramOf(*tournament, "FEE"))
        status = S::insufficient_funds;
    emit note(QStringLiteral("registration for tournament %1: status %2").arg(id).arg(int(status)));
    const std::vector<unsigned char> reply = finished_frame(pp::mtt_register_response_packet{id, status});
    if (status != S::ok)
        return {reply};
    // Sent at once, not returned, so that it goes out ahead of the balance change. The returned
    // list then holds only the count update, without the reply a second time.
    server_.sendFrame(reply);
    return changeRegistration(*tournament, true);
}

// Shared by registering, unregistering and leaving. It checks nothing itself: callers must have
// made sure that the tournament is open and that the user is, or is not, registered.
std::vector<std::vector<unsigned char>> LocalGameService::changeRegistration(pp::tournament_snapshot_packet& tournament,
                                                                             bool registering)
{
    // After the reply to the request: the balance the client then hears already tells the change.
    const std::int64_t cost = std::int64_t(paramOf(tournament, "BET")) + paramOf(tournament, "FEE");
    const QString name = QString::fromStdString(nameOf(tournament));
    if (registering) {
        registered_.insert(tournament.tournament_id);
        changeBalance(-cost, LedgerEntry::Tournament, QStringLiteral("Registration for %1").arg(name));
    } else {
        registered_.erase(tournament.tournament_id);
        changeBalance(cost, LedgerEntry::Tournament, QStringLiteral("Registration for %1 given back").arg(name));
    }
    // Needed even without a subscription, because it also changes the stored count. registered_
    // and REGISTERED must move together, since rankedPlayers takes the user off that count.
    const std::vector<unsigned char> update = registeredCountChanged(tournament, registering ? 1 : -1);
    if (!tournamentsSubscribed_)
        return {};
    return {update};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerUnregister(const message_t& frame)
{
    using S = pp::tournament_register_response_status;
    const std::int32_t id = readPacket<pp::mtt_unregister_request_packet>(frame).tournament_id;
    pp::tournament_snapshot_packet* tournament = findTournament(id);
    S::enum_t status = S::ok;
    // An unknown tournament and a missing registration get the same status. A finished tournament
    // also ends up here, as endTournament has already taken its id out of registered_.
    if (!tournament || registered_.count(id) == 0)
        status = S::failed;
    else if (paramOf(*tournament, "STATUS") != openStatus)
        status = S::tournament_running;
    emit note(QStringLiteral("unregistration from tournament %1: status %2").arg(id).arg(int(status)));
    const std::vector<unsigned char> reply = finished_frame(pp::mtt_unregister_response_packet{id, status});
    if (status != S::ok)
        return {reply};
    // Goes out before the refund, in the same order as for a registration.
    server_.sendFrame(reply);
    return changeRegistration(*tournament, false);
}

// Gives player ids in ranking order. The Local Open starts with ids 2000 to 2006; once the user
// registers, the count is 8 and he follows the same seven. A user id of 0 is never listed.
std::vector<std::int32_t> LocalGameService::rankedPlayers(const pp::tournament_snapshot_packet& tournament) const
{
    // The registered count includes the user once he is registered: he is listed after the others.
    const bool withUser =
        (registered_.count(tournament.tournament_id) != 0 || finished_.count(tournament.tournament_id) != 0) && userId_ != 0;
    // Capped at the number of names, so a larger registered count gives a shorter list.
    const int others = std::min<int>(paramOf(tournament, "REGISTERED") - (withUser ? 1 : 0), int(std::size(playerNames)));
    std::vector<std::int32_t> players;
    for (int k = 0; k < others; ++k)
        players.push_back(firstListedPlayerId + k);
    if (withUser)
        players.push_back(userId_);
    return players;
}

// Answers a game message carried inside a tournament packet. An unknown tournament or an empty
// message gets no answer.
std::vector<std::vector<unsigned char>> LocalGameService::answerTournamentTransport(const message_t& frame)
{
    const auto request = readPacket<pp::mtt_transport_packet>(frame);
    pp::tournament_snapshot_packet* tournament = findTournament(request.tournament_id);
    message_t inner = request.message;
    // The length prefix has to go first: the class id is then the first byte, and the emptiness
    // check below protects front().
    remove_length(inner);
    if (!tournament || inner.empty())
        return {};
    // Frames the message twice, once by itself and once inside a transport packet with the ids of
    // the request, and gives exactly one frame.
    const auto reply = [&](const auto& message) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::mtt_transport_packet{request.tournament_id, request.player_id, finished_frame(message)})};
    };
    switch (inner.front()) {
    case gp::get_tournament_ranking_list::class_id: {
        emit note(QStringLiteral("ranking list of tournament %1").arg(request.tournament_id));
        gp::tournament_ranking_list list;
        // Points once play has begun, and after the end.
        const bool begun = paramOf(*tournament, "STATUS") != openStatus;
        const std::vector<std::int32_t> players = rankedPlayers(*tournament);
        const int count = static_cast<int>(players.size());
        for (int k = 0; k < count; ++k) {
            // Points fall by place; every fifth player ties with the one above.
            const int above = k % 5 == 3 ? 1 : 0;
            // With seven players, k = 2 gives 4 * 5 = 20 and k = 3 gives 4 * (7 - 3 + 1) = 20, a
            // tie; k = 4 falls to 12. Before the start all have 0.
            const int halfPoints = begun ? 4 * (count - k + above) : 0;
            const int competition = begun ? count - k + above : 0;
            const std::int32_t id = players[static_cast<std::size_t>(k)];
            // The user's id lies outside the name list's numbering, so he is picked out first. The
            // remainder keeps the index within the list.
            const std::string name = id == userId_ ? userName_.toStdString()
                                                   : playerNames[(id - firstListedPlayerId) % std::size(playerNames)];
            list.rankings.push_back(gp::tournament_ranking{id, name, halfPoints, competition, 0, true});
        }
        return reply(list);
    }
    case gp::leave_tournament::class_id: {
        // Only a registration can be left, and only before the start; running tournaments are played out.
        constexpr std::uint8_t left = 0, notRegistered = 1, invalidState = 4;
        std::uint8_t status = left;
        if (registered_.count(request.tournament_id) == 0)
            status = notRegistered;
        else if (paramOf(*tournament, "STATUS") != openStatus)
            status = invalidState;
        emit note(QStringLiteral("leave of tournament %1: status %2").arg(request.tournament_id).arg(status));
        const std::vector<std::vector<unsigned char>> answer = reply(gp::leave_tournament_response{status});
        if (status != left)
            return answer;
        // The answer holds one frame, so front() is valid. It is sent before the refund, as in
        // answerUnregister.
        server_.sendFrame(answer.front());
        return changeRegistration(*tournament, false);
    }
    // The prize configuration is the same for each tournament; the id only goes into the note and
    // the reply.
    case gp::query_tournament_prize_configuration::class_id:
        emit note(QStringLiteral("prize configuration of tournament %1").arg(request.tournament_id));
        return reply(prizeConfiguration());
    default:
        emit note(QStringLiteral("tournament request %1 not answered").arg(inner.front()));
        return {};
    }
}
