#pragma once

#include <QString>
#include <QXmlStreamReader>

// Reads the next token of XML from outside, which may carry no document type declaration and no
// entity of its own: either fails the reader at once, before anything could be expanded.
inline QXmlStreamReader::TokenType readNextRestricted(QXmlStreamReader& reader)
{
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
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
