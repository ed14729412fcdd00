#pragma once

#include <QDomElement>
#include <QString>

// DOM lookups shared by every reader of received XMPP elements. Names are compared by local name (the part
// after a prefix), namespaces as exact strings, so `<stream:error>` is found as "error" and xml:lang as "lang".
namespace xmpp::qdom_helper {

// From `element` on, the first element (itself or a following sibling named `localName`) in `namespaceUri`.
// Callers pass an element that already has the wanted local name; a null element when there is none.
QDomElement findElementNS(QDomElement element, const QString& namespaceUri, const QString& localName);

// The first child element of `parent` with this local name in this namespace; null when there is none.
QDomElement firstChildElementNS(const QDomNode& parent, const QString& namespaceUri, const QString& localName);

// The next sibling element of `element` with this local name in this namespace; null when there is none.
QDomElement nextSiblingElementNS(const QDomElement& element, const QString& namespaceUri, const QString& localName);

// The same lookups by local name alone, in any namespace.
QDomElement firstChildElementNamed(const QDomNode& parent, const QString& localName);
QDomElement nextSiblingElementNamed(const QDomElement& element, const QString& localName);

// Whether some descendant of `element` (at any depth) has this local name and namespace.
bool hasDescendantNS(const QDomElement& element, const QString& namespaceUri, const QString& localName);

// The attribute without prefix of this name, or the one of this local name in the XML namespace (xml:lang is
// found as "lang"); `found` tells an absent attribute (null text) from a present empty one. For several
// attributes of one element, ElementAttributes reads them once.
QString attributeNamed(const QDomElement& element, const QString& localName, bool* found = nullptr);

} // namespace xmpp::qdom_helper
