#pragma once
// The state of a table at a hand start or in full game data.

#include <QMetaType>

struct TableState
{
    // A 32-bit value the server sends with every table state; kept, not interpreted.
    int reservedValue = 0;
    int prevalentWind = 0;
    // An 8-bit value the server sends with every table state; kept, not interpreted.
    int reservedByte = 0;
    // The player whose discard may still be claimed; -1 for none (always at a hand start).
    qint32 pendingDiscarder = -1;
    int riichiSticks = 0;
    int counterSticks = 0;

    bool operator==(const TableState&) const = default;
};

Q_DECLARE_METATYPE(TableState)
