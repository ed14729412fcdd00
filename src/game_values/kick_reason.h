#pragma once
// Why the server removed the player from a table.

#include <QMetaType>

struct kick_reason
{
    enum enum_t : int {
        KICKED = 0,
        KICKED_BY_SERVER = 1,
        INSUFFICIENT_FUNDS = 2,
        SILENT = 3,
        ABORTED = 4,
        MAINTENANCE = 5,
    };
};

Q_DECLARE_METATYPE(kick_reason::enum_t)
