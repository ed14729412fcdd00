// The embedded page with the real web engine: the "client" object as pages see it, the calls
// that reach the page's signals, the origins that reach nothing, the built-in pages and the
// fallback after a failed load.
#include "fake_web_host.h"
#include "log_capture.h"
#include "main_window/embedded_web_page.h"
#include "main_window/embedded_web_profile.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_origins.h"
#include "base/search_paths.h"
#include "system_browser_spy.h"
#include "test_main.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

using web_test::evaluate;
using web_test::loadAndWait;

namespace {

// These tests load pages into an EmbeddedWebPage and watch both ends: JavaScript run in the
// engine's page and the signals that come out of the widget. Built-in pages come from a test tree
// through the localwww scheme, while network pages come from a FakeWebHost or from a loopback port
// that refuses connections. Calls through the page's "client" object arrive later but in order, so
// several tests end a script with one valid call and treat its signal as proof that the earlier
// calls were handled. The trusted host, web tree, default locale, web profile and style sheet are
// shared by the whole process, so a test that changes one relies on init(), cleanup() or its own
// last lines to put it back.
QWebEnginePage* pageOf(EmbeddedWebPage& page)
{
    return page.webView()->page();
}

// A loopback port on which nothing listens: loads from it fail at once.
quint16 closedPort()
{
    // The system picks a free port for listen(). The server is destroyed on return, which closes
    // that port again.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QByteArray callingPage()
{
    // The calls stand in a head script, so they are made while the page is still being parsed.
    // There are five of them, and close() is the one without a signal of its own.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><script>"
           "client.displayTab('lobby'); client.joinTable('/Practice/Classic/4/');"
           "client.launchBrowser('client://help'); client.displayTournament(3); client.close();"
           "</script></head><body>calls</body></html>";
}

} // namespace

// The pages are mostly built without a parent on the stack, so each test has its own widget and
// engine page. The two tests that need a surrounding window create the page with new and leave its
// deletion to that window.
class TstEmbeddedWebPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clientExistsBeforeFirstScript();
    void clientExistsAfterNavigation();
    void callsReachSignalsInOrder();
    void propertiesResistWrites();
    void hostIsEscapedIntoScript();
    void closeDoesNothingInTab();
    void untrustedOriginReachesNothing();
    void trustedHttpsPage();
    void untrustedCertificateIsRefused();
    void wrongValuesAreDropped();
    void quickJoinTakesHyphensButNoLineBreak();
    void failedLoadShowsFallbackOnce();
    void failingFallbackStops();
    void pageWithoutFallbackStays();
    void languageVariantWins();
    void missingBuiltInPageFails();
    void unknownSchemesAndWindowsOpenNothing();
    void refusedAddressesLoadNothing_data();
    void refusedAddressesLoadNothing();
    void framesOfOtherKindsStayEmpty();
    void languageChangeSetsAcceptLanguage();
    void formAndTransparency();
    void pagesUnderInWindowDialogsAreOpaque_data();
    void pagesUnderInWindowDialogsAreOpaque();
};

void TstEmbeddedWebPage::init()
{
    // languageVariantWins() switches the tree to another language, and this call returns it to the
    // default one.
    web_test::useTestWebTree();
    setTrustedWebHost({});
}

void TstEmbeddedWebPage::cleanup()
{
    // Qt Test runs this after a failed test too, so a host's port does not stay trusted once the
    // host is gone.
    setTrustedWebHost({});
}

void TstEmbeddedWebPage::clientExistsBeforeFirstScript()
{
    EmbeddedWebPage page(nullptr);
    // The host name is set before the load because a page keeps the value it was loaded with.
    page.setMahjongHost(QStringLiteral("game.jadewick.example"));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    // firstScript holds what the page's own first script saw. Comparing it as one JSON string
    // checks the object, the debug flag and the host together, at that early moment rather than
    // after the load.
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("JSON.stringify(firstScript)")).toString(),
             QStringLiteral(R"({"hasClient":true,"isDebug":false,"host":"game.jadewick.example"})"));
}

