// The robot tables of the local game service: joins of its Classic tables (also by a filtered join),
// leaves, watches of any table, the game messages of the user's tables, and the open tournament's
// robot table when its count-down ends; tournament tables deal hands only while a round runs.
#include "local_game_service.h"

#include "robot_table.h"

#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include "param_samples.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <utility>

namespace pp = platform_protocol;
using mahjong::test::intParam;
using mahjong::test::intParamOf;

namespace {

// Protocol values of the table keys.
constexpr int classicRuleset = 0, riichiRuleset = 2;
constexpr int singleHand = 0, tournamentGame = 1;
constexpr int openStatus = 0, playingStatus = 3;
// None of the settlements stakeOf() accepts, so a tournament table has no buy-in.
constexpr int noMoneySettlement = 3;
// The join reply's codes for a table that does not let the user sit down.
constexpr std::int32_t notAllowed = -1, tableFull = 2, insufficientFunds = 4;
// Watch reply statuses.
constexpr std::uint8_t watching = 0, watchFailed = 1, alreadySeated = 3;
// Filtered join reply statuses.
constexpr std::uint8_t seating = 3, waitingList = 4;
constexpr std::uint8_t cancelled = 0, cancelFailed = 1;

} // namespace

// Registers the answers to the table requests, the clean-up after a disconnect and the timer that
// starts the tournaments.
void LocalGameService::setUpRobotTables()
{
    // A new base for each run; openRobotTable() adds the table id to it.
    robotPlay_.seed = QRandomGenerator::global()->generate();
    using Answer = std::vector<std::vector<unsigned char>> (LocalGameService::*)(const message_t&);
    // Joins, leaves, watches and unwatches go through this wrapper, so they can be held back
    // together. Game messages and filtered joins are registered directly and are never held.
    const auto tableRequest = [this](std::uint8_t classId, Answer answer) {
        server_.answerWith(classId, [this, answer](const message_t& frame) -> std::vector<std::vector<unsigned char>> {
            if (!holdingTableRequests_ && !modes_.requestsHeldPastNewGame)
                return (this->*answer)(frame);
            // The frame is copied, because the answer is worked out later, when the request has
            // long been handled. Until then the client gets nothing.
            heldTableRequests_.push_back([this, answer, frame] { return (this->*answer)(frame); });
            return {};
        });
    };
    tableRequest(pp::join_table_packet::class_id, &LocalGameService::answerJoin);
    tableRequest(pp::leave_table_packet::class_id, &LocalGameService::answerLeave);
    tableRequest(pp::watch_table_packet::class_id, &LocalGameService::answerWatch);
    tableRequest(pp::unwatch_table_packet::class_id, &LocalGameService::answerUnwatch);
    server_.answerWith(pp::game_transport_packet::class_id,
                       [this](const message_t& frame) { return answerGameMessage(frame); });
    server_.answerWith(pp::filtered_join_table_request_packet::class_id,
                       [this](const message_t& frame) { return answerFilteredJoin(frame); });
    server_.answerWith(pp::filtered_join_cancel_packet::class_id,
                       [this](const message_t& frame) { return answerFilteredJoinCancel(frame); });
    connect(&server_, &FakeGameServer::clientDisconnected, this, [this] {
        // Requests of the lost connection must not be answered to the next one.
        waitingList_.clear();
        heldTableRequests_.clear();
        // The ids are collected first, since closeRobotTable() erases from the map and would break
        // the loop over it.
        std::vector<std::int32_t> closing;
        // A tournament's seat is the player's for the whole round, between its hands too.
        for (const auto& [id, open] : robotTables_) {
            const pp::table_snapshot_packet* table = findTable(id);
            const bool tournament = table && intParamOf(table->params, "MTT_ID", -1) != -1;
            // Watched tables close, and so do seats at ordinary tables between games. A game in
            // progress stays open, so that keptSeats() can report the seat at the next login.
            if (!open.robots || open.robots->isWatched() || !(open.robots->isGameInProgress() || tournament))
                closing.push_back(id);
        }
        for (const std::int32_t id : closing)
            closeRobotTable(id);
    });
    // Checked once a second, so a tournament starts up to about a second after its time.
    tournamentTimer_.setInterval(1000);
    connect(&tournamentTimer_, &QTimer::timeout, this, &LocalGameService::startDueTournaments);
    tournamentTimer_.start();
}

