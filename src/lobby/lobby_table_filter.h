#pragma once
// LobbyTableFilter: the player's lobby filters (rulesets, game types, buy-in levels, full, empty
// and bot tables, search words) over the rows of the table list, sorted by the typed values of
// the cells.

#include "game_values/game_type.h"
#include "game_values/ruleset.h"
#include "lobby/filter_criteria.h"

#include <QSortFilterProxyModel>

class ValueColumnType;

class LobbyTableFilter : public QSortFilterProxyModel, public FilterCriteria
{
    Q_OBJECT

public:
    explicit LobbyTableFilter(QObject* parent = nullptr);

    void setEmptyTablesMode(Mode mode);
    void setFullTablesMode(Mode mode);
    // Require the criterion when true, ignore it when false.
    void setRulesetMode(bool require);
    void setGameTypeMode(bool require);
    void setBuyInMode(bool require);

    void addRuleset(Ruleset::enum_t ruleset);
    void removeRuleset(Ruleset::enum_t ruleset);
    void addGameType(LobbyGameType::enum_t type);
    void removeGameType(LobbyGameType::enum_t type);
    void addBuyIn(BuyIn level);
    void removeBuyIn(BuyIn level);
    void setSearchText(const QString& text);

    // Free tables and negative amounts buy in at no level.
    static BuyIn buyInLevel(const ValueColumnType& value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void refilterIf(bool needed);

    Mode emptyTablesMode_ = RequireNot;
    Mode fullTablesMode_ = AcceptAll;
    Mode botsMode_ = AcceptAll;
    SetCriterion<Ruleset::enum_t> rulesets_;
    SetCriterion<LobbyGameType::enum_t> gameTypes_;
    SetCriterion<BuyIn> buyIns_;
    QSet<QString> searchWords_;
};
