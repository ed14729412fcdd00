// The main window's web pages: URL templates and their fallbacks, where a page opens (the system
// browser, the embedded browser or a page of the window), the account pages with their redirect
// item and buttons, the client's own links, and that only web links ever reach the system browser.
// The system browser is a URL handler of the test; nothing real opens. Addresses of scripts, local
// files and inline documents from the server neither run nor show in any page.
#include "test_main.h"

#include "event_wait.h"
#include "local_web_pages.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "settable_clock.h"
#include "system_browser_spy.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"

#include "app/tab_widget.h"
#include "base/search_paths.h"
#include "game_controller/game_controller.h"
#include "main_window/embedded_browser.h"
#include "main_window/embedded_page_host.h"
#include "main_window/embedded_web_page.h"
#include "main_window/local_www_scheme_handler.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace mahjong::test;

namespace {

// The first page of a test starts the web engine's processes, which takes seconds on a loaded machine.
constexpr int pageLoadMs = 30000;

// Every scheme a test link uses; the handler stands in for the system browser.
const QStringList spiedSchemes{QStringLiteral("http"),     QStringLiteral("https"),    QStringLiteral("file"),
                               QStringLiteral("mailto"),   QStringLiteral("ftp"),      QStringLiteral("javascript"),
                               QStringLiteral("localwww"), QStringLiteral("client"),   QStringLiteral("about"),
                               QStringLiteral("data"),     QStringLiteral("smb")};

std::vector<EmbeddedBrowser*> openBrowsers(const MainWindow* window)
{
    std::vector<EmbeddedBrowser*> open;
    for (EmbeddedBrowser* browser : window->findChildren<EmbeddedBrowser*>())
        if (!browser->isHidden())
            open.push_back(browser);
    return open;
}

// The pages the client asked the server for, without the side page it asks for by itself.
std::vector<int> pagesAskedFor(const Client& client)
{
    std::vector<int> pages;
    for (int page : client.service.webPageRequests())
        if (page != WebPageRequest::LOGIN_SCREEN)
            pages.push_back(page);
    return pages;
}

// How many account pages (the account and its creation) the client asked for.
std::size_t accountPagesAskedFor(const Client& client)
{
    const std::vector<int>& pages = client.service.webPageRequests();
    return static_cast<std::size_t>(std::count_if(pages.begin(), pages.end(), [](int page) {
        return page == web_page_request_to_protocol(WebPageRequest::ACCOUNT)
               || page == web_page_request_to_protocol(WebPageRequest::CREATE_ACCOUNT);
    }));
}

// A Classic table of the local lobby with a free seat whose buy-in the demo balance covers, or does not; -1 when
// there is none.
qint32 classicTableWithASeat(const Client& client, bool covered)
{
    for (const auto& table : client.service.lobbyTables()) {
        const auto stake = LocalGameService::stakeOf(table);
        if (table.lobby_path.find("Classic") != std::string::npos && table.seated < table.capacity
            && (!stake || stake->held() <= client.service.balance()) == covered)
            return table.table_id;
    }
    return -1;
}

QString browserUrlLine(const EmbeddedBrowser* browser)
{
    return browser->findChild<QLineEdit*>(QStringLiteral("url"))->text();
}

} // namespace

class TestMainWindowWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void accountPageNames_data();
    void accountPageNames();
    void targetRouting_data();
    void targetRouting();
    void onlyWebLinksReachTheSystemBrowser_data();
    void onlyWebLinksReachTheSystemBrowser();
    void embeddedBrowserIsReusedWhileOpen();
    void clientLinksRequestTheirPages_data();
    void clientLinksRequestTheirPages();
    void accountPagesCarryTheRedirectItem_data();
    void accountPagesCarryTheRedirectItem();
    void accountButtonsWaitForTheAccountReply();
    void refusedAccountPagesAreTold_data();
    void refusedAccountPagesAreTold();
    void refusalGivesBackWhatNoOtherRequestHolds_data();
    void refusalGivesBackWhatNoOtherRequestHolds();
    void accountButtonsComeBackWithANewLink();
    void unansweredRequestIsGivenUp_data();
    void unansweredRequestIsGivenUp();
    void localServerServesTheLoginFormsPages_data();
    void localServerServesTheLoginFormsPages();
    void tournamentDepositIsToldOnceItsPageOpens_data();
    void tournamentDepositIsToldOnceItsPageOpens();
    void depositNoteGoesWithAGivenUpRequest_data();
    void depositNoteGoesWithAGivenUpRequest();
    void depositsOpenTheDepositPage_data();
    void depositsOpenTheDepositPage();
    void boxesStayWithTheirPage_data();
    void boxesStayWithTheirPage();
    void waitingBrowserTakesTheNextPage();
    void browserOfALeftTableGoes();
    void browserClosesOnEscape();
    void pagesOfTheWindowAndTheAccountMenu();
    void hostileAddressesNeitherRunNorShow();
    // Last: it switches the interface language of the whole process.
    void templatesAndFallbacks_data();
    void templatesAndFallbacks();

private:
    SystemBrowserSpy systemBrowser{spiedSchemes};
};

void TestMainWindowWeb::initTestCase()
{
    setupSearchPaths({});
}

void TestMainWindowWeb::init()
{
    QSettings().clear();
    systemBrowser.opened.clear();
}

void TestMainWindowWeb::accountPageNames_data()
{
    QTest::addColumn<unsigned>("page");
    QTest::addColumn<QString>("name");
    const char* names[] = {"DEPOSIT",      "WITHDRAW",          "STATEMENT",      "MY_PROFILE",
                           "HAND_HISTORY", "PLAYER_PROTECTION", "CHANGE_PASSWORD"};
    for (unsigned page = 0; page < 7; ++page)
        QTest::addRow("%u", page) << page << QString::fromLatin1(names[page]);
    QTest::newRow("7") << 7u << QString();
    QTest::newRow("-1") << unsigned(-1) << QString();
}

void TestMainWindowWeb::accountPageNames()
{
    QFETCH(unsigned, page);
    QFETCH(QString, name);
    QCOMPARE(accountPageName(page), name);
}