// Returns the notices for the login's answer and queues each table's state to follow them. Only
// seats of the given player count, not tables that are watched.
std::vector<std::vector<unsigned char>> LocalGameService::keptSeats(std::int32_t playerId)
{
    std::vector<std::vector<unsigned char>> notices;
    for (const auto& [id, open] : robotTables_) {
        // A table the lobby took off its lists is reported all the same.
        const pp::table_snapshot_packet* table = findLobbyTable(id);
        // Tournament tables are not in the lobby list, so they are looked up here.
        if (!table)
            table = findTable(id);
        if (!open.robots || open.robots->isWatched() || open.robots->settings().playerId != playerId || !table)
            continue;
        const std::int32_t tournament = intParamOf(table->params, "MTT_ID", -1);
        emit note(QStringLiteral("the seat of player %1 at robot table %2 reported").arg(playerId).arg(id));
        // The tournament id is -1 for an ordinary table.
        notices.push_back(finished_frame(pp::notify_seated_packet{id, 0, tournament, *table}));
        // The table's state follows the login's reply, unless the service says none; a ready request pending
        // comes again.
        QMetaObject::invokeMethod(
            this,
            [this, robots = open.robots] {
                // The table may be gone by the time the queued call runs.
                if (!robots)
                    return;
                if (modes_.stateAfterLogin)
                    robots->sendState();
                robots->askReadyAgain();
            },
            Qt::QueuedConnection);
    }
    return notices;
}

// Null when no robot table is open under the id. The caller does not own the result, and
// closeRobotTable() ends its use.
RobotTable* LocalGameService::robotTable(std::int32_t tableId) const
{
    const auto found = robotTables_.find(tableId);
    return found == robotTables_.end() ? nullptr : found->second.robots.data();
}

// Sets up a table from its lobby entry, connects its signals, stores it and fills the seats the
// lobby shows. It neither looks for a table already open under the id nor holds money: callers
// check the first, and seat() sees to the buy-in.
RobotTable* LocalGameService::openRobotTable(const pp::table_snapshot_packet& table, bool watched)
{
    RobotTable::Settings settings;
    settings.tableId = table.table_id;
    settings.playerId = userId_;
    // The robots the lobby lists in the table's seats when three of them are taken (four when the
    // user only watches): those already there stay, others sit down beside them.
    pp::table_snapshot_packet withRobots = table;
    // Only the copy is changed, to ask seatedRobots() for the right number; the lobby's own count
    // follows at the end through setSeated().
    withRobots.seated = static_cast<std::int16_t>(settings.robots.size() + (watched ? 1 : 0));
    const std::vector<std::int32_t> robotIds = seatedRobots(withRobots);
    const auto robot = [](std::int32_t id) {
        return *std::find_if(demo_players::robots.begin(), demo_players::robots.end(),
                             [id](const demo_players::Robot& r) { return r.id == id; });
    };
    for (std::size_t k = 0; k < settings.robots.size(); ++k)
        settings.robots[k] = robot(robotIds.at(k));
    // The list has one robot more here, and its last becomes the fourth player.
    if (watched)
        settings.fourthRobot = robot(robotIds.back());
    const int gameType = intParamOf(table.params, "GAME_TYPE");
    settings.wall = intParamOf(table.params, "RULESET") == riichiRuleset ? RobotTable::Wall::Riichi
                                                                            : RobotTable::Wall::Classic;
    // A hand is counted per seat and wind round: WIND_ROUNDS of 2 gives 8 hands, and a missing
    // value or 0 gives 4. A single-hand game ignores the key.
    settings.handsPerGame = gameType == singleHand ? 1 : 4 * std::max(1, intParamOf(table.params, "WIND_ROUNDS", 1));
    settings.seatWithoutReady = gameType == tournamentGame;
    // Only tournament tables carry the MTT_ID their rounds are looked up by.
    if (gameType == tournamentGame)
        settings.rounds = roundsOf(intParamOf(table.params, "MTT_ID"));
    // Tables of one run get different seeds, while the same base gives the same seed for a table
    // again.
    settings.seed = robotPlay_.seed + static_cast<std::uint32_t>(table.table_id);
    settings.robotPauseMs = robotPlay_.robotPauseMs;
    settings.timeToActMs = robotPlay_.timeToActMs;
    settings.readyTimeMs = robotPlay_.readyTimeMs;
    settings.handEndedBetweenGames = modes_.handEndedBetweenGames;

    // A table's frames go to a session: a link that has not logged in gets none.
    auto* robots = new RobotTable(settings, clock_, [this](const std::vector<unsigned char>& frame) {
        // Frames are dropped here and not stored; after a login the client gets the present state
        // through keptSeats().
        if (server_.hasClient() && loggedIn_)
            server_.sendFrame(frame);
    }, this);
    connect(robots, &RobotTable::note, this, &LocalGameService::note);
    // The handlers capture the id and not the snapshot, which is a reference that may not outlive
    // the call.
    connect(robots, &RobotTable::seatExpired, this, [this, id = table.table_id] { closeRobotTable(id); });
    connect(robots, &RobotTable::gameStarting, this, [this, id = table.table_id] { startGame(id); });
    connect(robots, &RobotTable::gameEnded, this,
            [this, id = table.table_id](const RobotTable::GameResult& result) { settleGame(id, result); });
    connect(robots, &RobotTable::roundsEnded, this,
            [this, id = table.table_id](const RobotTable::GameResult& standing) { endTournamentTable(id, standing); });
    // The entry starts with nothing held. It must exist before holdBuyIn() runs, which would
    // otherwise find no table and hold nothing.
    robotTables_[table.table_id] = OpenTable{robots, 0};
    // The seats the lobby shows: the robots and the user, or the four robots the user watches.
    if (pp::table_snapshot_packet* listed = findLobbyTable(table.table_id))
        setSeated(*listed, listed->capacity);
    return robots;
}

