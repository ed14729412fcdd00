#include "xmpp/element_attributes.h"

#include "xmpp/namespaces.h"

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
    for (int i = 0; i < count; ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString namespaceUri = attribute.namespaceURI();
        if (namespaceUri.isEmpty())
            entries.append({attribute.name(), attribute.value()});
        else if (namespaceUri == ns::xml)
            entries.append({QStringLiteral("xml:") + attribute.localName(), attribute.value()});
    }
}

const QString* ElementAttributes::valueOf(QStringView prefix, QStringView name) const
{
    for (const auto& [key, value] : entries) {
        if (key.size() == prefix.size() + name.size() && key.startsWith(prefix) && key.endsWith(name))
            return &value;
    }
    return nullptr;
}

QString ElementAttributes::named(const QString& localName, bool* found) const
{
    const QString* value = valueOf({}, localName);
    if (!value)
        value = valueOf(u"xml:", localName);
    if (found)
        *found = value != nullptr;
    return value ? presentValue(*value) : QString();
}

QString ElementAttributes::value(const QString& name) const
{
    const QString* value = valueOf({}, name);
    return value ? *value : QString();
}

bool ElementAttributes::contains(const QString& name) const
{
    return valueOf({}, name) != nullptr;
}

} // namespace xmpp::qdom_helper
