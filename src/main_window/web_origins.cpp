/*
 * Sorts page addresses by scheme, host and port. One stored host setting, parsed anew at each
 * check, decides which web pages isTrustedPageOrigin accepts; isLoadablePageUrl does not look at
 * it, so a page may be loadable without being accepted there. The loopback test is shared by all
 * the rules for plain http.
 */
#include "main_window/web_origins.h"

#include "base/log.h"

#include <QHostAddress>

namespace {

QString& webHostSetting()
{
    static QString hostAndPort;
    return hostAndPort;
}

// A missing port counts as the scheme's default: for https, "host" equals "host:443" but not
// "host:8443". An empty setting matches no address.
bool sameHostAndPort(const QUrl& url, const QUrl& webHost, int defaultPort)
{
    return !webHost.host().isEmpty() && url.host().compare(webHost.host(), Qt::CaseInsensitive) == 0
           && url.port(defaultPort) == webHost.port(defaultPort);
}

} // namespace

void setTrustedWebHost(const QString& hostAndPort)
{
    webHostSetting() = hostAndPort;
}

QString trustedWebHost()
{
    return webHostSetting();
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isTrustedPageOrigin(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String(localWwwScheme))
        return true;
    // A bare host and port parse as the authority of a scheme-relative address.
    const QUrl webHost(QStringLiteral("//") + webHostSetting(), QUrl::StrictMode);
    if (!webHost.isValid())
        return false;
    if (scheme == QLatin1String("https"))
        return sameHostAndPort(url, webHost, 443);
    if (scheme == QLatin1String("http"))
        return isLoopbackHost(url.host()) && sameHostAndPort(url, webHost, 80);
    return false;
}

QUrl secureWebUrl(const QUrl& url)
{
    if (url.scheme() != QLatin1String("http") || isLoopbackHost(url.host()))
        return url;
    // Other ports are kept: http on port 8080 becomes https on port 8080.
    QUrl secure = url;
    secure.setScheme(QStringLiteral("https"));
    // An explicit port 80 belongs to plain http; https then takes its own default.
    if (secure.port() == 80)
        secure.setPort(-1);
    return secure;
}

bool isLoadablePageUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String(localWwwScheme))
        return true;
    if (scheme == QLatin1String("http"))
        return isLoopbackHost(url.host());
    // The empty page, and the document a frame's own "srcdoc" gives it: neither comes from an address.
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc");
    return false;
}

QString pageUrlForLog(const QUrl& url)
{
    const QString scheme = url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme();
    return url.host().isEmpty() ? scheme : scheme + QStringLiteral("://") + url.host();
}

void logRefusedPageAddress(const QUrl& url)
{
    qWarning("%sweb page address refused: %s", logInfoTag, qUtf8Printable(pageUrlForLog(url)));
}
