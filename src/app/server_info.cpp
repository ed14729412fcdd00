/*
 * Loads a status document and reports whether it announces downtime for this edition. The loader's
 * signals drive it: a failure is passed on as an error, while received bytes are parsed into
 * entries, from which one downtime and then one of its server-downs are chosen to give a message
 * code. Each load resets that code; non-zero announces the downtime, zero gives the signal without
 * downtime, and loadFinished comes last either way.
 */
#include "app/server_info.h"

#include "app/edition.h"
#include "app/restricted_xml.h"

#include <QXmlStreamAttributes>

#include <optional>
#include <vector>

namespace {

// What the edition rule looks at.
struct EditionEntry
{
    // True even for an empty sku, so such an entry is never taken as one of no edition.
    bool hasSku = false;
    QString sku;
};

struct ServerDown : EditionEntry
{
    QString down;
    QString message;
};

struct Downtime : EditionEntry
{
    std::vector<ServerDown> serverDowns;
};

// By name as written; an attribute given as the empty text is present.
const QXmlStreamAttribute* findAttribute(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        if (attribute.qualifiedName() == name)
            return &attribute;
    return nullptr;
}

QString attributeOr(const QXmlStreamAttributes& attributes, QLatin1String name, const QString& absent)
{
    const QXmlStreamAttribute* attribute = findAttribute(attributes, name);
    return attribute ? attribute->value().toString() : absent;
}

EditionEntry editionEntry(const QXmlStreamAttributes& attributes)
{
    const QXmlStreamAttribute* sku = findAttribute(attributes, QLatin1String("sku"));
    return {sku != nullptr, sku ? sku->value().toString() : QString()};
}

// The first entry of this edition, else the first of no edition; an entry of another edition never.
template<class Entry>
const Entry* chooseForEdition(const std::vector<Entry>& candidates)
{
    // The result points into the vector, which must outlive it.
    for (const Entry& entry : candidates)
        if (entry.hasSku && entry.sku == QLatin1String(editionWord))
            return &entry;
    for (const Entry& entry : candidates)
        if (!entry.hasSku)
            return &entry;
    return nullptr;
}

// The root's `downtime` children with their `server-down` children, in document order; nothing when
// the document is not well-formed. Names are taken as written: no namespace processing.
std::optional<std::vector<Downtime>> readDowntimes(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    std::vector<Downtime> downtimes;
    // The root is at depth 1, so downtimes count at depth 2 and server-downs at depth 3; deeper
    // namesakes are ignored.
    int depth = 0;
    bool inDowntime = false;
    while (!reader.atEnd()) {
        switch (readNextRestricted(reader)) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2 && reader.qualifiedName() == u"downtime") {
                downtimes.push_back({editionEntry(reader.attributes()), {}});
                inDowntime = true;
            } else if (depth == 3 && inDowntime && reader.qualifiedName() == u"server-down") {
                const QXmlStreamAttributes attributes = reader.attributes();
                // A bare server-down counts as down, but its code 0 announces nothing; message="1"
                // alone is enough to announce maintenance.
                downtimes.back().serverDowns.push_back({editionEntry(attributes),
                                                        attributeOr(attributes, QLatin1String("down"), QStringLiteral("true")),
                                                        attributeOr(attributes, QLatin1String("message"), QStringLiteral("0"))});
            }
            break;
        case QXmlStreamReader::EndElement:
            // Compared before the decrement, while depth still belongs to the closing element.
            // Without the reset, a server-down under a later sibling would join this downtime.
            if (depth == 2)
                inDowntime = false;
            --depth;
            break;
        default:
            break;
        }
    }
    // Entries gathered before the error are dropped, including when readNextRestricted() raised
    // it.
    if (reader.hasError())
        return std::nullopt;
    return downtimes;
}

} // namespace

ServerInfo::ServerInfo(Clock& clock)
    : loader(clock)
{
    connect(&loader, &FileLoader::started, this, &ServerInfo::loadStarted);
    connect(&loader, &FileLoader::failed, this, &ServerInfo::fileFailed);
    connect(&loader, &FileLoader::succeeded, this, &ServerInfo::fileSucceeded);
}

void ServerInfo::setUrl(const QUrl& url)
{
    loader.setUrl(url);
}

void ServerInfo::load()
{
    messageCode = 0;
    loader.load();
}

void ServerInfo::fileFailed()
{
    if (messageCode == 0)
        emit loadFinishedWithoutDowntime(true);
    emit loadFinished(true);
}

void ServerInfo::fileSucceeded(const QByteArray& byteArray)
{
    const std::optional<std::vector<Downtime>> downtimes = readDowntimes(byteArray);
    const bool error = !downtimes;
    if (downtimes) {
        if (const Downtime* downtime = chooseForEdition(*downtimes)) {
            const ServerDown* serverDown = chooseForEdition(downtime->serverDowns);
            // Only the exact text "true" counts as down, and a message that is no int gives 0. A
            // chosen downtime without a usable server-down also gives 0; other downtimes are not
            // tried.
            messageCode = serverDown && serverDown->down == QLatin1String("true") ? serverDown->message.toInt() : 0;
        }
        if (messageCode != 0)
            emit downtimeFound(messageCode == 1 ? tr("Server is down for maintenance")
                                                : tr("Server is down for unknown reasons"));
    }
    if (messageCode == 0)
        emit loadFinishedWithoutDowntime(error);
    emit loadFinished(error);
}
