// Players, seats, the own player's state and the phase of the game. The hand itself (wall,
// draws, discards, melds, turns, hand ends) is in game_model_hand.cpp.

#include "game/game_model.h"

#include "protocol/styx.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

const char* playerStateName(int state)
{
    switch (state) {
    case GameModel::NO_PLAYER_STATE: return "NO_PLAYER_STATE";
    case GameModel::WATCHING: return "WATCHING";
    case GameModel::SEAT_OFFERED: return "SEAT_OFFERED";
    case GameModel::WAITING: return "WAITING";
    case GameModel::PLAYING: return "PLAYING";
    case GameModel::SCORING: return "SCORING";
    case GameModel::KICKED: return "KICKED";
    }
    return "<undefined>";
}

} // namespace

GameModel::GameModel(qint32 tableId, const TableInfo& tableInfo, qint32 ownPlayerId, const QString& ownName,
                     QObject* parent)
    : QObject(parent), tableId_(tableId), ownPlayerId_(ownPlayerId), ownName_(ownName), tableInfo_(tableInfo)
{
    reset();
}

GameModel::~GameModel() = default;

const PlayerData* GameModel::findPlayer(qint32 id) const
{
    const auto it = players_.find(id);
    return it == players_.end() ? nullptr : &it->second;
}

const PlayerData& GameModel::player(qint32 id) const
{
    if (const PlayerData* p = findPlayer(id))
        return *p;
    throw server_error("unknown player " + std::to_string(id));
}

PlayerData& GameModel::playerRecord(qint32 id)
{
    return const_cast<PlayerData&>(player(id));
}

const PlayerData* GameModel::playerAtWind(int wind) const
{
    for (const auto& [id, p] : players_) {
        if (p.wind() == wind)
            return &p;
    }
    return nullptr;
}

bool GameModel::isPlayerSeated(qint32 id) const
{
    const PlayerData* p = findPlayer(id);
    return p && p->isSeated();
}

std::vector<qint32> GameModel::seatedPlayerIds() const
{
    std::vector<qint32> ids;
    for (const auto& [id, p] : players_) {
        if (p.isSeated())
            ids.push_back(id);
    }
    return ids;
}

int GameModel::seatedCount() const
{
    return static_cast<int>(std::count_if(players_.begin(), players_.end(),
                                          [](const auto& entry) { return entry.second.isSeated(); }));
}

int GameModel::seatsRemaining() const
{
    const auto ready = std::count_if(players_.begin(), players_.end(),
                                     [](const auto& entry) { return entry.second.isReady(); });
    return tableInfo_.capacity.capacity() - static_cast<int>(ready);
}

bool GameModel::hasJoined() const
{
    switch (playerState_) {
    case SEAT_OFFERED:
    case WAITING:
    case PLAYING:
    case SCORING:
        return true;
    default:
        return false;
    }
}

void GameModel::setPlayerState(player_state_t state)
{
    if (state == playerState_)
        return;
    qDebug() << "changing player state on table" << tableId_ << "from" << playerStateName(playerState_) << "to"
             << playerStateName(state);
    playerState_ = state;
    Q_EMIT playerStateChanged(state);
    updateJoinable();
}

void GameModel::setGameState(game_state_t state)
{
    gameState_ = state;
    if (state != HAND_IN_PLAY) {
        // Players who left during the hand go now, with the signals of any other departure.
        const std::set<qint32> leaving = std::exchange(delayedRemovals_, {});
        for (qint32 id : leaving) {
            if (players_.count(id))
                removePlayerNow(id);
        }
    }
    Q_EMIT gameStateChanged();
    updateJoinable();
}

void GameModel::updateJoinable()
{
    const bool full = static_cast<qint64>(players_.size()) >= tableInfo_.capacity.capacity();
    const bool joinable =
        !(hasJoined() || isHandInPlay() || full || tableInfo_.gameType == GameType::Tournament);
    if (joinable == joinable_)
        return;
    joinable_ = joinable;
    Q_EMIT joinableChanged(joinable);
}

void GameModel::markSeated(qint32 id, bool fromGameData)
{
    PlayerData& p = playerRecord(id);
    if (p.isSeated())
        return;
    p.setSeated(true);
    Q_EMIT playerSeated(id, tableId_, fromGameData);
}

void GameModel::addPlayer(const PlayerData& record)
{
    const auto [it, inserted] = players_.emplace(record.id(), record);
    if (!inserted) {
        qWarning() << "addPlayer called for already added player" << record;
        it->second = record;
    }
}

