#include "xmpp_client/xmpp_conference.h"

#include "xmpp_client/xmpp_client.h"

#include <stdexcept>

XMPPConference::XMPPConference(QObject* parent, Clock& clock)
    : QObject(parent)
    , joinTimer(clock.createTimer([this] { onJoinTimerTimeout(); }))
{
}

XMPPConference::XMPPConference(XMPPClient* client, QObject* parent, Clock& clock)
    : XMPPConference(parent, clock)
{
    setClient(client);
}

XMPPConference::XMPPConference(XMPPClient* client, const XMPPJid& room, QObject* parent, Clock& clock)
    : XMPPConference(client, parent, clock)
{
    this->room = XMPPJid(bareText(room), QString(), QString());
}

XMPPConference::~XMPPConference()
{
    if (client)
        leave();
}

QString XMPPConference::bareText(const XMPPJid& jid)
{
    return jid.toString().section(u'/', 0, 0);
}

XMPPClient& XMPPConference::requireClient() const
{
    if (!client)
        throw std::runtime_error("xmpp client not set");
    return *client;
}

void XMPPConference::setClient(XMPPClient* newClient)
{
    if (client)
        disconnect(client, nullptr, this, nullptr);
    joinTimer->stop();
    client = newClient;
    if (!client)
        return;
    connect(client, &QObject::destroyed, this, &XMPPConference::onClientDestroyed);
    connect(client, &XMPPClient::disconnected, this, &XMPPConference::onDisconnected);
    connect(client, &XMPPClient::messageReceived, this, &XMPPConference::onMessage);
    connect(client, &XMPPClient::presence, this, &XMPPConference::onPresence);
}

void XMPPConference::setRoomJid(const XMPPJid& newRoom)
{
    if (joined)
        throw std::runtime_error("user joined to a room");
    joinTimer->stop();
    room = newRoom;
}

void XMPPConference::join(const QString& nick)
{
    joinTimer->stop();
    retryCount = 0;
    XMPPClient& xmpp = requireClient();
    if (room.isNull())
        throw std::runtime_error("room jid is null");
    ownNick = nick.isNull() ? xmpp.jid().toString().section(u'@', 0, 0) : nick;
    xmpp.joinRoom(room, ownNick);
}

void XMPPConference::leave()
{
    XMPPClient& xmpp = requireClient();
    // A re-join still pending would enter the room the player has just left.
    joinTimer->stop();
    if (joined)
        xmpp.leaveRoom(room, ownNick);
    joined = false;
}

void XMPPConference::sendMessage(const QString& text)
{
    XMPPClient& xmpp = requireClient();
    XMPPMessage message(room, XMPPMessage::GROUPCHAT);
    message.setFrom(xmpp.jid());
    message.setBody(text);
    xmpp.sendMessage(message);
}

void XMPPConference::onJoinTimerTimeout()
{
    if (!client)
        return;
    ++retryCount;
    client->joinRoom(room, ownNick);
}

void XMPPConference::onMessage(const XMPPMessage& received)
{
    if (received.type() != XMPPMessage::GROUPCHAT)
        return;
    // Only occupants of this room; the room's own messages (its subject) carry no nick.
    if (bareText(received.from()) != room.toString() || received.from() == room)
        return;
    emit message(received);
}

void XMPPConference::onPresence(const XMPPPresence& received)
{
    const QString& from = received.from().toString();
    if (bareText(received.from()) != room.toString())
        return;
    const XMPPPresence::state_t state = received.state();
    if (state == XMPPPresence::ERROR) {
        joinTimer->stop();
        const XMPPPresence::error_t error = received.error();
        if (error == XMPPPresence::ROOM_LOCKED && retryCount < maxLockedRetries) {
            joinTimer->start(rejoinDelayMs);
            return;
        }
        emit userError(this, error);
        return;
    }

    const qsizetype slash = from.indexOf(u'/');
    const QString occupant = slash < 0 ? QString() : from.mid(slash + 1);
    const bool own = occupant == ownNick;
    if (received.hasMucUserInfo()) {
        const XMPPPresence::MucUserInfo info = received.mucUserInfo();
        const QList<XMPPPresence::muc_status_t> codes = received.mucStatusCodes();
        if (state == XMPPPresence::UNAVAILABLE && codes.contains(XMPPPresence::MUC_KICKED)) {
            if (own)
                emit userKicked(this, info.actor, info.reason);
            else
                emit participantKicked(this, occupant, info.actor, info.reason);
        }
        if (state == XMPPPresence::UNAVAILABLE && codes.contains(XMPPPresence::MUC_BANNED)) {
            if (own)
                emit userBanned(this, info.actor, info.reason);
            else
                emit participantBanned(this, occupant, info.actor, info.reason);
        }
        if (state == XMPPPresence::AVAILABLE && codes.contains(XMPPPresence::MUC_ROOM_CREATED) && client)
            client->configureInstantRoom(room);
    }

    switch (state) {
    case XMPPPresence::AVAILABLE:
        if (own) {
            joinTimer->stop();
            joined = true;
            emit userJoined(this);
        } else {
            emit participantJoined(this, occupant);
        }
        break;
    case XMPPPresence::UNAVAILABLE:
        if (own) {
            joined = false;
            emit userLeft(this);
        } else {
            emit participantLeft(this, occupant);
        }
        break;
    default:
        emit presence(received);
        break;
    }
}

void XMPPConference::onDisconnected()
{
    joined = false;
}

void XMPPConference::onClientDestroyed()
{
    joinTimer->stop();
    client = nullptr;
    joined = false;
}
