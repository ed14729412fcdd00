#include "main_window/embedded_web_page.h"

#include "main_window/bridge_page.h"
#include "main_window/embedded_web_profile.h"
#include "main_window/javascript_interface.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QWebEngineLoadingInfo>

EmbeddedWebPage::EmbeddedWebPage(QWidget* parent) : EmbeddedPage(parent), bridge(new JavascriptInterface(this))
{
    // The form names the page "EmbeddedView" unless its owner has named it already.
    ui.setupUi(this);
    page = new BridgePage(bridge, ui.webView);
    ui.webView->setPage(page);
    connect(page, &QWebEnginePage::loadingChanged, this, &EmbeddedWebPage::onLoadingChanged);

    connect(bridge, &JavascriptInterface::onJoinTable, this, &EmbeddedWebPage::joinTable);
    connect(bridge, &JavascriptInterface::onDisplayTab, this, &EmbeddedWebPage::displayTab);
    connect(bridge, &JavascriptInterface::onLaunchBrowser, this, &EmbeddedWebPage::launchBrowser);
    connect(bridge, &JavascriptInterface::onDisplayTournament, this, &EmbeddedWebPage::displayTournament);
    // onClose and closeEvent stay unconnected: a page in the main window closes nothing.

    // Pages without a background of their own show the window's background through the view.
    page->setBackgroundColor(Qt::transparent);
}

void EmbeddedWebPage::setUrl(const QUrl& url)
{
    fallbackLoaded = false;
    // A refused address is a failed load: the built-in page stands in for it.
    if (!page->loadSecurely(url))
        onError();
}

void EmbeddedWebPage::setFallbackUrl(const QUrl& url)
{
    fallbackUrl = url;
}

void EmbeddedWebPage::setMahjongHost(const QString& host)
{
    bridge->setMahjongHost(host);
    page->updateClientScript();
}

void EmbeddedWebPage::setTopFrameHidden(bool hidden)
{
    ui.embeddedTopFrame->setHidden(hidden);
}

QLabel* EmbeddedWebPage::titleLabel() const
{
    return ui.title;
}

QLabel* EmbeddedWebPage::subTitleLabel() const
{
    return ui.subTitle;
}

QWebEngineView* EmbeddedWebPage::webView() const
{
    return ui.webView;
}

QColor EmbeddedWebPage::pageBackground() const
{
    return page->backgroundColor();
}

void EmbeddedWebPage::setPageBackground(const QColor& color)
{
    page->setBackgroundColor(color);
}

void EmbeddedWebPage::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // A stopped load (the user or a new load aborted it) is no failure.
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    qDebug("web page failed to load: %s (%s)", qUtf8Printable(info.url().toDisplayString(QUrl::RemoveUserInfo)),
           qUtf8Printable(info.errorString()));
    // After the engine has finished with the failed load.
    QTimer::singleShot(0, this, &EmbeddedWebPage::onError);
}

void EmbeddedWebPage::onError()
{
    if (fallbackLoaded || !fallbackUrl.isValid() || fallbackUrl == page->url())
        return;
    fallbackLoaded = true;
    page->loadSecurely(fallbackUrl);
}

void EmbeddedWebPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateEmbeddedWebLanguage();
    EmbeddedPage::changeEvent(event);
}
