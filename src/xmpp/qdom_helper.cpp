/*
 * Finds elements among a node's children, siblings and deeper descendants by local name, with or
 * without a namespace. The named lookups share one sibling walk, and the namespace lookups step
 * through its hits until the namespace fits as well. QDom gives local names only to nodes made
 * with namespace processing, so a document parsed without it yields no matches. A null parent or
 * element simply gives a null result.
 */
#include "xmpp/qdom_helper.h"

#include "xmpp/element_attributes.h"

namespace xmpp::qdom_helper {

namespace {

// From `node` on through its following siblings, the first element with this local name. A walk over plain
// nodes copies fewer handles than QDom's element walks.
QDomElement elementNamedFrom(QDomNode node, const QString& localName)
{
    for (; !node.isNull(); node = node.nextSibling()) {
        // The node type is checked first because text and comments also appear among the siblings.
        if (node.isElement() && node.localName() == localName)
            return node.toElement();
    }
    return {};
}

} // namespace

QDomElement findElementNS(QDomElement element, const QString& namespaceUri, const QString& localName)
{
    while (!element.isNull()) {
        if (element.namespaceURI() == namespaceUri)
            return element;
        // With siblings x in namespace A and x in namespace B, a search for B takes one step here,
        // then returns the second.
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
    return elementNamedFrom(parent.firstChild(), localName);
}

QDomElement nextSiblingElementNamed(const QDomElement& element, const QString& localName)
{
    return elementNamedFrom(element.nextSibling(), localName);
}

bool hasDescendantNS(const QDomElement& element, const QString& namespaceUri, const QString& localName)
{
    // Depth-first: each child is tested before its own subtree, and the first match ends the
    // search. The starting element itself is not tested, and recursion goes as deep as the
    // elements are nested.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        if ((child.localName() == localName && child.namespaceURI() == namespaceUri)
            || hasDescendantNS(child.toElement(), namespaceUri, localName))
            return true;
    }
    return false;
}

QString attributeNamed(const QDomElement& element, const QString& localName, bool* found)
{
    return ElementAttributes(element).named(localName, found);
}

} // namespace xmpp::qdom_helper
