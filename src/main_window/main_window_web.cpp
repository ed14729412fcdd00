// The service's web pages: the URL templates, the pages the server names, the account menu and the
// links that pages pass to the client.
#include "main_window/main_window.h"

#include "app/expand_url_template.h"
#include "base/player_input.h"
#include "base/translations_manager.h"
#include "main_window/embedded_page_host.h"
#include "main_window/page_boxes.h"
#include "main_window/web_origins.h"
#include "main_window/web_pieces.h"

#include <QDebug>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace {

const QString accountLinkPrefix = QStringLiteral("client://my-account");

struct AccountPage
{
    const char* menuText;
    const char* pathElement;
    const char* redirectName;
    void (MainWindow::*slot)();
};

// In the order of the account menu; the index is the remembered account page.
const std::array<AccountPage, 7> accountPages{{
    {QT_TRANSLATE_NOOP("MainWindow", "Deposit"), "deposit", "DEPOSIT", &MainWindow::onDeposit},
    {QT_TRANSLATE_NOOP("MainWindow", "Withdraw"), "withdraw", "WITHDRAW", &MainWindow::onWithdraw},
    {QT_TRANSLATE_NOOP("MainWindow", "Statement"), "statement", "STATEMENT", &MainWindow::onStatement},
    {QT_TRANSLATE_NOOP("MainWindow", "My profile"), "my_profile", "MY_PROFILE", &MainWindow::onMyProfile},
    {QT_TRANSLATE_NOOP("MainWindow", "Hand history"), "hand_history", "HAND_HISTORY", &MainWindow::onHandHistory},
    {QT_TRANSLATE_NOOP("MainWindow", "Player protection"), "player_protection", "PLAYER_PROTECTION", &MainWindow::onPlayerProtection},
    {QT_TRANSLATE_NOOP("MainWindow", "Change password"), "change_password", "CHANGE_PASSWORD", &MainWindow::onChangePassword},
}};

const QString localWelcomePage = QStringLiteral("localwww:/welcome.html");
const QString localHowtoPage = QStringLiteral("localwww:/howto.html");
const QString supportFallback = QStringLiteral("http://{host}/support.html");
const QString rulesFallback = QStringLiteral("http://{host}/about_rules.html");

// How long an account page request may go unanswered before what it holds is given back. Replies name
// no request, so a later one may still come and answer the oldest request then pending.
constexpr int pageRequestGiveUpMs = 30000;

bool refusedWhenEmpty(WebPageRequest::enum_t request)
{
    return request == WebPageRequest::ACCOUNT || request == WebPageRequest::CREATE_ACCOUNT
           || request == WebPageRequest::CREATE_ACCOUNT_TERMS || request == WebPageRequest::RESET_PASSWORD;
}

} // namespace

QString accountPageName(unsigned page)
{
    return page < accountPages.size() ? QString::fromLatin1(accountPages[page].redirectName) : QString();
}

QUrl MainWindow::expandUrlTemplate(const QString& primary, const QString& fallback) const
{
    return ::expandUrlTemplate(primary.isEmpty() ? fallback : primary, webHost,
                               translations ? translations->language() : QString(), ConnectionManager::partner_id());
}

bool MainWindow::openWebUrl(const QUrl& url, int defaultTarget, bool asked)
{
    if (url.isEmpty())
        return false;
    const QString target = QUrlQuery(url).queryItemValue(QStringLiteral("_Target"));
    if (target == QLatin1String("internal"))
        return openInEmbeddedBrowser(url, asked);
    if (target == QLatin1String("external"))
        return openInSystemBrowser(url);
    if (defaultTarget == 0)
        return openInSystemBrowser(url);
    if (defaultTarget == 1)
        return openInEmbeddedBrowser(url, asked);
    return false;
}

