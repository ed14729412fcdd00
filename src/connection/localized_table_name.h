#pragma once
// One entry of the server's answer with localized table names.

#include <QMetaType>
#include <QString>

#include <iosfwd>
#include <vector>

struct LocalizedTableName
{
    // The path is to be asked for again at the next periodic query.
    bool queryAgain = false;
    // As the server sends it, without the game id in front.
    QString lobbyPath;
    // May hold the placeholder "{tableId}".
    QString localizedName;

    bool operator==(const LocalizedTableName&) const = default;
};

// "LocalizedTableName { lobbyPath:/p localizedName:\"name\" }" for the log.
std::ostream& operator<<(std::ostream& out, const LocalizedTableName& name);

Q_DECLARE_METATYPE(LocalizedTableName)
Q_DECLARE_METATYPE(std::vector<LocalizedTableName>)
