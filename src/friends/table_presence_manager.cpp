#include "friends/table_presence_manager.h"

#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "xmpp_client/xmpp_client.h"

// Which of a model's two seating signals is connected tells whether the own player sits there: the manager
// keeps no table list of its own, the published set lives in the XMPP client.

TablePresenceManager::TablePresenceManager(GameController* gameController, XMPPClient* xmppClient)
    : QObject(nullptr), gameController(gameController), xmppClient(xmppClient)
{
    connect(gameController, &GameController::gameModelCreated, this, &TablePresenceManager::onGameModelCreated);
    connect(gameController, &GameController::gameModelAboutToBeDestroyed, this,
            &TablePresenceManager::onGameModelAboutToBeDestroyed);
}

namespace {

// The lobby path, a slash and the id. Built for adding and removing alike, so a removal names the text that
// was added. Appended rather than substituted: a place marker inside the server's lobby path stays as it is.
QString tablePath(const GameModel& model)
{
    const TableInfo& info = model.tableInfo();
    return info.address + QLatin1Char('/') + QString::number(info.id);
}

} // namespace

void TablePresenceManager::onGameModelCreated(GameModel* model)
{
    // A new model has nobody seated yet.
    connect(model, &GameModel::playerSeated, this, &TablePresenceManager::onPlayerSeated);
}

void TablePresenceManager::onGameModelAboutToBeDestroyed(GameModel* model)
{
    // Also for a table only watched: removing a path that is not in the set sends nothing. The model's
    // connections end with it.
    xmppClient->removeTable(tablePath(*model));
}

void TablePresenceManager::onPlayerSeated(qint32 playerId)
{
    if (playerId != gameController->ownPid())
        return;
    auto* model = qobject_cast<GameModel*>(sender());
    if (!model)
        return;
    xmppClient->addTable(tablePath(*model));
    disconnect(model, &GameModel::playerSeated, this, nullptr);
    connect(model, &GameModel::playerUnseated, this, &TablePresenceManager::onPlayerUnseated);
}

void TablePresenceManager::onPlayerUnseated(qint32 playerId)
{
    if (playerId != gameController->ownPid())
        return;
    auto* model = qobject_cast<GameModel*>(sender());
    if (!model)
        return;
    xmppClient->removeTable(tablePath(*model));
    disconnect(model, &GameModel::playerUnseated, this, nullptr);
    connect(model, &GameModel::playerSeated, this, &TablePresenceManager::onPlayerSeated);
}