void TestMainWindowWeb::templatesAndFallbacks_data()
{
    QTest::addColumn<QString>("webHost");
    QTest::addColumn<int>("type"); // -1: a link a page passes to the client
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // <lang> is the interface language; empty: nothing opens

    const QString host = QStringLiteral("www.example");
    const QString loopback = QStringLiteral("127.0.0.1:8080");
    QTest::newRow("every placeholder") << host << -1
                                       << "https://{host}/p?x={locale}&p={partnerId}&s={sku}"
                                       << "https://www.example/p?x=<lang>&p=2&s=saffrell";
    QTest::newRow("placeholders twice") << host << -1 << "https://{host}/{sku}/{sku}?a={locale}&b={locale}&c={partnerId}{partnerId}"
                                        << "https://www.example/saffrell/saffrell?a=<lang>&b=<lang>&c=22";
    QTest::newRow("case-sensitive") << host << -1 << "https://{host}/{Host}/{SKU}/{Locale}"
                                    << "https://www.example/{Host}/{SKU}/{Locale}";
    QTest::newRow("web link over http becomes https") << host << -1 << "http://{host}/help.html"
                                                      << "https://www.example/help.html";
    QTest::newRow("loopback keeps http") << loopback << -1 << "http://{host}/help.html"
                                         << "http://127.0.0.1:8080/help.html";
    QTest::newRow("capital scheme is no web link") << host << -1 << "HTTP://{host}/help.html" << "";

    QTest::newRow("0 empty") << host << 0 << "" << "";
    QTest::newRow("0 page") << host << 0 << "https://{host}/welcome?l={locale}" << "https://www.example/welcome?l=<lang>";
    QTest::newRow("2 empty") << host << 2 << "" << "";
    QTest::newRow("2 page") << host << 2 << "https://{host}/signup" << "https://www.example/signup";
    QTest::newRow("5 empty") << host << 5 << "" << "https://www.example/support.html";
    QTest::newRow("5 empty on loopback") << loopback << 5 << "" << "http://127.0.0.1:8080/support.html";
    QTest::newRow("5 page") << host << 5 << "https://help.example/{locale}" << "https://help.example/<lang>";
    for (int type : {6, 7, 8, 9})
        QTest::addRow("%d empty", type) << host << type << "" << "https://www.example/about_rules.html";
    QTest::newRow("9 page") << host << 9 << "https://{host}/riichi" << "https://www.example/riichi";
    QTest::newRow("10 empty") << host << 10 << "" << "";
    QTest::newRow("10 page") << host << 10 << "https://{host}/terms" << "https://www.example/terms";
    QTest::newRow("11 empty") << host << 11 << "" << "";
    QTest::newRow("11 page") << host << 11 << "https://{host}/reset?p={partnerId}" << "https://www.example/reset?p=2";
    QTest::newRow("13 ignored") << host << 13 << "https://{host}/x" << "";
}

void TestMainWindowWeb::templatesAndFallbacks()
{
    QFETCH(QString, webHost);
    QFETCH(int, type);
    QFETCH(QString, url);
    QFETCH(QString, opened);
    Client client(webHost);
    client.translations.setLanguage(QStringLiteral("en"));
    opened.replace(QStringLiteral("<lang>"), client.translations.language());

    if (type < 0)
        client.window->onLaunchBrowser(url);
    else
        client.window->onWebPage(static_cast<WebPageRequest::enum_t>(type), url);

    if (opened.isEmpty()) {
        QVERIFY(systemBrowser.opened.isEmpty());
    } else {
        QCOMPARE(systemBrowser.opened.size(), 1);
        QCOMPARE(systemBrowser.opened.first(), QUrl(opened));
    }
    QVERIFY(openBrowsers(client.window.get()).empty());
}

void TestMainWindowWeb::targetRouting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("embedded"); // else the system browser

    QTest::newRow("account page by default embedded") << 1 << "https://www.example/cashier" << true;
    QTest::newRow("account page asking for external") << 1 << "https://www.example/cashier?_Target=external" << false;
    QTest::newRow("support by default external") << 5 << "https://www.example/support" << false;
    QTest::newRow("support asking for internal") << 5 << "https://www.example/support?_Target=internal" << true;
    QTest::newRow("target differing in case") << 5 << "https://www.example/support?_Target=Internal" << false;
    QTest::newRow("unknown target") << 1 << "https://www.example/cashier?_Target=popup" << true;
    QTest::newRow("new player's page internal") << 0 << "https://www.example/new?x=1&_Target=internal" << true;
    QTest::newRow("link asking for internal") << -1 << "https://www.example/rules?_Target=internal" << true;
}

void TestMainWindowWeb::targetRouting()
{
    QFETCH(int, type);
    QFETCH(QString, url);
    QFETCH(bool, embedded);
    Client client;

    if (type < 0)
        client.window->onLaunchBrowser(url);
    else
        client.window->onWebPage(static_cast<WebPageRequest::enum_t>(type), url);

    const auto browsers = openBrowsers(client.window.get());
    if (embedded) {
        QVERIFY(systemBrowser.opened.isEmpty());
        QCOMPARE(browsers.size(), std::size_t(1));
        // Opened as it came, target item included.
        QVERIFY2(browserUrlLine(browsers.front()).startsWith(url), qPrintable(browserUrlLine(browsers.front())));
        QVERIFY(browsers.front()->testAttribute(Qt::WA_DeleteOnClose));
    } else {
        QVERIFY(browsers.empty());
        QCOMPARE(systemBrowser.opened.size(), 1);
        QVERIFY(systemBrowser.opened.first().toString().startsWith(url));
    }
}

void TestMainWindowWeb::onlyWebLinksReachTheSystemBrowser_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: dropped

    QTest::newRow("https") << "https://www.example/page" << "https://www.example/page";
    QTest::newRow("http of the web") << "http://www.example/page" << "https://www.example/page";
    QTest::newRow("http of loopback") << "http://localhost:8080/page" << "http://localhost:8080/page";
    QTest::newRow("scheme in capitals") << "HTTPS://www.example/page" << "https://www.example/page";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("mailto") << "mailto:someone@example.org" << "";
    QTest::newRow("ftp") << "ftp://www.example/file" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("data") << "data:text/html,<b>x</b>" << "";
    QTest::newRow("smb") << "smb://server/share" << "";
    QTest::newRow("local page") << "localwww:/welcome.html" << "";
    QTest::newRow("client link") << "client://help" << "";
    QTest::newRow("relative") << "/etc/passwd" << "";
}

void TestMainWindowWeb::onlyWebLinksReachTheSystemBrowser()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    Client client;
    LogCapture log;

    // The server's new-player page opens in the system browser unless it says otherwise; an account
    // page asks for it.
    client.window->onWebPage(WebPageRequest::POST_LOGIN, url);
    client.window->onWebPage(WebPageRequest::ACCOUNT,
                             url + (url.contains(QLatin1Char('?')) ? "&" : "?") + QStringLiteral("_Target=external"));

    if (opened.isEmpty()) {
        QVERIFY(systemBrowser.opened.isEmpty());
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("not opening a link of scheme")).size(), 2);
    } else {
        QCOMPARE(systemBrowser.opened.size(), 2);
        QCOMPARE(systemBrowser.opened.at(0), QUrl(opened));
        QCOMPARE(systemBrowser.opened.at(1).adjusted(QUrl::RemoveQuery), QUrl(opened).adjusted(QUrl::RemoveQuery));
    }
    QVERIFY(openBrowsers(client.window.get()).empty());
}

