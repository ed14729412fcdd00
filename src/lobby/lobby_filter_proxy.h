#pragma once
// What the lobby's table filter and the tournament lobby's filter share: the rulesets and buy-in
// levels the player names, the search words, and sorting by the typed values of the cells.

#include "game_values/ruleset.h"
#include "lobby/filter_criteria.h"
#include "lobby/row_move_reporter.h"

#include <QMetaObject>
#include <QSortFilterProxyModel>

// It also says which row a re-sort moves when one row's sorted value changed (see RowShiftProxy).
// Its columns are the source's, none filtered out.
class LobbyFilterProxy : public QSortFilterProxyModel, public FilterCriteria, public RowMoveReporter
{
    Q_OBJECT

public:
    explicit LobbyFilterProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    int movingRowBefore() const override;
    int movingRowAfter() const override;

    // Require the criterion when true, ignore it when false.
    void setRulesetMode(bool require);
    void setBuyInMode(bool require);

    void addRuleset(Ruleset::enum_t ruleset);
    void removeRuleset(Ruleset::enum_t ruleset);
    void addBuyIn(BuyIn level);
    void removeBuyIn(BuyIn level);
    void setSearchText(const QString& text);

    // While held, the rows' changes leave them where they are: the list is sorted and filtered again
    // when released, so that a row the player presses stays under the pointer.
    void holdOrder(bool held);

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
    // Before the base class hears of a change of one row's sorted value: the row and its place.
    void noteMovingRow(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    SetCriterion<Ruleset::enum_t> rulesets_;
    SetCriterion<BuyIn> buyIns_;
    QSet<QString> searchWords_;
    QMetaObject::Connection noteMove_;
    QMetaObject::Connection forgetMove_;
    // The source row whose change the base class is handling, and its row here before; -1 otherwise.
    int movingSourceRow_ = -1;
    int movingFrom_ = -1;
    bool held_ = false;
    // A row changed while the order was held.
    bool changedWhileHeld_ = false;
};
