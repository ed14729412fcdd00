#pragma once
// One player's round score and wins as the server sends them at a hand start.

#include <QMetaType>

#include <vector>

struct round_score
{
    qint32 playerId = 0;
    int roundScore = 0;
    int wins = 0;

    bool operator==(const round_score&) const = default;
};

using round_score_vector = std::vector<round_score>;

Q_DECLARE_METATYPE(round_score_vector)
