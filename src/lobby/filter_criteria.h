#pragma once
// What the lobby's table filter and the tournament lobby's filter share: how a criterion's mode
// acts on a test result, the buy-in levels, the sets of values a criterion names, and the search
// words that must all be found somewhere in a row.

#include <QSet>
#include <QString>

#include <set>

class QAbstractItemModel;
class QModelIndex;
class QVariant;

struct FilterCriteria
{
    enum Mode : int { RejectAll = 0, Require = 1, RequireNot = 2, AcceptAll = 3 };
    // Levels of what a player pays (bet plus fee, in cents); the lobby window labels them
    // "Practice", "$0-$10", "$11-$50" and "$51-".
    enum BuyIn : int { NoBuyIn = 0, Level1BuyIn = 1, Level2BuyIn = 2, Level3BuyIn = 3 };

    // Whether a row with this test result passes; any mode other than the first three passes.
    static bool passes(int mode, bool test);
    // The level of an amount that buys in: up to 1099 cents level 1, up to 5099 level 2, above
    // level 3. Callers decide first what counts as no buy-in.
    static BuyIn buyInLevelOfAmount(int cents);
    // The parts of the text between single blanks, empty parts skipped, letter case kept.
    static QSet<QString> searchWords(const QString& text);
    // Every word occurs, ignoring case, in the display text of some column of the row.
    static bool rowContainsAll(const QAbstractItemModel* model, int row, const QModelIndex& parent,
                               const QSet<QString>& words);
    // The value as the warning of a criterion that could not read it shows it.
    static QString variantText(const QVariant& value);
};

// The values one criterion names and how it applies them. add and remove answer whether the
// filter has to run again: the set changed and the mode looks at it.
template<class T>
class SetCriterion
{
public:
    FilterCriteria::Mode mode() const { return mode_; }
    void setMode(FilterCriteria::Mode mode) { mode_ = mode; }
    void setRequired(bool required) { mode_ = required ? FilterCriteria::Require : FilterCriteria::AcceptAll; }

    bool add(T value) { return values_.insert(value).second && mode_ != FilterCriteria::AcceptAll; }
    bool remove(T value) { return values_.erase(value) != 0 && mode_ != FilterCriteria::AcceptAll; }

    bool passes(T value) const { return FilterCriteria::passes(mode_, values_.count(value) != 0); }

private:
    std::set<T> values_;
    FilterCriteria::Mode mode_ = FilterCriteria::AcceptAll;
};