void TstEmbeddedWebPage::clientExistsAfterNavigation()
{
    EmbeddedWebPage page(nullptr);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    // A navigation made by the page itself, not through setUrl.
    QVERIFY(loadAndWait(pageOf(page), [&] { pageOf(page)->runJavaScript(QStringLiteral("location.href = 'bridge.html'")); }));
    // The relative address was resolved against localwww:/page.html, which gives
    // localwww:/bridge.html.
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/bridge.html")));
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("firstScript.hasClient")).toBool(), true);

    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    // Finding the object on the new page is not enough: this call shows that it is also connected
    // to the widget after the navigation.
    pageOf(page)->runJavaScript(QStringLiteral("client.displayTab('howto')"));
    QVERIFY(tabs.wait(10000));
    QCOMPARE(tabs.at(0).at(0).toString(), QStringLiteral("howto"));
}

void TstEmbeddedWebPage::callsReachSignalsInOrder()
{
    EmbeddedWebPage page(nullptr);
    // One list takes the calls of all four signals, since separate spies would lose the order
    // between different signals.
    QStringList calls;
    connect(&page, &EmbeddedWebPage::displayTab, this, [&](const QString& tab) { calls << "tab " + tab; });
    connect(&page, &EmbeddedWebPage::joinTable, this, [&](const QString& path) { calls << "join " + path; });
    connect(&page, &EmbeddedWebPage::launchBrowser, this, [&](const QString& link) { calls << "browse " + link; });
    connect(&page, &EmbeddedWebPage::displayTournament, this,
            [&](qint32 id) { calls << "tournament " + QString::number(id); });
    page.setUrl(QUrl(QStringLiteral("localwww:/calls.html")));
    // Polling for the fifth entry covers both the load and the calls. The comparison after it then
    // checks names, arguments and order in one go.
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 5, 15000);
    QCOMPARE(calls, (QStringList{"tab lobby", "join /Practice/Riichi/4/", "browse client://my-account",
                                 "tournament 42", "tab tournament"}));
}

void TstEmbeddedWebPage::propertiesResistWrites()
{
    EmbeddedWebPage page(nullptr);
    page.setMahjongHost(QStringLiteral("game.jadewick.example"));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    // Assignments to a frozen object are silently ignored outside strict mode, but
    // defineProperty() throws, hence the try. Had window.client been replaced by the empty object,
    // the result would show no displayTab function and an unfrozen object.
    const QString result = evaluate(pageOf(page), QStringLiteral(R"(
        client.isDebug = true;
        client.mahjongHost = "evil.example";
        client.displayTab = function () {};
        window.client = {};
        try { Object.defineProperty(client, "isDebug", { value: true }); } catch (e) {}
        JSON.stringify([client.isDebug, client.mahjongHost, typeof client.displayTab, Object.isFrozen(client)]))"))
                               .toString();
    QCOMPARE(result, QStringLiteral(R"([false,"game.jadewick.example","function",true])"));

    // The script still calls the client's own function.
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    // The replacement above was an empty function, so a signal here proves that the original is
    // still in place.
    pageOf(page)->runJavaScript(QStringLiteral("client.displayTab('lobby')"));
    QVERIFY(tabs.wait(10000));
}

void TstEmbeddedWebPage::hostIsEscapedIntoScript()
{
    EmbeddedWebPage page(nullptr);
    // Each special character could break a script that has the name pasted in. Unescaped, the
    // first quote would end the string after "a", the backslash would swallow the next letter, the
    // closing tag could end the script element, and the newline or U+2028 could count as a line
    // end inside the string.
    const QString host = QStringLiteral("a\"b\\c'</script>\n\u2028d");
    page.setMahjongHost(host);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("client.mahjongHost")).toString(), host);

    // A new host reaches the next page, not the one shown.
    page.setMahjongHost(QStringLiteral("second.example"));
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("client.mahjongHost")).toString(), host);
    // A reload counts as a new page, so the script now carries the second name.
    QVERIFY(loadAndWait(pageOf(page), [&] { pageOf(page)->triggerAction(QWebEnginePage::Reload); }));
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("client.mahjongHost")).toString(), QStringLiteral("second.example"));
}

