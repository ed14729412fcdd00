#pragma once

#include <QDomElement>
#include <QString>
#include <QVarLengthArray>

#include <utility>

namespace xmpp::qdom_helper {

// One element's attributes read in one pass, for lookups by qdom_helper::attributeNamed's rules. Each of QDom's
// own lookups hashes the name, and Qt 6.4 hashes strings shorter than eight characters slowly on processors
// with AVX-512 (its AES path mixes vector encodings); reading a stanza's few attributes once and comparing
// costs less there. An element with more than scanLimit attributes is looked up through QDom, so no element
// costs more than linear time.
class ElementAttributes
{
public:
    static constexpr int scanLimit = 8;

    explicit ElementAttributes(const QDomElement& element);

    // The attribute without prefix of this name, or the one of this local name in the XML namespace; `found`
    // tells an absent attribute (null text) from a present empty one (empty text).
    QString named(const QString& localName, bool* found = nullptr) const;

    // What QDomElement::attribute(name) and hasAttribute(name) give: the attribute QDom keys under `name`, its
    // value as stored (null when absent).
    QString value(const QString& name) const;
    bool contains(const QString& name) const;

private:
    // The value of the attribute whose key is prefix + name, or null. QDom keys each attribute by its local name
    // when it was made with a namespace (xml:lang as "lang"), by its whole name when it was made without; a
    // lookup by key finds the attribute QDom's own lookup would find.
    const QString* valueOf(QStringView prefix, QStringView name) const;

    QDomElement element;
    QVarLengthArray<std::pair<QString, QString>, scanLimit> entries;
    bool scanned = false;
};

} // namespace xmpp::qdom_helper
