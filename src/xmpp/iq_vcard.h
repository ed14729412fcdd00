#pragma once

#include "xmpp/iq.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_vcard.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QDomElement;

namespace xmpp {

// A vcard-temp iq: the request for someone's vCard, the upload of the own one, or a received vCard.
class IqVCard : public Iq
{
public:
    // Asks for the vCard of `to`: type "get".
    IqVCard(const QString& id, const XMPPJid& to);
    // Uploads the own vCard: type "set", no addressee.
    IqVCard(const QString& id, const XMPPVCard& vcard);
    // A received vCard element; the stanza attributes are the parser's to fill. Never throws. The photos
    // are only kept as they came: decoding a picture costs far more than parsing, so it waits until the
    // reply has been matched to a request (the first call of vCard(), photo() or photoHash()).
    explicit IqVCard(const QDomElement& vCard);

    int type() const override;

    // The uploaded vCard, or the received one with the first readable photo decoded (a photo that cannot
    // be read leaves the vCard without one). Null for a request.
    const XMPPVCard* vCard() const;
    // A null image when the iq holds no vCard.
    QImage photo() const;
    // SHA-1 of the photo's bytes: those received, or the PNG encoding that an upload sends (made once, so the
    // hash always describes the bytes on the wire). Null without a vCard or a photo.
    QByteArray photoHash() const;

    // The iq's content: an empty vCard for "get", the vCard for "set", nothing for any other type.
    void writeVCard(XmlWriter& writer) const;

private:
    struct EncodedPhoto
    {
        QString type;
        QString base64;
    };

    void decodePhotos() const;
    void ensurePngData() const;

    // Decoded on first use for a received vCard, hence mutable.
    mutable std::optional<XMPPVCard> vcard;
    mutable QList<EncodedPhoto> encodedPhotos;
    mutable QByteArray pngData;
    mutable QByteArray pngHash;
};

} // namespace xmpp
