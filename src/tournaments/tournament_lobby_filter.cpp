#include "tournaments/tournament_lobby_filter.h"

#include "game_values/tournament_registered_info.h"
#include "lobby/item_roles.h"
#include "tournaments/tournaments_lobby_model.h"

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
    const auto* list = qobject_cast<const TournamentsLobbyModel*>(sourceModel());
    const bool fast = list && left.column() == TournamentsLobbyModel::StartColumn
                      && right.column() == TournamentsLobbyModel::StartColumn;
    const auto registered = [list, fast](const QModelIndex& index) {
        if (fast)
            return list->isMarkedAt(index);
        return index.siblingAtColumn(TournamentsLobbyModel::RegisteredColumn).data(RegisteredRole).toBool();
    };
    const bool leftRegistered = registered(left), rightRegistered = registered(right);
    // Registered tournaments head the list in both directions: the smaller when ascending, the
    // greater when descending.
    if (leftRegistered != rightRegistered)
        return sortOrder_ == Qt::AscendingOrder ? leftRegistered : rightRegistered;
    if (fast) {
        const QDateTime* leftStart = list->startAt(left);
        const QDateTime* rightStart = list->startAt(right);
        if (leftStart && rightStart)
            return *leftStart < *rightStart;
    }
    return LobbyFilterProxy::lessThan(left, right);
}
