/*
 * Runs a version check from request to result. check() starts the download, the loader's signals
 * bring back failure or bytes, and fileSucceeded() parses them, picks the entry for the set system
 * and compares its build with this one. setUrl() and setSystemInfo() must come before check(): the
 * default system is UNKNOWN, for which nothing is loaded. Results without a newer client go
 * through finish().
 */
#include "app/version_checker.h"

#include "app/client_version.h"
#include "app/versions_config.h"

#include "base/log.h"

#include <QDebug>

#include <algorithm>

namespace {

// A path on the versions file's own host, or a link of its own.
QUrl downloadLink(const QString& clientUrl, const QUrl& versionsUrl)
{
    // A leading slash marks a path: "/get/a.zip" takes scheme, host and port from the versions
    // file's URL, while other texts are parsed as URLs by themselves.
    if (!clientUrl.startsWith(u'/'))
        return QUrl(clientUrl, QUrl::TolerantMode);
    QUrl link;
    link.setScheme(versionsUrl.scheme());
    link.setHost(versionsUrl.host());
    // port() is -1 when the URL names none, and setting -1 leaves the link without one too.
    link.setPort(versionsUrl.port());
    link.setPath(clientUrl);
    return link;
}

} // namespace

VersionChecker::VersionChecker(Clock& clock)
    : loader(clock)
{
    connect(&loader, &FileLoader::failed, this, &VersionChecker::fileFailed);
    connect(&loader, &FileLoader::succeeded, this, &VersionChecker::fileSucceeded);
}

void VersionChecker::setUrl(const QUrl& newUrl)
{
    // Kept for the log and as the base of download links.
    url = newUrl;
    loader.setUrl(newUrl);
}

void VersionChecker::setSystemInfo(const system_info_t& newSystemInfo)
{
    systemInfo = newSystemInfo;
}

void VersionChecker::check()
{
    emit started();
    if (systemInfo.platform != platform::UNKNOWN) {
        loader.load();
        return;
    }
    qDebug("won't look for new client version for unknown platform");
    finish(VersionCheckerResult::NoNewVersion);
}

void VersionChecker::fileFailed()
{
    qDebug().noquote() << "Error loading versions xml for" << url.toString();
    finish(VersionCheckerResult::Error);
}

void VersionChecker::fileSucceeded(const QByteArray& byteArray)
{
    if (byteArray.isEmpty()) {
        qDebug().noquote() << "got empty reply for" << url.toString();
        finish(VersionCheckerResult::Error);
        return;
    }
    QString error;
    const std::optional<config_t> config = readVersionsConfig(byteArray, error);
    if (!config) {
        qWarning().noquote() << error;
        finish(VersionCheckerResult::Error);
        return;
    }

    const QString platform = platformKey(systemInfo.platform);
    const QString os = osText(systemInfo);
    const QString osVersion = osVersionText(systemInfo);
    qDebug().noquote() << "checking for new client with config," << "platform:" << logQuoted(platform) << "os:"
                       << logQuoted(os) << "version:" << logQuoted(osVersion);

    const auto [first, last] = config->osEntries.equal_range(platform);
    // The first match wins, so an entry for one version must stand before a general one: after "os
    // x" with an empty version, "os x" for "10.5" is never reached.
    const auto entry = std::find_if(first, last, [&](const auto& candidate) {
        const os_t& entryOs = candidate.second;
        return entryOs.name == os && (entryOs.version.isEmpty() || entryOs.version == osVersion);
    });
    if (entry == last) {
        qDebug().noquote() << "found no matching os for" << logQuoted(platform) << logQuoted(os) << logQuoted(osVersion);
        finish(VersionCheckerResult::NoNewVersion);
        return;
    }

    // at() finds the id, since the parser refuses an os entry whose client is not in the map.
    const client_t& client = config->clients.at(entry->second.clientId);
    if (client.version > clientVersion) {
        qDebug("new client version found");
        emit finished(VersionCheckerResult::NewVersionFound, client.description, downloadLink(client.url, url),
                      client.required);
        return;
    }
    qDebug("no new client version found");
    finish(VersionCheckerResult::NoNewVersion);
}

void VersionChecker::finish(VersionCheckerResult result)
{
    emit finished(result, QString(), QUrl(), false);
}
