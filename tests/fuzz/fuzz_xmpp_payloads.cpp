// Fuzzes the readers of iq payloads that arrive from the chat server (roster, vCard, search) and the delay
// stamp reader: every element of the input document is offered to each of them. Refusals are fine; crashes,
// undefined behaviour and unreadable output are not: a submitted search form and a roster change must
// always write well-formed XML.

#include "seed_check.h"

#include "xmpp/delayed_delivery_info.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/stanza_error.h"
#include "xmpp/xml_writer.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void requireWellFormed(const QByteArray& xml)
{
    if (xml.isEmpty())
        return;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::abort();
}

void offer(const QDomElement& element)
{
    const xmpp::IqRoster roster(element);
    const xmpp::IqRoster change(roster.items, QStringLiteral("r"));
    QByteArray rosterXml;
    xmpp::XmlWriter rosterWriter(&rosterXml);
    change.writeQuery(rosterWriter);
    requireWellFormed(rosterXml);

    const xmpp::IqVCard vCard(element);
    if (vCard.photo().isNull() != vCard.photoHash().isNull())
        std::abort();

    try {
        const xmpp::IqSearch answer(element);
        const xmpp::IqSearch submission(QStringLiteral("s"), XMPPJid(), std::make_unique<XMPPDataForm>(*answer.form));
        QByteArray searchXml;
        xmpp::XmlWriter searchWriter(&searchXml);
        submission.writeQuery(searchWriter);
        requireWellFormed(searchXml);
    } catch (const xmpp::stanza_error&) {
    }

    const QString stamp = element.attribute(QStringLiteral("stamp"));
    const QDateTime parsed = xmpp::DelayedDeliveryInfo::parseStamp(stamp);
    if (parsed.isValid() && parsed.timeSpec() != Qt::UTC)
        std::abort();
    xmpp::DelayedDeliveryInfo::parseLegacyStamp(stamp);
}

void walk(const QDomElement& element)
{
    offer(element);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        walk(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_xmpp_payloads";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    fuzz::Refusals refusals;
    QDomDocument document;
    QString error;
    if (document.setContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), true, &error))
        walk(document.documentElement());
    else
        refusals.refuse(error.toStdString());
    return 0;
}