void TstEmbeddedWebPage::closeDoesNothingInTab()
{
    QWidget window;
    // The page sits in a shown window so that the test can tell whether close() reaches the page
    // or the window around it.
    auto* page = new EmbeddedWebPage(&window);
    window.show();
    QPointer<EmbeddedWebPage> alive(page);
    QVERIFY(loadAndWait(pageOf(*page), [&] { page->setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    QSignalSpy tabs(page, &EmbeddedWebPage::displayTab);
    pageOf(*page)->runJavaScript(QStringLiteral("client.close(); client.displayTab('welcome')"));
    // The call after close() arrives later, so close() has been handled by then.
    QVERIFY(tabs.wait(10000));
    // The QPointer would be null if the call had deleted the page.
    QVERIFY(alive);
    QVERIFY(page->isVisible());
    QVERIFY(window.isVisible());
}

void TstEmbeddedWebPage::untrustedOriginReachesNothing()
{
    FakeWebHost host;
    QVERIFY(host.start());
    host.serve("/calls.html", callingPage(), "text/html");
    // The service's web host is elsewhere: this loopback page is a stranger.
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(closedPort()));

    EmbeddedWebPage page(nullptr);
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    QSignalSpy joins(&page, &EmbeddedWebPage::joinTable);
    QSignalSpy links(&page, &EmbeddedWebPage::launchBrowser);
    QSignalSpy tournaments(&page, &EmbeddedWebPage::displayTournament);
    // The capture starts before the load because the calls come while the page is being parsed.
    mahjong::test::LogCapture log;
    page.setUrl(host.url(QStringLiteral("/calls.html")));
    QTRY_COMPARE_WITH_TIMEOUT(log.texts(QtWarningMsg).filter(QStringLiteral("dropped: untrusted page")).size(), 5, 15000);
    QCOMPARE(tabs.count() + joins.count() + links.count() + tournaments.count(), 0);

    // The same page from the web host itself is heard.
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(host.url(QStringLiteral("/calls.html"))); }));
    // displayTournament comes after the other three signalling calls, so those have arrived once
    // it is counted. Counts of exactly 1 also show that nothing from the first load was delivered
    // late.
    QTRY_COMPARE_WITH_TIMEOUT(tournaments.count(), 1, 15000);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(joins.count(), 1);
    QCOMPARE(links.count(), 1);
}

void TstEmbeddedWebPage::trustedHttpsPage()
{
    FakeWebHost host(FakeWebHost::Security::Tls);
    QVERIFY(host.start());
    host.serve("/calls.html", callingPage(), "text/html");
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    EmbeddedWebPage page(nullptr);
    QSignalSpy tournaments(&page, &EmbeddedWebPage::displayTournament);
    page.setUrl(host.url(QStringLiteral("/calls.html")));
    // The call can come before the load has finished, so the test waits for the signal itself. If
    // it fails, the host's errors are printed, since a failed TLS handshake would show there.
    QVERIFY2(tournaments.wait(15000), qPrintable(host.errors().join(u'\n')));
    QCOMPARE(tournaments.at(0).at(0).toInt(), 3);
}

void TstEmbeddedWebPage::untrustedCertificateIsRefused()
{
    FakeWebHost host(FakeWebHost::Security::TlsUntrustedCa);
    QVERIFY(host.start());
    host.serve("/calls.html", callingPage(), "text/html");
    // The host is trusted by name and port, so the certificate is the only reason left for a
    // refusal.
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    EmbeddedWebPage page(nullptr);
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    int failures = 0;
    connect(pageOf(page), &QWebEnginePage::loadingChanged, this, [&](const QWebEngineLoadingInfo& info) {
        // loadingChanged also reports the start of a load, so only the failed status is counted.
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            ++failures;
    });
    mahjong::test::LogCapture log;
    page.setUrl(host.url(QStringLiteral("/calls.html")));
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 15000);
    QVERIFY(log.contains(QStringLiteral("web page refused")));
    // The connection is given up during the TLS handshake, before an HTTP request is sent, so the
    // host has recorded none.
    QCOMPARE(host.requests().size(), 0u);
    QCOMPARE(tabs.count(), 0);
}

