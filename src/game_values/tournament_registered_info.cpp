#include "game_values/tournament_registered_info.h"

#include <QCoreApplication>

QString TournamentRegisteredInfo::registeredPlayersText() const
{
    return QCoreApplication::translate("TournamentInfo", "%1/%2",
                                       "%1 is number of registered players, %2 is max number of players in tournament")
        .arg(registered)
        .arg(maxPlayers);
}
