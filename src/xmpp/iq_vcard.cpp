#include "xmpp/iq_vcard.h"

#include "xmpp/namespaces.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDomElement>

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
        if (parsePhoto(element))
            break;
    }
}

int IqVCard::type() const
{
    return IQ_VCARD;
}

QImage IqVCard::photo() const
{
    return vcard ? vcard->photo : QImage();
}

QByteArray IqVCard::photoHash() const
{
    if (!vcard || vcard->photo.isNull())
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

bool IqVCard::parsePhoto(const QDomElement& photoElement)
{
    const QDomElement typeElement = photoElement.firstChildElement(QStringLiteral("TYPE"), ns::vCard);
    const QDomElement binval = photoElement.firstChildElement(QStringLiteral("BINVAL"), ns::vCard);
    if (typeElement.isNull() || binval.isNull())
        return false;
    const char* format = typeElement.text() == u"image/png" ? "PNG" : nullptr;
    // Line breaks and other characters outside the alphabet are skipped, as senders wrap long BINVAL texts.
    pngData = QByteArray::fromBase64(binval.text().toLatin1());
    pngHash = sha1(pngData);
    const bool loaded = vcard->loadPhoto(pngData, format);
    vcard->photoHash = loaded ? pngHash : QByteArray();
    return loaded;
}

void IqVCard::ensurePngData() const
{
    if (!pngData.isNull())
        return;
    QBuffer buffer(&pngData);
    buffer.open(QIODevice::WriteOnly);
    vcard->photo.save(&buffer, "PNG");
}

} // namespace xmpp
