/*
 * Decides which table rows pass the player's lobby filters. Each mode setter stores its choice and
 * filters again, and filterAcceptsRow() then tests the typed values behind a row's cells, stopping
 * at the first that fails. A value of an unexpected type is logged and does not reject the row.
 */
#include "lobby/lobby_table_filter.h"

#include "game_values/table_capacity.h"
#include "game_values/value_column_type.h"
#include "lobby/lobby_model.h"
#include "lobby/table_model.h"

LobbyTableFilter::LobbyTableFilter(QObject* parent) : LobbyFilterProxy(parent)
{
    // Both pointers are renewed with each new source, so flags() needs no cast per index. At most
    // one is set; over another kind of model both are null.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        lobbySource_ = qobject_cast<const LobbyModel*>(sourceModel());
        tableSource_ = qobject_cast<const TableModel*>(sourceModel());
    });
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

void LobbyTableFilter::setGameTypeMode(bool require)
{
    gameTypes_.setRequired(require);
    invalidateFilter();
}

void LobbyTableFilter::addGameType(LobbyGameType::enum_t type)
{
    refilterIf(gameTypes_.add(type));
}

void LobbyTableFilter::removeGameType(LobbyGameType::enum_t type)
{
    refilterIf(gameTypes_.remove(type));
}

FilterCriteria::BuyIn LobbyTableFilter::buyInLevel(const ValueColumnType& value)
{
    const int buyIn = value.buyIn();
    // An amount of 0 on a table not marked free is no special case here and goes on to
    // buyInLevelOfAmount().
    if (value.isFree() || buyIn < 0)
        return NoBuyIn;
    return buyInLevelOfAmount(buyIn);
}

Qt::ItemFlags LobbyTableFilter::flags(const QModelIndex& index) const
{
    // The LobbyModel is asked each time, since its own source can be set after this filter was
    // connected to it, as LobbyWindow does.
    if ((tableSource_ || (lobbySource_ && lobbySource_->showsTableRows())) && index.isValid() && index.model() == this)
        return TableModel::cellFlags();
    return LobbyFilterProxy::flags(index);
}

bool LobbyTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!rulesetPasses(sourceRow, TableModel::RulesColumn, sourceParent))
        return false;

    const QVariant seats = sourceValue(sourceRow, TableModel::PlayersColumn, sourceParent);
    // The exact type is checked first, because value() on a foreign variant returns a default
    // TableCapacity, which would be judged like real seats.
    if (seats.userType() == qMetaTypeId<TableCapacity>()) {
        const auto capacity = seats.value<TableCapacity>();
        // With 4 of 4 seated the full test is true, with 0 of 4 the empty test; each result is
        // then held against its mode.
        if (!passes(emptyTablesMode_, capacity.seated() == 0)
            || !passes(fullTablesMode_, capacity.seated() == capacity.capacity())
            || !passes(botsMode_, capacity.bots() != 0))
            return false;
    } else {
        warnUnreadable("got other than TableCapacity variant:", seats);
    }

    const QVariant gameType = sourceValue(sourceRow, TableModel::GameTypeColumn, sourceParent);
    bool isInt = false;
    const int gameTypeValue = gameType.toInt(&isInt);
    // Falls through instead of returning, so the buy-in and the search words still count for this
    // row.
    if (!isInt)
        warnUnreadable("got other than game type IntItem variant: ", gameType);
    else if (!gameTypes_.passes(static_cast<LobbyGameType::enum_t>(gameTypeValue)))
        return false;

    const QVariant buyIn = sourceValue(sourceRow, TableModel::BuyInColumn, sourceParent);
    if (buyIn.userType() == qMetaTypeId<ValueColumnType>()) {
        if (!buyInPasses(buyInLevel(buyIn.value<ValueColumnType>())))
            return false;
    } else {
        warnUnreadable("got other than ValueColumnType variant: ", buyIn);
    }

    // Comes last, so rows rejected above cost no text search.
    return wordsPass(sourceRow, sourceParent);
}
