#pragma once
// Recorded XMPP server streams (tests/xmpp/data/*.xml) read as one namespace-aware DOM document, so a test
// can take the stanzas a real server sends by their id.

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QString>

namespace mahjong::test {

class XmppTranscript
{
public:
    explicit XmppTranscript(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot open transcript %s", qPrintable(path));
        QByteArray xml = file.readAll();
        // A recording may stop before the server closed its stream.
        if (!xml.contains("</stream:stream>"))
            xml += "</stream:stream>";
        QString error;
        if (!document.setContent(xml, true, &error))
            qFatal("transcript %s is not XML: %s", qPrintable(path), qPrintable(error));
    }

    // The top-level stanza with this name and id attribute; null when there is none.
    QDomElement stanza(const QString& name, const QString& id) const
    {
        for (QDomElement element = document.documentElement().firstChildElement(name); !element.isNull();
             element = element.nextSiblingElement(name)) {
            if (element.attribute(QStringLiteral("id")) == id)
                return element;
        }
        return {};
    }

    // The payload of an iq: its first child element.
    QDomElement payload(const QString& iqId) const { return stanza(QStringLiteral("iq"), iqId).firstChildElement(); }

private:
    QDomDocument document;
};

} // namespace mahjong::test