bool MainWindow::openInEmbeddedBrowser(const QUrl& url, bool asked)
{
    // An address no page may have opens no empty browser either.
    if (!isLoadablePageUrl(secureWebUrl(url))) {
        qWarning().noquote() << QStringLiteral("not opening a page of address %1").arg(pageUrlForLog(url));
        return false;
    }
    // A closed browser stays hidden until its page has seen the close; it is not reused. One that
    // waits for the page it was opened on comes to this one.
    EmbeddedBrowserDialog* browser = nullptr;
    for (EmbeddedBrowserDialog* candidate : findChildren<EmbeddedBrowserDialog*>())
        if (!candidate->isHidden() || pageBoxes->stopWaiting(candidate)) {
            browser = candidate;
            break;
        }
    if (!browser) {
        WebPieces* pieces = webPieces();
        if (!pieces) {
            qWarning().noquote()
                << QStringLiteral("web page in the system browser (web module not opened): %1").arg(pageUrlForLog(url));
            return openInSystemBrowser(url);
        }
        browser = pieces->createBrowser(this);
        connect(browser, &EmbeddedBrowserDialog::launchBrowser, this, &MainWindow::onLaunchBrowser);
    }
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setUrl(url);
    // A page the player asked for takes the keyboard, and Escape closes it, also in a browser open already;
    // one that comes after its request was given up answers nothing he waits for.
    const PlayerInput::Scope late(asked ? PlayerInput::cause() : 0);
    browser->showDialog(true);
    browser->takeFocus();
    return true;
}

bool MainWindow::openInSystemBrowser(const QUrl& url)
{
    // Anything but a web page could start a program or open a local file.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning().noquote() << QStringLiteral("not opening a link of scheme \"%1\" in the system browser").arg(scheme);
        return false;
    }
    return QDesktopServices::openUrl(secureWebUrl(url));
}

void MainWindow::createAccountMenu()
{
    for (const AccountPage& page : accountPages)
        connect(accountMenu.addAction(tr(page.menuText)), &QAction::triggered, this, page.slot);
}

void MainWindow::retranslateAccountMenu()
{
    const QList<QAction*> entries = accountMenu.actions();
    for (std::size_t i = 0; i < accountPages.size() && i < std::size_t(entries.size()); ++i)
        entries[qsizetype(i)]->setText(tr(accountPages[i].menuText));
}

