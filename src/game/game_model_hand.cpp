// The hand at the table: hand start, full game data, the wall, draws, discards, claims, melds,
// bonus tiles, doras, the own player's private data, turns and the end of a hand or round.

#include "game/game_model.h"

#include "game/wall_counts.h"
#include "protocol/styx.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Riichi and counter sticks arrive as bytes.
constexpr int maxSticks = 255;

void checkTile(tile t)
{
    if (!t.isValid())
        throw server_error("illegal tile " + std::to_string(t.code()));
}

void checkTiles(const tile_vector& tiles)
{
    std::for_each(tiles.begin(), tiles.end(), checkTile);
}

void checkWind(int wind)
{
    if (wind < EAST || wind > NORTH)
        throw server_error("illegal wind " + std::to_string(wind));
}

// The tiles a meld takes out of the concealed hand.
tile_vector tilesLeavingHand(const meld_tuple& m)
{
    switch (m.type) {
    case PONG: return pong_tiles(m.tile);
    case CHOW: return chow_tiles(m.tile);
    case KONG: return kong_tiles(m.tile);
    case PONG_TO_KONG: return {m.tile};
    default: return {};
    }
}

// The server's hand states as the model takes them.
enum class Phase { BetweenHands, InPlay, Ended, Unknown };

Phase phaseOf(server_game_state::enum_t state)
{
    switch (static_cast<int>(state)) {
    case server_game_state::INITIAL_STATE:
        return Phase::BetweenHands;
    case server_game_state::START_HAND_STATE:
    case server_game_state::DECLARING_BONUS_TILES_STATE:
    case server_game_state::TILE_CLAIMED_STATE:
    case server_game_state::TILE_DISCARDED_STATE:
    case server_game_state::ROBBING_THE_KONG_STATE:
        return Phase::InPlay;
    case server_game_state::HAND_ENDED_STATE:
    case server_game_state::HAND_ENDED_STATE + 1:
        return Phase::Ended;
    default:
        return Phase::Unknown;
    }
}

} // namespace

int GameModel::riichiSticks() const
{
    const auto inRiichi = std::count_if(players_.begin(), players_.end(),
                                        [](const auto& entry) { return entry.second.riichiDiscardIndex() != -1; });
    return riichiSticks_ + static_cast<int>(inRiichi);
}

std::pair<qint32, TimeSpan> GameModel::actingPlayer() const
{
    if (gameState_ == HAND_IN_PLAY && actingPlayerId_ != -1)
        return {actingPlayerId_, actingTimeSpan_};
    return {-1, TimeSpan()};
}

int GameModel::wallSize() const
{
    return tableInfo_.liveWallSize() + tableInfo_.deadWallSize();
}

void GameModel::checkCount(int count, const char* what) const
{
    if (count < 0 || count > wallSize())
        throw server_error(std::string("illegal ") + what + " " + std::to_string(count));
}

void GameModel::checkHandSize(std::size_t held, std::size_t added, const char* what) const
{
    if (added > std::size_t{maxHandTiles} || held + added > std::size_t{maxHandTiles})
        throw server_error(std::string("illegal ") + what + " " + std::to_string(held) + " + " + std::to_string(added));
}

void GameModel::checkMeldCount(const PlayerData& player, std::size_t added) const
{
    const std::size_t held = player.melds().size() + player.bonusTiles().size();
    if (added > std::size_t{maxHandTiles} || held + added > std::size_t{maxHandTiles})
        throw server_error("illegal meld count " + std::to_string(held) + " + " + std::to_string(added));
}

void GameModel::checkDiscardCount(const PlayerData& player, std::size_t added) const
{
    const std::size_t held = player.discards().size();
    if (held + added > static_cast<std::size_t>(wallSize()))
        throw server_error("illegal discard count " + std::to_string(held) + " + " + std::to_string(added));
}

void GameModel::checkDoraCount(std::size_t count) const
{
    if (count > std::size_t{maxDoraTiles})
        throw server_error("illegal dora count " + std::to_string(count));
}

void GameModel::checkPlayerCount(const std::vector<PlayerData>& players) const
{
    std::set<qint32> ids;
    for (const PlayerData& p : players)
        ids.insert(p.id());
    if (ids.size() > std::size_t{TableCapacity::maxSeats})
        throw server_error("illegal player count " + std::to_string(ids.size()));
}

