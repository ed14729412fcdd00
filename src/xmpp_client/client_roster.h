#pragma once

#include "xmpp_client/client_extension.h"
#include "xmpp/xmpp_jid.h"

#include <QObject>
#include <QString>

namespace xmpp {

class Iq;

// The roster (jabber:iq:roster) as a stream of items: the whole roster on request, the server's pushes,
// and changes sent to the server. It keeps nothing; XMPPRosterModel holds the roster.
class ClientRoster : public QObject, public ClientExtension
{
    Q_OBJECT

public:
    explicit ClientRoster(XMPPClient* client);

    void requestRoster();
    // Adds, renames or (remove) deletes one item; never sends a subscription state.
    void updateRosterItem(const XMPPJid& jid, bool remove, const QString& name, const QString& group);

    // A roster IQ that answers no pending request, while Ready. Only the server (no sender) or the user's
    // own bare address may push; anyone else is refused with an error reply and changes nothing.
    void handleRosterPush(const xmpp::Iq* iq);

signals:
    // A complete roster follows; everything known before is void.
    void rosterReset();
    // One item; with remove set the contact is gone, otherwise it is new or replaces the known one.
    void rosterUpdate(const XMPPJid& jid, int subscribeFlags, bool remove, const QString& name, const QString& group);
    // The roster asked for did not come: the server refused it, or its reply could not be read.
    void rosterUnavailable();

private:
    void requestRosterResult(const xmpp::Iq* iq);
    void updateRosterItemResult(const xmpp::Iq* iq);
    void emitItems(const xmpp::Iq& iq);
};

} // namespace xmpp
