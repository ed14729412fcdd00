#pragma once

#include <QDomElement>
#include <QString>
#include <QVarLengthArray>

#include <optional>
#include <utility>

namespace xmpp::qdom_helper {

// One element's attributes, for lookups by qdom_helper::attributeNamed's rules. Only attributes without a
// namespace, and those of the XML namespace, are ever found: another user may add `ns1:from` to a stanza, and it
// must never pass for the stanza's `from`. QDom's own lookup by name cannot tell them apart (it keys a namespaced
// attribute by its local name).
//
// Attributes are looked up one name at a time: a lookup costs one hash of the name, while reading them all costs
// time quadratic in their number (QDom's item(i) walks its hash from the start). They are read whole only when a
// namespaced attribute hides one of the name asked for, or at once when there are none.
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

    // Elements with more attributes than this are looked up by name: every element that has any.
    static constexpr int maxReadWhole = 0;

private:
    // The value of the attribute without namespace of this name, or in the XML namespace; nullopt when absent.
    std::optional<QString> plain(const QString& name) const;
    std::optional<QString> inXmlNamespace(const QString& localName) const;
    // The attribute of a name as written: plain, or "xml:" and a local name.
    std::optional<QString> written(const QString& name) const;
    // Whether, while lookups go by name, the element has no attribute of this local name in any namespace.
    bool absent(const QString& localName) const;
    void readWhole() const;
    const QString* valueOf(QStringView prefix, QStringView name) const;

    // Set while lookups go by name; QDom's lookups are not const.
    mutable QDomElement element;
    // Each attribute by its name, with "xml:" before the local name of one in the XML namespace, once read whole.
    mutable QVarLengthArray<std::pair<QString, QString>, 8> entries;
    mutable bool read = false;
};

} // namespace xmpp::qdom_helper
