// The robot tables of the local game service: joins of its Classic tables, leaves, the game
// messages of the user's tables, and the open tournament's robot table when its count-down ends.
#include "local_game_service.h"

#include "robot_table.h"

#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include "param_samples.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <string>

namespace pp = platform_protocol;
using mahjong::test::intParam;

namespace {

// Protocol values of the table keys.
constexpr int classicRuleset = 0, riichiRuleset = 2;
constexpr int singleHand = 0, tournamentGame = 1;
constexpr int openStatus = 0, playingStatus = 3;
constexpr int noMoneySettlement = 3;
// The join reply's code for a table that does not let the user sit down.
constexpr std::int32_t notAllowed = -1;

int intParamOf(const std::vector<pp::param>& params, const std::string& key, int fallback = 0)
{
    for (const pp::param& param : params)
        if (param.key == key && param.type == pp::param_type::int32)
            return std::get<int>(pp::decode_param_value(param.type, param.value));
    return fallback;
}

} // namespace

void LocalGameService::setUpRobotTables()
{
    robotPlay_.seed = QRandomGenerator::global()->generate();
    server_.answerWith(pp::join_table_packet::class_id, [this](const message_t& frame) { return answerJoin(frame); });
    server_.answerWith(pp::leave_table_packet::class_id,
                       [this](const message_t& frame) { return answerLeave(frame); });
    server_.answerWith(pp::game_transport_packet::class_id,
                       [this](const message_t& frame) { return answerGameMessage(frame); });
    connect(&server_, &FakeGameServer::clientDisconnected, this, [this] {
        while (!robotTables_.empty())
            closeRobotTable(robotTables_.begin()->first);
    });
    tournamentTimer_.setInterval(1000);
    connect(&tournamentTimer_, &QTimer::timeout, this, &LocalGameService::startDueTournaments);
    tournamentTimer_.start();
}

RobotTable* LocalGameService::robotTable(std::int32_t tableId) const
{
    const auto found = robotTables_.find(tableId);
    return found == robotTables_.end() ? nullptr : found->second.data();
}

RobotTable* LocalGameService::openRobotTable(const pp::table_snapshot_packet& table)
{
    RobotTable::Settings settings;
    settings.tableId = table.table_id;
    settings.playerId = userId_;
    // The robots the lobby lists in the table's seats when three of them are taken.
    pp::table_snapshot_packet withRobots = table;
    withRobots.seated = static_cast<std::int16_t>(settings.robots.size());
    const std::vector<std::int32_t> robotIds = seatedRobots(withRobots);
    for (std::size_t k = 0; k < settings.robots.size(); ++k)
        settings.robots[k] = *std::find_if(demo_players::robots.begin(), demo_players::robots.end(),
                                           [id = robotIds.at(k)](const demo_players::Robot& r) { return r.id == id; });
    const int gameType = intParamOf(table.params, "GAME_TYPE");
    settings.wall = intParamOf(table.params, "RULESET") == riichiRuleset ? RobotTable::Wall::Riichi
                                                                            : RobotTable::Wall::Classic;
    settings.handsPerGame = gameType == singleHand ? 1 : 4 * std::max(1, intParamOf(table.params, "WIND_ROUNDS", 1));
    settings.seatWithoutReady = gameType == tournamentGame;
    settings.seed = robotPlay_.seed + static_cast<std::uint32_t>(table.table_id);
    settings.robotPauseMs = robotPlay_.robotPauseMs;
    settings.timeToActMs = robotPlay_.timeToActMs;
    settings.readyTimeMs = robotPlay_.readyTimeMs;

    auto* robots = new RobotTable(settings, clock_, [this](const std::vector<unsigned char>& frame) {
        if (server_.hasClient())
            server_.sendFrame(frame);
    }, this);
    connect(robots, &RobotTable::note, this, &LocalGameService::note);
    connect(robots, &RobotTable::seatExpired, this, [this, id = table.table_id] { closeRobotTable(id); });
    robotTables_[table.table_id] = robots;
    return robots;
}

