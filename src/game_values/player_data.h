#pragma once
// One player at one table as the client knows him. A plain value: the owner decides when each
// operation applies; the record keeps only its own invariants (the hand stays sorted, a draw
// replaces the last drawn tiles, a meld or discard clears them).

#include "game_values/meld_tuple.h"
#include "game_values/tile.h"
#include "game_values/wind.h"

#include <QMetaType>
#include <QString>

#include <iosfwd>
#include <vector>

class QDebug;

class PlayerData
{
public:
    PlayerData(qint32 id, const QString& name);

    qint32 id() const { return id_; }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    int wind() const { return wind_; }
    void setWind(int w) { wind_ = w; }

    int hiddenTileCount() const { return hiddenTileCount_; }
    void setHiddenTileCount(int count) { hiddenTileCount_ = count; }

    const std::vector<meld_tuple>& melds() const { return melds_; }
    const tile_vector& bonusTiles() const { return bonusTiles_; }
    const tile_vector& discards() const { return discards_; }
    const tile_vector& hand() const { return hand_; }
    const tile_vector& lastDrawnTiles() const { return lastDrawnTiles_; }
    int riichiDiscardIndex() const { return riichiDiscardIndex_; }

    int roundScore() const { return roundScore_; }
    void setRoundScore(int score) { roundScore_ = score; }
    int wins() const { return wins_; }
    void setWins(int wins) { wins_ = wins; }

    bool isReady() const { return ready_; }
    void setReady(bool ready) { ready_ = ready; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    bool isFuriten() const { return furiten_; }
    void setFuriten(bool furiten) { furiten_ = furiten; }
    bool isSeated() const { return seated_; }
    void setSeated(bool seated) { seated_ = seated; }

    void setMelds(const std::vector<meld_tuple>& melds);
    void addMeld(const meld_tuple& m);
    void setBonusTiles(const tile_vector& tiles) { bonusTiles_ = tiles; }
    // Replaces the discards and the riichi discard index (-1 for none) together.
    void setDiscards(const tile_vector& discards, int riichiDiscardIndex);
    // With riichi, the new discard becomes the riichi discard.
    void addDiscard(tile t, bool riichi);
    // Removes and returns the last discard, taken by another player's claim. Throws
    // server_error when there is none (the server claimed a discard nobody made).
    tile takeLastDiscard();
    void setHand(const tile_vector& hand);
    void addTilesFromWall(const tile_vector& tiles);
    // Start of a hand: tiles, melds, discards and the ready flag go; identity, wind, score,
    // wins and the active, furiten and seated flags stay.
    void resetForHand();

    bool operator==(const PlayerData&) const = default;

private:
    qint32 id_;
    int hiddenTileCount_ = 0;
    int wind_ = EAST;
    QString name_;
    std::vector<meld_tuple> melds_;
    tile_vector bonusTiles_;
    tile_vector discards_;
    tile_vector hand_;
    tile_vector lastDrawnTiles_;
    int riichiDiscardIndex_ = -1;
    int roundScore_ = 0;
    int wins_ = 0;
    bool ready_ = false;
    bool active_ = true;
    bool furiten_ = false;
    bool seated_ = false;
};

// "PlayerData { id:7 name:\"abc\" wind:WEST }".
std::ostream& operator<<(std::ostream& out, const PlayerData& player);
QDebug operator<<(QDebug debug, const PlayerData& player);

Q_DECLARE_METATYPE(PlayerData)
Q_DECLARE_METATYPE(std::vector<PlayerData>)