int MainWindow::accountPageFromPath(const QString& link)
{
    const QStringList parts = link.mid(accountLinkPrefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return 0;
    for (std::size_t i = 0; i < accountPages.size(); ++i)
        if (parts.first() == QLatin1String(accountPages[i].pathElement))
            return static_cast<int>(i);
    return 0;
}

void MainWindow::chooseAccountPage(int page, bool owesDepositNote)
{
    // Until the server answers or the request is given up.
    ui.accountButton->setEnabled(false);
    ui.cashierButton->setEnabled(false);
    accountPage = page;
    addPageRequest(pendingAccountPages, PendingPage{owesDepositNote});
    connectionManager.query_web_page(WebPageRequest::ACCOUNT);
}

void MainWindow::addPageRequest(std::deque<PendingPage>& requests, const PendingPage& request)
{
    requests.push_back(request);
    requests.back().due = clock->monotonicMilliseconds() + pageRequestGiveUpMs;
    schedulePageRequestTimer();
}

std::optional<MainWindow::PendingPage> MainWindow::takePageRequest(std::deque<PendingPage>& requests)
{
    if (requests.empty())
        return std::nullopt;
    PendingPage oldest = requests.front();
    requests.pop_front();
    schedulePageRequestTimer();
    return oldest;
}

void MainWindow::schedulePageRequestTimer()
{
    // Each queue is in the order of its due times: the sooner of its fronts is due first.
    std::optional<qint64> due;
    for (const std::deque<PendingPage>* requests : {&pendingAccountPages, &pendingCreateAccountPages})
        if (!requests->empty())
            due = std::min(due.value_or(requests->front().due), requests->front().due);
    if (!due) {
        if (pageRequestTimer)
            pageRequestTimer->stop();
        return;
    }
    if (!pageRequestTimer)
        pageRequestTimer = clock->createTimer([this] { giveUpPageRequests(); });
    pageRequestTimer->start(int(std::clamp<qint64>(*due - clock->monotonicMilliseconds(), 0, pageRequestGiveUpMs)));
}

void MainWindow::giveUpPageRequests()
{
    const qint64 now = clock->monotonicMilliseconds();
    const auto giveUp = [now](std::deque<PendingPage>& requests, WebPageRequest::enum_t kind) {
        bool given = false;
        while (!requests.empty() && requests.front().due <= now) {
            requests.pop_front();
            qWarning().noquote() << QStringLiteral("web page %1 unanswered for %2 s: given up")
                                        .arg(int(kind))
                                        .arg(pageRequestGiveUpMs / 1000);
            given = true;
        }
        return given;
    };
    const bool accountPagesGiven = giveUp(pendingAccountPages, WebPageRequest::ACCOUNT);
    const bool createAccountPagesGiven = giveUp(pendingCreateAccountPages, WebPageRequest::CREATE_ACCOUNT);
    if (accountPagesGiven || createAccountPagesGiven)
        giveBackAccountButtons(accountPagesGiven);
    schedulePageRequestTimer();
}

void MainWindow::giveBackAccountButtons(bool accountPageEnded)
{
    if (!pendingAccountPages.empty())
        return;
    if (accountPageEnded)
        ui.cashierButton->setEnabled(true);
    if (pendingCreateAccountPages.empty())
        ui.accountButton->setEnabled(true);
}

void MainWindow::forgetAccountPageRequests()
{
    const bool accountPagesPending = !pendingAccountPages.empty();
    if (!accountPagesPending && pendingCreateAccountPages.empty())
        return;
    pendingAccountPages.clear();
    pendingCreateAccountPages.clear();
    schedulePageRequestTimer();
    giveBackAccountButtons(accountPagesPending);
}

void MainWindow::onWebPage(WebPageRequest::enum_t request, const QString& url)
{
    const auto loadInto = [&](EmbeddedPageHost* page, const QString& fallback) {
        if (!page)
            return;
        page->setFallbackUrl(QUrl(fallback));
        page->setUrl(expandUrlTemplate(url, fallback));
    };
    // A page the player asked for that has no address of the client's own to fall back on would open
    // nothing: he is told, as for a refused page.
    if (url.isEmpty() && refusedWhenEmpty(request)) {
        onWebPageRefused(request, QString());
        return;
    }
    switch (request) {
    case WebPageRequest::POST_LOGIN:
    case WebPageRequest::CREATE_ACCOUNT_TERMS:
    case WebPageRequest::RESET_PASSWORD:
        openWebUrl(expandUrlTemplate(url, QString()), 0);
        break;
    case WebPageRequest::ACCOUNT: {
        // A reply after its request was given up owes no note.
        const std::optional<PendingPage> answered = takePageRequest(pendingAccountPages);
        ui.accountButton->setEnabled(true);
        ui.cashierButton->setEnabled(true);
        QUrl page = expandUrlTemplate(url, QString());
        if (page.isEmpty())
            return;
        QUrlQuery query(page);
        query.addQueryItem(QStringLiteral("clientRedirectPage"), accountPageName(static_cast<unsigned>(accountPage)));
        page.setQuery(query);
        if (openWebUrl(page, 1, answered.has_value()) && answered && answered->owesDepositNote)
            emit depositNoteDue();
        break;
    }
    case WebPageRequest::CREATE_ACCOUNT: {
        const bool answered = takePageRequest(pendingCreateAccountPages).has_value();
        ui.accountButton->setEnabled(true);
        openWebUrl(expandUrlTemplate(url, QString()), 0, answered);
        break;
    }
    case WebPageRequest::WELCOME:
        loadInto(welcomePage, localWelcomePage);
        break;
    case WebPageRequest::HOWTO:
        loadInto(howtoPage, localHowtoPage);
        break;
    case WebPageRequest::SUPPORT:
        openWebUrl(expandUrlTemplate(url, supportFallback), 0);
        break;
    case WebPageRequest::HELP:
    case WebPageRequest::RULES_CLASSIC:
    case WebPageRequest::RULES_INTERNATIONAL:
    case WebPageRequest::RULES_RIICHI:
        openWebUrl(expandUrlTemplate(url, rulesFallback), 0);
        break;
    case WebPageRequest::LOGIN_SCREEN:
        ui.adSidePage->setUrl(expandUrlTemplate(url, QStringLiteral("about:blank")));
        break;
    default:
        break;
    }
}

void MainWindow::onWebPageRefused(WebPageRequest::enum_t request, const QString&)
{
    // A refusal after its request was given up answers nothing the player still waits for.
    bool answered = true;
    switch (request) {
    case WebPageRequest::ACCOUNT:
        // The buttons its request took are back, unless another request still waits for them.
        answered = takePageRequest(pendingAccountPages).has_value();
        giveBackAccountButtons(true);
        break;
    case WebPageRequest::CREATE_ACCOUNT:
        answered = takePageRequest(pendingCreateAccountPages).has_value();
        giveBackAccountButtons(false);
        break;
    case WebPageRequest::CREATE_ACCOUNT_TERMS:
    case WebPageRequest::RESET_PASSWORD:
        break;
    default:
        // A page with an address of its own shows that, as for a reply without an address; the page
        // after login was not asked for by the player.
        onWebPage(request, QString());
        return;
    }
    // The refusal is told, once while its box is open, which it brings in front. The player who waits for
    // it gets the keyboard there; a late one comes as a server's notice does.
    const PlayerInput::Scope late(answered ? PlayerInput::cause() : 0);
    const QString title = tr("Page not available");
    ModelessMsgBox::MsgBox* box = openNotice(title);
    if (box)
        box->raise();
    else
        box = showNotice(title, tr("This page is not available now.\nPlease try again later."), &ModelessMsgBox::warning);
    box->takeFocus();
}

void MainWindow::onLaunchBrowser(const QString& url)
{
    const auto startsWith = [&](const char* prefix) { return url.startsWith(QLatin1String(prefix)); };
    if (startsWith("http://") || startsWith("https://"))
        openWebUrl(expandUrlTemplate(url, QString()), 0);
    else if (url.startsWith(accountLinkPrefix))
        chooseAccountPage(accountPageFromPath(url));
    else if (startsWith("client://help"))
        connectionManager.query_web_page(WebPageRequest::HELP);
    else if (startsWith("client://support"))
        connectionManager.query_web_page(WebPageRequest::SUPPORT);
    else if (startsWith("client://rules/classic"))
        connectionManager.query_web_page(WebPageRequest::RULES_CLASSIC);
    else if (startsWith("client://rules/riichi"))
        connectionManager.query_web_page(WebPageRequest::RULES_RIICHI);
    else if (startsWith("client://rules/international"))
        connectionManager.query_web_page(WebPageRequest::RULES_INTERNATIONAL);
    else if (startsWith("client://externsupport"))
        connectionManager.query_web_page(WebPageRequest::SUPPORT);
}

void MainWindow::onDeposit()
{
    chooseAccountPage(0);
}

void MainWindow::onHelp()
{
    connectionManager.query_web_page(WebPageRequest::HELP);
}

void MainWindow::onSupport()
{
    connectionManager.query_web_page(WebPageRequest::SUPPORT);
}

void MainWindow::onExternSupport()
{
    connectionManager.query_web_page(WebPageRequest::SUPPORT);
}

void MainWindow::onWithdraw()
{
    chooseAccountPage(1);
}

void MainWindow::onStatement()
{
    chooseAccountPage(2);
}

void MainWindow::onMyProfile()
{
    chooseAccountPage(3);
}

void MainWindow::onHandHistory()
{
    chooseAccountPage(4);
}

void MainWindow::onPlayerProtection()
{
    chooseAccountPage(5);
}

void MainWindow::onChangePassword()
{
    chooseAccountPage(6);
}
