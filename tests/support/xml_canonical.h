#pragma once
// XML compared by content: elements by namespace and local name, attributes sorted by namespace and name,
// prefixes, namespace declarations, quoting and blank text between elements ignored.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace mahjong::test {

inline QString canonicalXml(const QByteArray& xml)
{
    if (xml.trimmed().isEmpty())
        return {};
    QXmlStreamReader reader(xml);
    QString out;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QStringList attributes;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                attributes << QStringLiteral(" {%1}%2=\"%3\"")
                                  .arg(attribute.namespaceUri(), attribute.name(), attribute.value().toString().toHtmlEscaped());
            }
            std::sort(attributes.begin(), attributes.end());
            out += QStringLiteral("<{%1}%2%3>").arg(reader.namespaceUri(), reader.name(), attributes.join(QString()));
        } else if (reader.isEndElement()) {
            out += QStringLiteral("</{%1}%2>").arg(reader.namespaceUri(), reader.name());
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            out += reader.text().toString().toHtmlEscaped();
        }
    }
    if (reader.hasError())
        return QStringLiteral("not XML (%1): %2").arg(reader.errorString(), QString::fromUtf8(xml));
    return out;
}

} // namespace mahjong::test