void TestMainWindowWeb::embeddedBrowserIsReusedWhileOpen()
{
    Client client;
    const auto internal = [&](const char* page) {
        client.window->onWebPage(WebPageRequest::SUPPORT,
                                 QStringLiteral("localwww:/welcome.html?_Target=internal&n=%1").arg(QLatin1String(page)));
    };
    internal("first");
    auto browsers = openBrowsers(client.window.get());
    QCOMPARE(browsers.size(), std::size_t(1));
    EmbeddedBrowser* const firstBrowser = browsers.front();
    QPointer<QObject> first = firstBrowser;
    QSignalSpy loaded(firstBrowser->webView(), &QWebEngineView::loadFinished);
    internal("second");
    browsers = openBrowsers(client.window.get());
    QCOMPARE(browsers.size(), std::size_t(1));
    QCOMPARE(browsers.front(), firstBrowser);
    QCOMPARE(browserUrlLine(firstBrowser), QStringLiteral("localwww:/welcome.html?_Target=internal&n=second"));

    // A closed browser goes away; the next internal page opens a new one. (Closed once its page is
    // there, so that the page sees the close before the browser goes.)
    QVERIFY(mahjong::test::waitFor([&] { return !loaded.isEmpty(); }, 30000));
    firstBrowser->close();
    internal("third");
    browsers = openBrowsers(client.window.get());
    QCOMPARE(browsers.size(), std::size_t(1));
    QVERIFY(!first || browsers.front() != firstBrowser);
    QCOMPARE(browserUrlLine(browsers.front()), QStringLiteral("localwww:/welcome.html?_Target=internal&n=third"));
    QVERIFY(mahjong::test::waitFor([&] { return !first; }));
    QVERIFY(systemBrowser.opened.isEmpty());
}

void TestMainWindowWeb::clientLinksRequestTheirPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<std::vector<int>>("requests");

    QTest::newRow("help") << "client://help" << std::vector<int>{6};
    QTest::newRow("support") << "client://support" << std::vector<int>{5};
    QTest::newRow("support by prefix") << "client://supportdesk" << std::vector<int>{5};
    QTest::newRow("classic rules") << "client://rules/classic" << std::vector<int>{7};
    QTest::newRow("classic rules by prefix") << "client://rules/classicextra" << std::vector<int>{7};
    QTest::newRow("riichi rules") << "client://rules/riichi" << std::vector<int>{9};
    QTest::newRow("international rules") << "client://rules/international" << std::vector<int>{8};
    QTest::newRow("extern support") << "client://externsupport" << std::vector<int>{5};
    QTest::newRow("account") << "client://my-account/statement" << std::vector<int>{1};
    QTest::newRow("unknown client link") << "client://lobby" << std::vector<int>{};
    QTest::newRow("client link in capitals") << "CLIENT://help" << std::vector<int>{};
    QTest::newRow("other scheme") << "ftp://www.example/" << std::vector<int>{};
    QTest::newRow("empty") << "" << std::vector<int>{};
}

void TestMainWindowWeb::clientLinksRequestTheirPages()
{
    QFETCH(QString, link);
    QFETCH(std::vector<int>, requests);
    Client client;
    // Only the requests count here: the pages that would open in the system browser stay unanswered.
    for (const auto page : {WebPageRequest::SUPPORT, WebPageRequest::HELP, WebPageRequest::RULES_CLASSIC,
                            WebPageRequest::RULES_INTERNATIONAL, WebPageRequest::RULES_RIICHI})
        client.service.leaveWebPageUnanswered(page);
    QVERIFY(client.reachLoginStep());

    client.window->onLaunchBrowser(link);
    // A request of our own after the link's: once it arrives, the link's request would have too.
    client.window->onHelp();
    std::vector<int> seen;
    QVERIFY(mahjong::test::waitFor([&] {
        seen = pagesAskedFor(client);
        return seen.size() >= requests.size() + 1;
    }));
    QCOMPARE(seen.back(), 6);
    seen.pop_back();
    QCOMPARE(seen, requests);
    QVERIFY(systemBrowser.opened.isEmpty());
}

void TestMainWindowWeb::accountPagesCarryTheRedirectItem_data()
{
    QTest::addColumn<QString>("action"); // a link, a slot, or empty for a reply without a choice
    QTest::addColumn<QString>("redirect");

    QTest::newRow("reply before any choice") << "" << "DEPOSIT";
    QTest::newRow("my-account") << "client://my-account" << "DEPOSIT";
    QTest::newRow("my-account/") << "client://my-account/" << "DEPOSIT";
    QTest::newRow("my-account//") << "client://my-account//" << "DEPOSIT";
    QTest::newRow("withdraw with more path") << "client://my-account/withdraw/more" << "WITHDRAW";
    QTest::newRow("case-sensitive element") << "client://my-account/Withdraw" << "DEPOSIT";
    QTest::newRow("unknown element") << "client://my-account/cashier" << "DEPOSIT";
    QTest::newRow("statement") << "client://my-account/statement" << "STATEMENT";
    QTest::newRow("my_profile") << "client://my-account//my_profile" << "MY_PROFILE";
    QTest::newRow("hand_history") << "client://my-account/hand_history" << "HAND_HISTORY";
    QTest::newRow("player_protection") << "client://my-account/player_protection" << "PLAYER_PROTECTION";
    QTest::newRow("change_password") << "client://my-account/change_password" << "CHANGE_PASSWORD";
    QTest::newRow("onDeposit") << "onDeposit" << "DEPOSIT";
    QTest::newRow("onWithdraw") << "onWithdraw" << "WITHDRAW";
    QTest::newRow("onStatement") << "onStatement" << "STATEMENT";
    QTest::newRow("onMyProfile") << "onMyProfile" << "MY_PROFILE";
    QTest::newRow("onHandHistory") << "onHandHistory" << "HAND_HISTORY";
    QTest::newRow("onPlayerProtection") << "onPlayerProtection" << "PLAYER_PROTECTION";
    QTest::newRow("onChangePassword") << "onChangePassword" << "CHANGE_PASSWORD";
}

void TestMainWindowWeb::accountPagesCarryTheRedirectItem()
{
    QFETCH(QString, action);
    QFETCH(QString, redirect);
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account?a=1&b=two"));
    QVERIFY(client.reachLoginStep());
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");

    if (action.isEmpty()) {
        // The game controller's deposit request and the questions' answers choose no page.
        client.window->onWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account?a=1&b=two"));
    } else {
        if (action.startsWith(QLatin1String("client:")))
            client.window->onLaunchBrowser(action);
        else
            QVERIFY(QMetaObject::invokeMethod(client.window.get(), action.toLatin1().constData()));
        QVERIFY(!accountButton->isEnabled());
        QVERIFY(!cashierButton->isEnabled());
    }

    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }));
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/account?a=1&b=two&clientRedirectPage=") + redirect);
    QVERIFY(accountButton->isEnabled());
    QVERIFY(cashierButton->isEnabled());
    QVERIFY(systemBrowser.opened.isEmpty());
}

