/*
 * Rebuilds the payout rows from each structure received, taking the pot from the tournament record
 * and turning each share into a percentage and, for a positive pot, an amount.
 */
#include "tournaments/tournament_prize_structure_model.h"

#include "base/utils.h"
#include "lobby/custom_item.h"

QString positionRangeText(const Range<int>& range)
{
    if (range.first == range.last)
        return QStringLiteral("#%1").arg(range.first);
    return TournamentPrizeStructureModel::tr("#%1-#%2").arg(range.first).arg(range.last);
}

TournamentPrizeStructureModel::TournamentPrizeStructureModel(QObject* parent) : QStandardItemModel(parent) {}

qint64 TournamentPrizeStructureModel::shareAmount(int share, int pot)
{
    // The share counts thousandths of the pot: 125 of a pot of 5000 is 625, and dropping the
    // remainder of 10 leaves 620.
    const auto amount = static_cast<qint64>(share / 1000.0 * pot);
    return amount - amount % 10;
}

void TournamentPrizeStructureModel::onTournamentPrizeStructure(const prize_structure_t& structure,
                                                               const TournamentInfo& info)
{
    clear();
    const int pot = tournamentPot(info);
    for (const auto& [range, value] : structure) {
        QList<QStandardItem*> row;
        QStandardItem* positions = makeItem<Range<int>>(range, QString(), positionRangeText);
        positions->setData(int(Qt::AlignRight), Qt::TextAlignmentRole);
        row.append(positions);
        // The pointer form of any_cast yields null instead of throwing, so a prize of another type
        // gets a row with its positions alone.
        if (const auto* share = std::any_cast<pot_share_t>(&value)) {
            row.append(makeTextItem(formatPercent(share->share), QString(), Qt::AlignRight));
            if (pot > 0)
                row.append(makeTextItem(tr("(%1)").arg(formatMoney(shareAmount(share->share, pot), true)), QString(),
                                        Qt::AlignRight));
        }
        appendRow(row);
    }
}
