// Service discovery, chat rooms and messages of XMPPClient.

#include "xmpp_client/xmpp_client.h"

#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/iq_instant_room.h"
#include "xmpp/message_stanza.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/namespaces.h"

#include <QDebug>

#include <stdexcept>

namespace {

// An answer that ends its request without anything to use: an error, or a payload of another kind.
bool isUnusable(const xmpp::Iq& iq, int expectedType, const char* request)
{
    // Errors are tested before the type because a refusal may arrive as a plain Iq, as the one
    // built by failUnreadReply does; it then counts as a refusal and not as an unexpected payload.
    if (iq.errorType != xmpp::Stanza::ERROR_TYPE_NONE) {
        qDebug().noquote() << QStringLiteral("%1 refused by").arg(QLatin1String(request))
                           << QStringLiteral("\"%1\"").arg(iq.from.toString());
        return true;
    }
    // Callers rely on this test: a matching type is what makes their static_cast to the concrete
    // request class valid.
    if (iq.type() != expectedType) {
        qWarning().noquote() << QStringLiteral("Unexpected answer to %1 from").arg(QLatin1String(request))
                             << QStringLiteral("\"%1\"").arg(iq.from.toString());
        return true;
    }
    return false;
}

} // namespace

void XMPPClient::discoverConferenceService()
{
    if (clientState != Ready)
        throw std::runtime_error("not connected");
    // Without the clearing, a second search would stop at once, since the server's address would
    // still be in the set and requestDiscoInfo would skip it.
    discoveredEntities.clear();
    requestDiscoInfo(serverJid());
}

void XMPPClient::requestDiscoInfo(const XMPPJid& to)
{
    // Item lists may lead back to an entity already asked, or fan out without end.
    if (discoveredEntities.contains(to.toString()) || discoveredEntities.size() >= maxDiscoveredEntities)
        return;
    // Entered before the request goes out and kept when it fails, so one search asks an address at
    // most once.
    discoveredEntities.insert(to.toString());
    xmpp::IqDiscoInfo request(QString(), to, QStringLiteral("get"));
    sendIq(request, [this](const xmpp::Iq* iq) { onDiscoInfoResult(iq); });
}

void XMPPClient::onDiscoInfoResult(const xmpp::Iq* iq)
{
    if (!iq || isUnusable(*iq, xmpp::StreamElement::IQ_DISCO_INFO, "disco info"))
        return;
    // A conference service ends its own branch of the search, while requests already sent to other
    // entities go on. One search can therefore emit conferenceJID more than once.
    if (static_cast<const xmpp::IqDiscoInfo*>(iq)->features.contains(xmpp::ns::muc)) {
        emit conferenceJID(iq->from);
        return;
    }
    xmpp::IqDiscoItems request(QString(), iq->from, QStringLiteral("get"));
    sendIq(request, [this](const xmpp::Iq* reply) { onDiscoItemsResult(reply); });
}

void XMPPClient::onDiscoItemsResult(const xmpp::Iq* iq)
{
    if (!iq || isUnusable(*iq, xmpp::StreamElement::IQ_DISCO_ITEMS, "disco items"))
        return;
    for (const xmpp::IqDiscoItems::Item& item : static_cast<const xmpp::IqDiscoItems*>(iq)->items) {
        if (item.jid != iq->from)
            requestDiscoInfo(item.jid);
    }
}

void XMPPClient::requestConferenceRooms(const XMPPJid& service)
{
    if (clientState != Ready)
        throw std::runtime_error("not connected");
    xmpp::IqDiscoItems request(QString(), service, QStringLiteral("get"));
    sendIq(request, [this](const xmpp::Iq* iq) { onConferenceRoomsResult(iq); });
}

void XMPPClient::onConferenceRoomsResult(const xmpp::Iq* iq)
{
    if (!iq || isUnusable(*iq, xmpp::StreamElement::IQ_DISCO_ITEMS, "room list"))
        return;
    // A usable answer without items still emits an empty list; a null or unusable one emits
    // nothing.
    QList<XMPPJid> rooms;
    for (const xmpp::IqDiscoItems::Item& item : static_cast<const xmpp::IqDiscoItems*>(iq)->items)
        rooms << item.jid;
    emit conferenceRooms(rooms);
}

XMPPJid XMPPClient::occupantJid(const XMPPJid& room, const QString& nick) const
{
    const QString& text = room.toString();
    if (text.contains(u'/'))
        throw std::runtime_error("not a room JID (had resource part)");
    const qsizetype at = text.indexOf(u'@');
    if (at < 0)
        return XMPPJid(text, QString(), nick);
    return XMPPJid(text.mid(at + 1), text.left(at), nick);
}

void XMPPClient::joinRoom(const XMPPJid& room, const QString& nick)
{
    xmpp::MucPresenceStanza join(occupantJid(room, nick), xmpp::PresenceStanza::AVAILABLE, nextId());
    join.photoHash = photoHash;
    send(join);
}

void XMPPClient::leaveRoom(const XMPPJid& room, const QString& nick)
{
    send(xmpp::MucPresenceStanza(occupantJid(room, nick), xmpp::PresenceStanza::UNAVAILABLE, nextId()));
}

void XMPPClient::configureInstantRoom(const XMPPJid& room)
{
    xmpp::IqInstantRoom request(QString(), room, QStringLiteral("set"));
    // The empty handler still has a job: registered under the request's id, it lets
    // dispatchIqReply consume the answer, which routeElement would otherwise treat as an
    // unsupported IQ.
    sendIq(request, [](const xmpp::Iq*) {});
}

void XMPPClient::sendMessage(const XMPPMessage& message)
{
    if (clientState != Ready)
        throw std::runtime_error("not connected");
    // Id and languages are changed on a copy, so the caller's message stays as it was.
    xmpp::MessageStanza copy = message.stanza();
    copy.id = nextId();
    // The stream's language has to be filled in before the comparison below. With stream language
    // "en" and message language "en", defaultLang becomes "en" and lang is then cleared as
    // redundant; a message in "de" keeps its lang.
    if (copy.defaultLang == xmpp::undeterminedLanguage())
        copy.defaultLang = reader.language();
    if (copy.lang == copy.defaultLang)
        copy.lang.clear();
    send(copy);
}
