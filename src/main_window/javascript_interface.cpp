#include "main_window/javascript_interface.h"

#include "base/log.h"
#include "main_window/web_origins.h"

#include <QDebug>
#include <QRegularExpression>
#include <QWebEnginePage>

namespace {

// Page arguments are short; anything longer is not one of the service's values.
constexpr qsizetype maxArgumentLength = 2048;

} // namespace

JavascriptInterface::JavascriptInterface(QObject* parent) : QObject(parent) {}

void JavascriptInterface::setMahjongHost(const QString& mahjongHost)
{
    host = mahjongHost;
}

void JavascriptInterface::setCallerPage(QWebEnginePage* page)
{
    callerPage = page;
}

bool JavascriptInterface::isKnownTab(const QString& tab)
{
    static const QStringList tabs{QStringLiteral("welcome"), QStringLiteral("lobby"), QStringLiteral("tournament"),
                                  QStringLiteral("preferences"), QStringLiteral("friends"), QStringLiteral("howto")};
    return tabs.contains(tab);
}

bool JavascriptInterface::isLobbyPath(const QString& path)
{
    // "/Regular/Classic-single/4/": names of letters, digits, "_", "-" and ".", each behind a slash and
    // none of dots alone, closed by a slash. Anchored at the true end: "$" would let a final line break through.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral(R"((?:/(?!\.+/)[A-Za-z0-9_.\-]{1,64}){1,16}/)")));
    return path.size() <= maxArgumentLength && shape.match(path).hasMatch();
}

bool JavascriptInterface::isBrowserLink(const QString& link)
{
    // The main window expands and checks the rest; here only the kind of link is held to the three
    // the client follows, compared as it compares them (case-sensitive prefixes).
    if (link.size() > maxArgumentLength)
        return false;
    for (const char* prefix : {"http://", "https://", "client://"})
        if (link.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

bool JavascriptInterface::callerTrusted(const char* call) const
{
    const QUrl origin = callerPage ? callerPage->url() : QUrl();
    if (callerPage && isTrustedPageOrigin(origin))
        return true;
    qWarning("%sweb page call %s dropped: untrusted page %s", logInfoTag, call,
             qUtf8Printable(origin.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
    return false;
}

void JavascriptInterface::dropValue(const char* call, const QString& value)
{
    qWarning("%sweb page call %s dropped: unexpected value \"%s\"", logInfoTag, call,
             qUtf8Printable(value.left(80)));
}

void JavascriptInterface::displayTab(QString tab)
{
    if (!callerTrusted("displayTab"))
        return;
    if (!isKnownTab(tab))
        return dropValue("displayTab", tab);
    emit onDisplayTab(tab);
}

void JavascriptInterface::joinTable(QString adress)
{
    if (!callerTrusted("joinTable"))
        return;
    if (!isLobbyPath(adress))
        return dropValue("joinTable", adress);
    emit onJoinTable(adress);
}

void JavascriptInterface::launchBrowser(QString adress)
{
    if (!callerTrusted("launchBrowser"))
        return;
    if (!isBrowserLink(adress))
        return dropValue("launchBrowser", adress);
    emit onLaunchBrowser(adress);
}

void JavascriptInterface::displayTournament(qint32 persistentId)
{
    if (!callerTrusted("displayTournament"))
        return;
    if (persistentId <= 0)
        return dropValue("displayTournament", QString::number(persistentId));
    emit onDisplayTournament(persistentId);
}

void JavascriptInterface::close()
{
    if (callerTrusted("close"))
        emit onClose();
}
