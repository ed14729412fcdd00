#pragma once
// How busy the service is: players online, tables in play and the latest logins.

#include <QMetaType>

#include <vector>

struct lobby_summary_t
{
    int playersOnline = 0;
    int tablesInPlay = 0;
    std::vector<qint32> latestLogins;

    bool operator==(const lobby_summary_t&) const = default;
};

Q_DECLARE_METATYPE(lobby_summary_t)