// Does nothing for a table that is not open, so a second close is harmless. The order counts: the
// buy-in needs the entry and the state of the game, so it is released before the table is stopped
// and erased.
void LocalGameService::closeRobotTable(std::int32_t tableId)
{
    const auto found = robotTables_.find(tableId);
    if (found == robotTables_.end())
        return;
    releaseBuyIn(tableId);
    // The table may be the sender of the signal that closes it.
    const bool watched = found->second.robots && found->second.robots->isWatched();
    if (found->second.robots) {
        // Stopped at once, but deleted only when control is back in the event loop.
        found->second.robots->stop();
        found->second.robots->deleteLater();
    }
    // From here on game messages for the table find nobody and only leave a note.
    robotTables_.erase(found);
    // The robots stay seated; the user's seat is free again.
    if (pp::table_snapshot_packet* listed = findLobbyTable(tableId); listed && !watched)
        setSeated(*listed, listed->capacity - 1);
    emit note(QStringLiteral("robot table %1 closed").arg(tableId));
}

// Refusals are returned as frames. An accepted join returns an empty list, because seat() sends
// its frames itself and in their order.
std::vector<std::vector<unsigned char>> LocalGameService::answerJoin(const message_t& frame)
{
    const auto request = readPacket<pp::join_table_packet>(frame);
    const std::int32_t id = request.table_id;
    RobotTable* table = robotTable(id);
    // Set only for a table opened by this request. A join at a table where the user already has a
    // seat must not hold a second buy-in.
    bool holdingBuyIn = false;
    // A refusal asked for in advance is used up by the next join, even when that names another
    // table; -1 means that none is waiting.
    if (std::exchange(refuseJoin_, -1) == id) {
        emit note(QStringLiteral("join of table %1 refused").arg(id));
        return {finished_frame(pp::join_response_packet{id, 0, 1, tableFull})};
    }
    // With four robots playing there is no seat left, whatever the lobby's count says.
    if (table && table->isWatched()) {
        emit note(QStringLiteral("join of watched table %1 refused: the robots fill it").arg(id));
        return {finished_frame(pp::join_response_packet{id, 0, 1, tableFull})};
    }
    if (!table) {
        const pp::table_snapshot_packet* lobby = findLobbyTable(id);
        if (!lobby || id == removedTable_ || intParamOf(lobby->params, "RULESET") != classicRuleset) {
            emit note(QStringLiteral("join of table %1 refused: only the Classic tables seat players").arg(id));
            return {finished_frame(pp::join_response_packet{id, 0, 1, notAllowed})};
        }
        if (lobby->seated >= lobby->capacity) {
            emit note(QStringLiteral("join of table %1 refused: the table is full").arg(id));
            return {finished_frame(pp::join_response_packet{id, 0, 1, tableFull})};
        }
        // Tested before the table is opened, so that a refused join changes neither the seats nor
        // the ledger. Free tables have no stake and skip the test.
        if (const std::optional<Stake> stake = stakeOf(*lobby); stake && balance_ < stake->held()) {
            emit note(QStringLiteral("join of table %1 refused: the balance does not cover %2 cents")
                          .arg(id)
                          .arg(stake->held()));
            return {finished_frame(pp::join_response_packet{id, 0, 1, insufficientFunds})};
        }
        table = openRobotTable(*lobby);
        holdingBuyIn = true;
    }
    // Runs once the table is open but before the reply, so the client hears of the removal first
    // and of its seat second.
    dropBeforeAnswer(id);
    seat(*table, holdingBuyIn);
    return {};
}

