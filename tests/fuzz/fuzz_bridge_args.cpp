// Fuzzes the checks that stand between a page's script and the client: the bridge's argument
// checks (tab names, lobby paths, links) and the page addresses the web views load. Each accepted
// value is held against a second, plain description of what may pass: a lobby path of short names,
// a link of the three kinds the client follows, an address of the kinds a page may have, logged
// without its path or query.

#include "main_window/javascript_interface.h"
#include "main_window/web_origins.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'
           || c == u'-';
}

// "/a/b-c/4/": up to 16 names of 1 to 64 such characters, none of dots alone, each behind a slash,
// and a closing slash.
bool plainLobbyPath(const QString& path)
{
    if (path.size() < 2 || path.size() > 2048 || !path.startsWith(u'/') || !path.endsWith(u'/'))
        return false;
    const QStringList names = path.mid(1, path.size() - 2).split(u'/');
    if (names.size() > 16)
        return false;
    for (const QString& name : names) {
        if (name.isEmpty() || name.size() > 64 || name.count(u'.') == name.size())
            return false;
        for (const QChar c : name)
            if (!isNameCharacter(c))
                return false;
    }
    return true;
}

bool plainBrowserLink(const QString& link)
{
    return link.size() <= 2048
           && (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))
               || link.startsWith(QLatin1String("client://")));
}

void checkAddress(const QString& text)
{
    const QUrl url(text);
    const QUrl secure = secureWebUrl(url);
    if (isLoadablePageUrl(secure)) {
        const QString scheme = secure.scheme();
        const bool allowed = scheme == QLatin1String("https") || scheme == QLatin1String("localwww")
                             || (scheme == QLatin1String("http") && isLoopbackHost(secure.host()))
                             || (scheme == QLatin1String("about")
                                 && (secure.path() == QLatin1String("blank") || secure.path() == QLatin1String("srcdoc")));
        if (!allowed)
            std::abort();
    }
    // Never made less secure: http elsewhere than on loopback always becomes https.
    if (secure.scheme() == QLatin1String("http") && !isLoopbackHost(secure.host()))
        std::abort();
    // The log line names scheme and host only: nothing of a path, query or fragment.
    const QString logged = pageUrlForLog(url);
    const qsizetype separator = logged.indexOf(QLatin1String("://"));
    const QString rest = separator < 0 ? logged : logged.mid(separator + 3);
    if (rest.contains(u'/') || rest.contains(u'?') || rest.contains(u'#') || rest.contains(u'\n'))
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
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (JavascriptInterface::isLobbyPath(text) != plainLobbyPath(text))
        std::abort();
    if (JavascriptInterface::isBrowserLink(text) != plainBrowserLink(text))
        std::abort();
    if (JavascriptInterface::isKnownTab(text)
        && !QStringList{"welcome", "lobby", "tournament", "preferences", "friends", "howto"}.contains(text))
        std::abort();
    checkAddress(text);
    return 0;
}
