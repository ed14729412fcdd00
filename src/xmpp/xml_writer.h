#pragma once

#include <QString>
#include <QXmlStreamWriter>

namespace xmpp {

// The text with every character that XML 1.0 does not allow replaced by U+FFFD: lone surrogates (a line edit
// with a maximum length cuts an emoji in half), C0 controls other than tab, newline and carriage return, and
// U+FFFE/U+FFFF. Valid surrogate pairs stay whole; a text with nothing to replace is returned as it is.
QString xmlSafeText(const QString& text);

// The writer of everything the client sends. Qt 6.4's QXmlStreamWriter writes broken markup for a lone
// surrogate (for that element and every later one), so every text and attribute value passes through
// xmlSafeText first. QXmlStreamWriter is a private base: nothing can write text past the cleaning.
class XmlWriter : private QXmlStreamWriter
{
public:
    using QXmlStreamWriter::QXmlStreamWriter;

    using QXmlStreamWriter::hasError;
    using QXmlStreamWriter::setAutoFormatting;
    using QXmlStreamWriter::setDevice;
    using QXmlStreamWriter::writeDefaultNamespace;
    using QXmlStreamWriter::writeEmptyElement;
    using QXmlStreamWriter::writeEndDocument;
    using QXmlStreamWriter::writeEndElement;
    using QXmlStreamWriter::writeNamespace;
    using QXmlStreamWriter::writeStartDocument;
    using QXmlStreamWriter::writeStartElement;

    void writeAttribute(const QString& qualifiedName, const QString& value);
    void writeAttribute(const QString& namespaceUri, const QString& name, const QString& value);
    void writeCharacters(const QString& text);
    void writeTextElement(const QString& qualifiedName, const QString& text);
    void writeTextElement(const QString& namespaceUri, const QString& name, const QString& text);
};

} // namespace xmpp
