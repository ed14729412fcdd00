/*
 * Sorts a player list by the number in the sorted column, then by the name in column 1, and keeps
 * the rows that match the search words. setSearchText() splits the text once and filters again, so
 * the row check works on the stored words.
 */
#include "tournaments/tournament_player_filter.h"

#include "lobby/filter_criteria.h"
#include "lobby/variant_less_than.h"

TournamentPlayerFilter::TournamentPlayerFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
    sort(0, Qt::AscendingOrder);
}

void TournamentPlayerFilter::setSearchText(const QString& text)
{
    words_ = FilterCriteria::searchWords(text);
    invalidateFilter();
}

bool TournamentPlayerFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The position and the points text count as much as the name.
    return FilterCriteria::rowContainsAll(sourceModel(), sourceRow, sourceParent, words_);
}

bool TournamentPlayerFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data();
    const QVariant r = right.data();
    if (!l.isValid() || !r.isValid())
        return QSortFilterProxyModel::lessThan(left, right);
    // Compared as numbers, 2 comes before 10. Text that is no number reads as 0, which leaves such
    // rows to the name comparison.
    const int leftNumber = l.toInt();
    const int rightNumber = r.toInt();
    if (leftNumber != rightNumber)
        return leftNumber < rightNumber;
    const QVariant leftName = left.siblingAtColumn(1).data();
    const QVariant rightName = right.siblingAtColumn(1).data();
    if (!leftName.isValid() || !rightName.isValid())
        return QSortFilterProxyModel::lessThan(left, right);
    return variantLessThan(leftName, rightName);
}
