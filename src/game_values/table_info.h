#pragma once
// One game table as the lobby and the game see it. The server sends a table once as a snapshot
// and afterwards as lists of field updaters that every holder applies to its own copy.

#include "game_values/game_type.h"
#include "game_values/ruleset.h"
#include "game_values/table_capacity.h"
#include "game_values/value_column_type.h"

#include <QMetaType>
#include <QString>

#include <functional>
#include <vector>

struct TableInfo
{
    TableInfo();

    qint32 id = -1;
    // The server's name of the table; the lobby may show a localized name instead.
    QString name;
    // The lobby path: the game id, a slash and a path ("101/Regular/...").
    QString address;
    Ruleset::enum_t ruleset = Ruleset::Classic;
    TableCapacity capacity;
    GameType::enum_t gameType = static_cast<GameType::enum_t>(-1);
    // Milliseconds.
    int speed = -1;
    ValueColumnType value;
    // The multi-table tournament the table belongs to; -1 for regular tables.
    int mttId = -1;
    bool aborted = false;
    int windRounds = -1;

    // A full game of one wind round is east only; every other game type passes unchanged.
    LobbyGameType::enum_t lobbyGameType() const;
    // Wall sizes of the table's ruleset; throw std::runtime_error for an unknown ruleset.
    int liveWallSize() const;
    int deadWallSize() const;
    QString buyInAndMaxWinText() const;
    // The name of the lobby game type, a full game's telling its number of wind rounds.
    QString gameTypeText() const;
    // The ruleset's name and the game-type suffix, named like gameTypeText: "EMA Riichi east only".
    QString rulesAndGameTypeText() const;

    bool operator==(const TableInfo&) const = default;
};

// The changed fields of one table, each element changing one field or group of fields.
using TableInfoUpdates = std::vector<std::function<void(TableInfo&)>>;

// Calls each element on the record in order. An element without a target throws
// std::bad_function_call; the elements already applied stay applied.
void applyTableInfoUpdates(TableInfo& info, const TableInfoUpdates& updates);

Q_DECLARE_METATYPE(TableInfo)
Q_DECLARE_METATYPE(TableInfoUpdates)
