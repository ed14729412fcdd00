#pragma once
// TournamentLobbyFilter: the tournament lobby's filters (rulesets, buy-in levels, full
// tournaments, search words) over the tournament list, sorted by the typed values of the cells
// with the tournaments the player is registered for always on top.

#include "game_values/ruleset.h"
#include "lobby/filter_criteria.h"

#include <QSortFilterProxyModel>

class TournamentLobbyFilter : public QSortFilterProxyModel, public FilterCriteria
{
    Q_OBJECT

public:
    explicit TournamentLobbyFilter(QObject* parent = nullptr);

    // Require the criterion when true, ignore it when false.
    void setRulesetMode(bool require);
    void setBuyInMode(bool require);
    void setFullTournamentsMode(Mode mode);

    void addRuleset(Ruleset::enum_t ruleset);
    void removeRuleset(Ruleset::enum_t ruleset);
    void addBuyIn(BuyIn level);
    void removeBuyIn(BuyIn level);
    void setSearchText(const QString& text);

    // Nothing paid (0 or less) is no buy-in.
    static BuyIn buyInLevel(int cents);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void refilterIf(bool needed);

    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    Mode fullTournamentsMode_ = AcceptAll;
    SetCriterion<Ruleset::enum_t> rulesets_;
    SetCriterion<BuyIn> buyIns_;
    QSet<QString> searchWords_;
};
