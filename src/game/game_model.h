#pragma once
// Everything the client knows about one open table: players and seats, the own player's
// relation to the table, the phase of the game, the wall, discards, melds and the own hand.
// The game controller feeds the server's events for the table into the slots in arrival order;
// the model keeps the state and announces each change by its signals. It never talks to the
// server. GUI thread only.
//
// Values from the server that would index something (seats, winds, counts, positions, tiles)
// are checked on entry, and so are the sizes of what it holds (players, hands, melds, discards,
// doras; hand_limits.h); a value out of range throws server_error before the model changes.

#include "game_values/end_hand_scoring.h"
#include "game_values/hand_limits.h"
#include "game_values/endhand_reason.h"
#include "game_values/kick_reason.h"
#include "game_values/meld_tuple.h"
#include "game_values/player_data.h"
#include "game_values/private_player_data.h"
#include "game_values/round_score.h"
#include "game_values/seating.h"
#include "game_values/server_game_state.h"
#include "game_values/table_info.h"
#include "game_values/table_state.h"
#include "game_values/tile.h"
#include "game_values/time_span.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_ranking.h"
#include "game_values/tournament_round_score.h"
#include "game_values/wait_condition.h"
#include "game_values/wall_state.h"

#include <QObject>
#include <QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

class GameModel : public QObject
{
    Q_OBJECT

public:
    // The own player's state at the table.
    enum player_state_t {
        NO_PLAYER_STATE = 0,
        WATCHING = 1,
        SEAT_OFFERED = 2,
        WAITING = 3,
        PLAYING = 4,
        SCORING = 5,
        KICKED = 6,
    };
    Q_ENUM(player_state_t)

    // The phase of the game at the table.
    enum game_state_t {
        NO_GAME_STATE = 0,
        BETWEEN_HANDS = 1,
        HAND_IN_PLAY = 2,
        HAND_ENDED = 3,
        TOURNAMENT_ROUND_ENDED = 4,
        TABLE_REMOVED = 5,
    };
    Q_ENUM(game_state_t)

    // What became of the last discard.
    enum claim_state_t {
        DISCARD_PENDING = 0,
        DISCARD_CLAIMED = 1,
        DISCARD_MELDED = 2,
    };

    GameModel(qint32 tableId, const TableInfo& tableInfo, qint32 ownPlayerId, const QString& ownName,
              QObject* parent = nullptr);
    ~GameModel() override;

    qint32 tableId() const { return tableId_; }
    const TableInfo& tableInfo() const { return tableInfo_; }
    const TournamentInfo& tournamentInfo() const { return tournamentInfo_; }

    const std::map<qint32, PlayerData>& players() const { return players_; }
    // Null when the id is not at the table.
    const PlayerData* findPlayer(qint32 id) const;
    // Throws server_error "unknown player <id>" when the id is not at the table.
    const PlayerData& player(qint32 id) const;
    const PlayerData* ownPlayer() const { return findPlayer(ownPlayerId_); }
    // The first player in id order with the seat wind; null when none.
    const PlayerData* playerAtWind(int wind) const;
    bool isPlayerSeated(qint32 id) const;
    bool isOwnPlayerSeated() const { return isPlayerSeated(ownPlayerId_); }
    std::vector<qint32> seatedPlayerIds() const;
    int seatedCount() const;
    // The table's seats minus the players who confirmed they are ready.
    int seatsRemaining() const;

    player_state_t playerState() const { return playerState_; }
    // The own player holds a seat: seat offered, waiting, playing or scoring.
    bool hasJoined() const;
    game_state_t gameState() const { return gameState_; }
    bool isHandInPlay() const { return gameState_ == HAND_IN_PLAY; }
    bool isJoinable() const { return joinable_; }
    bool isWatchingFromLobby() const { return watchingFromLobby_; }
    kick_reason::enum_t kickReason() const { return kickReason_; }