void GameModel::validatePlayer(const PlayerData& record) const
{
    checkWind(record.wind());
    checkCount(record.hiddenTileCount(), "hidden tile count");
    checkHandSize(0, static_cast<std::size_t>(record.hiddenTileCount()), "hidden tile count");
    checkHandSize(0, record.hand().size(), "hand size");
    checkMeldCount(record, 0);
    checkDiscardCount(record, 0);
    checkTiles(record.bonusTiles());
    checkTiles(record.discards());
    for (const meld_tuple& m : record.melds())
        checkTile(m.tile);
    const int riichiIndex = record.riichiDiscardIndex();
    if (riichiIndex < -1 || riichiIndex >= static_cast<int>(record.discards().size()))
        throw server_error("illegal riichi discard index " + std::to_string(riichiIndex));
}

void GameModel::validateTableState(const TableState& tableState) const
{
    checkWind(tableState.prevalentWind);
    for (int sticks : {tableState.riichiSticks, tableState.counterSticks}) {
        if (sticks < 0 || sticks > maxSticks)
            throw server_error("illegal stick count " + std::to_string(sticks));
    }
}

void GameModel::validateDeadWallPosition(int position) const
{
    // The position counts stacks of two tiles around the wall.
    if (position < 0 || position >= wallSize() / 2)
        throw server_error("illegal dead wall position " + std::to_string(position));
}

tile_vector GameModel::handWithout(const PlayerData& own, const tile_vector& tiles) const
{
    tile_vector hand = own.hand();
    for (tile t : tiles) {
        const auto toErase = std::find(hand.begin(), hand.end(), t);
        if (toErase == hand.end())
            throw server_error("to_erase != t1.end()");
        hand.erase(toErase);
    }
    return hand;
}

void GameModel::reset()
{
    liveTiles_ = tableInfo_.liveWallSize();
    deadWallTiles_ = tableInfo_.deadWallSize();
    doraTiles_.clear();
    deadWallPosition_ = 4;
    lastDiscarderId_ = -1;
    claimState_ = DISCARD_PENDING;
    actingPlayerId_ = -1;
    actingTimeSpan_ = TimeSpan();
    gameState_ = NO_GAME_STATE;
    players_.clear();
    delayedRemovals_.clear();
    handId_ = -1;
    riichiSticks_ = 0;
    counterSticks_ = 0;
    Q_EMIT modelReset();
}

void GameModel::setWallState(int liveTiles, int deadWallTiles, int deadWallPosition, int deadWallTilesDealt,
                             const tile_vector& doraTiles)
{
    qDebug() << "dora: set dora tiles -" << doraTiles;
    liveTiles_ = liveTiles;
    deadWallTiles_ = deadWallTiles;
    deadWallPosition_ = deadWallPosition;
    deadWallTilesDealt_ = deadWallTilesDealt;
    doraTiles_ = doraTiles;
    Q_EMIT wallStateChanged();
}

void GameModel::takeTableState(const TableState& tableState)
{
    reservedValue_ = tableState.reservedValue;
    prevalentWind_ = tableState.prevalentWind;
    reservedByte_ = tableState.reservedByte;
    riichiSticks_ = tableState.riichiSticks;
    counterSticks_ = tableState.counterSticks;
}

void GameModel::onStartHand(qint64 handId, Seating seating, round_score_vector roundScores, bool newRound,
                            TableState tableState, WallState wallState)
{
    validateTableState(tableState);
    validateDeadWallPosition(wallState.deadWallPosition);
    checkDoraCount(wallState.doraTiles.size());
    checkTiles(wallState.doraTiles);

    handId_ = handId;
    takeTableState(tableState);
    gameInProgress_ = true;
    for (auto& [id, p] : players_)
        p.resetForHand();
    for (int w = EAST; w <= NORTH; ++w) {
        const auto it = players_.find(seating.playerIds[static_cast<std::size_t>(w)]);
        if (it != players_.end())
            it->second.setWind(w);
    }
    for (const round_score& score : roundScores) {
        const auto it = players_.find(score.playerId);
        if (it == players_.end())
            continue;
        it->second.setRoundScore(score.roundScore);
        it->second.setWins(score.wins);
    }
    qDebug() << "startHand: doras pre setWallState -" << wallState.doraTiles;
    setWallState(tableInfo_.liveWallSize(), tableInfo_.deadWallSize(), wallState.deadWallPosition, 0,
                 wallState.doraTiles);
    qDebug() << "startHand: doras post setWallState -" << wallState.doraTiles;
    setGameState(HAND_IN_PLAY);
    if (isOwnPlayerSeated()) {
        playerRecord(ownPlayerId_).setFuriten(false);
        setPlayerState(PLAYING);
    }
    Q_EMIT startHand(newRound);
}

