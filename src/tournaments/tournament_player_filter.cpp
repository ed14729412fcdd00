#include "tournaments/tournament_player_filter.h"

#include "lobby/variant_less_than.h"

#include <QStringList>

TournamentPlayerFilter::TournamentPlayerFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
    sort(0, Qt::AscendingOrder);
}

void TournamentPlayerFilter::setSearchText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words_ = QSet<QString>(parts.begin(), parts.end());
    invalidateFilter();
}

bool TournamentPlayerFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (words_.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    QSet<QString> found;
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column) {
        const QString text = source->index(sourceRow, column, sourceParent).data().toString();
        for (const QString& word : words_)
            if (text.contains(word, Qt::CaseInsensitive))
                found.insert(word);
    }
    return found.size() == words_.size();
}

bool TournamentPlayerFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data();
    const QVariant r = right.data();
    if (!l.isValid() || !r.isValid())
        return QSortFilterProxyModel::lessThan(left, right);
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
