#include "game_values/table_capacity.h"

#include <QCoreApplication>

QString TableCapacity::toolTipText() const
{
    return QCoreApplication::translate("TableCapacity", "%L2 of %L3 players seated").arg(seated_).arg(capacity_);
}

bool TableCapacity::operator<(const TableCapacity& other) const
{
    if (seated_ != other.seated_)
        return seated_ < other.seated_;
    if (capacity_ != other.capacity_)
        return capacity_ < other.capacity_;
    return bots_ > other.bots_;
}