void GameModel::onGameData(qint64 handId, server_game_state::enum_t gameState, std::vector<PlayerData> players,
                           TableState tableState, WallState wallState)
{
    if (joined_ && std::none_of(players.begin(), players.end(),
                                [this](const PlayerData& p) { return p.id() == ownPlayerId_; }))
        players.emplace_back(ownPlayerId_, ownName_);

    // The whole snapshot is checked before the model lets go of its old state.
    checkPlayerCount(players);
    std::for_each(players.begin(), players.end(), [this](const PlayerData& p) { validatePlayer(p); });
    validateTableState(tableState);
    validateDeadWallPosition(wallState.deadWallPosition);
    checkCount(wallState.liveTiles, "live wall count");
    checkCount(wallState.deadWallTiles, "dead wall count");
    checkCount(wallState.deadWallTilesDealt, "dealt tile count");
    checkDoraCount(wallState.doraTiles.size());
    checkTiles(wallState.doraTiles);
    const Phase phase = phaseOf(gameState);
    const PlayerData* discarder = nullptr;
    if (phase == Phase::InPlay && tableState.pendingDiscarder != -1) {
        // The last record of an id wins, as addPlayer overwrites earlier ones.
        const auto it = std::find_if(players.rbegin(), players.rend(), [&](const PlayerData& p) {
            return p.id() == tableState.pendingDiscarder;
        });
        if (it == players.rend())
            throw server_error("unknown player " + std::to_string(tableState.pendingDiscarder));
        if (it->discards().empty())
            throw server_error("no pending discard of player " + std::to_string(tableState.pendingDiscarder));
        discarder = &*it;
    }

    reset();
    handId_ = handId;
    takeTableState(tableState);
    Q_EMIT tableInfo(tableInfo_);
    Q_EMIT tournamentInfo(tournamentInfo_);
    for (const PlayerData& p : players)
        addPlayer(p);

    if (phase != Phase::Unknown)
        gameInProgress_ = phase != Phase::BetweenHands;
    if (discarder) {
        lastDiscard_ = discarder->discards().back();
        lastDiscarderId_ = discarder->id();
        claimState_ = DISCARD_PENDING;
    }

    switch (tableInfo_.gameType) {
    case GameType::Tournament:
        for (const PlayerData& p : players)
            markSeated(p.id(), true);
        break;
    case GameType::SingleHand:
    case GameType::FullGame:
        for (const PlayerData& p : players) {
            if (phase == Phase::BetweenHands ? p.isReady() : phase != Phase::Unknown)
                markSeated(p.id(), true);
        }
        break;
    }

    switch (phase) {
    case Phase::BetweenHands: setGameState(BETWEEN_HANDS); break;
    case Phase::InPlay: setGameState(HAND_IN_PLAY); break;
    case Phase::Ended: setGameState(HAND_ENDED); break;
    case Phase::Unknown: break;
    }

    if (joined_) {
        joined_ = false;
        switch (phase) {
        case Phase::BetweenHands: setPlayerState(isOwnPlayerSeated() ? WAITING : SEAT_OFFERED); break;
        case Phase::InPlay: setPlayerState(PLAYING); break;
        case Phase::Ended: setPlayerState(SCORING); break;
        case Phase::Unknown: break;
        }
    }

    setWallState(wallState.liveTiles, wallState.deadWallTiles, wallState.deadWallPosition,
                 wallState.deadWallTilesDealt, wallState.doraTiles);
}

void GameModel::onTilesFromWall(tile_vector tiles, bool fromDeadWall)
{
    checkCount(static_cast<int>(std::min<std::size_t>(tiles.size(), INT_MAX)), "tile count");
    checkTiles(tiles);
    PlayerData& own = playerRecord(ownPlayerId_);
    checkHandSize(own.hand().size(), tiles.size(), "hand size");
    own.addTilesFromWall(tiles);
    updateWallCounts(tableInfo_.ruleset, static_cast<int>(tiles.size()), fromDeadWall, liveTiles_, deadWallTiles_,
                     deadWallTilesDealt_);
    Q_EMIT tilesFromWall(ownPlayerId_, tiles, fromDeadWall);
}

