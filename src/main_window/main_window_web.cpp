// The service's web pages: the URL templates, the pages the server names, the account menu and the
// links that pages pass to the client.
#include "main_window/main_window.h"

#include "app/expand_url_template.h"
#include "main_window/embedded_web_page.h"

#include <QUrl>

QUrl MainWindow::expandUrlTemplate(const QString& primary, const QString& fallback) const
{
    return ::expandUrlTemplate(primary.isEmpty() ? fallback : primary, webHost);
}

void MainWindow::openWebUrl(const QString&) {}

void MainWindow::createAccountMenu() {}

void MainWindow::onWebPage(WebPageRequest::enum_t request, const QString& url)
{
    const auto loadInto = [&](EmbeddedWebPage* page, const QString& fallback) {
        if (!page)
            return;
        page->setFallbackUrl(QUrl(fallback));
        page->setUrl(expandUrlTemplate(url, fallback));
    };
    switch (request) {
    case WebPageRequest::WELCOME:
        loadInto(welcomePage, QStringLiteral("localwww:/welcome.html"));
        break;
    case WebPageRequest::HOWTO:
        loadInto(howtoPage, QStringLiteral("localwww:/howto.html"));
        break;
    case WebPageRequest::LOGIN_SCREEN:
        ui.adSidePage->setUrl(expandUrlTemplate(url, QStringLiteral("about:blank")));
        break;
    default:
        break;
    }
}

void MainWindow::onDeposit()
{
    connectionManager.query_web_page(WebPageRequest::ACCOUNT);
}

void MainWindow::onLaunchBrowser(const QString&) {}

void MainWindow::onHelp() {}

void MainWindow::onSupport() {}

void MainWindow::onExternSupport() {}

void MainWindow::onWithdraw() {}

void MainWindow::onStatement() {}

void MainWindow::onMyProfile() {}

void MainWindow::onHandHistory() {}

void MainWindow::onPlayerProtection() {}

void MainWindow::onChangePassword() {}
