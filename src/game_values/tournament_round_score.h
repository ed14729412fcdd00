#pragma once
// One player's result of a finished tournament round, in the server's order.

#include <QMetaType>

#include <vector>

struct TournamentRoundScore
{
    qint32 playerId = -1;
    int mahjongPoints = 0;
    // The round result in half points.
    int roundResult = 0;

    bool operator==(const TournamentRoundScore&) const = default;
};

using TournamentRoundScores = std::vector<TournamentRoundScore>;

Q_DECLARE_METATYPE(TournamentRoundScores)
