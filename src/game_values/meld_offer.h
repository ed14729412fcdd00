#pragma once
// One claim or action the server offers the player.

#include "game_values/meld.h"
#include "game_values/tile.h"

#include <QMetaType>

#include <iosfwd>
#include <vector>

struct meld_offer
{
    meld type = CHOW;
    // For a chow its lowest tile; for a bonus the bonus tile; else the tile concerned.
    ::tile tile;

    bool operator==(const meld_offer&) const = default;
};

using meld_offer_vector = std::vector<meld_offer>;

// "MeldOffer<TYPE,TILE>".
std::ostream& operator<<(std::ostream& out, const meld_offer& offer);
// The offers' texts joined by ",".
std::ostream& operator<<(std::ostream& out, const meld_offer_vector& offers);

Q_DECLARE_METATYPE(meld_offer)
Q_DECLARE_METATYPE(meld_offer_vector)
