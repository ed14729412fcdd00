#pragma once

#include <QDomElement>
#include <QString>
#include <QVarLengthArray>

#include <utility>

namespace xmpp::qdom_helper {

// One element's attributes read in one pass, for lookups by qdom_helper::attributeNamed's rules. Only
// attributes without a namespace, and those of the XML namespace, are ever found: another user may add
// `ns1:from` to a stanza, and it must never pass for the stanza's `from`. QDom's own lookups cannot tell them
// apart (it keys a namespaced attribute by its local name), and each of them hashes the name, which Qt 6.4 does
// slowly for short strings on processors with AVX-512.
//
// Reading the attributes costs time quadratic in their number (QDom's item(i) walks its hash from the start);
// the stream reader drops every element with more than StreamDomReader::maxAttributes of them.
class ElementAttributes
{
public:
    explicit ElementAttributes(const QDomElement& element);

    // The attribute without namespace of this name, or the one of this local name in the XML namespace (xml:lang
    // as "lang"); `found` tells an absent attribute (null text) from a present empty one (empty text).
    QString named(const QString& localName, bool* found = nullptr) const;

    // The attribute without namespace of this name, or with "xml:" before a local name, the one in the XML
    // namespace; its value as stored (null when absent).
    QString value(const QString& name) const;
    bool contains(const QString& name) const;

private:
    const QString* valueOf(QStringView prefix, QStringView name) const;

    // Each attribute by its name, with "xml:" before the local name of one in the XML namespace.
    QVarLengthArray<std::pair<QString, QString>, 8> entries;
};

} // namespace xmpp::qdom_helper
