#pragma once
// How full a tournament is: the players registered against the most it takes.

#include <QMetaType>
#include <QString>

struct TournamentRegisteredInfo
{
    int registered = 0;
    int maxPlayers = 0;

    // "%1/%2", translated in the context "TournamentInfo".
    QString registeredPlayersText() const;

    bool operator==(const TournamentRegisteredInfo&) const = default;
    // Fewer registered first, then the smaller maximum.
    bool operator<(const TournamentRegisteredInfo& other) const
    {
        if (registered != other.registered)
            return registered < other.registered;
        return maxPlayers < other.maxPlayers;
    }
};

Q_DECLARE_METATYPE(TournamentRegisteredInfo)
