// A client whose web module cannot be opened (looked for in a folder without it): every place of a
// page says so in a line the user can read, with a warning in the log, and a link that would open in
// the client's own browser opens in the system browser (a URL handler of the test) instead.
#include "test_main.h"

#include "event_wait.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "rendered_text.h"
#include "system_browser_spy.h"

#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "main_window/embedded_page_host.h"
#include "main_window/web_pieces.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace mahjong::test;

class TestWebModuleUnavailable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pagesSayTheyCannotShowAndLinksGoToTheSystemBrowser();

private:
    QTemporaryDir withoutModule;
    SystemBrowserSpy systemBrowser;
};

void TestWebModuleUnavailable::initTestCase()
{
    QVERIFY(withoutModule.isValid());
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    setWebModuleFolder(withoutModule.path());
}

void TestWebModuleUnavailable::pagesSayTheyCannotShowAndLinksGoToTheSystemBrowser()
{
    const LogCapture log;
    Client client;
    client.service.setLobbyInterval(0);
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("https://{host}/account"));
    const auto lineIn = [&](const char* place) -> QLabel* {
        auto* host = client.child<EmbeddedPageHost>(place);
        auto* line = host ? host->findChild<QLabel*>(QStringLiteral("webPagesUnavailable")) : nullptr;
        return line && line->isVisible() ? line : nullptr;
    };
    QVERIFY(client.reachLobby());

    // The start page (the built-in one, the server naming none) and the lobby's side page.
    client.window->onWebPage(WebPageRequest::WELCOME, QString());
    client.window->onDisplayTab(QStringLiteral("welcome"));
    QVERIFY(mahjong::test::waitFor([&] { return lineIn("welcomePage"); }, settleMs));
    QLabel* line = lineIn("welcomePage");
    QCOMPARE(line->text(), QStringLiteral("This page cannot be shown: the client's web pages could not be opened."));
    QCOMPARE(line->textFormat(), Qt::PlainText);
    QVERIFY(!client.child<EmbeddedPageHost>("welcomePage")->page());
    QVERIFY(showsReadableText(line));
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QStringLiteral("localwww:/howto.html"));
    client.window->onDisplayTab(QStringLiteral("lobby"));
    QVERIFY(mahjong::test::waitFor([&] { return lineIn("adSidePage"); }, settleMs));
    // A place given nothing to show says nothing, and says it again when given a page.
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QString());
    QVERIFY(!lineIn("adSidePage"));
    client.window->onWebPage(WebPageRequest::LOGIN_SCREEN, QStringLiteral("localwww:/howto.html"));
    QVERIFY(lineIn("adSidePage"));

    const QStringList warnings = log.texts(QtWarningMsg);
    QCOMPARE(warnings.filter(QStringLiteral("web pages unavailable: ")).size(), 1);
    QVERIFY2(warnings.filter(QStringLiteral("web page not shown (web module not opened): localwww")).size() == 2,
             qPrintable(warnings.join(u'\n')));

    // The cashier's page, which opens in the client's browser.
    QTest::mouseClick(client.child<QPushButton>("cashierButton"), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return !systemBrowser.opened.isEmpty(); }, settleMs));
    QCOMPARE(systemBrowser.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://www.example/account?clientRedirectPage=DEPOSIT"))});
    QVERIFY(client.window->findChildren<EmbeddedBrowserDialog*>().isEmpty());
    QVERIFY(log.contains(QStringLiteral("web page in the system browser (web module not opened): https://www.example")));
}

MAHJONG_TEST_MAIN_APP(TestWebModuleUnavailable, MahjongApplication)
#include "tst_web_module_unavailable.moc"
