#pragma once

#include "xmpp/iq.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_vcard.h"

#include <QByteArray>
#include <QImage>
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
    // A received vCard element; the stanza attributes are the parser's to fill. Never throws: a photo that
    // cannot be read leaves the vCard without one.
    explicit IqVCard(const QDomElement& vCard);

    int type() const override;

    // A null image when the iq holds no vCard.
    QImage photo() const;
    // SHA-1 of the photo's bytes: those received, or the PNG encoding that an upload sends (made once, so the
    // hash always describes the bytes on the wire). Null without a vCard or a photo.
    QByteArray photoHash() const;

    // The iq's content: an empty vCard for "get", the vCard for "set", nothing for any other type.
    void writeVCard(XmlWriter& writer) const;

    std::optional<XMPPVCard> vcard;

private:
    bool parsePhoto(const QDomElement& photoElement);
    void ensurePngData() const;

    mutable QByteArray pngData;
    mutable QByteArray pngHash;
};

} // namespace xmpp
