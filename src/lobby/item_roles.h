#pragma once
// Item data roles of the lobby and tournament lists.

#include <Qt>

enum ItemRole : int {
    // The table or tournament id, on every item of a row.
    TableIdRole = Qt::UserRole,
    // The lobby path, on the first item of a table row.
    LobbyPathRole = Qt::UserRole + 1,
    // A flag on the first item: the table was aborted, or the player is registered for the tournament.
    TableAbortedRole = Qt::UserRole + 2,
    RegisteredRole = Qt::UserRole + 2,
    // The typed value behind a cell's text (CustomItem<T>).
    ValueRole = Qt::UserRole + 100,
};