void TestMainWindowWeb::accountButtonsWaitForTheAccountReply()
{
    Client client;
    client.service.leaveWebPageUnanswered(WebPageRequest::ACCOUNT);
    QVERIFY(client.reachLoginStep());
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");

    client.window->onHandHistory();
    QVERIFY(!accountButton->isEnabled());
    QVERIFY(!cashierButton->isEnabled());
    // The server does not answer: they stay disabled.
    QVERIFY(mahjong::test::waitFor([&] { return pagesAskedFor(client) == std::vector<int>{1}; }));
    QTest::qWait(50);
    QVERIFY(!accountButton->isEnabled());

    // The account-creation page gives back the account button only.
    client.window->onWebPage(WebPageRequest::CREATE_ACCOUNT, QStringLiteral("https://{host}/register"));
    QVERIFY(accountButton->isEnabled());
    QVERIFY(!cashierButton->isEnabled());
    QCOMPARE(systemBrowser.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example/register"))});

    // An account page without an address opens nothing, gives back both and says so.
    client.window->onWebPage(WebPageRequest::ACCOUNT, QString());
    QVERIFY(cashierButton->isEnabled());
    QVERIFY(openBrowsers(client.window.get()).empty());
    QCOMPARE(boxesTitled(client, QStringLiteral("Page not available")).size(), 1);

    // The page chosen last is remembered for replies that choose none.
    client.window->onWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/cashier"));
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/cashier?clientRedirectPage=HAND_HISTORY"));
    QCOMPARE(systemBrowser.opened.size(), 1);
}

void TestMainWindowWeb::refusedAccountPagesAreTold_data()
{
    QTest::addColumn<QString>("path");
    // The server names no address rather than refusing: the player has asked all the same.
    QTest::addColumn<bool>("withoutAddress");
    QTest::newRow("cashier") << "cashier" << false;
    QTest::newRow("refused join, Yes to the deposit") << "refused join" << false;
    QTest::newRow("a page's my-account link") << "link" << false;
    QTest::newRow("the login form's Register") << "register" << false;
    QTest::newRow("the login form's Reset password") << "reset password" << false;
    QTest::newRow("cashier, no address") << "cashier" << true;
    QTest::newRow("the login form's Register, no address") << "register" << true;
    QTest::newRow("the login form's Reset password, no address") << "reset password" << true;
}

// The server refuses the account page (maintenance, an account state), or names no address for it: the buttons
// its request took are back, the player is told in one box however often it is refused, and the session goes on.
void TestMainWindowWeb::refusedAccountPagesAreTold()
{
    QFETCH(QString, path);
    QFETCH(bool, withoutAddress);
    Client client;
    for (const WebPageRequest::enum_t page :
         {WebPageRequest::ACCOUNT, WebPageRequest::CREATE_ACCOUNT, WebPageRequest::RESET_PASSWORD}) {
        if (withoutAddress)
            client.service.setWebPage(page, QString());
        else
            client.service.refuseWebPage(page);
    }
    const bool beforeLogin = path == QLatin1String("register") || path == QLatin1String("reset password");
    QVERIFY(beforeLogin ? client.reachLoginStep() : logInToLobby(client));
    client.window->activateWindow();
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");
    const QString title = QStringLiteral("Page not available");

    for (int refusal = 1; refusal <= 2; ++refusal) {
        const std::size_t asked = pagesAskedFor(client).size();
        if (path == QLatin1String("cashier")) {
            QTest::mouseClick(cashierButton, Qt::LeftButton);
        } else if (path == QLatin1String("refused join")) {
            const qint32 tableId = classicTableWithASeat(client, false);
            QVERIFY(tableId != -1);
            asThePlayer([&] { client.window->joinTable(tableId); });
            QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, QStringLiteral("Join Failed")).isEmpty(); }, settleMs));
            takeNewestBox(client.window.get(), QDialogButtonBox::Yes);
        } else if (path == QLatin1String("link")) {
            asThePlayer([&] { client.window->onLaunchBrowser(QStringLiteral("client://my-account/statement")); });
        } else if (path == QLatin1String("register")) {
            QTest::mouseClick(client.child<QPushButton>("createUserButton"), Qt::LeftButton);
        } else {
            auto* link = client.child<QLabel>("resetPasswordLabel");
            QVERIFY(link && link->isVisible());
            // The player's click on the link.
            asThePlayer([&] { emit link->linkActivated(QStringLiteral("https://www.example.com/reset-password")); });
        }
        QVERIFY(mahjong::test::waitFor([&] { return pagesAskedFor(client).size() > asked; }, settleMs));
        QVERIFY(syncWithServer(client));
        QCOMPARE(boxesTitled(client, title).size(), 1);
        QVERIFY(accountButton->isEnabled());
        QVERIFY(cashierButton->isEnabled());
    }
    MsgBox* box = boxesTitled(client, title).front();
    QCOMPARE(messageText(box), QStringLiteral("This page is not available now.\nPlease try again later."));
    QVERIFY(box->isAncestorOf(client.window->focusWidget()));
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Return);
    QVERIFY(mahjong::test::waitFor([&] { return boxesTitled(client, title).isEmpty(); }));
    QVERIFY(openBrowsers(client.window.get()).empty());
    QVERIFY(client.ui.exitCodes.isEmpty() && client.ui.errors.isEmpty());

    if (beforeLogin)
        return;
    // The server serves it again: the same buttons open it.
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QTest::mouseClick(cashierButton, Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/account?clientRedirectPage=DEPOSIT"));
}

void TestMainWindowWeb::refusalGivesBackWhatNoOtherRequestHolds_data()
{
    // The account page requests, oldest first: the Cashier button, a page's my-account link, the login form's
    // Register (before login). The server holds them; it refuses the oldest, then serves the others.
    QTest::addColumn<QStringList>("requests");
    // The buttons back after the refusal.
    QTest::addColumn<bool>("accountBack");
    QTest::addColumn<bool>("cashierBack");
    QTest::newRow("cashier alone") << QStringList{"cashier"} << true << true;
    QTest::newRow("cashier, then a page's link") << QStringList{"cashier", "link"} << false << false;
    QTest::newRow("a link, then Register") << QStringList{"link", "register"} << false << true;
    QTest::newRow("Register, then a link") << QStringList{"register", "link"} << false << false;
}

