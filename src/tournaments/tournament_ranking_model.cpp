/*
 * Merges each ranking list into the rows already shown. One pass walks the list, works out shared
 * positions and updates or appends a row per player; a second removes the players who were not
 * listed. The map from player id to record and items is the index to the rows, and the id stored
 * on the position item leads back from a row to the map. Both must change together, since views
 * may call in while a list is being applied.
 */
#include "tournaments/tournament_ranking_model.h"

#include "base/utils.h"
#include "lobby/custom_item.h"
#include "lobby/item_roles.h"

#include <QDebug>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

QString tablePoints(const TournamentRanking& ranking)
{
    // Points arrive as a count of halves: 7 gives "3.5" and 8 gives "4", because 'g' drops
    // trailing zeros.
    return QString::number(ranking.halfTablePoints * 0.5, 'g', 6);
}

} // namespace

QString rankingPointsText(const TournamentRanking& ranking)
{
    return TournamentRankingModel::tr("%1/%2").arg(tablePoints(ranking)).arg(ranking.competitionPoints);
}

QString rankingPointsAndPayoutText(const TournamentRanking& ranking)
{
    return TournamentRankingModel::tr("%1/%2/%3")
        .arg(tablePoints(ranking))
        .arg(ranking.competitionPoints)
        .arg(formatMoney(ranking.payout, false));
}

TournamentRankingModel::TournamentRankingModel(qint32 tournamentId, QObject* parent)
    : QStandardItemModel(parent), tournamentId_(tournamentId)
{
}

const TournamentRanking* TournamentRankingModel::rankingAt(const QModelIndex& index) const
{
    // An index of a proxy model is refused here; map it to this model first.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // Only the position item carries the player id, so an index in another column is moved there
    // first.
    const QModelIndex first = index.siblingAtColumn(PositionColumn);
    if (!first.isValid())
        return nullptr;
    const auto found = rows_.find(first.data(TableIdRole).toInt());
    return found == rows_.end() ? nullptr : &found->second.ranking;
}

bool TournamentRankingModel::hasRanking(qint32 pid) const
{
    return rows_.count(pid) != 0;
}

// The reference leads into the map: later lists overwrite the record in place, and it ends when
// the player is dropped.
const TournamentRanking& TournamentRankingModel::ranking(qint32 pid) const
{
    const auto found = rows_.find(pid);
    if (found == rows_.end())
        throw std::runtime_error("ranking for user " + std::to_string(pid) + " in tournament "
                                 + std::to_string(tournamentId_) + " unavailable");
    return found->second.ranking;
}

void TournamentRankingModel::onTournamentRankings(qint32 tournamentId, const TournamentRankings& rankings)
{
    if (tournamentId != tournamentId_)
        return;

    // A single payout in the list switches all rows to the three-part text, so players without one
    // show a zero amount instead of a shorter text.
    bool anyPayout = false;
    for (const TournamentRanking& r : rankings)
        anyPayout = anyPayout || r.payout > 0;
    const std::function<QString(const TournamentRanking&)> pointsText =
        anyPayout ? rankingPointsAndPayoutText : rankingPointsText;

    // Rows are updated where they stand, so that whatever a view asks in between, the map and the
    // rows agree.
    std::set<qint32> listed;
    int counter = 0;
    int position = 0;
    const TournamentRanking* previous = nullptr;
    for (const TournamentRanking& r : rankings) {
        // Skipped before the counter moves, so a repeated player does not push later positions
        // down.
        if (!listed.insert(r.pid).second) {
            qWarning().noquote() << "player" << r.pid << "listed twice in the ranking of tournament" << tournamentId_;
            continue;
        }
        ++counter;
        // Equal points share a position and the next one skips: three players with 10, 10 and 8
        // points get 1, 1 and 3. Only neighbours are compared, so the list must arrive ordered by
        // points.
        if (!previous || r.halfTablePoints != previous->halfTablePoints
            || r.competitionPoints != previous->competitionPoints)
            position = counter;
        previous = &r;

        const auto held = rows_.find(r.pid);
        if (held != rows_.end()) {
            Row& row = held->second;
            // Has to be worked out before the record is replaced on the next line, after which
            // both names would be the same.
            const bool renamed = row.ranking.name != r.name;
            row.ranking = r;
            if (row.items[PositionColumn]->data(Qt::DisplayRole).toInt() != position)
                row.items[PositionColumn]->setData(position, Qt::DisplayRole);
            if (renamed)
                row.items[NameColumn]->setText(r.name);
            row.items[PointsColumn]->setText(pointsText(r));
        } else {
            // The map entry and the id on the position item are complete before appendRow, because
            // a view told of the new row may call rankingAt at once.
            Row& row = rows_[r.pid];
            row.ranking = r;
            row.items = {makeNumberItem(position, QString(), Qt::AlignRight),
                         makeTextItem(r.name, QString(), Qt::AlignLeft),
                         makeTextItem(pointsText(r), QString(), Qt::AlignLeft)};
            row.items[PositionColumn]->setData(r.pid, TableIdRole);
            appendRow(row.items);
        }
    }

    // Players no longer listed.
    for (auto it = rows_.begin(); it != rows_.end();) {
        // An empty list names nobody, so every player's row is removed.
        if (listed.count(it->first) != 0) {
            ++it;
            continue;
        }
        // Asked of the item each time, since every removal shifts the rows below it.
        const QModelIndex index = it->second.items[PositionColumn]->index();
        if (!index.isValid()) {
            // The row cannot be found to remove: keep its entry, so the two stay in step.
            qWarning() << "invalid index returned";
            ++it;
            continue;
        }
        // Removing the row deletes its items, so the pointers in the entry must not be used
        // between here and the erase.
        removeRows(index.row(), 1);
        it = rows_.erase(it);
    }
}
