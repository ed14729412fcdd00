#pragma once

#include <QString>
#include <QXmlStreamReader>

// Reads the next token of XML from outside, which may carry no entity of its own: a document type
// declaration with an internal subset (where entities are declared) or any entity reference fails
// the reader at once, before anything could be expanded. A plain declaration such as
// "<!DOCTYPE info>" declares nothing and is read past; an external subset is never fetched.
inline QXmlStreamReader::TokenType readNextRestricted(QXmlStreamReader& reader)
{
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
        if (reader.text().contains(u'[') || !reader.entityDeclarations().isEmpty()
            || !reader.notationDeclarations().isEmpty())
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
        break;
    case QXmlStreamReader::EntityReference:
        reader.raiseError(QStringLiteral("entity references are not accepted"));
        break;
    default:
        break;
    }
    return reader.tokenType();
}