// A refused account page gives back only the buttons that no other pending request waits for; the last answer
// gives back the rest.
void TestMainWindowWeb::refusalGivesBackWhatNoOtherRequestHolds()
{
    QFETCH(QStringList, requests);
    QFETCH(bool, accountBack);
    QFETCH(bool, cashierBack);
    Client client;
    client.service.holdWebPage(WebPageRequest::ACCOUNT);
    client.service.holdWebPage(WebPageRequest::CREATE_ACCOUNT);
    const bool beforeLogin = requests.contains(QStringLiteral("register"));
    QVERIFY(beforeLogin ? client.reachLoginStep() : logInToLobby(client));
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");
    const auto kindOf = [](const QString& request) {
        return request == QLatin1String("register") ? WebPageRequest::CREATE_ACCOUNT : WebPageRequest::ACCOUNT;
    };

    for (const QString& request : requests) {
        if (request == QLatin1String("cashier"))
            QTest::mouseClick(cashierButton, Qt::LeftButton);
        else if (request == QLatin1String("link"))
            client.window->onLaunchBrowser(QStringLiteral("client://my-account/my_profile"));
        else
            client.window->onCreateUser();
    }
    QVERIFY(mahjong::test::waitFor([&] { return accountPagesAskedFor(client) == std::size_t(requests.size()); }, settleMs));
    QVERIFY(syncWithServer(client));

    const QString title = QStringLiteral("Page not available");
    client.service.refuseWebPage(kindOf(requests.front()));
    QVERIFY(client.service.answerHeldWebPage());
    QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, title).isEmpty(); }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(accountButton->isEnabled(), accountBack);
    QCOMPARE(cashierButton->isEnabled(), cashierBack);

    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    client.service.setWebPage(WebPageRequest::CREATE_ACCOUNT, QString());
    while (client.service.answerHeldWebPage())
        QVERIFY(syncWithServer(client));
    QVERIFY(accountButton->isEnabled());
    QVERIFY(cashierButton->isEnabled());
    QCOMPARE(boxesTitled(client, title).size(), 1);
    // The account page served opens as the link chose it.
    const std::vector<EmbeddedBrowser*> browsers = openBrowsers(client.window.get());
    const bool accountServed = requests.lastIndexOf(QStringLiteral("link")) > 0;
    QCOMPARE(browsers.size(), std::size_t(accountServed ? 1 : 0));
    if (accountServed)
        QCOMPARE(browserUrlLine(browsers.front()),
                 QStringLiteral("https://www.example/account?clientRedirectPage=MY_PROFILE"));
    QVERIFY(client.ui.exitCodes.isEmpty() && client.ui.errors.isEmpty());
}

// The connection forgets the account page requests of a closed link and those made while no link was open:
// the buttons they took come back rather than never.
void TestMainWindowWeb::accountButtonsComeBackWithANewLink()
{
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    client.service.leaveWebPageUnanswered(WebPageRequest::ACCOUNT);
    QVERIFY(logInToLobby(client));
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");
    QTest::mouseClick(cashierButton, Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return accountPagesAskedFor(client) == 1; }, settleMs));
    QVERIFY(!accountButton->isEnabled() && !cashierButton->isEnabled());

    // The screen-name change's reconnection: the link closes with the page unanswered.
    client.window->onSetScreennameOk();
    QVERIFY(mahjong::test::waitFor([&] { return client.service.logouts() == 1; }, settleMs));
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return clock.pendingTimers() == std::vector<qint64>{1000}; }, settleMs));
    QVERIFY(accountButton->isEnabled());
    QVERIFY(cashierButton->isEnabled());

    // Asked for while no link is open, the page goes with the reconnection.
    QTest::mouseClick(cashierButton, Qt::LeftButton);
    QVERIFY(!accountButton->isEnabled() && !cashierButton->isEnabled());
    const int logins = client.service.logins();
    clock.advance(1000);
    QVERIFY(mahjong::test::waitFor([&] { return client.service.logins() == logins + 1; }, settleMs));
    QVERIFY(accountButton->isEnabled());
    QVERIFY(cashierButton->isEnabled());

    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QTest::mouseClick(cashierButton, Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    QVERIFY(accountButton->isEnabled() && cashierButton->isEnabled());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindowWeb::unansweredRequestIsGivenUp_data()
{
    // The request the server never answers: the Cashier button, or the login form's Register.
    QTest::addColumn<QString>("unanswered");
    QTest::newRow("cashier") << "cashier";
    QTest::newRow("register") << "register";
}

// A request the server never answers is given up after 30 s: the buttons it held come back, and a later refusal
// of another request gives back My account and Cashier.
void TestMainWindowWeb::unansweredRequestIsGivenUp()
{
    QFETCH(QString, unanswered);
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    const bool register_ = unanswered == QLatin1String("register");
    client.service.leaveWebPageUnanswered(register_ ? WebPageRequest::CREATE_ACCOUNT : WebPageRequest::ACCOUNT);
    QVERIFY(register_ ? client.reachLoginStep() : logInToLobby(client));
    auto* accountButton = client.child<QPushButton>("accountButton");
    auto* cashierButton = client.child<QPushButton>("cashierButton");

    if (register_)
        client.window->onCreateUser();
    else
        QTest::mouseClick(cashierButton, Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return accountPagesAskedFor(client) == 1; }, settleMs));
    QVERIFY(syncWithServer(client));
    QVERIFY(register_ || (!accountButton->isEnabled() && !cashierButton->isEnabled()));
    clock.advance(29999);
    QVERIFY(register_ || (!accountButton->isEnabled() && !cashierButton->isEnabled()));
    LogCapture log;
    clock.advance(1);
    QVERIFY(accountButton->isEnabled() && cashierButton->isEnabled());
    QVERIFY(clock.pendingTimers().empty());

    // The next request, refused, gives back both; nothing waits for the one given up.
    client.service.refuseWebPage(WebPageRequest::ACCOUNT);
    client.window->onLaunchBrowser(QStringLiteral("client://my-account/statement"));
    QVERIFY(!accountButton->isEnabled() && !cashierButton->isEnabled());
    QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, QStringLiteral("Page not available")).isEmpty(); },
                            settleMs));
    QVERIFY(accountButton->isEnabled() && cashierButton->isEnabled());
    QVERIFY(clock.pendingTimers().empty());
    QVERIFY(openBrowsers(client.window.get()).empty());
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("given up")),
             QStringList{QStringLiteral("web page %1 unanswered for 30 s: given up")
                             .arg(int(register_ ? WebPageRequest::CREATE_ACCOUNT : WebPageRequest::ACCOUNT))});
    QVERIFY(client.ui.exitCodes.isEmpty() && client.ui.errors.isEmpty());
}

void TestMainWindowWeb::localServerServesTheLoginFormsPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Register") << "register" << "/register" << "Create an account";
    QTest::newRow("Reset password") << "reset password" << "/reset-password" << "Reset password";
}

// The local server answers the login form's Register and Reset password with demo pages of its own: they open in
// the client's browser, say how the server's accounts work, and their button closes the browser.
void TestMainWindowWeb::localServerServesTheLoginFormsPages()
{
    QFETCH(QString, link);
    QFETCH(QString, path);
    QFETCH(QString, title);
    FakeWebHost host;
    QVERIFY(host.start());
    Client client(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    LocalWebPages pages(host, client.service);
    QVERIFY(client.reachLoginStep());
    client.window->activateWindow();
    if (link == QLatin1String("register"))
        QTest::mouseClick(client.child<QPushButton>("createUserButton"), Qt::LeftButton);
    else
        emit client.child<QLabel>("resetPasswordLabel")->linkActivated(QStringLiteral("https://www.example.com/reset-password"));

    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    const QPointer<EmbeddedBrowser> browser = openBrowsers(client.window.get()).front();
    QCOMPARE(browserUrlLine(browser), QStringLiteral("http://127.0.0.1:%1%2?_Target=internal").arg(host.port()).arg(path));
    QWebEnginePage* page = browser->webView()->page();
    QVERIFY(mahjong::test::waitFor([&] { return web_test::evaluate(page, QStringLiteral("document.title")).toString() == title; },
                            pageLoadMs));
    const QString text = web_test::evaluate(page, QStringLiteral("document.body.innerText")).toString();
    QVERIFY2(text.contains(QStringLiteral("Demo page of the local game server")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("login form")), qPrintable(text));
    QVERIFY(systemBrowser.opened.isEmpty());

    web_test::evaluate(page, QStringLiteral("document.querySelector('button').click()"));
    QVERIFY(mahjong::test::waitFor([&] { return !browser || browser->isHidden(); }, settleMs));
    QVERIFY(boxesTitled(client, QStringLiteral("Page not available")).isEmpty());
    QVERIFY(client.ui.exitCodes.isEmpty() && client.ui.errors.isEmpty());
}

void TestMainWindowWeb::tournamentDepositIsToldOnceItsPageOpens_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("page refused") << false;
    QTest::newRow("page served") << true;
}