void GameModel::removePlayerNow(qint32 playerId)
{
    const auto it = players_.find(playerId);
    if (it->second.isSeated())
        Q_EMIT playerUnseated(playerId, tableId_);
    players_.erase(it);
    // A departed player's discard can no longer be claimed.
    if (lastDiscarderId_ == playerId)
        lastDiscarderId_ = -1;
    // A kick stays what the own player sees, also when his removal waited for the hand's end.
    if (playerId == ownPlayerId_ && playerState_ != KICKED)
        setPlayerState(NO_PLAYER_STATE);
    Q_EMIT playerLeft(playerId);
    Q_EMIT seatsRemainingChanged(seatsRemaining());
}

void GameModel::onPlayerJoined(PlayerData player)
{
    if (gameState_ == HAND_IN_PLAY) {
        qDebug() << "won't handle player join when in play";
        return;
    }
    validatePlayer(player);
    if (!players_.count(player.id()) && players_.size() >= std::size_t{TableCapacity::maxSeats})
        throw server_error("illegal player count " + std::to_string(players_.size() + 1));
    addPlayer(player);
    Q_EMIT playerJoined(player);
}

void GameModel::onPlayerLeft(qint32 playerId)
{
    if (gameState_ == TOURNAMENT_ROUND_ENDED)
        return;
    if (!players_.count(playerId)) {
        // The server may name a player it never announced or already removed; nothing to undo.
        qWarning() << "remove non-existant player:" << playerId;
        return;
    }
    if (delayedRemovals_.count(playerId))
        throw std::runtime_error("remove non-existant player: " + std::to_string(playerId));
    if (gameState_ == HAND_IN_PLAY) {
        qDebug() << "player" << playerId << "moved to delayed remove";
        delayedRemovals_.insert(playerId);
        return;
    }
    removePlayerNow(playerId);
}

void GameModel::onPlayerKicked(kick_reason::enum_t reason)
{
    // The kick stands even when the own player is already gone or on his way out.
    if (delayedRemovals_.count(ownPlayerId_))
        qDebug() << "kicked player" << ownPlayerId_ << "already leaves at the end of the hand";
    else
        onPlayerLeft(ownPlayerId_);
    kickReason_ = reason;
    setPlayerState(KICKED);
}

void GameModel::onWatching(bool fromLobby)
{
    watchingFromLobby_ = fromLobby;
    setPlayerState(WATCHING);
}

void GameModel::onWatching()
{
    onWatching(true);
}

void GameModel::onAreYouReady(TimeSpan ts)
{
    if (playerState_ != SEAT_OFFERED && playerState_ != SCORING) {
        qWarning().noquote() << QStringLiteral("Got 'are you ready' in state: ") + playerStateName(playerState_);
        return;
    }
    Q_EMIT areYouReady(ts, playerState_ == SEAT_OFFERED);
}

void GameModel::onPlayerIsReady(qint32 playerId)
{
    PlayerData& p = playerRecord(playerId);
    if (playerId == ownPlayerId_ && playerState_ != SEAT_OFFERED && playerState_ != SCORING) {
        qWarning().noquote() << QStringLiteral("Got 'player is ready' in state: ") + playerStateName(playerState_);
        return;
    }
    p.setReady(true);
    markSeated(playerId, false);
    if (playerId == ownPlayerId_)
        setPlayerState(WAITING);
    Q_EMIT playerIsReady(playerId);
    Q_EMIT seatsRemainingChanged(seatsRemaining());
}

void GameModel::onTableInfo(TableInfo ti)
{
    tableInfo_ = ti;
    Q_EMIT tableInfo(ti);
    updateJoinable();
}

void GameModel::onTableInfo(int seated, TableInfoUpdates updates)
{
    tableInfo_.capacity.setSeated(seated);
    applyTableInfoUpdates(tableInfo_, updates);
    Q_EMIT tableInfo(tableInfo_);
    updateJoinable();
}

void GameModel::onTournamentInfo(TournamentInfo ti)
{
    const int oldStatus = tournamentInfo_.status;
    tournamentInfo_ = ti;
    Q_EMIT tournamentInfo(ti);
    if (!hasJoined() && oldStatus == TournamentInfo::Playing
        && (ti.status == TournamentInfo::Paused || ti.status == TournamentInfo::Done)) {
        setGameState(TOURNAMENT_ROUND_ENDED);
        Q_EMIT tournamentRoundEnded(tableId_);
    }
}

void GameModel::onTournamentRankings(TournamentRankings rankings)
{
    Q_EMIT tournamentRankings(rankings);
}

void GameModel::onTableRemoved()
{
    setGameState(TABLE_REMOVED);
}
