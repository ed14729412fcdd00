#pragma once
// What the client knows of tables beyond its open records and the lobby's list, kept in one place:
// the table as it stood when the client asked to sit or watch there, asked the player about it, was
// given a seat there, or closed its page as removed while the player sat there. A row is kept while
// any of these holds it and dropped with the last; a newer snapshot of a table held replaces it.
// Besides, the tables the client has had dealings with (a page, a seat reported or given, a question),
// which it never leaves on its own, are remembered by id, the oldest forgotten beyond a bound.

#include "game_values/table_info.h"

#include <QtGlobal>

#include <deque>
#include <map>
#include <optional>
#include <set>

class KnownTables
{
public:
    enum Hold : unsigned {
        // The client's join or watch, sent and unanswered.
        JoinAsked = 1u << 0,
        WatchAsked = 1u << 1,
        // A tournament seat's join, asked.
        Seat = 1u << 2,
        // The seat the server reported at login, not yet asked about.
        Reported = 1u << 3,
        // The question whether to rejoin: the login's (or of a seat shown unseen), and the one of a
        // watch answered "already seated".
        RejoinAsked = 1u << 4,
        SeatedAsked = 1u << 5,
        // The page the player closed as removed while he sat there: should the server play on, he is
        // asked about it.
        RemovedSeat = 1u << 6,
    };
    // What only the player's answer, or a seat's, settles: events of such a table wait unseen.
    static constexpr unsigned answered = Seat | Reported | RejoinAsked | SeatedAsked;
    static constexpr unsigned requests = JoinAsked | WatchAsked;

    // A player holds a handful of tables; a server that names ever new ones finds no room.
    static constexpr std::size_t maxHeld = 256;
    static constexpr std::size_t maxAcquainted = 4096;

    // Holds the table, with the row given or else the one held already (none at first). A hold other
    // than a request's makes the table acquainted. Beyond maxHeld tables a new one is not held.
    void hold(qint32 tableId, Hold why, const TableInfo* row = nullptr);
    void release(qint32 tableId, Hold why);
    void releaseEverywhere(Hold why);
    bool isHeld(qint32 tableId, unsigned holds) const;
    // The row held; null when the table is not held or was held without one.
    const TableInfo* row(qint32 tableId) const;
    // A snapshot, or an update, of a table held, which its row takes.
    void update(const TableInfo& info);
    void update(qint32 tableId, int seated, const TableInfoUpdates& updates);

    void acquaint(qint32 tableId);
    bool isAcquainted(qint32 tableId) const { return acquainted_.count(tableId) != 0; }

private:
    struct Known
    {
        std::optional<TableInfo> row;
        unsigned holds = 0;
    };
    std::map<qint32, Known> held_;
    std::set<qint32> acquainted_;
    std::deque<qint32> acquaintedOrder_;
    bool fullTold_ = false;
};
