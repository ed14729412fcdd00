#pragma once
// Finding a table of the lobby's list by its id, for code below the lobby that needs a table's
// record; the lobby's table list implements it.

#include "game_values/table_info.h"

#include <QtGlobal>

class TableLookup
{
public:
    virtual ~TableLookup() = default;

    virtual bool hasTable(qint32 tableId) const = 0;
    // Throws std::runtime_error for an id that is not in the list.
    virtual TableInfo tableInfo(qint32 tableId) const = 0;
};
