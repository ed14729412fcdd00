#pragma once
// One player's result of a scored hand, as the score board shows it.

#include "game_values/score_tuple.h"
#include "game_values/tile_group.h"

#include <QMetaType>
#include <QString>

#include <vector>

struct player_score
{
    qint32 pid = 0;
    QString name;
    // 1 for the hand's winner, else 0.
    int winner = 0;
    std::vector<score_tuple> points;
    std::vector<score_tuple> doubles;
    std::vector<score_tuple> limits;
    int pointsTotal = 0;
    int doublesTotal = 0;
    int limitsTotal = 0;
    int handScore = 0;
    int settlement = 0;
    // The player's score after the hand.
    int roundScore = 0;
    // Money won or paid in the hand, in cents; 64 bits as the server sends it.
    qint64 payment = 0;
    std::vector<tile_group> tileGroups;

    bool operator==(const player_score&) const = default;
};

Q_DECLARE_METATYPE(player_score)
