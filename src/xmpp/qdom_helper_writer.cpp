/*
 * Ties start and end tags to object lifetime, so nested scopes close their elements in the right
 * order.
 */
#include "xmpp/qdom_helper_writer.h"

namespace xmpp::qdom_helper::writer {

Element::Element(XmlWriter& writer, const QString& name, const QString& namespaceUri)
    : writer(writer)
{
    writer.writeStartElement(name);
    if (!namespaceUri.isNull())
        writer.writeDefaultNamespace(namespaceUri);
}

Element::~Element()
{
    writer.writeEndElement();
}

} // namespace xmpp::qdom_helper::writer