// Tables already open take over the new setting for the end of a hand at once; later ones read it
// in openRobotTable().
void LocalGameService::setModes(const Modes& modes)
{
    modes_ = modes;
    for (const auto& [id, open] : robotTables_)
        if (open.robots)
            open.robots->setHandEndedBetweenGames(modes.handEndedBetweenGames);
}

// Answers the held requests in the order they came. Each answer is worked out now, so it reflects
// the tables as they are at the release and not at the arrival.
void LocalGameService::releaseTableRequests()
{
    holdingTableRequests_ = false;
    // An answer may seat, leave or close tables; requests that come meanwhile are answered at once.
    for (const auto& answer : std::exchange(heldTableRequests_, {}))
        for (const std::vector<unsigned char>& frame : answer())
            server_.sendFrame(frame);
}

// Seats the user without a request. The refusals and the balance test of answerJoin() do not
// apply; a table that is already open is left as it is.
void LocalGameService::seatUnasked(std::int32_t tableId)
{
    if (const pp::table_snapshot_packet* lobby = findLobbyTable(tableId); lobby && !robotTable(tableId))
        seat(*openRobotTable(*lobby), true);
}

// The steps are ordered for the client: names, join reply, balance, and last the table's own
// messages.
void LocalGameService::seat(RobotTable& table, bool holdingBuyIn)
{
    const std::int32_t id = table.settings().tableId;
    emit note(QStringLiteral("\"%1\" sits down at robot table %2").arg(userName_).arg(id));
    // The names of the robots first, so the client shows them with the table's state.
    for (const demo_players::Robot& robot : table.settings().robots)
        server_.sendFrame(finished_frame(pp::player_info_packet{robot.id, std::string(robot.name), {}}));
    server_.sendFrame(finished_frame(pp::join_response_packet{id, 0, 0, 0}));
    // After the reply, so that the balance the client hears next tells the seat it has.
    if (holdingBuyIn)
        holdBuyIn(id);
    // Comes last, so that the client already knows it has the seat when the table begins to send.
    table.seatPlayer();
}

// Like the refusals, the order to drop a table is used up by the next answer that gets here, even
// one for another table.
void LocalGameService::dropBeforeAnswer(std::int32_t tableId)
{
    if (tableId != std::exchange(dropOnAnswer_, -1))
        return;
    emit note(QStringLiteral("table %1 leaves the lobby as the user's request is answered").arg(tableId));
    takeOffLobby(tableId);
}

std::vector<std::vector<unsigned char>> LocalGameService::answerLeave(const message_t& frame)
{
    const std::int32_t id = readPacket<pp::leave_table_packet>(frame).table_id;
    // Tested before the refusal, so a leave of a table without the user does not use that up.
    if (const RobotTable* table = robotTable(id); !table || table->isWatched()) {
        emit note(QStringLiteral("leave of table %1, where nobody sits").arg(id));
        return {finished_frame(pp::leave_response_packet{id, 1, 0})};
    }
    if (std::exchange(refuseLeave_, -1) == id) {
        emit note(QStringLiteral("leave of robot table %1 refused").arg(id));
        return {finished_frame(pp::leave_response_packet{id, 2, 0})};
    }
    emit note(QStringLiteral("\"%1\" leaves robot table %2").arg(userName_).arg(id));
    // The reply first: what the leave gives back follows it.
    server_.sendFrame(finished_frame(pp::leave_response_packet{id, 0, 0}));
    // Closing releases the buy-in, which may push the balance, and frees the seat in the lobby.
    closeRobotTable(id);
    return {};
}

