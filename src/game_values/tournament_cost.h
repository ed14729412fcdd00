#pragma once
// The buy-in of a tournament in cents: the bet into the pot and the fee on top.

#include <QMetaType>

struct TournamentCost
{
    int bet = -1;
    int fee = 0;

    bool operator==(const TournamentCost&) const = default;
    // Costs order by what the player pays, bet plus fee.
    bool operator<(const TournamentCost& other) const
    {
        return qint64(bet) + fee < qint64(other.bet) + other.fee;
    }
};

Q_DECLARE_METATYPE(TournamentCost)
