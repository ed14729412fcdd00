#include "xmpp_client/client_vcard.h"

#include "xmpp/iq_vcard.h"
#include "xmpp/stream_error.h"
#include "xmpp_client/xmpp_client.h"

#include <QDebug>

#include <stdexcept>

namespace xmpp {

ClientVCard::ClientVCard(XMPPClient* client)
    : ClientExtension(client)
{
}

void ClientVCard::requestVCard(const XMPPJid& jid)
{
    if (client->state() != XMPPClient::Ready)
        throw std::runtime_error("not connected");
    const IqVCard request(client->nextId(), jid);
    client->send(request);
    client->registerIqHandler(request.id, [this, jid](const Iq* iq) { requestVCardResult(iq, jid); });
}

void ClientVCard::requestVCardResult(const Iq* iq, const XMPPJid& requested)
{
    if (!iq || iq->stanzaType != u"result") {
        if (iq && iq->errorType == Stanza::WAIT && iq->errorCondition == Stanza::RESOURCE_CONSTRAINT)
            emit vCardRetryLater(requested);
        emit vCardReceivedError(requested);
        qWarning().noquote() << QStringLiteral("Download vCard error");
        return;
    }
    if (iq->type() != StreamElement::IQ_VCARD)
        throw stream_error(StreamError::UNDEFINED_CONDITION, QStringLiteral("Expected vCard"));
    // Only now, with the reply matched to this request and its sender checked, is the photo decoded.
    const XMPPVCard* card = static_cast<const IqVCard&>(*iq).vCard();
    const XMPPVCard vCard = card ? *card : XMPPVCard();
    // A reply without a sender can only answer a request to the own account (the client's routing checks
    // that), which it then stands for.
    emit vCardReceived(iq->from.isNull() ? requested : iq->from, vCard);
    qDebug().noquote() << QStringLiteral("VCard recieved,")
                       << (vCard.photo.isNull() ? QStringLiteral("no photo") : QStringLiteral("has photo"));
}

void ClientVCard::uploadVCard(const XMPPVCard& vCard)
{
    if (client->state() != XMPPClient::Ready)
        throw std::runtime_error("not connected");
    const IqVCard upload(client->nextId(), vCard);
    client->send(upload);
    // Taken after writing: the hash is of the very PNG bytes that went out.
    const QByteArray photoHash = upload.photoHash();
    client->registerIqHandler(upload.id, [this, photoHash](const Iq* iq) { uploadVCardResult(iq, photoHash); });
}

void ClientVCard::uploadVCardResult(const Iq* iq, const QByteArray& photoHash)
{
    if (!iq || iq->stanzaType != u"result") {
        qWarning().noquote() << QStringLiteral("Upload vCard error");
        emit uploadVCardError();
        return;
    }
    if (iq->type() != StreamElement::IQ)
        qWarning().noquote() << QStringLiteral("Unexpected stanza type %1 in uploadVCardResult").arg(iq->type());
    client->setPhotoHash(photoHash);
    emit uploadVCardOk();
    qDebug().noquote() << QStringLiteral("Upload vCard ok");
}

} // namespace xmpp
