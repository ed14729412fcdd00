#include "xmpp/qdom_helper.h"

#include "xmpp/element_attributes.h"

namespace xmpp::qdom_helper {

QDomElement findElementNS(QDomElement element, const QString& namespaceUri, const QString& localName)
{
    while (!element.isNull()) {
        if (element.namespaceURI() == namespaceUri)
            return element;
        element = nextSiblingElementNamed(element, localName);
    }
    return {};
}

QDomElement firstChildElementNS(const QDomNode& parent, const QString& namespaceUri, const QString& localName)
{
    return findElementNS(firstChildElementNamed(parent, localName), namespaceUri, localName);
}

QDomElement nextSiblingElementNS(const QDomElement& element, const QString& namespaceUri, const QString& localName)
{
    return findElementNS(nextSiblingElementNamed(element, localName), namespaceUri, localName);
}

QDomElement firstChildElementNamed(const QDomNode& parent, const QString& localName)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.localName() == localName)
            return child;
    }
    return {};
}

QDomElement nextSiblingElementNamed(const QDomElement& element, const QString& localName)
{
    for (QDomElement sibling = element.nextSiblingElement(); !sibling.isNull();
         sibling = sibling.nextSiblingElement()) {
        if (sibling.localName() == localName)
            return sibling;
    }
    return {};
}

bool hasDescendantNS(const QDomElement& element, const QString& namespaceUri, const QString& localName)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if ((child.localName() == localName && child.namespaceURI() == namespaceUri)
            || hasDescendantNS(child, namespaceUri, localName))
            return true;
    }
    return false;
}

QString attributeNamed(const QDomElement& element, const QString& localName, bool* found)
{
    return ElementAttributes(element).named(localName, found);
}

} // namespace xmpp::qdom_helper
