#include "game_values/player_data.h"

#include "game_values/debug_text.h"
#include "protocol/styx.h"

#include <algorithm>
#include <ostream>

PlayerData::PlayerData(qint32 id, const QString& name) : id_(id), name_(name) {}

void PlayerData::setMelds(const std::vector<meld_tuple>& melds)
{
    melds_ = melds;
    lastDrawnTiles_.clear();
}

void PlayerData::addMeld(const meld_tuple& m)
{
    melds_.push_back(m);
    lastDrawnTiles_.clear();
}

void PlayerData::setDiscards(const tile_vector& discards, int riichiDiscardIndex)
{
    discards_ = discards;
    riichiDiscardIndex_ = riichiDiscardIndex;
}

void PlayerData::addDiscard(tile t, bool riichi)
{
    if (riichi)
        riichiDiscardIndex_ = static_cast<int>(discards_.size());
    discards_.push_back(t);
    lastDrawnTiles_.clear();
}

tile PlayerData::takeLastDiscard()
{
    if (discards_.empty())
        throw server_error("no discard to take from player " + std::to_string(id_));
    const tile last = discards_.back();
    discards_.pop_back();
    return last;
}

void PlayerData::setHand(const tile_vector& hand)
{
    hand_ = hand;
    std::sort(hand_.begin(), hand_.end());
}

void PlayerData::addTilesFromWall(const tile_vector& tiles)
{
    hand_.insert(hand_.end(), tiles.begin(), tiles.end());
    std::sort(hand_.begin(), hand_.end());
    lastDrawnTiles_ = tiles;
}

void PlayerData::resetForHand()
{
    hiddenTileCount_ = 0;
    riichiDiscardIndex_ = -1;
    hand_.clear();
    melds_.clear();
    bonusTiles_.clear();
    discards_.clear();
    lastDrawnTiles_.clear();
    ready_ = false;
}

std::ostream& operator<<(std::ostream& out, const PlayerData& player)
{
    return out << "PlayerData { id:" << player.id() << " name:\"" << player.name().toStdString()
               << "\" wind:" << wind_name(player.wind()) << " }";
}

QDebug operator<<(QDebug debug, const PlayerData& player)
{
    return writeDebugText(debug, player);
}
