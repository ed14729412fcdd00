#pragma once
// One player's result of a finished game round with money.

#include <QMetaType>

#include <vector>

struct MonetaryRoundScore
{
    qint32 playerId = -1;
    int points = 0;
    // The money balance in cents.
    qint64 balance = 0;

    bool operator==(const MonetaryRoundScore&) const = default;
};

using MonetaryRoundScores = std::vector<MonetaryRoundScore>;

Q_DECLARE_METATYPE(MonetaryRoundScores)
