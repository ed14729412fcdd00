/*
 * Reads the versions file in one forward pass over the XML. run() hands each start tag to
 * startElement(), whose readers fill the maps of config, while client and platformBase remember
 * the open element that a description or os entry belongs to. A broken rule goes through fail()
 * into the reader's own error state, which ends the loop just as malformed XML does, so run()
 * reports both in one place.
 */
#include "app/versions_config.h"

#include "app/restricted_xml.h"

#include <QStringList>

namespace {

// Three unsigned decimal numbers separated by "."; each keeps its low 16 bits.
std::optional<version_t> parseVersion(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    quint16 numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        // split() keeps empty parts, so "1..4" has three and is refused here.
        if (parts[i].isEmpty())
            return std::nullopt;
        for (QChar c : parts[i]) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // Wraps modulo 65536: for "65537" the last digit makes 6553 * 10 + 7, which is kept as
            // 1.
            numbers[i] = quint16(numbers[i] * 10 + (c.unicode() - u'0'));
        }
    }
    return version_t{numbers[0], numbers[1], numbers[2]};
}

class Parser
{
public:
    explicit Parser(const QByteArray& bytes) : reader(bytes) {}

    std::optional<config_t> run(QString& error)
    {
        while (!reader.atEnd()) {
            switch (readNextRestricted(reader)) {
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                // Once the parent is closed, startElement() skips a stray os or description
                // instead of reporting an error.
                if (reader.name() == u"platform")
                    platformBase.clear();
                else if (reader.name() == u"client")
                    client = nullptr;
                break;
            default:
                break;
            }
        }
        // The maps are moved out, so a Parser serves for one run.
        if (!reader.hasError())
            return std::move(config);
        error = QStringLiteral("parse error near line %1 : %2").arg(reader.lineNumber()).arg(reader.errorString());
        return std::nullopt;
    }

private:
    QString attribute(QLatin1String name) const { return reader.attributes().value(name).toString(); }

    // Ends the parse with the reason.
    void fail(const QString& reason) { reader.raiseError(reason); }

    void startElement()
    {
        const QStringView name = reader.name();
        if (name == u"client")
            readClient();
        else if (name == u"description" && client)
            readDescription();
        else if (name == u"clientdescription")
            readClientDescription();
        else if (name == u"platform")
            readPlatform();
        else if (name == u"os" && !platformBase.isEmpty())
            readOs();
    }

    void readClient()
    {
        const QString id = attribute(QLatin1String("id"));
        if (id.isEmpty())
            return fail(QStringLiteral("id attribute empty or missing"));
        if (config.clients.contains(id))
            return fail(QStringLiteral("duplicate client id"));
        const QString versionText = attribute(QLatin1String("version"));
        if (versionText.isEmpty())
            return fail(QStringLiteral("version attribute empty or missing"));
        const std::optional<version_t> version = parseVersion(versionText);
        if (!version)
            return fail(QStringLiteral("version attribute invalid"));
        const QString url = attribute(QLatin1String("url"));
        if (url.isEmpty())
            return fail(QStringLiteral("url attribute empty or missing"));
        // Only the exact text "true" counts; "1", "TRUE" or no attribute give false.
        const bool required = attribute(QLatin1String("required")) == QLatin1String("true");
        // A std::map node stays where it is when others are added, so the pointer holds until the
        // end tag clears it.
        client = &config.clients.emplace(id, client_t{*version, url, QString(), required}).first->second;
    }

    void readDescription()
    {
        // Attributes belong to the current start tag and must be read before readElementText()
        // moves the reader to the end tag.
        const QString referenced = attribute(QLatin1String("clientdescriptionid"));
        if (!referenced.isEmpty()) {
            const auto found = config.descriptions.find(referenced);
            if (found == config.descriptions.end())
                return fail(QStringLiteral("client description id not found"));
            client->description += found->second;
        }
        // Added to what is there: shared "New. " and own "Faster." give "New. Faster.", and a
        // second description element goes after that. A child element inside the text is an error.
        client->description += reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }

    void readClientDescription()
    {
        const QString id = attribute(QLatin1String("id"));
        if (id.isEmpty())
            return fail(QStringLiteral("id attribute empty or missing"));
        if (config.descriptions.contains(id))
            return fail(QStringLiteral("duplicate client description id"));
        config.descriptions[id] = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }

    void readPlatform()
    {
        platformBase = attribute(QLatin1String("base"));
        if (platformBase.isEmpty())
            fail(QStringLiteral("base attribute empty or missing"));
    }

    void readOs()
    {
        const QString name = attribute(QLatin1String("name"));
        if (name.isEmpty())
            return fail(QStringLiteral("name attribute empty or missing"));
        const QString clientId = attribute(QLatin1String("clientid"));
        if (clientId.isEmpty())
            return fail(QStringLiteral("clientId attribute empty or missing"));
        const QString version = attribute(QLatin1String("version"));
        // VersionChecker relies on this check when it looks the id up with at().
        if (!config.clients.contains(clientId))
            return fail(QStringLiteral("client id not found"));
        // An equal key is inserted after those present, which keeps the document order that the
        // choice of the first match depends on.
        config.osEntries.emplace(platformBase, os_t{name, version, clientId});
    }

    QXmlStreamReader reader;
    config_t config;
    client_t* client = nullptr;
    QString platformBase;
};

} // namespace

std::optional<config_t> readVersionsConfig(const QByteArray& bytes, QString& error)
{
    return Parser(bytes).run(error);
}