// Any listed table can be watched, whatever its ruleset or seated count, because robots fill all
// four seats. Watching a table that is already watched opens nothing new and shows it again.
std::vector<std::vector<unsigned char>> LocalGameService::answerWatch(const message_t& frame)
{
    const std::int32_t id = readPacket<pp::watch_table_packet>(frame).table_id;
    RobotTable* table = robotTable(id);
    if (std::exchange(refuseWatch_, -1) == id) {
        emit note(QStringLiteral("watch of table %1 refused").arg(id));
        return {finished_frame(pp::watch_response_packet{id, watchFailed})};
    }
    if (table && !table->isWatched()) {
        emit note(QStringLiteral("watch of table %1 refused: the user sits there").arg(id));
        return {finished_frame(pp::watch_response_packet{id, alreadySeated})};
    }
    if (!table) {
        // Unlike the join's lookup, this one finds tournament tables too and hides a removed
        // table.
        const pp::table_snapshot_packet* listed = findTable(id);
        if (!listed) {
            emit note(QStringLiteral("watch of table %1 refused: no such table").arg(id));
            return {finished_frame(pp::watch_response_packet{id, watchFailed})};
        }
        table = openRobotTable(*listed, true);
    }
    emit note(QStringLiteral("\"%1\" watches robot table %2").arg(userName_).arg(id));
    // Names go out before the reply, so the client can show them with the first state of the
    // table.
    for (const std::int32_t player : playersAt(id))
        server_.sendFrame(finished_frame(pp::player_info_packet{player, playerName(player).toStdString(), {}}));
    dropBeforeAnswer(id);
    server_.sendFrame(finished_frame(pp::watch_response_packet{id, watching}));
    // Sent after the reply, when the client knows that it is watching.
    table->showToWatcher();
    return {};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerUnwatch(const message_t& frame)
{
    const std::int32_t id = readPacket<pp::unwatch_table_packet>(frame).table_id;
    const RobotTable* table = robotTable(id);
    // The exchange stands first in the condition, so any unwatch uses up the refusal, but it takes
    // effect only at a watched table.
    if (std::exchange(refuseUnwatch_, -1) == id && table && table->isWatched()) {
        emit note(QStringLiteral("unwatch of table %1 refused").arg(id));
        return {finished_frame(pp::unwatch_response_packet{id, 1})};
    }
    if (!table || !table->isWatched()) {
        emit note(QStringLiteral("unwatch of table %1, which the user does not watch").arg(id));
        return {finished_frame(pp::unwatch_response_packet{id, 1})};
    }
    emit note(QStringLiteral("\"%1\" stops watching robot table %2").arg(userName_).arg(id));
    server_.sendFrame(finished_frame(pp::unwatch_response_packet{id, 0}));
    // The seated count stays as it is, since no seat of the user's becomes free.
    closeRobotTable(id);
    return {};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerFilteredJoin(const message_t& frame)
{
    const auto request = readPacket<pp::filtered_join_table_request_packet>(frame);
    // The address names a room and a ruleset among its parts ("/Practice/Classic/4/"); the first table
    // there with a free seat is offered. Only the Classic tables seat players.
    const QStringList parts = QString::fromStdString(request.address).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An address without the word Practice means the Regular room.
    const std::string room = parts.contains(QStringLiteral("Practice")) ? "Practice" : "Regular";
    const bool classic = parts.contains(QStringLiteral("Classic"));
    const pp::table_snapshot_packet* offered = nullptr;
    for (const pp::table_snapshot_packet& table : tables_) {
        // Tables are tried in the lobby's order. One with a robot table open is passed over, as
        // the user plays or watches there already.
        if (!classic || table.table_id == removedTable_ || robotTables_.count(table.table_id) != 0
            || table.seated >= table.capacity || intParamOf(table.params, "RULESET") != classicRuleset
            || table.lobby_path.rfind("101/" + room + "/", 0) != 0)
            continue;
        // A table the balance cannot pay for is not offered, since answerJoin() would refuse it.
        if (const std::optional<Stake> stake = stakeOf(table); stake && balance_ < stake->held())
            continue;
        offered = &table;
        break;
    }
    const QString address = QString::fromStdString(request.address);
    if (!offered) {
        emit note(QStringLiteral("filtered join of \"%1\": on the waiting list").arg(address));
        // The sequence number is remembered so that a later cancel can tell a waiting request from
        // others.
        waitingList_.insert(request.seq);
        return {finished_frame(pp::filtered_join_table_response_packet{request.seq, 0, {}, waitingList})};
    }
    emit note(QStringLiteral("filtered join of \"%1\": table %2 offered").arg(address).arg(offered->table_id));
    // Two frames in this order: the state of the request, then the table. No seat or money is held
    // by the offer; that happens when the client joins.
    return {finished_frame(pp::filtered_join_table_response_packet{request.seq, 0, {}, seating}),
            finished_frame(pp::filtered_join_table_available_packet{0, offered->table_id, 0})};
}

std::vector<std::vector<unsigned char>> LocalGameService::answerFilteredJoinCancel(const message_t& frame)
{
    const std::int32_t seq = readPacket<pp::filtered_join_cancel_packet>(frame).seq;
    // Erasing tells whether the request was waiting, so a second cancel of the same number gets
    // the failed status.
    const bool waiting = waitingList_.erase(seq) != 0;
    emit note(waiting ? QStringLiteral("filtered join %1 leaves the waiting list").arg(seq)
                      : QStringLiteral("cancel of filtered join %1, which is not waiting").arg(seq));
    return {finished_frame(pp::filtered_join_cancel_response_packet{seq, waiting ? cancelled : cancelFailed})};
}

// Nothing is returned, because the robot table sends its replies through the function it was given
// in openRobotTable().
std::vector<std::vector<unsigned char>> LocalGameService::answerGameMessage(const message_t& frame)
{
    const auto transport = readPacket<pp::game_transport_packet>(frame);
    if (RobotTable* table = robotTable(transport.table_id))
        table->receive(transport.message);
    else
        emit note(QStringLiteral("game message for table %1, where nobody sits").arg(transport.table_id));
    return {};
}

// Runs at each tick of the timer. The start itself happens once, when the tournament is open and
// its START, in seconds since the epoch, has been reached.
void LocalGameService::startDueTournaments()
{
    // Stands before the early return, since rounds must go on after the start.
    advanceTournamentRounds();
    pp::tournament_snapshot_packet* tournament = findTournament(openTournamentId());
    if (tournamentStarted_ || !tournament || paramOf(*tournament, "STATUS") != openStatus
        || clock_.currentDateTimeUtc().toSecsSinceEpoch() < paramOf(*tournament, "START"))
        return;
    // Set before the user is looked at, so the start is over even if no table is opened for him.
    tournamentStarted_ = true;
    // The stored status is changed too, so later answers from the snapshot agree with the update
    // sent below.
    for (pp::param& param : tournament->params)
        if (param.key == "STATUS")
            param = intParam("STATUS", playingStatus);
    emit note(QStringLiteral("tournament %1 starts").arg(openTournamentId()));
    if (tournamentsSubscribed_ && server_.hasClient())
        server_.sendFrame(
            finished_frame(pp::tournament_update_packet{openTournamentId(), {intParam("STATUS", playingStatus)}, {}}));
    // The tournament runs in any case, but only a registered user with a connection gets a table.
    if (registered_.count(openTournamentId()) == 0 || !server_.hasClient())
        return;

    pp::table_snapshot_packet table;
    table.table_id = tournamentRobotTableId;
    table.lobby_path = "101/mtt/" + std::to_string(openTournamentId());
    table.table_name = "Local Open - table 1";
    table.capacity = 4;
    // Full from the beginning: three robots and the user, who has his seat through the
    // registration.
    table.seated = 4;
    // These keys steer openRobotTable(): the ruleset picks the wall, the game type seats the user
    // without a ready request, and MTT_ID finds the rounds. MTT_ID also keeps the seat over a
    // disconnect.
    table.params = {intParam("RULESET", paramOf(*tournament, "RULESET")), intParam("GAME_TYPE", tournamentGame),
                    intParam("MTT_ID", openTournamentId()), intParam("SETTLEMENT", noMoneySettlement)};
    // Listed with the tournament tables, where findTable() finds it but the lobby's counts and
    // offers do not include it.
    tournamentTables_.push_back(table);
    openRobotTable(table);
    emit note(QStringLiteral("\"%1\" seated at robot table %2 of tournament %3")
                  .arg(userName_)
                  .arg(tournamentRobotTableId)
                  .arg(openTournamentId()));
    // The table is already open when the client hears of its seat, so its first game message finds
    // it.
    server_.sendFrame(finished_frame(pp::mtt_seated__packet{openTournamentId(), tournamentRobotTableId, 0}));
}
