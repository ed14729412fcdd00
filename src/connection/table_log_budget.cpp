#include "connection/table_log_budget.h"

#include <QDebug>

#include <utility>

TableLogBudget::TableLogBudget(QString floodLine) : floodLine_(std::move(floodLine)) {}

TableLogBudget::Entry* TableLogBudget::mention(qint32 tableId, qint64 now)
{
    if (auto known = entries_.find(tableId); known != entries_.end())
        return &known->second;
    // A flood once past, its tables make room, and a new one is told again.
    if (entries_.size() >= maxTables
        && std::erase_if(entries_, [now](const auto& entry) { return now - entry.second.since >= memoryMs; }))
        floodTold_ = false;
    if (entries_.size() >= maxTables) {
        if (!std::exchange(floodTold_, true))
            qWarning().noquote() << floodLine_.arg(maxTables);
        return nullptr;
    }
    return &entries_.emplace(tableId, Entry{false, 0, now}).first->second;
}
