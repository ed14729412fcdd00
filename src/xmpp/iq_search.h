#pragma once

#include "xmpp/iq.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_data_form.h"
#include "xmpp/xmpp_data_report.h"
#include "xmpp/xmpp_jid.h"

#include <QString>

#include <memory>

class QDomElement;

namespace xmpp {

// The user search query (XEP-0055), with the older fixed fields or a data form (XEP-0004).
class IqSearch : public Iq
{
public:
    // Asks the search service for its form: type "get".
    IqSearch(const QString& id, const XMPPJid& to);
    // Submits a filled form: type "set".
    IqSearch(const QString& id, const XMPPJid& to, std::unique_ptr<XMPPDataForm> form);
    // A received query; the stanza attributes are the parser's to fill. Throws stanza_error (iq, cancel,
    // unexpected-request) for search data it cannot accept; nothing partial survives.
    explicit IqSearch(const QDomElement& query);

    int type() const override;

    // The iq's content: an empty query for "get", the form for "set", nothing for any other type.
    void writeQuery(XmlWriter& writer) const;

    std::unique_ptr<XMPPDataForm> form;
    std::unique_ptr<XMPPDataReport> report;

private:
    void parseLegacyFields(const QDomElement& query);
    void parseLegacyItems(const QDomElement& query);
    void parseForm(const QDomElement& x);
    std::unique_ptr<XMPPDataField> parseField(const QDomElement& element) const;
    void parseReport(const QDomElement& x);
    [[noreturn]] void refuse() const;

    void writeLegacyFields(XmlWriter& writer) const;
    void writeForm(XmlWriter& writer) const;
};

} // namespace xmpp