// Yes to a tournament's insufficient-funds question says the account is open once its page is, and a refused page
// is told as refused alone, never after a report of success.
void TestMainWindowWeb::tournamentDepositIsToldOnceItsPageOpens()
{
    QFETCH(bool, served);
    Client client;
    if (served)
        client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    else
        client.service.refuseWebPage(WebPageRequest::ACCOUNT);
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    const QString question = QStringLiteral("Join tournament");
    const QString told = QStringLiteral("Deposit");
    const QString unavailable = QStringLiteral("Page not available");

    client.window->findChild<TournamentsController*>()->onTournamentRegister(client.service.expensiveTournamentId());
    QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, question).isEmpty(); }, settleMs));
    QTest::mouseClick(boxesTitled(client, question).front()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes),
                      Qt::LeftButton);
    QVERIFY(boxesTitled(client, told).isEmpty());
    QVERIFY(mahjong::test::waitFor(
        [&] { return !openBrowsers(client.window.get()).empty() || !boxesTitled(client, unavailable).isEmpty(); },
        settleMs));
    QVERIFY(syncWithServer(client));

    if (!served) {
        QCOMPARE(boxesTitled(client, unavailable).size(), 1);
        QVERIFY(boxesTitled(client, told).isEmpty());
        QVERIFY(openBrowsers(client.window.get()).empty());
        return;
    }
    QVERIFY(boxesTitled(client, unavailable).isEmpty());
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/account?clientRedirectPage=DEPOSIT"));
    const QList<MsgBox*> boxes = boxesTitled(client, told);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(messageText(boxes.front()), QStringLiteral("Your account is opened in a web browser"));
    // Told after the page opened: the box, not the browser, has the keyboard.
    QVERIFY(boxes.front()->isAncestorOf(client.window->focusWidget()));
}

void TestMainWindowWeb::depositNoteGoesWithAGivenUpRequest_data()
{
    // How the player opens an account page after the deposit's request was given up.
    QTest::addColumn<QString>("unrelated");
    // The server holds the deposit's question and answers it after the unrelated one was asked; else it never does.
    QTest::addColumn<bool>("lateReply");
    QTest::newRow("cashier") << "cashier" << false;
    QTest::newRow("the account menu's Statement") << "statement" << false;
    QTest::newRow("cashier, the deposit's reply late") << "cashier" << true;
}

// The Deposit note belongs to the request of the Yes to a tournament's insufficient-funds question: given up, that
// request takes it along, and a later account page opens without it.
void TestMainWindowWeb::depositNoteGoesWithAGivenUpRequest()
{
    QFETCH(QString, unrelated);
    QFETCH(bool, lateReply);
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    if (lateReply)
        client.service.holdWebPage(WebPageRequest::ACCOUNT);
    else
        client.service.leaveWebPageUnanswered(WebPageRequest::ACCOUNT);
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    auto* cashierButton = client.child<QPushButton>("cashierButton");
    const QString question = QStringLiteral("Join tournament");
    const QString told = QStringLiteral("Deposit");

    client.window->findChild<TournamentsController*>()->onTournamentRegister(client.service.expensiveTournamentId());
    QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, question).isEmpty(); }, settleMs));
    boxesTitled(client, question).front()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes)->click();
    QVERIFY(mahjong::test::waitFor([&] { return accountPagesAskedFor(client) == 1; }, settleMs));
    QVERIFY(syncWithServer(client));
    clock.advance(30000);

    if (!lateReply)
        client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    if (unrelated == QLatin1String("cashier")) {
        QVERIFY(cashierButton->isEnabled());
        QTest::mouseClick(cashierButton, Qt::LeftButton);
    } else {
        client.window->onStatement();
    }
    QVERIFY(mahjong::test::waitFor([&] { return accountPagesAskedFor(client) == 2; }, settleMs));
    if (lateReply) {
        // Replies name no request: the deposit's answers the one pending, the other comes after every request.
        client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
        while (client.service.answerHeldWebPage())
            QVERIFY(syncWithServer(client));
    }
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/account?clientRedirectPage=")
                 + QLatin1String(unrelated == QLatin1String("cashier") ? "DEPOSIT" : "STATEMENT"));
    QVERIFY(boxesTitled(client, told).isEmpty());
    QVERIFY(cashierButton->isEnabled());
    QVERIFY(clock.pendingTimers().empty());
}

void TestMainWindowWeb::depositsOpenTheDepositPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("redirect");
    QTest::newRow("cashier") << "cashier" << "DEPOSIT";
    QTest::newRow("refused join, Yes") << "refused join" << "DEPOSIT";
    QTest::newRow("kicked for lack of funds, Yes") << "kicked" << "DEPOSIT";
    QTest::newRow("tournament registration refused, Yes") << "tournament refusal" << "DEPOSIT";
    QTest::newRow("tournament join dialog's Deposit") << "join dialog" << "DEPOSIT";
    QTest::newRow("completing the registration, Yes") << "registration" << "MY_PROFILE";
}

// However the player asks for a deposit, the deposit page opens, also after another account page.
void TestMainWindowWeb::depositsOpenTheDepositPage()
{
    QFETCH(QString, path);
    QFETCH(QString, redirect);
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QVERIFY(logInToLobby(client));
    const auto shownPage = [&] {
        const std::vector<EmbeddedBrowser*> open = openBrowsers(client.window.get());
        return open.empty() ? QString() : browserUrlLine(open.front());
    };
    client.window->onChangePassword();
    QVERIFY(mahjong::test::waitFor([&] { return shownPage().endsWith(QLatin1String("=CHANGE_PASSWORD")); }, settleMs));

    if (path == QLatin1String("cashier")) {
        QTest::mouseClick(client.child<QPushButton>("cashierButton"), Qt::LeftButton);
    } else if (path == QLatin1String("refused join")) {
        // A Classic table whose buy-in the demo balance does not cover.
        const qint32 tableId = classicTableWithASeat(client, false);
        QVERIFY(tableId != -1);
        client.window->joinTable(tableId);
        QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, QStringLiteral("Join Failed")).isEmpty(); }, settleMs));
        QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, QStringLiteral("Join Failed"));
    } else if (path == QLatin1String("kicked")) {
        // What the table's "Kicked" question asks for on Yes.
        client.window->findChild<GameController*>()->onDepositFunds();
    } else if (path == QLatin1String("tournament refusal")) {
        client.window->findChild<TournamentsController*>()->onTournamentRegister(client.service.expensiveTournamentId());
        QVERIFY(mahjong::test::waitFor([&] { return !boxesTitled(client, QStringLiteral("Join tournament")).isEmpty(); }, settleMs));
        QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, QStringLiteral("Join tournament"));
    } else if (path == QLatin1String("join dialog")) {
        client.window->findChild<TournamentsController*>()->createJoinTournamentDialog(
            client.service.expensiveTournamentId());
        auto* deposit = client.window->findChild<JoinDialog*>()->findChild<QPushButton*>(QStringLiteral("depositButton"));
        QVERIFY(deposit && deposit->isVisible());
        QTest::mouseClick(deposit, Qt::LeftButton);
    } else {
        client.window->askCompleteRegistration(0);
        QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, QStringLiteral("Registration"));
    }
    QVERIFY(mahjong::test::waitFor([&] { return shownPage().endsWith(QLatin1String("=") + redirect); }, settleMs));
    QCOMPARE(shownPage(), QStringLiteral("https://www.example/account?clientRedirectPage=") + redirect);
    QCOMPARE(openBrowsers(client.window.get()).size(), std::size_t(1));
}

