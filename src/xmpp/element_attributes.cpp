/*
 * Looks up an element's attributes while keeping those of foreign namespaces from being taken for
 * plain ones. Lookups start by asking QDom for a single name; when a namespaced attribute turns up
 * in place of a plain one, readWhole copies the acceptable attributes into entries and sets read,
 * and later lookups use that copy. The copy is made at most once and does not follow later changes
 * to the element.
 */
#include "xmpp/element_attributes.h"

#include "xmpp/namespaces.h"

#include <QDomNamedNodeMap>

namespace xmpp::qdom_helper {

namespace {

// Turns a null value into an empty one, because named() reserves null text for an absent
// attribute.
QString presentValue(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

// An element without attributes counts as read from the start, so lookups search the empty entries
// and never ask QDom.
ElementAttributes::ElementAttributes(const QDomElement& element)
    : element(element)
    , read(!element.hasAttributes())
{
}

// Appends without clearing, so it may run only while read is false. Attributes in other namespaces
// are left out, which is what hides them from later lookups.
void ElementAttributes::readWhole() const
{
    const QDomNamedNodeMap attributes = element.attributes();
    const int count = attributes.length();
    for (int i = 0; i < count; ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString namespaceUri = attribute.namespaceURI();
        if (namespaceUri.isEmpty())
            entries.append({attribute.name(), attribute.value()});
        else if (namespaceUri == ns::xml)
            entries.append({QStringLiteral("xml:") + attribute.localName(), attribute.value()});
    }
    read = true;
}

const QString* ElementAttributes::valueOf(QStringView prefix, QStringView name) const
{
    for (const auto& [key, value] : entries) {
        // Compares with prefix and name joined, without building that string: "xml:" and "lang"
        // match only a key of 8 characters.
        if (key.size() == prefix.size() + name.size() && key.startsWith(prefix) && key.endsWith(name))
            return &value;
    }
    return nullptr;
}

bool ElementAttributes::absent(const QString& localName) const
{
    // QDom files an attribute in a namespace under its local name, so a name it has nothing under is absent in
    // every namespace.
    return !read && element.attributeNode(localName).isNull();
}

std::optional<QString> ElementAttributes::plain(const QString& name) const
{
    if (!read) {
        const QDomAttr attribute = element.attributeNode(name);
        if (attribute.isNull())
            return std::nullopt;
        // A namespaced attribute found here may hide a plain one of the same name, so only the
        // full read below can settle the answer.
        if (attribute.namespaceURI().isEmpty())
            return attribute.value();
        readWhole();
    }
    const QString* value = valueOf({}, name);
    return value ? std::optional<QString>(*value) : std::nullopt;
}

std::optional<QString> ElementAttributes::inXmlNamespace(const QString& localName) const
{
    if (!read) {
        // One lookup by local name settles the common miss before the search by namespace.
        if (absent(localName))
            return std::nullopt;
        const QDomAttr attribute = element.attributeNodeNS(ns::xml, localName);
        return attribute.isNull() ? std::nullopt : std::optional<QString>(attribute.value());
    }
    const QString* value = valueOf(u"xml:", localName);
    return value ? std::optional<QString>(*value) : std::nullopt;
}

QString ElementAttributes::named(const QString& localName, bool* found) const
{
    std::optional<QString> value = plain(localName);
    // Without a plain attribute of this name nothing was read whole, and QDom's lookup found nothing under the
    // name at all.
    if (!value && read)
        value = inXmlNamespace(localName);
    if (found)
        *found = value.has_value();
    return value ? presentValue(*value) : QString();
}

std::optional<QString> ElementAttributes::written(const QString& name) const
{
    static const QString xmlPrefix = QStringLiteral("xml:");
    // Once read, entries hold the key "xml:lang" whole and plain() finds it as it stands; before
    // that, the prefix is cut off and "lang" is asked for in the XML namespace.
    if (!read && name.startsWith(xmlPrefix))
        return inXmlNamespace(name.mid(xmlPrefix.size()));
    return plain(name);
}

QString ElementAttributes::value(const QString& name) const
{
    return written(name).value_or(QString());
}

bool ElementAttributes::contains(const QString& name) const
{
    return written(name).has_value();
}

} // namespace xmpp::qdom_helper