void TstEmbeddedWebPage::wrongValuesAreDropped()
{
    EmbeddedWebPage page(nullptr);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    QSignalSpy joins(&page, &EmbeddedWebPage::joinTable);
    QSignalSpy links(&page, &EmbeddedWebPage::launchBrowser);
    QSignalSpy tournaments(&page, &EmbeddedWebPage::displayTournament);
    // The first five calls each carry a value that is not accepted: a tab name with a capital, a
    // path with "..", a file address, and the ids 0 and -5. The valid tab at the end marks the
    // point where all of them have been handled.
    pageOf(page)->runJavaScript(QStringLiteral(
        "client.displayTab('Lobby'); client.joinTable('/a/../b/'); client.launchBrowser('file:///etc/passwd');"
        "client.displayTournament(0); client.displayTournament(-5); client.displayTab('friends');"));
    QVERIFY(tabs.wait(10000));
    QCOMPARE(tabs.at(0).at(0).toString(), QStringLiteral("friends"));
    // The sum is 1 + 0 + 0 + 0: the one valid tab and nothing from the other signals.
    QCOMPARE(tabs.count() + joins.count() + links.count() + tournaments.count(), 1);
}

void TstEmbeddedWebPage::quickJoinTakesHyphensButNoLineBreak()
{
    EmbeddedWebPage page(nullptr);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    QSignalSpy joins(&page, &EmbeddedWebPage::joinTable);
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    // The calls arrive in order: the tab after them tells that both joins have been seen.
    pageOf(page)->runJavaScript(QStringLiteral("client.joinTable('/Regular/Classic-single/4/\\n');"
                                               "client.joinTable('/Regular/Classic-single/4/');"
                                               "client.displayTab('lobby');"));
    QVERIFY(tabs.wait(10000));
    // The doubled backslash reaches JavaScript as \n, so the first path is the second one plus a
    // real line break. A pattern whose end anchor also matches before a final newline would accept
    // both and give 2.
    QCOMPARE(joins.count(), 1);
    QCOMPARE(joins.at(0).at(0).toString(), QStringLiteral("/Regular/Classic-single/4/"));
}

void TstEmbeddedWebPage::failedLoadShowsFallbackOnce()
{
    EmbeddedWebPage page(nullptr);
    page.setFallbackUrl(QUrl(QStringLiteral("localwww:/fallback.html")));
    // The spies listen to the engine's page rather than the widget, so they count the fallback as
    // a load of its own.
    QSignalSpy started(pageOf(page), &QWebEnginePage::loadStarted);
    QSignalSpy finished(pageOf(page), &QWebEnginePage::loadFinished);
    page.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/welcome").arg(closedPort())));
    // The first end is the refused connection and the second is the fallback page, hence false and
    // then true below.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 15000);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(1).at(0).toBool(), true);
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/fallback.html")));
    // One start for the address and one for the fallback: a fallback that loads does not set off
    // another load.
    QCOMPARE(started.count(), 2);
}

void TstEmbeddedWebPage::failingFallbackStops()
{
    EmbeddedWebPage page(nullptr);
    const quint16 port = closedPort();
    // The fallback points to the same closed port, so it fails just as the first address does.
    page.setFallbackUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/fallback").arg(port)));
    QSignalSpy started(pageOf(page), &QWebEnginePage::loadStarted);
    QSignalSpy finished(pageOf(page), &QWebEnginePage::loadFinished);
    page.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/welcome").arg(port)));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 15000);
    QCOMPARE(finished.at(1).at(0).toBool(), false);
    // A page that loads now would be cut short by a further fallback load if the view kept trying.
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    // The three starts are the first address, its failing fallback and page.html. A repeated
    // fallback would have made it four or more.
    QCOMPARE(started.count(), 3);
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/page.html")));
}