    qint64 handId() const { return handId_; }
    int prevalentWind() const { return prevalentWind_; }
    int liveTiles() const { return liveTiles_; }
    int deadWallTiles() const { return deadWallTiles_; }
    int deadWallPosition() const { return deadWallPosition_; }
    int deadWallTilesDealt() const { return deadWallTilesDealt_; }
    const tile_vector& doraTiles() const { return doraTiles_; }
    int counterSticks() const { return counterSticks_; }
    // The sticks carried on the table plus one for each player in riichi.
    int riichiSticks() const;
    tile lastDiscard() const { return lastDiscard_; }
    // -1 when no discard is pending (after a reset and once the discard went into a meld).
    qint32 lastDiscarderId() const { return lastDiscarderId_; }
    bool isGameInProgress() const { return gameInProgress_; }
    // The player who should act and his time while a hand is in play; (-1, empty span) otherwise.
    std::pair<qint32, TimeSpan> actingPlayer() const;

    // The server accepted the own join; the next full game data settles the player state.
    void markJoined() { joined_ = true; }

Q_SIGNALS:
    void modelReset();
    void gameStateChanged();
    void playerJoined(PlayerData player);
    void playerLeft(qint32 playerId);
    void startHand(bool newRound);
    void tileClaimed(qint32 discardPlayer, qint32 claimingPlayer);
    void tileDiscarded(qint32 playerId, tile t, bool riichiDiscard);
    void hiddenTilesFromWall(qint32 playerId, qint32 count, bool fromDeadWall);
    void meldDeclared(qint32 playerId, meld_tuple m);
    void tilesFromWall(qint32 playerId, tile_vector tiles, bool fromDeadWall);
    void bonusDeclared(qint32 playerId, tile_vector tiles);
    void playerShouldAct(qint32 playerId, TimeSpan ts);
    void waitingFor(WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players);
    void waitingOver();
    void privatePlayerData(PrivatePlayerData privateData);
    void kanDora(tile t);
    void furitenChanged(bool furiten);
    void activeChanged(bool active);
    void tableInfo(TableInfo);
    void tournamentInfo(TournamentInfo);
    void handEndNonScoring(endhand_reason_t washoutType, bool endOfGame);
    void handEndScoring(EndHandScoring endHand);
    void endOfTournamentRound(bool lastRound, TournamentRoundScores scores);
    void tournamentRankings(TournamentRankings rankings);
    void tournamentRoundEnded(qint32 tableId);
    void areYouReady(TimeSpan ts, bool seated);
    void playerIsReady(qint32 playerId);
    void playerStateChanged(GameModel::player_state_t playerState);
    void wallStateChanged();
    void seatsRemainingChanged(int seats);
    void joinableChanged(bool joinable);
    void playerSeated(qint32 playerId, qint32 tableId, bool fromGameData);
    void playerUnseated(qint32 playerId, qint32 tableId);

public Q_SLOTS:
    void onPlayerJoined(PlayerData player);
    void onPlayerLeft(qint32 playerId);
    void onStartHand(qint64 handId, Seating seating, round_score_vector roundScores, bool newRound,
                     TableState tableState, WallState wallState);
    void onTileClaimed(qint32 claimedBy);
    void onTileDiscarded(qint32 playerId, tile t, bool riichiDiscard);
    void onHiddenTilesFromWall(qint32 playerId, qint32 count, bool fromDeadWall);
    void onMeldDeclared(qint32 playerId, meld_tuple m);
    void onTilesFromWall(tile_vector tiles, bool fromDeadWall);
    void onDeclareBonus(qint32 playerId, tile_vector tiles);
    void onPlayerShouldAct(qint32 playerId, TimeSpan ts);
    void onWaitingFor(WaitCondition::enum_t condition, TimeSpan ts, std::vector<qint32> players);
    void onWaitingOver();
    void onPrivatePlayerData(PrivatePlayerData privateData);
    void onKanDora(tile t);
    void onFuritenChanged(bool furiten);
    void onActiveChanged(bool active);
    void onHandEndScoring(EndHandScoring endHand);
    void onHandEndNonScoring(endhand_reason_t washoutType, bool endOfGame);
    void onEndOfTournamentRound(bool lastRound, TournamentRoundScores scores);
    void onTournamentRankings(TournamentRankings rankings);
    void onTableInfo(TableInfo ti);
    void onTableInfo(int seated, TableInfoUpdates updates);
    void onTournamentInfo(TournamentInfo ti);
    void onGameData(qint64 handId, server_game_state::enum_t gameState, std::vector<PlayerData> players,
                    TableState tableState, WallState wallState);
    void onAreYouReady(TimeSpan ts);
    void onWatching(bool fromLobby);
    void onWatching();
    void onPlayerIsReady(qint32 playerId);
    void onPlayerKicked(kick_reason::enum_t reason);
    void onTableRemoved();

private:
    PlayerData& playerRecord(qint32 id);
    void setPlayerState(player_state_t state);
    void setGameState(game_state_t state);
    void updateJoinable();
    void markSeated(qint32 id, bool fromGameData);
    void addPlayer(const PlayerData& record);
    // Erases the player now with the signals every departure gets.
    void removePlayerNow(qint32 playerId);
    void reset();
    void setWallState(int liveTiles, int deadWallTiles, int deadWallPosition, int deadWallTilesDealt,
                      const tile_vector& doraTiles);
    void takeTableState(const TableState& tableState);
    // The own hand without the tiles; throws "to_erase != t1.end()" and changes nothing when
    // the hand does not hold them all.
    tile_vector handWithout(const PlayerData& own, const tile_vector& tiles) const;
    // Own player seated: SCORING; then the game state.
    void enterScoring(game_state_t state);

