#pragma once
// The chat service of the local run: a private Prosody on loopback without TLS (clients reach it
// through the plain-text loopback seam of the XMPP client), accounts for the first player ids the local
// game service hands out and for the demo friends (the first robot players, same ids and names),
// rosters in which each of those players and each friend hold the other, the lobby room and the user
// search with the robots' names and a picture in each player's vCard. Passwords come from the run's chat credential. The friends come
// online through the client's own XMPPClient: the first greets in the lobby room, the second
// publishes a seat at a table of the local lobby, the third is only there. Everything it does is
// reported as one line of text.

#include "local_chat_credential.h"
#include "prosody_server.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class XMPPClient;
class XMPPConference;
class XMPPMessage;

class LocalChatService : public QObject
{
    Q_OBJECT

public:
    // Player ids from the local game service's first one that get a chat account.
    static constexpr int playerAccounts = 20;

    // What the first friend says in the lobby room.
    static QString greeting();
    // Friends report their state under these texts.
    static QString friendStatus(int index);
    // The picture in every player account's stored vCard, so that the account box shows it after login.
    static QImage playerPicture();

    explicit LocalChatService(const LocalChatCredential& credential, QObject* parent = nullptr);
    ~LocalChatService() override;

    // Writes the accounts, rosters and search names and starts the server; false with the reason when
    // it does not come up. Then the friends log in; ready() follows once all are online, the greeting
    // came back from the room and the seat is published, or failed() with the reason.
    bool start(QString* error = nullptr);
    // start(), then runs the event loop until ready() or failed() or the time is up; false with the
    // reason unless ready.
    bool startAndWait(int timeoutMs, QString* error = nullptr);
    bool isReady() const { return ready_; }

    quint16 port() const { return server_.port(); }
    // The chat server as the game server's client configuration names it: host and port.
    QString chatServer() const;
    qint64 serverPid() const { return server_.pid(); }
    ProsodyServer& server() { return server_; }

Q_SIGNALS:
    void note(const QString& line);
    void ready();
    void failed(const QString& reason);

private:
    struct Friend;

    void bringOnline(Friend& buddy);
    void onConnected(Friend& buddy);
    void onRoomMessage(Friend& buddy, const XMPPMessage& message);
    void markDone(Friend& buddy);

    LocalChatCredential credential_;
    ProsodyServer server_;
    std::vector<std::unique_ptr<Friend>> friends_;
    bool ready_ = false;
    bool stopping_ = false;
};
