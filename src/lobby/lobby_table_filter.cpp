#include "lobby/lobby_table_filter.h"

#include "game_values/table_capacity.h"
#include "game_values/value_column_type.h"
#include "lobby/item_roles.h"
#include "lobby/table_model.h"
#include "lobby/variant_less_than.h"

#include <QDebug>

LobbyTableFilter::LobbyTableFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
}

void LobbyTableFilter::refilterIf(bool needed)
{
    if (needed)
        invalidateFilter();
}

void LobbyTableFilter::setEmptyTablesMode(Mode mode)
{
    emptyTablesMode_ = mode;
    invalidateFilter();
}

void LobbyTableFilter::setFullTablesMode(Mode mode)
{
    fullTablesMode_ = mode;
    invalidateFilter();
}

void LobbyTableFilter::setRulesetMode(bool require)
{
    rulesets_.setRequired(require);
    invalidateFilter();
}

void LobbyTableFilter::setGameTypeMode(bool require)
{
    gameTypes_.setRequired(require);
    invalidateFilter();
}

void LobbyTableFilter::setBuyInMode(bool require)
{
    buyIns_.setRequired(require);
    invalidateFilter();
}

void LobbyTableFilter::addRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.add(ruleset));
}

void LobbyTableFilter::removeRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.remove(ruleset));
}

void LobbyTableFilter::addGameType(LobbyGameType::enum_t type)
{
    refilterIf(gameTypes_.add(type));
}

void LobbyTableFilter::removeGameType(LobbyGameType::enum_t type)
{
    refilterIf(gameTypes_.remove(type));
}

void LobbyTableFilter::addBuyIn(BuyIn level)
{
    refilterIf(buyIns_.add(level));
}

void LobbyTableFilter::removeBuyIn(BuyIn level)
{
    refilterIf(buyIns_.remove(level));
}

void LobbyTableFilter::setSearchText(const QString& text)
{
    searchWords_ = searchWords(text);
    invalidateFilter();
}

FilterCriteria::BuyIn LobbyTableFilter::buyInLevel(const ValueColumnType& value)
{
    const int buyIn = value.buyIn();
    if (value.isFree() || buyIn < 0)
        return NoBuyIn;
    return buyInLevelOfAmount(buyIn);
}

bool LobbyTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    const auto value = [&](int column) {
        return source->data(source->index(sourceRow, column, sourceParent), ValueRole);
    };
    const auto warn = [](const char* what, const QVariant& v) {
        qWarning().noquote() << QLatin1String(what) + FilterCriteria::variantText(v);
    };

    const QVariant ruleset = value(TableModel::RulesColumn);
    bool isInt = false;
    const int rulesetValue = ruleset.toInt(&isInt);
    if (!isInt)
        warn("got other than ruleset IntItem variant: ", ruleset);
    else if (!rulesets_.passes(static_cast<Ruleset::enum_t>(rulesetValue)))
        return false;

    const QVariant seats = value(TableModel::PlayersColumn);
    if (seats.userType() == qMetaTypeId<TableCapacity>()) {
        const auto capacity = seats.value<TableCapacity>();
        if (!passes(emptyTablesMode_, capacity.seated() == 0)
            || !passes(fullTablesMode_, capacity.seated() == capacity.capacity())
            || !passes(botsMode_, capacity.bots() != 0))
            return false;
    } else {
        warn("got other than TableCapacity variant:", seats);
    }

    const QVariant gameType = value(TableModel::GameTypeColumn);
    const int gameTypeValue = gameType.toInt(&isInt);
    if (!isInt)
        warn("got other than game type IntItem variant: ", gameType);
    else if (!gameTypes_.passes(static_cast<LobbyGameType::enum_t>(gameTypeValue)))
        return false;

    const QVariant buyIn = value(TableModel::BuyInColumn);
    if (buyIn.userType() == qMetaTypeId<ValueColumnType>()) {
        if (!buyIns_.passes(buyInLevel(buyIn.value<ValueColumnType>())))
            return false;
    } else {
        warn("got other than ValueColumnType variant: ", buyIn);
    }

    return rowContainsAll(source, sourceRow, sourceParent, searchWords_);
}

bool LobbyTableFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant l = left.data(ValueRole), r = right.data(ValueRole);
    if (l.isValid() && r.isValid())
        return variantLessThan(l, r);
    return QSortFilterProxyModel::lessThan(left, right);
}
