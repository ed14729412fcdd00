#include "game_values/tournament_registered_info.h"

#include "base/utils.h"

#include <QCoreApplication>

namespace {

// A count the server has not sent stays -1.
QString countText(int count)
{
    return count < 0 ? notAvailableText() : QString::number(count);
}

} // namespace

QString TournamentRegisteredInfo::registeredPlayersText() const
{
    return QCoreApplication::translate("TournamentInfo", "%1/%2",
                                       "%1 is number of registered players, %2 is max number of players in tournament")
        .arg(countText(registered), countText(maxPlayers));
}
