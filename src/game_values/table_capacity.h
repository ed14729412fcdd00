#pragma once
// The seats of a table: how many, how many taken, how many of those by bots.

#include <QMetaType>
#include <QSize>
#include <QString>

class TableCapacity
{
public:
    // Every ruleset plays with four winds, one seat each: the most seats, seated players or bots a
    // table can have.
    static constexpr int maxSeats = 4;

    TableCapacity() = default;
    TableCapacity(int capacity, int seated, int bots) : capacity_(capacity), seated_(seated), bots_(bots) {}

    int capacity() const { return capacity_; }
    int seated() const { return seated_; }
    int bots() const { return bots_; }
    void setCapacity(int capacity) { capacity_ = capacity; }
    void setSeated(int seated) { seated_ = seated; }
    void setBots(int bots) { bots_ = bots; }

    // A row of 14-pixel seat icons at a pitch of 15, without a gap after the last.
    QSize sizeHint() const { return QSize(15 * capacity_ - 1, 14); }
    // "%L2 of %L3 players seated", translated in the context "TableCapacity".
    QString toolTipText() const;

    bool operator==(const TableCapacity&) const = default;
    // Fewer seated first, then fewer seats, then more bots.
    bool operator<(const TableCapacity& other) const;

private:
    int capacity_ = 0;
    int seated_ = 0;
    int bots_ = 0;
};

Q_DECLARE_METATYPE(TableCapacity)