void TestMainWindowWeb::boxesStayWithTheirPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the client's browser") << "browser";
    QTest::newRow("a tournament's details") << "details";
    QTest::newRow("a tournament's registration") << "registration";
}

// A box opened on one page of the window (a tab, a table) waits hidden while another page shows and comes
// back with its page; closed meanwhile, it stays closed.
void TestMainWindowWeb::boxesStayWithTheirPage()
{
    QFETCH(QString, kind);
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QVERIFY(logInToLobby(client));
    auto* tabs = client.child<UTabWidget>("mainTabs");
    tabs->setCurrentIndex(0);
    auto* tournaments = client.window->findChild<TournamentsController*>();
    QVERIFY(mahjong::test::waitFor([&] { return tournaments->model()->hasTournament(client.service.openTournamentId()); },
                            settleMs));
    QPointer<MahjongDialog> box;
    if (kind == QLatin1String("browser")) {
        client.window->onMyProfile();
        QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
        box = openBrowsers(client.window.get()).front();
    } else if (kind == QLatin1String("details")) {
        tournaments->createTournamentDetailDialog(client.service.openTournamentId());
        box = client.window->findChild<TournamentDetailDialog*>();
    } else {
        tournaments->createJoinTournamentDialog(client.service.openTournamentId());
        box = client.window->findChild<JoinDialog*>();
    }
    QVERIFY(box && box->isVisible());

    tabs->setCurrentIndex(1);
    QVERIFY(box && !box->isVisible());
    tabs->setCurrentIndex(4);
    QVERIFY(box && !box->isVisible());
    tabs->setCurrentIndex(0);
    QVERIFY(box && box->isVisible());

    // A table's page in front, and the lobby again.
    const qint32 tableId = classicTableWithASeat(client, true);
    QVERIFY(joinRobotTable(client, tableId) == tableId);
    QVERIFY(box && !box->isVisible());
    client.window->displayLobby();
    QVERIFY(box && box->isVisible());

    tabs->setCurrentIndex(2);
    box->close();
    tabs->setCurrentIndex(0);
    QVERIFY(mahjong::test::waitFor([&] { return box.isNull(); }, settleMs));
}

// The browser that waits for another tab is the one the next account page opens in, on the tab in front.
void TestMainWindowWeb::waitingBrowserTakesTheNextPage()
{
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QVERIFY(logInToLobby(client));
    auto* tabs = client.child<UTabWidget>("mainTabs");
    tabs->setCurrentIndex(0);
    client.window->onStatement();
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    const QPointer<EmbeddedBrowser> browser = openBrowsers(client.window.get()).front();

    tabs->setCurrentIndex(1);
    QVERIFY(openBrowsers(client.window.get()).empty());
    client.window->onDeposit();
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    QCOMPARE(openBrowsers(client.window.get()), std::vector<EmbeddedBrowser*>{browser.data()});
    QVERIFY(browser->isVisible());
    QCOMPARE(browserUrlLine(browser), QStringLiteral("https://www.example/account?clientRedirectPage=DEPOSIT"));
    QCOMPARE(client.window->findChildren<EmbeddedBrowser*>().size(), 1);

    // It belongs to the tab it shows on now.
    tabs->setCurrentIndex(0);
    QVERIFY(!browser->isVisible());
    tabs->setCurrentIndex(1);
    QVERIFY(browser->isVisible());
}

// A browser opened over a table waits in the lobby for it; when the player leaves the table, it goes too.
void TestMainWindowWeb::browserOfALeftTableGoes()
{
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    QVERIFY(logInToLobby(client));
    const qint32 tableId = classicTableWithASeat(client, true);
    QVERIFY(joinRobotTable(client, tableId) == tableId);
    client.window->onHandHistory();
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    const QPointer<EmbeddedBrowser> browser = openBrowsers(client.window.get()).front();

    client.window->displayLobby();
    QVERIFY(browser && !browser->isVisible());
    client.window->findChild<GameController*>()->onLeave(tableId);
    QVERIFY(mahjong::test::waitFor([&] { return browser.isNull(); }, settleMs));
    QVERIFY(openBrowsers(client.window.get()).empty());
}

// The browser opened by the player's own request has the keyboard: Escape closes it, also once its page has
// the focus, and the keyboard goes back to the window.
void TestMainWindowWeb::browserClosesOnEscape()
{
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("localwww:/welcome.html?_Target=internal"));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    QTest::mouseClick(client.child<QPushButton>("cashierButton"), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }, settleMs));
    const QPointer<EmbeddedBrowser> browser = openBrowsers(client.window.get()).front();
    QSignalSpy loaded(browser->webView(), &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(pageLoadMs));
    QVERIFY(browser->isAncestorOf(client.window->focusWidget()));

    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(mahjong::test::waitFor([&] { return !browser || browser->isHidden(); }, 5000));
    QVERIFY(browser && browser->isHidden());
    QVERIFY(!browser->isAncestorOf(client.window->focusWidget()));
    QVERIFY(mahjong::test::waitFor([&] { return browser.isNull(); }, settleMs));
}