    // Range checks of server values, each throwing server_error before anything changes.
    int wallSize() const;
    void checkCount(int count, const char* what) const;
    // The own hand or a player's hidden tiles once `added` more join the `held` ones.
    void checkHandSize(std::size_t held, std::size_t added, const char* what) const;
    // A player's melds (each holds a tile of the hand, bonus tiles one each) and discards (each
    // comes from the wall) once `added` more join them.
    void checkMeldCount(const PlayerData& player, std::size_t added) const;
    void checkDiscardCount(const PlayerData& player, std::size_t added) const;
    void checkDoraCount(std::size_t count) const;
    // The players a full game data brings, once told apart by id.
    void checkPlayerCount(const std::vector<PlayerData>& players) const;
    void validatePlayer(const PlayerData& record) const;
    void validateTableState(const TableState& tableState) const;
    void validateDeadWallPosition(int position) const;

    std::map<qint32, PlayerData> players_;
    qint32 tableId_;
    qint32 ownPlayerId_;
    QString ownName_;
    int reservedValue_ = 0;
    int prevalentWind_ = 0;
    int reservedByte_ = 0;
    int liveTiles_ = 0;
    int deadWallTiles_ = 0;
    int deadWallPosition_ = 0;
    int deadWallTilesDealt_ = 0;
    tile_vector doraTiles_;
    qint64 handId_ = -1;
    qint32 lastDiscarderId_ = -1;
    tile lastDiscard_{0};
    claim_state_t claimState_ = DISCARD_PENDING;
    TableInfo tableInfo_;
    TournamentInfo tournamentInfo_;
    game_state_t gameState_ = NO_GAME_STATE;
    bool gameInProgress_ = false;
    player_state_t playerState_ = NO_PLAYER_STATE;
    qint32 actingPlayerId_ = -1;
    TimeSpan actingTimeSpan_;
    std::set<qint32> delayedRemovals_;
    bool joinable_ = false;
    bool watchingFromLobby_ = false;
    kick_reason::enum_t kickReason_ = kick_reason::enum_t(0);
    bool joined_ = false;
    int riichiSticks_ = 0;
    int counterSticks_ = 0;
};
