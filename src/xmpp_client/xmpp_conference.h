#pragma once
// The player's presence in one multi-user chat room (XEP-0045): enters and leaves it under a nickname,
// turns the room's presences and messages into room events, re-enters a locked room once a second a
// bounded number of times, makes a room the player has just created an instant room, and sends the
// player's group messages.

#include "base/clock.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_message.h"
#include "xmpp/xmpp_presence.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class XMPPClient;

class XMPPConference : public QObject
{
    Q_OBJECT

public:
    // How often a locked room is entered again after the first join, one second after each refusal.
    static constexpr int maxLockedRetries = 5;
    static constexpr int rejoinDelayMs = 1000;

    explicit XMPPConference(QObject* parent = nullptr, Clock& clock = Clock::system());
    XMPPConference(XMPPClient* client, QObject* parent, Clock& clock = Clock::system());
    // The room address is kept up to its first "/".
    XMPPConference(XMPPClient* client, const XMPPJid& room, QObject* parent, Clock& clock = Clock::system());
    // Leaves the room when a client is set.
    ~XMPPConference() override;

    XMPPConference(const XMPPConference&) = delete;
    XMPPConference& operator=(const XMPPConference&) = delete;

    // Stops a pending re-join and follows the new client's room traffic; joined, room and nick stay.
    void setClient(XMPPClient* client);
    // Throws std::runtime_error "user joined to a room" while joined.
    void setRoomJid(const XMPPJid& room);
    const XMPPJid& roomJid() const { return room; }
    // The nick asked for until the room admits the player, then the one the room gave (XEP-0045 7.2.3: a
    // room may change it, for instance by normalising it).
    const QString& nick() const { return ownNick; }
    bool isJoined() const { return joined; }

    // Enters the room; a null nick takes the node of the client's bound address. Throws
    // std::runtime_error "xmpp client not set" or "room jid is null", and passes on the client's refusals.
    void join(const QString& nick);
    // Leaves the room when joined and drops a pending re-join. Throws "xmpp client not set".
    void leave();
    // A group message to the room. Throws "xmpp client not set", or "not connected" from the client.
    void sendMessage(const QString& text);

signals:
    // A message that carries a delay record is a line of the room's history, with the record the room
    // wrote; every other message counts as said when it arrived.
    void message(const XMPPMessage& message);
    void presence(const XMPPPresence& presence);
    void userError(XMPPConference* conference, XMPPPresence::error_t error);
    void userJoined(XMPPConference* conference);
    void userLeft(XMPPConference* conference);
    void userKicked(XMPPConference* conference, const XMPPJid& actor, const QString& reason);
    void userBanned(XMPPConference* conference, const XMPPJid& actor, const QString& reason);
    void participantJoined(XMPPConference* conference, const QString& nick);
    void participantLeft(XMPPConference* conference, const QString& nick);
    void participantKicked(XMPPConference* conference, const QString& nick, const XMPPJid& actor,
                           const QString& reason);
    void participantBanned(XMPPConference* conference, const QString& nick, const XMPPJid& actor,
                           const QString& reason);

private slots:
    void onMessage(const XMPPMessage& message);
    void onPresence(const XMPPPresence& presence);
    void onDisconnected();
    void onClientDestroyed();
    void onJoinTimerTimeout();

private:
    XMPPClient& requireClient() const;
    // The text of an address up to its first "/".
    static QString bareText(const XMPPJid& jid);

    QPointer<XMPPClient> client;
    XMPPJid room;
    QString ownNick;
    bool joined = false;
    // From the own entry until the room's subject or a message without the room's delay record: the
    // time the room replays its history (XEP-0045 7.2.3), the only time a delay stamp is believed.
    bool receivingHistory = false;
    std::unique_ptr<Clock::Timer> joinTimer;
    int retryCount = 0;
};
