/*
 * Decides whether rows pass a filter: a criterion's test result goes through its mode, and a
 * search text is split into words that are looked for across a row's columns.
 */
#include "lobby/filter_criteria.h"

#include <QAbstractItemModel>
#include <QDebug>
#include <QStringList>
#include <QVariant>

bool FilterCriteria::passes(int mode, bool test)
{
    switch (mode) {
    case RejectAll: return false;
    case Require: return test;
    case RequireNot: return !test;
    default: return true;
    }
}

FilterCriteria::BuyIn FilterCriteria::buyInLevelOfAmount(int cents)
{
    if (cents < 1100)
        return Level1BuyIn;
    if (cents < 5100)
        return Level2BuyIn;
    return Level3BuyIn;
}

QSet<QString> FilterCriteria::searchWords(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The set drops repeated words, so "a b a" asks for two.
    return QSet<QString>(parts.begin(), parts.end());
}

bool FilterCriteria::rowContainsAll(const QAbstractItemModel* model, int row, const QModelIndex& parent,
                                    const QSet<QString>& words)
{
    if (words.isEmpty())
        return true;
    // Words found are struck from a copy, and the scan stops once none is left. For "ann 10", a
    // column "Anna" removes the first and a later "$10" the second.
    QSet<QString> missing = words;
    const int columns = model->columnCount(parent);
    for (int column = 0; column < columns && !missing.isEmpty(); ++column) {
        const QString text = model->data(model->index(row, column, parent), Qt::DisplayRole).toString();
        for (auto word = missing.begin(); word != missing.end();)
            word = text.contains(*word, Qt::CaseInsensitive) ? missing.erase(word) : std::next(word);
    }
    return missing.isEmpty();
}

QString FilterCriteria::variantText(const QVariant& value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}