void GameModel::onHiddenTilesFromWall(qint32 playerId, qint32 count, bool fromDeadWall)
{
    if (playerId == ownPlayerId_)
        return;
    checkCount(count, "tile count");
    PlayerData& p = playerRecord(playerId);
    checkHandSize(static_cast<std::size_t>(std::max(0, p.hiddenTileCount())), static_cast<std::size_t>(count),
                  "hidden tile count");
    p.setHiddenTileCount(p.hiddenTileCount() + count);
    updateWallCounts(tableInfo_.ruleset, count, fromDeadWall, liveTiles_, deadWallTiles_, deadWallTilesDealt_);
    Q_EMIT hiddenTilesFromWall(playerId, count, fromDeadWall);
}

void GameModel::onTileDiscarded(qint32 playerId, tile t, bool riichiDiscard)
{
    checkTile(t);
    PlayerData& p = playerRecord(playerId);
    const bool own = playerId == ownPlayerId_;
    checkDiscardCount(p, 1);
    const tile_vector hand = own ? handWithout(p, {t}) : tile_vector();

    lastDiscarderId_ = playerId;
    lastDiscard_ = t;
    claimState_ = DISCARD_PENDING;
    p.addDiscard(t, riichiDiscard);
    p.setHiddenTileCount(p.hiddenTileCount() - 1);
    if (own)
        p.setHand(hand);
    Q_EMIT tileDiscarded(playerId, t, riichiDiscard);
}

void GameModel::onTileClaimed(qint32 claimedBy)
{
    if (lastDiscarderId_ == -1)
        return;
    PlayerData& discarder = playerRecord(lastDiscarderId_);
    PlayerData& claimer = playerRecord(claimedBy);
    if (claimedBy == ownPlayerId_)
        checkHandSize(claimer.hand().size(), 1, "hand size");
    else
        checkHandSize(static_cast<std::size_t>(std::max(0, claimer.hiddenTileCount())), 1, "hidden tile count");
    discarder.takeLastDiscard();
    claimState_ = DISCARD_CLAIMED;
    if (claimedBy == ownPlayerId_) {
        tile_vector hand = claimer.hand();
        hand.push_back(lastDiscard_);
        claimer.setHand(hand);
    } else {
        claimer.setHiddenTileCount(claimer.hiddenTileCount() + 1);
    }
    Q_EMIT tileClaimed(lastDiscarderId_, claimedBy);
}

void GameModel::onMeldDeclared(qint32 playerId, meld_tuple m)
{
    checkTile(m.tile);
    PlayerData& p = playerRecord(playerId);
    const bool own = playerId == ownPlayerId_;
    const tile_vector leaving = tilesLeavingHand(m);
    const tile_vector hand = own ? handWithout(p, leaving) : tile_vector();

    std::vector<meld_tuple> melds = p.melds();
    const auto pong = std::find_if(melds.begin(), melds.end(),
                                   [&](const meld_tuple& old) { return old.type == PONG && old.tile == m.tile; });
    if (m.type == PONG_TO_KONG && pong == melds.end())
        throw server_error("no pong to extend for player " + std::to_string(playerId));
    if (m.type != PONG_TO_KONG)
        checkMeldCount(p, 1);

    const bool tookDiscard = claimState_ == DISCARD_CLAIMED && lastDiscarderId_ != -1;
    if (tookDiscard) {
        const std::uint8_t position = static_cast<std::uint8_t>(lastDiscard_.code() - m.tile.code());
        if (!leaving.empty() && position >= leaving.size())
            throw server_error("claimed tile not in meld of player " + std::to_string(playerId));
        m.claimedFrom = lastDiscarderId_;
        m.claimedPosition = position;
        lastDiscarderId_ = -1;
        claimState_ = DISCARD_MELDED;
    } else {
        m.claimedFrom = -1;
    }

    if (m.type == PONG_TO_KONG) {
        pong->type = KONG;
        p.setMelds(melds);
    } else {
        p.addMeld(m);
    }
    if (own)
        p.setHand(hand);
    else
        p.setHiddenTileCount(p.hiddenTileCount() - static_cast<int>(leaving.size()));
    Q_EMIT meldDeclared(playerId, m);
}