void TestMainWindowWeb::pagesOfTheWindowAndTheAccountMenu()
{
    Client client;
    client.service.setLobbyInterval(0);
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    // The test gives the window's own pages their replies.
    for (const auto page : {WebPageRequest::WELCOME, WebPageRequest::HOWTO, WebPageRequest::LOGIN_SCREEN})
        client.service.leaveWebPageUnanswered(page);
    // The page in a place of the window, once it is made.
    const auto pageIn = [&](const char* place) -> EmbeddedWebPage* {
        auto* host = client.child<EmbeddedPageHost>(place);
        return host ? qobject_cast<EmbeddedWebPage*>(host->page()) : nullptr;
    };
    const auto pageUrl = [&](const char* place) {
        const EmbeddedWebPage* page = pageIn(place);
        return page ? page->webView()->url() : QUrl();
    };

    // Before the tabs exist, their pages' replies are dropped.
    client.window->onWebPage(WebPageRequest::WELCOME, QString());
    client.window->onWebPage(WebPageRequest::HOWTO, QString());
    QVERIFY(!client.child<EmbeddedPageHost>("welcomePage"));

    // The lobby's side page: hidden behind the login page, it makes no page (nor starts the web
    // engine) before it shows; then the blank page needs none, and an address makes one.
    QVERIFY(client.reachLoginStep());
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QStringLiteral("localwww:/howto.html"));
    QVERIFY(!pageIn("adSidePage"));
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QString());

    QVERIFY(client.reachLobby());
    QVERIFY(client.child<EmbeddedPageHost>("adSidePage")->isVisible());
    QVERIFY(!pageIn("adSidePage"));
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QStringLiteral("localwww:/howto.html"));
    QVERIFY(mahjong::test::waitFor([&] { return pageUrl("adSidePage") == QUrl(QStringLiteral("localwww:/howto.html")); }, pageLoadMs));

    QVERIFY(client.child<EmbeddedPageHost>("welcomePage") && client.child<EmbeddedPageHost>("howtoPage"));
    client.window->onWebPage(WebPageRequest::WELCOME, QString());
    QVERIFY2(mahjong::test::waitFor([&] { return pageUrl("welcomePage") == QUrl(QStringLiteral("localwww:/welcome.html")); }, pageLoadMs),
             qPrintable(pageUrl("welcomePage").toString()));
    // The game guide's page is made when its tab first shows.
    client.window->onWebPage(WebPageRequest::HOWTO, QStringLiteral("localwww:/welcome.html"));
    QVERIFY(!pageIn("howtoPage"));
    client.window->onDisplayTab(QStringLiteral("howto"));
    QVERIFY(mahjong::test::waitFor([&] { return pageUrl("howtoPage") == QUrl(QStringLiteral("localwww:/welcome.html")); }, pageLoadMs));

    // The account menu on the account button: the seven pages in order, each choosing its page.
    QMenu* menu = client.child<QPushButton>("accountButton")->menu();
    QVERIFY(menu);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({"Deposit", "Withdraw", "Statement", "My profile", "Hand history", "Player protection",
                                 "Change password"}));
    menu->actions().at(5)->trigger();
    QVERIFY(!client.child<QPushButton>("cashierButton")->isEnabled());
    QVERIFY(mahjong::test::waitFor([&] { return !openBrowsers(client.window.get()).empty(); }));
    QCOMPARE(browserUrlLine(openBrowsers(client.window.get()).front()),
             QStringLiteral("https://www.example/account?clientRedirectPage=PLAYER_PROTECTION"));
    QVERIFY(systemBrowser.opened.isEmpty());
}

void TestMainWindowWeb::hostileAddressesNeitherRunNorShow()
{
    QTemporaryDir dir;
    QFile local(dir.filePath(QStringLiteral("local.html")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write("<title>ran</title><script>client.displayTab('friends')</script>");
    local.close();
    const QString file = QUrl::fromLocalFile(local.fileName()).toString();
    const QStringList addresses{QStringLiteral("javascript:document.title='ran';client.displayTab('friends')"), file,
                                QStringLiteral("data:text/html,<title>ran</title><script>client.displayTab('friends')</script>")};
    struct Page
    {
        int kind;
        const char* view; // null: the embedded browser
        const char* tab;  // the tab that shows the view, if any
        QString suffix;
    };
    const Page pages[] = {{WebPageRequest::WELCOME, "welcomePage", "welcome", {}},
                          {WebPageRequest::HOWTO, "howtoPage", "howto", {}},
                          {WebPageRequest::LOGIN_SCREEN, "adSidePage", nullptr, {}},
                          {WebPageRequest::ACCOUNT, nullptr, nullptr, {}},
                          {WebPageRequest::SUPPORT, nullptr, nullptr, QStringLiteral("?_Target=internal")}};

    // The test's own pages, whose script tells when it has run.
    web_test::useTestWebTree();
    const auto restorePages = qScopeGuard([] { setupSearchPaths({}); });
    Client client;
    client.service.setLobbyInterval(0);
    // The service's own answers for the window's pages, which may come at any time, show the same page.
    for (int kind : {WebPageRequest::WELCOME, WebPageRequest::HOWTO, WebPageRequest::LOGIN_SCREEN})
        client.service.setWebPage(kind, QStringLiteral("localwww:/bridge.html"));
    QVERIFY(client.reachLobby());
    int tabs = 0;
    for (const Page& page : pages) {
        auto* host = page.view ? client.child<EmbeddedPageHost>(page.view) : nullptr;
        if (host) {
            if (page.tab)
                client.window->onDisplayTab(QString::fromLatin1(page.tab));
            connect(host, &EmbeddedPageHost::displayTab, this, [&] { ++tabs; });
        }
        for (const QString& address : addresses) {
            const QByteArray where = QStringLiteral("%1 <- %2").arg(page.kind).arg(address.left(12)).toUtf8();
            const auto request = static_cast<WebPageRequest::enum_t>(page.kind);
            EmbeddedWebPage* view = nullptr;
            if (host) {
                // One of the client's own pages, with the client object; the page's earlier load
                // may end in between, so wait for this document itself.
                client.window->onWebPage(request, QStringLiteral("localwww:/bridge.html"));
                QVERIFY2(mahjong::test::waitFor([&] { return host->page() != nullptr; }), where.constData());
                view = qobject_cast<EmbeddedWebPage*>(host->page());
                const QString ready = QStringLiteral("document.readyState === 'complete' ? location.href : ''");
                QTRY_COMPARE_WITH_TIMEOUT(web_test::evaluate(view->webView()->page(), ready).toString(),
                                          QStringLiteral("localwww:/bridge.html"), 15000);
            }
            LogCapture log;
            client.window->onWebPage(request, address + page.suffix);
            QVERIFY2(mahjong::test::waitFor([&] {
                         return log.contains(QStringLiteral("web page address refused"))
                                || log.contains(QStringLiteral("not opening a page of address"));
                     }, 15000), where.constData());
            // Whatever the refused address would have run reaches the page before this answer. A
            // page with a built-in fallback may go to that one instead.
            if (view) {
                QVERIFY2(web_test::evaluate(view->webView()->page(), QStringLiteral("document.title")).toString() != "ran",
                         where.constData());
                QVERIFY2(view->webView()->url().scheme() == QLatin1String("localwww"), where.constData());
            }
            QVERIFY2(tabs == 0, where.constData());
            QVERIFY2(openBrowsers(client.window.get()).empty(), where.constData());
            QVERIFY2(!log.contains(dir.path()), where.constData());
        }
        if (host)
            host->disconnect(this);
    }
    QVERIFY(systemBrowser.opened.isEmpty());
}

int main(int argc, char** argv)
{
    // The window's side page, its tab pages and the embedded browser are web views.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowWeb>(argc, argv);
}
#include "tst_main_window_web.moc"
