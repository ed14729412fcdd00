#pragma once
// What the lobby's table filter and the tournament lobby's filter share: the rulesets and buy-in
// levels the player names, the search words, and sorting by the typed values of the cells.

#include "game_values/ruleset.h"
#include "lobby/filter_criteria.h"

#include <QSortFilterProxyModel>

class LobbyFilterProxy : public QSortFilterProxyModel, public FilterCriteria
{
    Q_OBJECT

public:
    explicit LobbyFilterProxy(QObject* parent = nullptr);

    // Require the criterion when true, ignore it when false.
    void setRulesetMode(bool require);
    void setBuyInMode(bool require);

    void addRuleset(Ruleset::enum_t ruleset);
    void removeRuleset(Ruleset::enum_t ruleset);
    void addBuyIn(BuyIn level);
    void removeBuyIn(BuyIn level);
    void setSearchText(const QString& text);

protected:
    // The typed value of a source cell.
    QVariant sourceValue(int sourceRow, int column, const QModelIndex& sourceParent) const;
    // The ruleset criterion on the int value of the column; a value of another kind is logged and passes.
    bool rulesetPasses(int sourceRow, int column, const QModelIndex& sourceParent) const;
    bool buyInPasses(BuyIn level) const { return buyIns_.passes(level); }
    bool wordsPass(int sourceRow, const QModelIndex& sourceParent) const;
    // The warning of a criterion that cannot read its value: the text, then the value.
    static void warnUnreadable(const char* text, const QVariant& value);
    void refilterIf(bool needed);

    // Typed values by variantLessThan; cells without one by the base comparison.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    SetCriterion<Ruleset::enum_t> rulesets_;
    SetCriterion<BuyIn> buyIns_;
    QSet<QString> searchWords_;
};
