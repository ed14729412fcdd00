#include "main_window/javascript_interface.h"

#include "app/key_router.h"
#include "base/log.h"
#include "base/player_input.h"
#include "main_window/web_origins.h"

#include <QDebug>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Page arguments are short; anything longer is not one of the service's values.
constexpr qsizetype maxArgumentLength = 2048;

// How long after the player's press or key in a page a call of that page acts for him, as a browser lets
// a page act on its user's activation.
constexpr qint64 activationMs = 5000;

} // namespace

JavascriptInterface::JavascriptInterface(QObject* parent) : QObject(parent)
{
    // The widget the player's input reached is known to the router: a press or key in the page is his input for its
    // calls.
    KeyRouter::instance();
}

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

PlayerInput::Serial JavascriptInterface::activation() const
{
    // The call comes from the page's own process, after the input: it is the player's if his last input went
    // to this page a moment ago.
    const QWebEngineView* view = callerPage ? QWebEngineView::forPage(callerPage) : nullptr;
    const QObject* target = PlayerInput::lastTarget();
    for (const QObject* at = target; view && at; at = at->parent())
        if (at == view)
            return PlayerInput::sinceLast() < activationMs ? PlayerInput::last() : 0;
    return 0;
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
    const PlayerInput::Scope player(activation());
    if (!isKnownTab(tab))
        return dropValue("displayTab", tab);
    emit onDisplayTab(tab);
}

void JavascriptInterface::joinTable(QString adress)
{
    if (!callerTrusted("joinTable"))
        return;
    const PlayerInput::Scope player(activation());
    if (!isLobbyPath(adress))
        return dropValue("joinTable", adress);
    emit onJoinTable(adress);
}

void JavascriptInterface::launchBrowser(QString adress)
{
    if (!callerTrusted("launchBrowser"))
        return;
    const PlayerInput::Scope player(activation());
    if (!isBrowserLink(adress))
        return dropValue("launchBrowser", adress);
    emit onLaunchBrowser(adress);
}

void JavascriptInterface::displayTournament(qint32 persistentId)
{
    if (!callerTrusted("displayTournament"))
        return;
    const PlayerInput::Scope player(activation());
    if (persistentId <= 0)
        return dropValue("displayTournament", QString::number(persistentId));
    emit onDisplayTournament(persistentId);
}

void JavascriptInterface::close()
{
    if (!callerTrusted("close"))
        return;
    const PlayerInput::Scope player(activation());
    emit onClose();
}
