/*
 * Follows one chat room through the signals of an XMPPClient and turns them into events about the
 * player and the other occupants. A join only sends a request; the player counts as joined once
 * onPresence sees an available presence for the own occupant. That method also starts the timer
 * that retries a locked room, and opens the history phase that onMessage closes again. The client
 * is not owned and may disappear at any time, so commands go through requireClient, which throws
 * without one, while slots and the destructor test the pointer.
 */
#include "xmpp_client/xmpp_conference.h"

#include "xmpp_client/xmpp_client.h"

#include <QDebug>

#include <stdexcept>
#include <utility>

// The other constructors delegate to this one, so the timer exists before setClient stops it.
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
    // The room is stored without a resource because onMessage and onPresence compare it with the
    // bare text of each sender.
    this->room = XMPPJid(bareText(room), QString(), QString());
}

XMPPConference::~XMPPConference()
{
    if (!client)
        return;
    // leave can throw, for instance when occupantJid refuses the address, and an exception that
    // escapes a destructor ends the program.
    try {
        leave();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Leaving room \"%1\" failed:").arg(room.toString()) << e.what();
    }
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
    // Cuts all connections from the old client, whose traffic would otherwise still change this
    // room's state.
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
    // Stored as given: a null address is refused by join, and one with a resource part by
    // occupantJid.
    room = newRoom;
}

void XMPPConference::join(const QString& nick)
{
    // An older re-join must not fire beside the new attempt, which starts again with the full
    // number of retries.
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
    // The flags are cleared before the presence is sent, so the object counts as out of the room
    // even if sending throws. userLeft is not emitted here but when the room's unavailable
    // presence arrives.
    const bool wasJoined = std::exchange(joined, false);
    receivingHistory = false;
    if (wasJoined)
        xmpp.leaveRoom(room, ownNick);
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
    // Counted before the attempt, so one that throws uses up a retry as well. The timer is started
    // again only by another locked answer in onPresence.
    ++retryCount;
    // A timer's slot: nothing may leave it.
    try {
        client->joinRoom(room, ownNick);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Joining room \"%1\" again failed:").arg(room.toString()) << e.what();
    }
}

void XMPPConference::onMessage(const XMPPMessage& received)
{
    if (received.type() != XMPPMessage::GROUPCHAT || bareText(received.from()) != room.toString())
        return;
    // The room strips records that claim to be its own from what occupants send; its history carries
    // them, and the subject closes the history. Any other record is the sender's word and not believed.
    const bool roomRecord = received.hasDelayedDelivery() && received.delayedBy().toString() == room.toString();
    // A subject together with a body is an ordinary message and does not close the history.
    const bool subject = !received.subject().isNull() && received.body().isNull();
    // The phase cannot reopen by itself: the first message that fails this test ends it, and later
    // delay records are dropped until the player enters anew.
    const bool history = receivingHistory && roomRecord && !subject;
    // Must be stored before the return below, since the subject may come from the room address
    // itself and has to end the history too.
    receivingHistory = history;
    // Only occupants of this room; the room's own messages (its subject) carry no nick.
    if (received.from() == room)
        return;
    if (history || !received.hasDelayedDelivery()) {
        emit message(received);
        return;
    }
    // The signal's argument is shared with other receivers, so the delay record is taken off a
    // copy.
    XMPPMessage live = received;
    live.dropDelayedDelivery();
    emit message(live);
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
        // With maxLockedRetries at 5, the first join may be followed by five more. The refusal of
        // the fifth finds retryCount at 5 and is reported through userError, as any other error is
        // at once.
        if (error == XMPPPresence::ROOM_LOCKED && retryCount < maxLockedRetries) {
            joinTimer->start(rejoinDelayMs);
            return;
        }
        emit userError(this, error);
        return;
    }

    const qsizetype slash = from.indexOf(u'/');
    const QString occupant = slash < 0 ? QString() : from.mid(slash + 1);
    const QList<XMPPPresence::muc_status_t> codes =
        received.hasMucUserInfo() ? received.mucStatusCodes() : QList<XMPPPresence::muc_status_t>();
    // The room marks presences about the player's own occupant (XEP-0045 7.2.3), whose nick may differ
    // from the one asked for: the server may normalise it. That nick is the player's from then on.
    const bool self = codes.contains(XMPPPresence::MUC_SELF_PRESENCE);
    // The nick is updated before the comparison below and before any signal, so receivers that ask
    // for nick get the room's version.
    if (self && !occupant.isEmpty())
        ownNick = occupant;
    // The comparison by nick also recognises the player in presences that carry no self mark.
    const bool own = self || occupant == ownNick;
    if (received.hasMucUserInfo()) {
        const XMPPPresence::MucUserInfo info = received.mucUserInfo();
        // Kicks and bans are announced here, and the switch below then reports the leaving as
        // well, so a kicked player causes userKicked followed by userLeft.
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
        // A newly created room stays locked to others until its owner configures it. The client is
        // tested because it may be gone while a presence is handled.
        if (state == XMPPPresence::AVAILABLE && codes.contains(XMPPPresence::MUC_ROOM_CREATED) && client)
            client->configureInstantRoom(room);
    }

    switch (state) {
    case XMPPPresence::AVAILABLE:
        if (own) {
            joinTimer->stop();
            // The room replays its history after the own entry; a later presence of the player's changes nothing.
            if (!joined)
                receivingHistory = true;
            joined = true;
            emit userJoined(this);
        } else {
            emit participantJoined(this, occupant);
        }
        break;
    case XMPPPresence::UNAVAILABLE:
        if (own) {
            // Cleared before the signal, so a receiver may already call setRoomJid, which throws
            // while joined.
            joined = false;
            receivingHistory = false;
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
    // The connection is gone, so no room will confirm the leaving: the state is reset without a
    // userLeft signal.
    joined = false;
    receivingHistory = false;
}

void XMPPConference::onClientDestroyed()
{
    // With the timer stopped and the pointer null, nothing reaches the dying client, and commands
    // throw from requireClient until setClient provides another.
    joinTimer->stop();
    client = nullptr;
    joined = false;
    receivingHistory = false;
}
