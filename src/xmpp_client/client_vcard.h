#pragma once

#include "xmpp_client/client_extension.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_vcard.h"

#include <QByteArray>
#include <QObject>

namespace xmpp {

class Iq;

// Fetches anyone's vCard and uploads the own one (vcard-temp); after an accepted upload the client's
// presences announce the hash of the uploaded photo.
class ClientVCard : public QObject, public ClientExtension
{
    Q_OBJECT

public:
    explicit ClientVCard(XMPPClient* client);

    // Both throw std::runtime_error "not connected" and send nothing unless the client is Ready.
    void requestVCard(const XMPPJid& jid);
    void uploadVCard(const XMPPVCard& vCard);

signals:
    // jid is the answer's sender as it came, or the own bare address for an answer without one.
    void vCardReceived(const XMPPJid& jid, const XMPPVCard& vCard);
    // jid is the address the failed request went to, so that a caller can ask again.
    void vCardReceivedError(const XMPPJid& jid);
    // Just before vCardReceivedError, when the answer asked to wait: it was too large to read, or the server
    // lacked the resources. Asking again at once would only get the same answer.
    void vCardRetryLater(const XMPPJid& jid);
    void uploadVCardOk();
    void uploadVCardError();

private:
    void requestVCardResult(const xmpp::Iq* iq, const XMPPJid& requested);
    void uploadVCardResult(const xmpp::Iq* iq, const QByteArray& photoHash);
};

} // namespace xmpp
