// Fuzzes the two checks that decide what a page may reach: the origin check, which lets only the
// client's own pages and the service's web host talk to the client object, and the path check of
// "localwww:" addresses, which keeps the built-in pages' files inside their tree. The input is the
// web host as the command line gives it, a NUL byte, and a page address.
//
// A trusted origin is a built-in page, or the web host itself (its host and port) over https, or
// over plain http on loopback; the path, query and fragment of an address never change the answer.
// A file path that passes names the tree's root or files below it: no "..", no empty or "." names,
// no backslash or NUL, nothing absolute.

#include "seed_check.h"

#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_origins.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkOrigin(const QString& webHost, const QUrl& url)
{
    setTrustedWebHost(webHost);
    const bool trusted = isTrustedPageOrigin(url);
    const QString scheme = url.scheme();
    if (trusted && scheme != QLatin1String("localwww")) {
        if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
            std::abort();
        if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
            std::abort();
        const QUrl host(QStringLiteral("//") + webHost, QUrl::StrictMode);
        const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
        if (url.host().isEmpty() || url.host().compare(host.host(), Qt::CaseInsensitive) != 0
            || url.port(defaultPort) != host.port(defaultPort))
            std::abort();
    }
    // Only the origin counts.
    QUrl elsewhere = url;
    elsewhere.setPath(QStringLiteral("/other/page.html"));
    elsewhere.setQuery(QString());
    elsewhere.setFragment(QString());
    if (elsewhere.isValid() && isTrustedPageOrigin(elsewhere) != trusted)
        std::abort();
    // The web host's own pages are trusted over https.
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*(:[0-9]{1,5})?$"));
    if (plainHost.match(webHost).hasMatch() && QUrl(QStringLiteral("//") + webHost, QUrl::StrictMode).isValid()
        && !isTrustedPageOrigin(QUrl(QStringLiteral("https://") + webHost + QStringLiteral("/welcome.html"))))
        std::abort();
}

void checkFilePath(const QUrl& url)
{
    const QString relative = LocalWwwSchemeHandler::relativeFilePath(url);
    // "." is the tree's root, a folder, which the handler does not serve.
    if (relative.isEmpty() || relative == QLatin1String("."))
        return;
    if (relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0))
        || QDir::cleanPath(relative) != relative)
        std::abort();
    for (const QString& name : relative.split(QLatin1Char('/')))
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            std::abort();
    if (!QDir::cleanPath(QStringLiteral("/tree/") + relative).startsWith(QLatin1String("/tree/")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Refusals refusals;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype separator = bytes.indexOf('\0');
    if (separator < 0) {
        refusals.refuse("no NUL between the web host and the address");
        return 0;
    }
    const QString webHost = QString::fromUtf8(bytes.left(separator));
    const QString address = QString::fromUtf8(bytes.mid(separator + 1));
    const QUrl url(address);
    checkOrigin(webHost, url);
    checkFilePath(url);
    // The same path behind the scheme, as the engine asks for a built-in page's files.
    checkFilePath(QUrl(QStringLiteral("localwww:") + address));
    return 0;
}
