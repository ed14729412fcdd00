/*
 * Puts the bridge object on a web channel and builds the injected script from two resources plus
 * the bridge's debug flag and host. These values are copied into the script text, so
 * updateClientScript() has to run again after they change. Loads by the client and navigations by
 * the page pass the same test: secureWebUrl() first, then isLoadablePageUrl() on its result.
 */
#include "main_window/bridge_page.h"

#include "base/log.h"
#include "main_window/embedded_web_profile.h"
#include "main_window/javascript_interface.h"
#include "main_window/web_origins.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

const QString clientScriptName = QStringLiteral("mahjong-client-bridge");

QString readResource(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing built-in script %s", qUtf8Printable(name));
    return QString::fromUtf8(file.readAll());
}

// A string as a JavaScript literal: JSON's escaping is a subset of JavaScript's.
QString javaScriptString(const QString& text)
{
    // A JSON document needs an array or object at top level, so the text is wrapped and the
    // brackets cut off again: abc gives ["abc"], 7 bytes, of which mid(1, 5) keeps "abc" with its
    // quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

BridgePage::BridgePage(JavascriptInterface* bridge, QObject* parent)
    : QWebEnginePage(embeddedWebProfile(), parent), bridge(bridge)
{
    bridge->setCallerPage(this);
    auto* channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("client"), bridge);
    setWebChannel(channel);
    updateClientScript();
    connect(this, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        // User info and query can carry credentials, so both are cut before the address is logged.
        qWarning("%sweb page refused: %s (%s)", logInfoTag, qUtf8Printable(error.description()),
                 qUtf8Printable(error.url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        error.rejectCertificate();
    });
}

void BridgePage::updateClientScript()
{
    // qwebchannel.js and the bootstrap share one function scope, so the page can neither see nor
    // replace the channel class they use.
    static const QString channelLibrary = readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    static const QString bootstrap = readResource(QStringLiteral(":/main_window/client_bridge.js"));
    // Filling in a copy leaves the markers in the static text for the next call.
    QString source = bootstrap;
    source.replace(QLatin1String("@IS_DEBUG@"), bridge->isDebug() ? QLatin1String("true") : QLatin1String("false"));
    source.replace(QLatin1String("@MAHJONG_HOST@"), javaScriptString(bridge->mahjongHost()));

    QWebEngineScript script;
    script.setName(clientScriptName);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    // One arg() call takes both texts and doesn't scan inserted text for markers; with two calls,
    // a %2 inside the library would be replaced too.
    script.setSourceCode(QStringLiteral("(function () {\n%1\n%2\n})();").arg(channelLibrary, source));
    QWebEngineScriptCollection& collection = scripts();
    // insert() doesn't replace a script of the same name: without this, old and new would both
    // run.
    for (const QWebEngineScript& old : collection.find(clientScriptName))
        collection.remove(old);
    collection.insert(script);
}

bool BridgePage::loadSecurely(const QUrl& url)
{
    // The engine would run a "javascript:" address in the current page, asking no navigation.
    const QUrl secure = secureWebUrl(url);
    if (!isLoadablePageUrl(secure)) {
        logRefusedPageAddress(url);
        return false;
    }
    load(secure);
    return true;
}

bool BridgePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    const QUrl secure = secureWebUrl(url);
    if (!isLoadablePageUrl(secure)) {
        logRefusedPageAddress(url);
        return false;
    }
    // A changed address is turned down and loaded anew from the event loop, once the engine has
    // its answer; the timer call is dropped if the page goes first.
    if (secure == url)
        return true;
    // Sub-frames of a page are not followed anywhere else: an insecure frame simply stays empty.
    if (isMainFrame)
        QTimer::singleShot(0, this, [this, secure] { load(secure); });
    return false;
}

QWebEnginePage* BridgePage::createWindow(WebWindowType)
{
    return nullptr;
}

void BridgePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int lineNumber,
                                          const QString& sourceID)
{
    // The page's text is an argument, so percent signs in it aren't read as format directives.
    qDebug("web page console %s:%d: %s", qUtf8Printable(sourceID), lineNumber, qUtf8Printable(message));
}
