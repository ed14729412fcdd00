#include "lobby/lobby_filter_proxy.h"

#include "lobby/item_roles.h"
#include "lobby/variant_less_than.h"

#include <QDebug>

LobbyFilterProxy::LobbyFilterProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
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
    if (l.isValid() && r.isValid())
        return variantLessThan(l, r);
    return QSortFilterProxyModel::lessThan(left, right);
}
