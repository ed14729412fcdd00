#include "xmpp/element_attributes.h"

#include <QDomNamedNodeMap>

namespace xmpp::qdom_helper {

namespace {

QString presentValue(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

ElementAttributes::ElementAttributes(const QDomElement& element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    const int count = attributes.length();
    if (count > scanLimit) {
        // item(i) walks QDom's hash from its start: reading many attributes that way takes quadratic time.
        this->element = element;
        return;
    }
    scanned = true;
    for (int i = 0; i < count; ++i) {
        // An attribute's name() is the key QDom files it under, unlike nodeName(), which adds the prefix.
        const QDomAttr attribute = attributes.item(i).toAttr();
        entries.append({attribute.name(), attribute.value()});
    }
}

const QString* ElementAttributes::valueOf(QStringView prefix, QStringView name) const
{
    // Where two attributes share a key (the same local name in two namespaces), QDom finds the one added last,
    // which is also the first its map yields.
    for (const auto& [key, value] : entries) {
        if (key.size() == prefix.size() + name.size() && key.startsWith(prefix) && key.endsWith(name))
            return &value;
    }
    return nullptr;
}

QString ElementAttributes::named(const QString& localName, bool* found) const
{
    if (!scanned) {
        QDomElement handle = element; // QDom's lookups are not const.
        QDomAttr attribute = handle.attributeNode(localName);
        if (attribute.isNull())
            attribute = handle.attributeNode(QStringLiteral("xml:") + localName);
        if (found)
            *found = !attribute.isNull();
        return attribute.isNull() ? QString() : presentValue(attribute.value());
    }
    const QString* value = valueOf({}, localName);
    if (!value)
        value = valueOf(u"xml:", localName);
    if (found)
        *found = value != nullptr;
    return value ? presentValue(*value) : QString();
}

QString ElementAttributes::value(const QString& name) const
{
    if (!scanned)
        return element.attribute(name);
    const QString* value = valueOf({}, name);
    return value ? *value : QString();
}

bool ElementAttributes::contains(const QString& name) const
{
    return scanned ? valueOf({}, name) != nullptr : element.hasAttribute(name);
}

} // namespace xmpp::qdom_helper
