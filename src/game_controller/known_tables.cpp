/*
 * Keeps one record per table id in an ordered map; both updates go through find and change only a
 * record that already has a row, so the first row must come from elsewhere, such as enter.
 */
#include "game_controller/known_tables.h"

#include <QDebug>

#include <utility>

KnownTables::Record* KnownTables::find(qint32 tableId)
{
    const auto it = records_.find(tableId);
    // Map nodes stay in place, so the pointer holds until this record is erased.
    return it == records_.end() ? nullptr : &it->second;
}

const KnownTables::Record* KnownTables::find(qint32 tableId) const
{
    const auto it = records_.find(tableId);
    return it == records_.end() ? nullptr : &it->second;
}

KnownTables::Record* KnownTables::enter(qint32 tableId, State state, const std::optional<TableInfo>& row, bool open)
{
    auto it = records_.find(tableId);
    if (it == records_.end()) {
        // Only a new id meets the cap: at 32768 records the next is refused, unless open lets the
        // map grow past it.
        if (!open && records_.size() >= maxRecords) {
            if (!std::exchange(fullTold_, true))
                qWarning().noquote() << QStringLiteral("more than %1 tables known: further ones not kept").arg(maxRecords);
            return nullptr;
        }
        it = records_.emplace(tableId, Record{}).first;
        it->second.arrival = arrivals_++;
    }
    // A record entered again keeps its arrival, question, due and flags; only state and a given
    // row change.
    it->second.state = state;
    if (row)
        it->second.row = row;
    return &it->second;
}

void KnownTables::update(const TableInfo& info)
{
    if (Record* record = find(info.id); record && record->row)
        record->row = info;
}

void KnownTables::update(qint32 tableId, int seated, const TableInfoUpdates& updates)
{
    Record* record = find(tableId);
    if (!record || !record->row)
        return;
    record->row->capacity.setSeated(seated);
    applyTableInfoUpdates(*record->row, updates);
}
