/*
 * Sorts and filters a list by criteria the player sets. Each mode or search setter filters the
 * rows again at once, while adding or removing a value does so only when the criterion's set
 * reports a need. Around a data change, two connections bracket the base class's own handler, so
 * that movingRowBefore() and movingRowAfter() can tell from where to where a row goes while the
 * move is under way.
 */
#include "lobby/lobby_filter_proxy.h"

#include "lobby/item_roles.h"
#include "lobby/variant_less_than.h"

#include <QDebug>

#include <utility>

LobbyFilterProxy::LobbyFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
}

void LobbyFilterProxy::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    // On the first call both connections are still empty, and disconnecting an empty one does
    // nothing.
    disconnect(noteMove_);
    disconnect(forgetMove_);
    movingSourceRow_ = -1;
    // Slots run in the order they were connected: the note is taken before the base class
    // re-sorts, and dropped once it is done.
    if (source)
        noteMove_ = connect(source, &QAbstractItemModel::dataChanged, this, &LobbyFilterProxy::noteMovingRow);
    QSortFilterProxyModel::setSourceModel(source);
    if (source)
        forgetMove_ = connect(source, &QAbstractItemModel::dataChanged, this, [this] { movingSourceRow_ = -1; });
}

void LobbyFilterProxy::holdOrder(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    // Turned on again, dynamic sorting sorts the rows at once.
    setDynamicSortFilter(!held);
    // Sorting alone would keep rows that stopped matching during the hold, so they are filtered
    // again too, but only if something changed. The exchange also clears the flag for the next
    // hold.
    if (!held && std::exchange(changedWhileHeld_, false))
        invalidateRowsFilter();
}

void LobbyFilterProxy::noteMovingRow(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Recorded before the early returns below, because a change in an unsorted column can alter
    // what the filter accepts as well.
    changedWhileHeld_ = changedWhileHeld_ || held_;
    movingSourceRow_ = -1;
    const int column = sortColumn();
    // Only a change that can move a single top-level row is noted. Sorted by column 4, a change to
    // columns 0 to 3 ends here, and so does each change in an unsorted proxy, whose sort column is
    // -1.
    if (!dynamicSortFilter() || column < topLeft.column() || column > bottomRight.column()
        || topLeft.row() != bottomRight.row() || topLeft.parent().isValid())
        return;
    const QModelIndex shown = mapFromSource(sourceModel()->index(topLeft.row(), 0));
    if (!shown.isValid())
        return;
    movingSourceRow_ = topLeft.row();
    movingFrom_ = shown.row();
}

int LobbyFilterProxy::movingRowBefore() const
{
    return movingSourceRow_ >= 0 ? movingFrom_ : -1;
}

int LobbyFilterProxy::movingRowAfter() const
{
    if (movingSourceRow_ < 0)
        return -1;
    // Mapped afresh at each call, so the answer is the new place once the base class has moved the
    // row, and -1 if the row is no longer shown.
    return mapFromSource(sourceModel()->index(movingSourceRow_, 0)).row();
}

void LobbyFilterProxy::refilterIf(bool needed)
{
    if (needed)
        invalidateFilter();
}

void LobbyFilterProxy::setRulesetMode(bool require)
{
    rulesets_.setRequired(require);
    invalidateFilter();
}

void LobbyFilterProxy::setBuyInMode(bool require)
{
    buyIns_.setRequired(require);
    invalidateFilter();
}

void LobbyFilterProxy::addRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.add(ruleset));
}

void LobbyFilterProxy::removeRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.remove(ruleset));
}

void LobbyFilterProxy::addBuyIn(BuyIn level)
{
    refilterIf(buyIns_.add(level));
}

void LobbyFilterProxy::removeBuyIn(BuyIn level)
{
    refilterIf(buyIns_.remove(level));
}

void LobbyFilterProxy::setSearchText(const QString& text)
{
    searchWords_ = searchWords(text);
    invalidateFilter();
}

QVariant LobbyFilterProxy::sourceValue(int sourceRow, int column, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source->data(source->index(sourceRow, column, sourceParent), ValueRole);
}

bool LobbyFilterProxy::rulesetPasses(int sourceRow, int column, const QModelIndex& sourceParent) const
{
    const QVariant ruleset = sourceValue(sourceRow, column, sourceParent);
    // An empty variant fails the conversion as well, so a cell without a value is treated like one
    // of the wrong kind.
    bool isInt = false;
    const int value = ruleset.toInt(&isInt);
    if (isInt)
        return rulesets_.passes(static_cast<Ruleset::enum_t>(value));
    warnUnreadable("got other than ruleset IntItem variant: ", ruleset);
    return true;
}

bool LobbyFilterProxy::wordsPass(int sourceRow, const QModelIndex& sourceParent) const
{
    return rowContainsAll(sourceModel(), sourceRow, sourceParent, searchWords_);
}

void LobbyFilterProxy::warnUnreadable(const char* text, const QVariant& value)
{
    qWarning().noquote() << QLatin1String(text) + variantText(value);
}

bool LobbyFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data(ValueRole), r = right.data(ValueRole);
    // One typed cell is not enough: a typed and an untyped one are left to the base comparison.
    if (l.isValid() && r.isValid())
        return variantLessThan(l, r);
    return QSortFilterProxyModel::lessThan(left, right);
}
