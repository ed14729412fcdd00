#include "game_controller/known_tables.h"

#include <QDebug>

#include <utility>

void KnownTables::hold(qint32 tableId, Hold why, const TableInfo* row)
{
    if ((why & requests) == 0)
        acquaint(tableId);
    auto known = held_.find(tableId);
    if (known == held_.end()) {
        if (held_.size() >= maxHeld) {
            if (!std::exchange(fullTold_, true))
                qWarning().noquote() << QStringLiteral("more than %1 tables known beyond the lobby: further ones "
                                                       "not kept")
                                            .arg(maxHeld);
            return;
        }
        known = held_.emplace(tableId, Known{}).first;
    }
    known->second.holds |= why;
    if (row)
        known->second.row = *row;
}

void KnownTables::release(qint32 tableId, Hold why)
{
    const auto known = held_.find(tableId);
    if (known == held_.end())
        return;
    known->second.holds &= ~unsigned(why);
    if (known->second.holds == 0) {
        held_.erase(known);
        fullTold_ = fullTold_ && held_.size() >= maxHeld;
    }
}

void KnownTables::releaseEverywhere(Hold why)
{
    for (auto known = held_.begin(); known != held_.end();) {
        known->second.holds &= ~unsigned(why);
        known = known->second.holds == 0 ? held_.erase(known) : std::next(known);
    }
    fullTold_ = fullTold_ && held_.size() >= maxHeld;
}

bool KnownTables::isHeld(qint32 tableId, unsigned holds) const
{
    const auto known = held_.find(tableId);
    return known != held_.end() && (known->second.holds & holds) != 0;
}

const TableInfo* KnownTables::row(qint32 tableId) const
{
    const auto known = held_.find(tableId);
    return known != held_.end() && known->second.row ? &*known->second.row : nullptr;
}

void KnownTables::update(const TableInfo& info)
{
    if (const auto known = held_.find(info.id); known != held_.end())
        known->second.row = info;
}

void KnownTables::update(qint32 tableId, int seated, const TableInfoUpdates& updates)
{
    const auto known = held_.find(tableId);
    if (known == held_.end() || !known->second.row)
        return;
    known->second.row->capacity.setSeated(seated);
    applyTableInfoUpdates(*known->second.row, updates);
}

void KnownTables::acquaint(qint32 tableId)
{
    if (!acquainted_.insert(tableId).second)
        return;
    acquaintedOrder_.push_back(tableId);
    if (acquaintedOrder_.size() > maxAcquainted) {
        acquainted_.erase(acquaintedOrder_.front());
        acquaintedOrder_.pop_front();
    }
}