void TstEmbeddedWebPage::pageWithoutFallbackStays()
{
    EmbeddedWebPage page(nullptr);
    page.setObjectName(QStringLiteral("adSidePage"));
    QSignalSpy started(pageOf(page), &QWebEnginePage::loadStarted);
    const QUrl failing(QStringLiteral("http://127.0.0.1:%1/side").arg(closedPort()));
    // loadAndWait() gives false for a failed load, which is the expected result here.
    QVERIFY(!loadAndWait(pageOf(page), [&] { page.setUrl(failing); }));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    // Two starts are the failing address and page.html, so nothing was loaded in between on the
    // page's behalf.
    QCOMPARE(started.count(), 2);
}

void TstEmbeddedWebPage::languageVariantWins()
{
    EmbeddedWebPage page(nullptr);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    // This title belongs to the variant for the default test language, which is taken before the
    // common page of the same name.
    QCOMPARE(pageOf(page)->title(), QStringLiteral("svensk sida"));
    // lib/marker.js lies only in the common directory: relative references go through the search path.
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("window.markerLoaded === true")).toBool(), true);

    web_test::useTestWebTree(QStringLiteral("ja"));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    // The tree has no page.html for this language, so the common one is used. The same widget
    // shows it, which means that the search path is consulted at each load and not fixed when the
    // page is created.
    QCOMPARE(pageOf(page)->title(), QStringLiteral("common page"));
}

void TstEmbeddedWebPage::missingBuiltInPageFails()
{
    EmbeddedWebPage page(nullptr);
    // The three addresses stand for a file that does not exist, a path that climbs out of the web
    // directory, and a directory instead of a file. Each address is also the failure message, so a
    // failing row can be told apart.
    for (const char* url : {"localwww:/nothing.html", "localwww:/../tst_embedded_web_page.cpp", "localwww:/lib"})
        QVERIFY2(!loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QString::fromLatin1(url))); }), url);
}

void TstEmbeddedWebPage::unknownSchemesAndWindowsOpenNothing()
{
    // The unknown-scheme links that reach the desktop.
    const mahjong::test::SystemBrowserSpy spy({QStringLiteral("client"), QStringLiteral("mailto"), QStringLiteral("jadewick")});
    EmbeddedWebPage page(nullptr);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    // evaluate() waits for the answer, so the two windows, the clicked link and the change of
    // location have all been asked for before the test goes on.
    evaluate(pageOf(page), QStringLiteral(
        "window.open('localwww:/page.html'); window.open('client://my-account');"
        "var a = document.createElement('a'); a.href = 'mailto:support@jadewick.example'; document.body.appendChild(a); a.click();"
        "location.href = 'jadewick://run';"));
    // This call only gets through if the bridge page is still loaded and connected. Its arrival
    // also gives the earlier requests time to have had an effect.
    pageOf(page)->runJavaScript(QStringLiteral("client.displayTab('welcome')"));
    QVERIFY(tabs.wait(10000));
    // The spy stands in for the desktop's handler of these schemes, so an empty list means that no
    // link left the client.
    QCOMPARE(spy.opened, QList<QUrl>());
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/bridge.html")));
}

void TstEmbeddedWebPage::refusedAddressesLoadNothing_data()
{
    QTest::addColumn<QString>("address");
    // The expected text is the part that follows the "refused: " prefix in the log. It is matched
    // as a substring, so the beginning is enough: the ftp row names the scheme and host but not
    // the path.
    QTest::addColumn<QString>("logged");

    // This address would leave two traces if it ran, a changed title and a tab signal, and the
    // test looks for both.
    QTest::newRow("javascript") << "javascript:document.title='ran';client.displayTab('friends')" << "javascript";
    // QUrl turns the scheme into lower case, so the log has it in small letters here too.
    QTest::newRow("javascript in capitals") << "JavaScript:document.title='ran'" << "javascript";
    QTest::newRow("data") << "data:text/html,<title>ran</title>" << "data";
    QTest::newRow("file") << "file:///etc/hostname" << "file";
    QTest::newRow("ftp") << "ftp://ftp.example/ran.html" << "ftp://ftp.example";
    QTest::newRow("blob") << "blob:localwww:/ran" << "blob";
    QTest::newRow("view-source") << "view-source:https://www.example/" << "view-source";
    // An address without a scheme has nothing to name in the log and is reported as "(none)".
    QTest::newRow("relative") << "ran.html" << "(none)";
}