void GameModel::onDeclareBonus(qint32 playerId, tile_vector tiles)
{
    checkCount(static_cast<int>(std::min<std::size_t>(tiles.size(), INT_MAX)), "tile count");
    checkTiles(tiles);
    PlayerData& p = playerRecord(playerId);
    checkMeldCount(p, tiles.size());
    if (playerId == ownPlayerId_)
        p.setHand(handWithout(p, tiles));
    else
        p.setHiddenTileCount(p.hiddenTileCount() - static_cast<int>(tiles.size()));
    for (tile t : tiles)
        p.addMeld({BONUS, 0, t, -1, 255});
    Q_EMIT bonusDeclared(playerId, tiles);
}

void GameModel::onKanDora(tile t)
{
    checkTile(t);
    checkDoraCount(doraTiles_.size() + 1);
    qDebug().noquote() << "dora: add kan dora -" << QString::fromStdString(tile_to_string(t));
    doraTiles_.push_back(t);
    Q_EMIT kanDora(t);
}

void GameModel::onPrivatePlayerData(PrivatePlayerData privateData)
{
    checkCount(static_cast<int>(std::min<std::size_t>(privateData.tiles.size(), INT_MAX)), "tile count");
    checkHandSize(0, privateData.tiles.size(), "hand size");
    checkTiles(privateData.tiles);
    PlayerData& own = playerRecord(ownPlayerId_);
    own.setHand(privateData.tiles);
    own.setActive(privateData.active);
    own.setFuriten(privateData.furiten);
    Q_EMIT privatePlayerData(privateData);
}

void GameModel::onActiveChanged(bool active)
{
    playerRecord(ownPlayerId_).setActive(active);
    Q_EMIT activeChanged(active);
}

void GameModel::onFuritenChanged(bool furiten)
{
    playerRecord(ownPlayerId_).setFuriten(furiten);
    Q_EMIT furitenChanged(furiten);
}

void GameModel::onPlayerShouldAct(qint32 playerId, TimeSpan ts)
{
    actingPlayerId_ = playerId;
    actingTimeSpan_ = ts;
    Q_EMIT playerShouldAct(playerId, ts);
}

void GameModel::onWaitingFor(WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players)
{
    Q_EMIT waitingFor(condition, ts, players);
}

void GameModel::onWaitingOver()
{
    Q_EMIT waitingOver();
}

void GameModel::enterScoring(game_state_t state)
{
    // A player kicked during the hand keeps his seat until it ends, but scores no more.
    if (isOwnPlayerSeated() && playerState_ != KICKED)
        setPlayerState(SCORING);
    setGameState(state);
}

void GameModel::onHandEndNonScoring(endhand_reason_t washoutType, bool endOfGame)
{
    gameInProgress_ = !endOfGame;
    enterScoring(HAND_ENDED);
    Q_EMIT handEndNonScoring(washoutType, endOfGame);
}

void GameModel::onHandEndScoring(EndHandScoring endHand)
{
    // The board shows the players of the hand, those who leave at its end included; a score of
    // anyone else is dropped.
    const std::size_t named = endHand.scores.size();
    std::erase_if(endHand.scores, [this](const auto& entry) { return !players_.count(entry.first); });
    if (endHand.scores.size() != named)
        qWarning().noquote() << QStringLiteral("hand end: %1 scores of players not at table %2 dropped")
                                    .arg(named - endHand.scores.size())
                                    .arg(tableId_);
    gameInProgress_ = !endHand.endOfGame;
    enterScoring(HAND_ENDED);
    for (const auto& [id, score] : endHand.scores) {
        // A player who left during the hand is gone by now; his result only reaches the board.
        const auto it = players_.find(id);
        if (it == players_.end())
            continue;
        it->second.setRoundScore(score.roundScore);
        if (score.winner == 1)
            it->second.setWins(it->second.wins() + 1);
    }
    Q_EMIT handEndScoring(endHand);
}

void GameModel::onEndOfTournamentRound(bool lastRound, TournamentRoundScores scores)
{
    enterScoring(TOURNAMENT_ROUND_ENDED);
    Q_EMIT endOfTournamentRound(lastRound, scores);
}
