/*
 * Limits log lines with a map from table to the bits already told.
 */
#include "connection/table_log_budget.h"

#include <QDebug>

#include <utility>

TableLogBudget::TableLogBudget(QString floodLine) : floodLine_(std::move(floodLine)) {}

bool TableLogBudget::holds(qint32 tableId)
{
    if (told_.count(tableId) != 0)
        return true;
    if (told_.size() < maxTables) {
        told_.emplace(tableId, 0u);
        return true;
    }
    if (!std::exchange(floodTold_, true))
        qWarning().noquote() << floodLine_.arg(maxTables);
    return false;
}

bool TableLogBudget::once(qint32 tableId, unsigned kind)
{
    if (!holds(tableId))
        return false;
    unsigned& told = told_[tableId];
    // Stores the new bit but tests the old value: told 1 with kind 2 stores 3 and returns true;
    // the next call returns false.
    return (std::exchange(told, told | kind) & kind) == 0;
}