void TstEmbeddedWebPage::refusedAddressesLoadNothing()
{
    QFETCH(QString, address);
    QFETCH(QString, logged);
    EmbeddedWebPage page(nullptr);
    QSignalSpy tabs(&page, &EmbeddedWebPage::displayTab);
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    // Created after the bridge page has loaded, so a count of 0 below means that the refused
    // address started nothing.
    QSignalSpy started(pageOf(page), &QWebEnginePage::loadStarted);

    mahjong::test::LogCapture log;
    page.setUrl(QUrl(address));
    // The warning is there as soon as setUrl() returns, so no waiting is needed. The size of 1
    // also rules out a second report.
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("web page address refused: ") + logged).size(), 1);
    // A script address would have run by the time the page answers this one.
    QCOMPARE(evaluate(pageOf(page), QStringLiteral("document.title")).toString(), QStringLiteral("bridge"));
    QCOMPARE(started.count(), 0);
    QCOMPARE(tabs.count(), 0);
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/bridge.html")));

    // With a fallback, the refusal is a failed load: the built-in page stands in.
    page.setFallbackUrl(QUrl(QStringLiteral("localwww:/fallback.html")));
    // The refused address itself never loads. The result is true because the load that is waited
    // for is the fallback's.
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(address)); }));
    QCOMPARE(pageOf(page)->url(), QUrl(QStringLiteral("localwww:/fallback.html")));
}

void TstEmbeddedWebPage::framesOfOtherKindsStayEmpty()
{
    EmbeddedWebPage page(nullptr);
    // Capturing has to begin before the load, since frames are refused while the page is being
    // loaded.
    mahjong::test::LogCapture log;
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(QUrl(QStringLiteral("localwww:/frames.html"))); }));
    // The frame the page writes itself loads; the inline document's frame is refused.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(pageOf(page), QStringLiteral("window.heard.join()")).toString().contains("own"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("web page address refused: data")), 15000);
    // This is checked last on purpose: only after the page's own frame has reported and the
    // refusal is logged does the missing "inline" entry mean something.
    QVERIFY(!evaluate(pageOf(page), QStringLiteral("window.heard.join()")).toString().contains("inline"));
}

void TstEmbeddedWebPage::languageChangeSetsAcceptLanguage()
{
    FakeWebHost host;
    QVERIFY(host.start());
    host.serve("/page.html", "<html><body>x</body></html>", "text/html");
    EmbeddedWebPage page(nullptr);
    // A default-constructed QLocale is a copy of the current default, so it can be put back after
    // the change.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    QEvent change(QEvent::LanguageChange);
    // The event is handled inside sendEvent(), while the Japanese locale is the default. The
    // locale can therefore be restored right after it, and the profile keeps what it took over.
    QApplication::sendEvent(&page, &change);
    QLocale::setDefault(before);
    QCOMPARE(embeddedWebProfile()->httpAcceptLanguage(), QStringLiteral("ja-JP,ja"));
    QVERIFY(loadAndWait(pageOf(page), [&] { page.setUrl(host.url(QStringLiteral("/page.html"))); }));
    QByteArray language;
    // Header names are case-insensitive in HTTP, so the name is compared that way.
    for (const auto& [name, value] : host.requests().front().headers)
        if (name.compare("Accept-Language", Qt::CaseInsensitive) == 0)
            language = value;
    // Only the beginning is compared because the engine may add further languages and weights to
    // the header.
    QVERIFY2(language.startsWith("ja-JP"), language.constData());
    // The profile is shared by all pages, so the Japanese setting is replaced by that of the
    // restored locale.
    updateEmbeddedWebLanguage();
}

