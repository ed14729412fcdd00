#pragma once

#include "xmpp/xml_writer.h"

#include <QString>

namespace xmpp::qdom_helper::writer {

// Writes one element around a scope: the start tag (with `namespaceUri` as the element's default namespace
// unless it is null) on construction, the end tag on destruction, also when an exception unwinds the scope.
class Element
{
public:
    Element(XmlWriter& writer, const QString& name, const QString& namespaceUri = QString());
    ~Element();

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

private:
    XmlWriter& writer;
};

} // namespace xmpp::qdom_helper::writer
