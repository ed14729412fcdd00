#pragma once
// Keeps the tables at which the own player holds a seat in the XMPP presence: it follows every table model of
// the game controller and adds or removes the table's path in the XMPP client's table set as the own player
// is seated or unseated there. Watched tables are never published.

#include <QObject>
#include <QString>

class GameController;
class GameModel;
class XMPPClient;

class TablePresenceManager : public QObject
{
    Q_OBJECT

public:
    // Neither is owned. Created without a parent by the main window, which keeps it for the whole run.
    TablePresenceManager(GameController* gameController, XMPPClient* xmppClient);

public Q_SLOTS:
    void onGameModelCreated(GameModel* model);
    void onGameModelAboutToBeDestroyed(GameModel* model);
    // Reached only through a model's signals: they act on the sending model.
    void onPlayerSeated(qint32 playerId);
    void onPlayerUnseated(qint32 playerId);

private:
    GameController* gameController;
    XMPPClient* xmppClient;
};
