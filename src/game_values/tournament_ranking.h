#pragma once
// One player's standing in a tournament.

#include <QMetaType>
#include <QString>

#include <vector>

struct TournamentRanking
{
    qint32 pid = -1;
    QString name;
    // Table points counted in halves.
    int halfTablePoints = -1;
    int competitionPoints = -1;
    // The last byte of the server's record; nothing in the client reads it.
    bool trailingFlag = true;
    // Money won so far, in cents.
    qint64 payout = 0;

    bool operator==(const TournamentRanking&) const = default;
};

using TournamentRankings = std::vector<TournamentRanking>;

Q_DECLARE_METATYPE(TournamentRankings)
