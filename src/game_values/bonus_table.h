#pragma once
// The place bonuses of the first to the fourth place of a money table, in cents; they sum to 0.

#include <QtGlobal>

#include <algorithm>
#include <array>

using BonusTable = std::array<qint32, 4>;

// The largest charge a losing player can face: the smallest of the 2nd to 4th place bonuses.
inline int worstPlaceBonus(const BonusTable& table)
{
    return std::min({table[1], table[2], table[3]});
}
