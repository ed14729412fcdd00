#pragma once
// TournamentPrizeStructureModel: the payout list of a tournament, one row per range of finishing
// positions with its share of the pot and, once there is a pot, what the share is worth.

#include "game_values/prize_configuration.h"
#include "game_values/tournament_info.h"

#include <QStandardItemModel>

// "#1" for one place, "#4-#10" for a range of places.
QString positionRangeText(const Range<int>& range);

class TournamentPrizeStructureModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Column { PositionsColumn, ShareColumn, AmountColumn };

    explicit TournamentPrizeStructureModel(QObject* parent = nullptr);

    // The amount a share of the pot is worth, in cents, rounded toward zero to ten cents.
    static qint64 shareAmount(int share, int pot);

public Q_SLOTS:
    // Replaces every row; the record gives the pot.
    void onTournamentPrizeStructure(const prize_structure_t& structure, const TournamentInfo& info);
};
