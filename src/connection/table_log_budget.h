#pragma once
// Bounds what the client tells about tables it keeps no record of, whose messages a server can send
// without end: each kind of line once a table, for the first maxTables tables of the session, and one
// line for all further ones. The budget is never re-armed: a flood that goes on tells nothing more.

#include <QString>
#include <QtGlobal>

#include <map>

class TableLogBudget
{
public:
    static constexpr std::size_t maxTables = 64;

    // floodLine: written once, when a table past the first maxTables is mentioned, with %1 that number.
    explicit TableLogBudget(QString floodLine);

    // Whether the table is among the tables told; the first one past them writes the flood line.
    bool holds(qint32 tableId);
    // True the first time this kind of line (a bit of the owner's choice) is told of the table, within
    // the budget: the caller then writes it.
    bool once(qint32 tableId, unsigned kind = 1);

private:
    QString floodLine_;
    // The kinds told, by table.
    std::map<qint32, unsigned> told_;
    bool floodTold_ = false;
};
