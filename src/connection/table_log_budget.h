#pragma once
// Bounds what the client tells about tables it keeps no record of, whose messages a server can send
// without end: each table is told once, at most maxTables tables at a time, and one line stands for
// the rest of a flood. A table told is remembered a minute at least, then makes room, so that the
// tables a long session leaves behind never use the budget up.

#include <QString>
#include <QtGlobal>

#include <map>

class TableLogBudget
{
public:
    static constexpr std::size_t maxTables = 64;
    static constexpr qint64 memoryMs = 60000;

    // What the client remembers of a table told: whether its line was written, and marks of what the
    // owner did about the table, so that it does it once.
    struct Entry
    {
        bool told = false;
        unsigned done = 0;
        qint64 since = 0;
    };

    // floodLine: written once a flood spends the budget, with %1 the number of tables.
    explicit TableLogBudget(QString floodLine);

    // The table's entry, made at its first mention (told still false: the caller writes its line and
    // sets it); null once the budget is spent by other tables: nothing is told, and the flood's line
    // was written once. now: a monotonic time in milliseconds.
    Entry* mention(qint32 tableId, qint64 now);
    // The table has a record again: its next mention is told anew.
    void forget(qint32 tableId) { entries_.erase(tableId); }

private:
    QString floodLine_;
    std::map<qint32, Entry> entries_;
    bool floodTold_ = false;
};
