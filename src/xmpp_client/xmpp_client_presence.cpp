// The own presence of XMPPClient and the presences of roster subscriptions.

#include "xmpp_client/xmpp_client.h"

#include "xmpp/presence_stanza.h"

#include <stdexcept>

void XMPPClient::setUserPresence(XMPPPresence::state_t state, const QString& status)
{
    // The check comes before either field is touched, so a refused state leaves the previous
    // presence and status in place.
    if (state == XMPPPresence::ERROR || state == XMPPPresence::UNAVAILABLE)
        throw std::runtime_error("invalid user presence state");
    presenceState = state;
    presenceStatus = status;
    // Outside Ready the call changes just the fields; the next sendPresence, whatever triggers it,
    // picks up the latest values.
    if (clientState == Ready)
        sendPresence();
}

void XMPPClient::setUserPresence(const std::pair<XMPPPresence::state_t, QString>& userPresence)
{
    setUserPresence(userPresence.first, userPresence.second);
}

void XMPPClient::setPhotoHash(const QByteArray& hash)
{
    photoHash = hash;
    if (clientState == Ready)
        sendPresence();
}

void XMPPClient::addTable(const QString& path)
{
    tablePaths.insert(path);
    if (clientState == Ready)
        sendPresence();
}

void XMPPClient::removeTable(const QString& path)
{
    // The removal runs in every state and must stay on the left of the condition. Its result tells
    // whether the path was in the set, so removing an unknown path sends no presence.
    if (tablePaths.remove(path) && clientState == Ready)
        sendPresence();
}

void XMPPClient::setTables(const QSet<QString>& paths)
{
    tablePaths = paths;
    if (clientState == Ready)
        sendPresence();
}

void XMPPClient::subscribe(const XMPPJid& jid, bool unsubscribe)
{
    send(xmpp::PresenceStanza(jid, unsubscribe ? xmpp::PresenceStanza::UNSUBSCRIBE : xmpp::PresenceStanza::SUBSCRIBE,
                              QString()));
}

void XMPPClient::authorize(const XMPPJid& jid, bool accept)
{
    send(xmpp::PresenceStanza(jid, accept ? xmpp::PresenceStanza::SUBSCRIBED : xmpp::PresenceStanza::UNSUBSCRIBED,
                              QString()));
}

void XMPPClient::sendPresence()
{
    // The stanza is rebuilt from the fields each time and carries state, status, tables and photo
    // hash together, so a change to one of them does not lose the others.
    xmpp::PresenceStanza own;
    XMPPPresence::applyState(presenceState, own);
    own.statuses.insert(xmpp::undeterminedLanguage(), presenceStatus);
    own.tables = tablePaths;
    own.photoHash = photoHash;
    send(own);
}
