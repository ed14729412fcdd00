#pragma once

#include <QString>

class QXmlStreamWriter;

namespace xmpp::qdom_helper::writer {

// Writes one element around a scope: the start tag (with `namespaceUri` as the element's default namespace
// unless it is null) on construction, the end tag on destruction, also when an exception unwinds the scope.
class Element
{
public:
    Element(QXmlStreamWriter& writer, const QString& name, const QString& namespaceUri = QString());
    ~Element();

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

private:
    QXmlStreamWriter& writer;
};

} // namespace xmpp::qdom_helper::writer
