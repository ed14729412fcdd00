/*
 * Builds, reads and writes vCard iqs, with the photo as the only part of the card exchanged. A
 * received photo stays as base64 text until vCard(), photo() or photoHash() is called; an uploaded
 * one is encoded as PNG when its bytes or hash are first needed. The const methods fill mutable
 * caches, so calls on one object from several threads need a lock held by the caller.
 */
#include "xmpp/iq_vcard.h"

#include "xmpp/namespaces.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDomElement>

#include <utility>

namespace xmpp {

namespace {

QByteArray sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

} // namespace

IqVCard::IqVCard(const QString& id, const XMPPJid& to)
    : Iq(id, to, QStringLiteral("get"))
{
}

IqVCard::IqVCard(const QString& id, const XMPPVCard& vcard)
    : Iq(id, XMPPJid(), QStringLiteral("set"))
    , vcard(vcard)
{
}

IqVCard::IqVCard(const QDomElement& vCard)
    : vcard(XMPPVCard())
{
    const QString photoName = QStringLiteral("PHOTO");
    for (QDomElement element = vCard.firstChildElement(photoName, ns::vCard); !element.isNull();
         element = element.nextSiblingElement(photoName, ns::vCard)) {
        const QDomElement typeElement = element.firstChildElement(QStringLiteral("TYPE"), ns::vCard);
        const QDomElement binval = element.firstChildElement(QStringLiteral("BINVAL"), ns::vCard);
        // A photo lacking either part, such as one that gives only a link, is not kept.
        if (!typeElement.isNull() && !binval.isNull())
            encodedPhotos.append({typeElement.text(), binval.text()});
    }
}

int IqVCard::type() const
{
    return IQ_VCARD;
}

const XMPPVCard* IqVCard::vCard() const
{
    decodePhotos();
    return vcard ? &*vcard : nullptr;
}

QImage IqVCard::photo() const
{
    const XMPPVCard* card = vCard();
    return card ? card->photo : QImage();
}

QByteArray IqVCard::photoHash() const
{
    // vCard() has to run first: it decodes a waiting photo, which also sets pngHash. The hashing
    // below is thus for a card to upload.
    if (!vCard() || vcard->photo.isNull())
        return {};
    if (pngHash.isNull()) {
        ensurePngData();
        pngHash = sha1(pngData);
    }
    return pngHash;
}

void IqVCard::writeVCard(XmlWriter& writer) const
{
    const bool isSet = stanzaType == u"set";
    if (!isSet && stanzaType != u"get")
        return;
    writer.writeStartElement(QStringLiteral("vCard"));
    writer.writeDefaultNamespace(ns::vCard);
    if (isSet && vcard) {
        // The name parts are fixed texts; only the photo comes from the card.
        writer.writeTextElement(QStringLiteral("FN"), QStringLiteral("Unknown"));
        writer.writeEmptyElement(QStringLiteral("N"));
        if (!vcard->photo.isNull()) {
            ensurePngData();
            writer.writeStartElement(QStringLiteral("PHOTO"));
            writer.writeTextElement(QStringLiteral("TYPE"), QStringLiteral("image/png"));
            writer.writeTextElement(QStringLiteral("BINVAL"), QString::fromLatin1(pngData.toBase64()));
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
}

void IqVCard::decodePhotos() const
{
    // The first photo that reads as a picture wins.
    const QList<EncodedPhoto> photos = std::exchange(encodedPhotos, {});
    for (const EncodedPhoto& photo : photos) {
        const char* format = photo.type == u"image/png" ? "PNG" : nullptr;
        // Line breaks and other characters outside the alphabet are skipped, as senders wrap long BINVAL texts.
        const QByteArray bytes = QByteArray::fromBase64(photo.base64.toLatin1());
        if (vcard->loadPhoto(bytes, format)) {
            // The bytes are kept as received, whatever their format, so the hash matches what the
            // sender published and ensurePngData() does not encode again.
            pngData = bytes;
            pngHash = sha1(bytes);
            vcard->photoHash = pngHash;
            return;
        }
    }
}

// Needs a vcard with a photo, which both callers check. Encoding just once keeps hash and upload
// on the same bytes.
void IqVCard::ensurePngData() const
{
    if (!pngData.isNull())
        return;
    QBuffer buffer(&pngData);
    buffer.open(QIODevice::WriteOnly);
    vcard->photo.save(&buffer, "PNG");
}

} // namespace xmpp