void TstEmbeddedWebPage::formAndTransparency()
{
    EmbeddedWebPage page(nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("EmbeddedView"));
    // No style sheet is in force here, and without one the page is transparent.
    QCOMPARE(pageOf(page)->backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(pageOf(page)->profile(), embeddedWebProfile());
    // An off-the-record profile keeps cookies and cache in memory, so nothing from the pages stays
    // on disk.
    QVERIFY(pageOf(page)->profile()->isOffTheRecord());
    QCOMPARE(page.titleLabel()->objectName(), QStringLiteral("title"));
    QCOMPARE(page.subTitleLabel()->objectName(), QStringLiteral("subTitle"));
    auto* topFrame = page.findChild<QFrame*>(QStringLiteral("embeddedTopFrame"));
    QVERIFY(topFrame);
    // isVisible() is false for the children of a hidden widget, so the page must be shown before
    // the top frame can be checked.
    page.show();
    QVERIFY(topFrame->isVisible());
    page.setTopFrameHidden(true);
    QVERIFY(!topFrame->isVisible());
    page.setTopFrameHidden(false);
    QVERIFY(topFrame->isVisible());

    EmbeddedWebPage named(nullptr);
    // The name from the constructor is only a default and gives way to the one set by the owner.
    named.setObjectName(QStringLiteral("welcomePage"));
    QCOMPARE(named.objectName(), QStringLiteral("welcomePage"));
}

void TstEmbeddedWebPage::pagesUnderInWindowDialogsAreOpaque_data()
{
    QTest::addColumn<QString>("name");
    // The rows differ only in the object name given to the page, so that name decides which
    // background it gets.
    QTest::addColumn<QColor>("background");
    // The tab pane's colour, where dialogs open over the page.
    QTest::newRow("welcome tab") << "welcomePage" << QColor(0x1b, 0x2a, 0x23);
    QTest::newRow("game guide tab") << "howtoPage" << QColor(0x1b, 0x2a, 0x23);
    QTest::newRow("side page") << "adSidePage" << QColor(Qt::transparent);
}

void TstEmbeddedWebPage::pagesUnderInWindowDialogsAreOpaque()
{
    QFETCH(QString, name);
    QFETCH(QColor, background);
    // The style sheet is opened through "resources:", so the search paths come first.
    // useTestWebTree() is called again afterwards so that the page below comes from the test tree.
    setupSearchPaths({});
    QFile sheet(QStringLiteral("resources:/defaultui.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // The sheet applies to the whole application, which is why it is removed again at the end of
    // the test.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    web_test::useTestWebTree();
    QWidget window;
    window.resize(400, 300);
    auto* page = new EmbeddedWebPage(&window);
    // The name is set before the window is shown and the page loaded, so the background is worked
    // out for the right page.
    page->setObjectName(name);
    page->resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(loadAndWait(pageOf(*page), [&] { page->setUrl(QUrl(QStringLiteral("localwww:/page.html"))); }));
    QCOMPARE(page->pageBackground(), background);
    // A translucent view is always drawn last, above the window's other widgets.
    bool drawnOnTop = false;
    // The engine draws through widgets inside the view, so all descendants are searched and one
    // with the attribute is enough.
    for (const QWidget* child : page->webView()->findChildren<QWidget*>())
        drawnOnTop |= child->testAttribute(Qt::WA_AlwaysStackOnTop);
    // The opaque colour has alpha 255, so false is expected. The transparent one has alpha 0, so
    // true is expected.
    QCOMPARE(drawnOnTop, background.alpha() < 255);
    qApp->setStyleSheet(QString());
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    // The scheme has to be known before the web engine starts, and the engine needs its
    // environment before that, so both calls come ahead of the application.
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TstEmbeddedWebPage>(argc, argv);
}

#include "tst_embedded_web_page.moc"
