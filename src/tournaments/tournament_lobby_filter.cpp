#include "tournaments/tournament_lobby_filter.h"

#include "game_values/tournament_registered_info.h"
#include "lobby/item_roles.h"
#include "lobby/variant_less_than.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QDebug>

TournamentLobbyFilter::TournamentLobbyFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
}

void TournamentLobbyFilter::refilterIf(bool needed)
{
    if (needed)
        invalidateFilter();
}

void TournamentLobbyFilter::setRulesetMode(bool require)
{
    rulesets_.setRequired(require);
    invalidateFilter();
}

void TournamentLobbyFilter::setBuyInMode(bool require)
{
    buyIns_.setRequired(require);
    invalidateFilter();
}

void TournamentLobbyFilter::setFullTournamentsMode(Mode mode)
{
    fullTournamentsMode_ = mode;
    invalidateFilter();
}

void TournamentLobbyFilter::addRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.add(ruleset));
}

void TournamentLobbyFilter::removeRuleset(Ruleset::enum_t ruleset)
{
    refilterIf(rulesets_.remove(ruleset));
}

void TournamentLobbyFilter::addBuyIn(BuyIn level)
{
    refilterIf(buyIns_.add(level));
}

void TournamentLobbyFilter::removeBuyIn(BuyIn level)
{
    refilterIf(buyIns_.remove(level));
}

void TournamentLobbyFilter::setSearchText(const QString& text)
{
    searchWords_ = searchWords(text);
    invalidateFilter();
}

FilterCriteria::BuyIn TournamentLobbyFilter::buyInLevel(int cents)
{
    return cents <= 0 ? NoBuyIn : buyInLevelOfAmount(cents);
}

void TournamentLobbyFilter::sort(int column, Qt::SortOrder order)
{
    sortOrder_ = order;
    QSortFilterProxyModel::sort(column, order);
}

bool TournamentLobbyFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    const auto value = [&](int column) {
        return source->data(source->index(sourceRow, column, sourceParent), ValueRole);
    };
    const auto warn = [](const char* what, const QVariant& v) {
        qWarning().noquote() << QLatin1String(what) + FilterCriteria::variantText(v);
    };

    const QVariant ruleset = value(TournamentsLobbyModel::RulesColumn);
    bool isInt = false;
    const int rulesetValue = ruleset.toInt(&isInt);
    if (!isInt)
        warn("got other than ruleset IntItem variant: ", ruleset);
    else if (!rulesets_.passes(static_cast<Ruleset::enum_t>(rulesetValue)))
        return false;

    const QVariant buyIn = value(TournamentsLobbyModel::BuyInColumn);
    const int cents = buyIn.toInt(&isInt);
    if (!isInt)
        warn("got other than IntItem variant: ", buyIn);
    else if (!buyIns_.passes(buyInLevel(cents)))
        return false;

    const QVariant players = value(TournamentsLobbyModel::PlayersColumn);
    if (players.userType() == qMetaTypeId<TournamentRegisteredInfo>()) {
        const auto info = players.value<TournamentRegisteredInfo>();
        if (!passes(fullTournamentsMode_, info.registered == info.maxPlayers))
            return false;
    } else {
        warn("got other than TournamentRegisteredInfo variant: ", players);
    }

    return rowContainsAll(source, sourceRow, sourceParent, searchWords_);
}

bool TournamentLobbyFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftRegistered = left.siblingAtColumn(TournamentsLobbyModel::RegisteredColumn).data(RegisteredRole).toBool();
    const bool rightRegistered =
        right.siblingAtColumn(TournamentsLobbyModel::RegisteredColumn).data(RegisteredRole).toBool();
    // Registered tournaments head the list in both directions: the smaller when ascending, the
    // greater when descending.
    if (leftRegistered != rightRegistered)
        return sortOrder_ == Qt::AscendingOrder ? leftRegistered : rightRegistered;

    const QVariant l = left.data(ValueRole), r = right.data(ValueRole);
    if (l.isValid() && r.isValid())
        return variantLessThan(l, r);
    return QSortFilterProxyModel::lessThan(left, right);
}
