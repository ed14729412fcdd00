#pragma once
// What every chat panel shares: the chat connection, the player directory (the own screen name), the
// conference service and the lobby room. The main window holds one and fills in the two addresses.

#include "xmpp/xmpp_jid.h"

#include <QObject>
#include <QString>

class PlayerDb;
class XMPPClient;

class ChatController : public QObject
{
    Q_OBJECT

public:
    ChatController(PlayerDb* playerDb, XMPPClient* client);

    XMPPClient* client = nullptr;
    PlayerDb* playerDb = nullptr;
    // The conference service, the domain of table rooms; null until discovered.
    QString conferenceDomain;
    // Null until known from the client configuration or the service's room list.
    XMPPJid lobbyRoom;
};
