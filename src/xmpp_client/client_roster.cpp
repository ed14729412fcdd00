/*
 * Turns roster IQs into signals and roster changes into IQs, without keeping any contact itself.
 * Requests register a handler under their id, and the reply comes back through it. Full rosters
 * and server pushes both end in emitItems(), the full one after a rosterReset(). Refusals leave as
 * exceptions that carry the error to report.
 */
#include "xmpp_client/client_roster.h"

#include "xmpp/iq_roster.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_error.h"
#include "xmpp_client/xmpp_client.h"

#include <QDebug>

namespace xmpp {

ClientRoster::ClientRoster(XMPPClient* client)
    : ClientExtension(client)
{
}

void ClientRoster::requestRoster()
{
    const IqRoster request(client->nextId());
    client->send(request);
    // The id ties the reply to this request. The handler can also be called with null, when the
    // connection is lost before a reply.
    client->registerIqHandler(request.id, [this](const Iq* iq) { requestRosterResult(iq); });
}

void ClientRoster::requestRosterResult(const Iq* iq)
{
    if (!iq || iq->stanzaType != u"result") {
        qWarning().noquote() << QStringLiteral("Request roster error");
        // A lost connection asks again on the next login; anything else leaves the list as it was.
        if (iq)
            emit rosterUnavailable();
        return;
    }
    // Checked before rosterReset(), so a reply of the wrong kind does not empty the receiver's
    // list.
    if (iq->type() != StreamElement::IQ_ROSTER)
        throw stream_error(StreamError::UNDEFINED_CONDITION, QStringLiteral("Expected roster query"));
    emit rosterReset();
    emitItems(*iq);
    qDebug().noquote() << QStringLiteral("Request roster ok");
}

void ClientRoster::handleRosterPush(const Iq* iq)
{
    // Anyone else could otherwise plant or delete contacts (RFC 6121, 2.1.6).
    if (!iq->from.isNull() && iq->from != client->jid().bare()) {
        qWarning().noquote() << QStringLiteral("Refused a roster push from")
                             << QStringLiteral("\"%1\"").arg(iq->from.toString());
        throw stanza_error(stanza_error::IQ, Stanza::CANCEL, Stanza::SERVICE_UNAVAILABLE, iq->id);
    }
    if (iq->stanzaType == u"set") {
        emitItems(*iq);
        // Acknowledges the push under its own id; the empty address sends it to the server.
        client->send(Iq(iq->id, XMPPJid(), QStringLiteral("result")));
        qDebug().noquote() << QStringLiteral("IqRoster");
        return;
    }
    // A get is answered with an error for this one IQ, while other types raise a stream error.
    if (iq->stanzaType == u"get")
        throw stanza_error(stanza_error::IQ, Stanza::CONTINUE, Stanza::BAD_REQUEST, iq->id);
    throw stream_error(StreamError::UNDEFINED_CONDITION, QString());
}

// The cast needs an IqRoster. requestRosterResult() checks the type first; handleRosterPush()
// relies on its caller for that.
void ClientRoster::emitItems(const Iq& iq)
{
    // Copied first: a receiver may send, and nothing here may depend on the element after an emission.
    const QList<IqRoster::Item> items = static_cast<const IqRoster&>(iq).items;
    for (const IqRoster::Item& item : items)
        emit rosterUpdate(item.jid, item.subscription, item.remove, item.name, item.group);
}

// Emits nothing itself: listeners learn of the change only when the server pushes it back.
void ClientRoster::updateRosterItem(const XMPPJid& jid, bool remove, const QString& name, const QString& group)
{
    IqRoster::Item item;
    item.jid = jid;
    item.remove = remove;
    item.name = name;
    item.group = group;
    const IqRoster update({item}, client->nextId());
    client->send(update);
    client->registerIqHandler(update.id, [this](const Iq* iq) { updateRosterItemResult(iq); });
}

void ClientRoster::updateRosterItemResult(const Iq* iq)
{
    if (!iq || iq->stanzaType != u"result") {
        qWarning().noquote() << QStringLiteral("Update roster item error");
        return;
    }
    // The server has already accepted the change, so an unexpected payload is only logged.
    if (iq->type() != StreamElement::IQ)
        qWarning().noquote() << QStringLiteral("Unexpected stanza type %1 in updateRosterItemResult").arg(iq->type());
    qDebug().noquote() << QStringLiteral("Update roster item ok");
}

} // namespace xmpp