void LocalGameService::closeRobotTable(std::int32_t tableId)
{
    const auto found = robotTables_.find(tableId);
    if (found == robotTables_.end())
        return;
    // The table may be the sender of the signal that closes it.
    if (found->second) {
        found->second->stop();
        found->second->deleteLater();
    }
    robotTables_.erase(found);
    emit note(QStringLiteral("robot table %1 closed").arg(tableId));
}

std::vector<std::vector<unsigned char>> LocalGameService::answerJoin(const message_t& frame)
{
    const auto request = readPacket<pp::join_table_packet>(frame);
    const std::int32_t id = request.table_id;
    RobotTable* table = robotTable(id);
    if (!table) {
        const auto lobby = std::find_if(tables_.begin(), tables_.end(),
                                        [id](const pp::table_snapshot_packet& t) { return t.table_id == id; });
        if (lobby == tables_.end() || intParamOf(lobby->params, "RULESET") != classicRuleset) {
            emit note(QStringLiteral("join of table %1 refused: only the Classic tables seat players").arg(id));
            return {finished_frame(pp::join_response_packet{id, 0, 1, notAllowed})};
        }
        table = openRobotTable(*lobby);
    }
    emit note(QStringLiteral("\"%1\" sits down at robot table %2").arg(userName_).arg(id));
    // The names of the robots first, so the client shows them with the table's state.
    for (const demo_players::Robot& robot : table->settings().robots)
        server_.sendFrame(finished_frame(pp::player_info_packet{robot.id, std::string(robot.name), {}}));
    server_.sendFrame(finished_frame(pp::join_response_packet{id, 0, 0, 0}));
    table->seatPlayer();
    return {};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerLeave(const message_t& frame)
{
    const std::int32_t id = readPacket<pp::leave_table_packet>(frame).table_id;
    if (!robotTable(id)) {
        emit note(QStringLiteral("leave of table %1, where nobody sits").arg(id));
        return {finished_frame(pp::leave_response_packet{id, 1, 0})};
    }
    emit note(QStringLiteral("\"%1\" leaves robot table %2").arg(userName_).arg(id));
    closeRobotTable(id);
    return {finished_frame(pp::leave_response_packet{id, 0, 0})};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerGameMessage(const message_t& frame)
{
    const auto transport = readPacket<pp::game_transport_packet>(frame);
    if (RobotTable* table = robotTable(transport.table_id))
        table->receive(transport.message);
    else
        emit note(QStringLiteral("game message for table %1, where nobody sits").arg(transport.table_id));
    return {};
}

void LocalGameService::startDueTournaments()
{
    pp::tournament_snapshot_packet* tournament = findTournament(openTournamentId());
    if (tournamentStarted_ || !tournament || paramOf(*tournament, "STATUS") != openStatus
        || clock_.currentDateTimeUtc().toSecsSinceEpoch() < paramOf(*tournament, "START"))
        return;
    tournamentStarted_ = true;
    for (pp::param& param : tournament->params)
        if (param.key == "STATUS")
            param = intParam("STATUS", playingStatus);
    emit note(QStringLiteral("tournament %1 starts").arg(openTournamentId()));
    if (tournamentsSubscribed_ && server_.hasClient())
        server_.sendFrame(
            finished_frame(pp::tournament_update_packet{openTournamentId(), {intParam("STATUS", playingStatus)}, {}}));
    if (registered_.count(openTournamentId()) == 0 || !server_.hasClient())
        return;

    pp::table_snapshot_packet table;
    table.table_id = tournamentRobotTableId;
    table.lobby_path = "101/mtt/" + std::to_string(openTournamentId());
    table.table_name = "Local Open - table 1";
    table.capacity = 4;
    table.seated = 4;
    table.params = {intParam("RULESET", paramOf(*tournament, "RULESET")), intParam("GAME_TYPE", tournamentGame),
                    intParam("MTT_ID", openTournamentId()), intParam("SETTLEMENT", noMoneySettlement)};
    tournamentTables_.push_back(table);
    openRobotTable(table);
    emit note(QStringLiteral("\"%1\" seated at robot table %2 of tournament %3")
                  .arg(userName_)
                  .arg(tournamentRobotTableId)
                  .arg(openTournamentId()));
    server_.sendFrame(finished_frame(pp::mtt_seated__packet{openTournamentId(), tournamentRobotTableId, 0}));
}
