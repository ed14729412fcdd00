#pragma once
// The web page behind every embedded view: it offers the bridge to the page's scripts as the
// object "client" (through a web channel and a script that runs when each document is created,
// in the main frame, before the page's own scripts), loads pages over https only (loopback
// excepted) and no address of another kind, refuses every certificate error and opens no new
// windows.

#include <QWebEnginePage>

class JavascriptInterface;

class BridgePage : public QWebEnginePage
{
    Q_OBJECT

public:
    BridgePage(JavascriptInterface* bridge, QObject* parent);

    // Rebuilds the script that defines "client" from the bridge's current property values;
    // documents created from now on see them.
    void updateClientScript();

    // Loads the address, made secure (see secureWebUrl); false, with a log line, when it is no
    // address a page may have (see isLoadablePageUrl) and nothing was loaded.
    bool loadSecurely(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    JavascriptInterface* bridge;
};
