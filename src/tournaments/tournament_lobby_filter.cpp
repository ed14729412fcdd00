#include "tournaments/tournament_lobby_filter.h"

#include "game_values/tournament_registered_info.h"
#include "lobby/item_roles.h"
#include "tournaments/tournaments_lobby_model.h"

#include <bit>

TournamentLobbyFilter::TournamentLobbyFilter(QObject* parent) : LobbyFilterProxy(parent) {}

void TournamentLobbyFilter::setFullTournamentsMode(Mode mode)
{
    fullTournamentsMode_ = mode;
    invalidateFilter();
}

FilterCriteria::BuyIn TournamentLobbyFilter::buyInLevel(int cents)
{
    return cents <= 0 ? NoBuyIn : buyInLevelOfAmount(cents);
}

void TournamentLobbyFilter::sort(int column, Qt::SortOrder order)
{
    sortOrder_ = order;
    LobbyFilterProxy::sort(column, order);
}

bool TournamentLobbyFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!rulesetPasses(sourceRow, TournamentsLobbyModel::RulesColumn, sourceParent))
        return false;

    const QVariant buyIn = sourceValue(sourceRow, TournamentsLobbyModel::BuyInColumn, sourceParent);
    bool isInt = false;
    const int cents = buyIn.toInt(&isInt);
    if (!isInt)
        warnUnreadable("got other than IntItem variant: ", buyIn);
    else if (!buyInPasses(buyInLevel(cents)))
        return false;

    const QVariant players = sourceValue(sourceRow, TournamentsLobbyModel::PlayersColumn, sourceParent);
    if (players.userType() == qMetaTypeId<TournamentRegisteredInfo>()) {
        const auto info = players.value<TournamentRegisteredInfo>();
        if (!passes(fullTournamentsMode_, info.registered == info.maxPlayers))
            return false;
    } else {
        warnUnreadable("got other than TournamentRegisteredInfo variant: ", players);
    }

    return wordsPass(sourceRow, sourceParent);
}

bool TournamentLobbyFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The start, the column the page opens sorted by and that every insertion is placed by, is
    // compared straight from the list's items; other columns and models through the roles.
    if (list_ && left.column() == TournamentsLobbyModel::StartColumn
        && right.column() == TournamentsLobbyModel::StartColumn) {
        const auto keyed = [this](const QModelIndex& index) {
            return index.model() == list_ && std::size_t(index.row()) < sortKeys_.size();
        };
        if (keyed(left) && keyed(right))
            return startLess(sortKeys_[std::size_t(left.row())], sortKeys_[std::size_t(right.row())]);
        const auto l = list_->startKeyAt(left), r = list_->startKeyAt(right);
        if (l && r)
            return startLess(*l, *r);
    }
    const auto registered = [](const QModelIndex& index) {
        return index.siblingAtColumn(TournamentsLobbyModel::RegisteredColumn).data(RegisteredRole).toBool();
    };
    const bool leftRegistered = registered(left), rightRegistered = registered(right);
    if (leftRegistered != rightRegistered)
        return headsTheList(leftRegistered, rightRegistered);
    return LobbyFilterProxy::lessThan(left, right);
}

bool TournamentLobbyFilter::headsTheList(bool leftRegistered, bool rightRegistered) const
{
    // Registered tournaments head the list in both directions: the smaller when ascending, the
    // greater when descending.
    return sortOrder_ == Qt::AscendingOrder ? leftRegistered : rightRegistered;
}

bool TournamentLobbyFilter::startLess(const TournamentsLobbyModel::StartKey& left,
                                      const TournamentsLobbyModel::StartKey& right) const
{
    if (left.registered != right.registered)
        return headsTheList(left.registered, right.registered);
    return left.start < right.start;
}

void TournamentLobbyFilter::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    for (const QMetaObject::Connection& connection : blockConnections_)
        disconnect(connection);
    blockConnections_.clear();
    sortAfterInsertion_ = false;
    list_ = qobject_cast<const TournamentsLobbyModel*>(source);
    // Slots run in the order they were connected: the sorting is switched off before the base
    // class takes the rows in, and the rows are sorted once it has.
    if (source)
        blockConnections_.push_back(connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                            &TournamentLobbyFilter::beforeRowsInserted));
    LobbyFilterProxy::setSourceModel(source);
    if (source)
        blockConnections_.push_back(
            connect(source, &QAbstractItemModel::rowsInserted, this, &TournamentLobbyFilter::afterRowsInserted));
}

void TournamentLobbyFilter::beforeRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || !dynamicSortFilter() || sortColumn() < 0)
        return;
    // Placing k new rows among n costs about k x n row renumberings; one sort of all of them
    // about (n + k) log2(n + k) comparisons, each worth some tens of renumberings.
    constexpr qint64 renumberingsPerComparison = 16;
    // The source announces the rows before it holds them.
    const qint64 added = qint64(last) - first + 1, held = sourceModel()->rowCount(parent);
    const qint64 rows = held + added;
    if (added * held <= renumberingsPerComparison * rows * qint64(std::bit_width(quint64(rows))))
        return;
    sortAfterInsertion_ = true;
    // Without dynamic sorting the base class appends the new rows in one block.
    setDynamicSortFilter(false);
}

void TournamentLobbyFilter::afterRowsInserted()
{
    if (!sortAfterInsertion_)
        return;
    sortAfterInsertion_ = false;
    if (list_ && sortColumn() == TournamentsLobbyModel::StartColumn) {
        const int rows = list_->rowCount();
        sortKeys_.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            sortKeys_.push_back(list_->startKeyAt(list_->index(row, TournamentsLobbyModel::StartColumn)).value());
    }
    // Sorts all the rows once.
    setDynamicSortFilter(true);
    sortKeys_.clear();
}
