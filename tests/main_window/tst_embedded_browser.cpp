// The browser dialog with the real web engine: title, progress, the lock by scheme, the links it
// hands on, client.close() and the page's closeEvent handlers.
#include "as_the_player.h"
#include "base/search_paths.h"
#include "fake_web_host.h"
#include "main_window/embedded_browser.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_origins.h"
#include "test_main.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using web_test::evaluate;

namespace {

// These tests drive an EmbeddedBrowser dialog inside a visible parent window, loading either a
// page served by a FakeWebHost on the loopback address or the built-in localwww:/bridge.html. A
// fresh parent and an empty trusted host precede each test, so a test with its own host starts it
// first and then trusts its port. What happens in the page arrives asynchronously: a test runs
// JavaScript, then waits on a signal spy or polls before it checks the dialog. The lock, title and
// address are read from child widgets found by object name.
const QByteArray accountPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>My account</title>"
    "<script>"
    // The marker of the page's close handler: a request the test host records before the page goes.
    "client.closeEvent.connect(function () {"
    "  var request = new XMLHttpRequest(); request.open('GET', '/closed', false); request.send();"
    "});"
    "</script></head><body><p>Balance</p></body></html>";

// Both pictures are brought to one format because QImage equality also compares the format. A
// label without a picture gives a null image, which differs from a picture that loaded.
QImage pictureOf(const QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Read as a pixmap, as the label's is: a picture with translucent pixels comes back from the screen's
// premultiplied format a step off the file's.
QImage resourcePicture(const char* name)
{
    // The "resources:" prefix resolves only after initTestCase() has set up the search paths.
    return QPixmap(QStringLiteral("resources:/") + QLatin1String(name)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Dialogs made on the stack are destroyed at the end of their test, before init() replaces the
// window, so the parent never deletes them. Dialogs made with new belong to the window until they
// are closed or deleted.
class TstEmbeddedBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void lockFollowsScheme_data();
    void lockFollowsScheme();
    void launchBrowserIsHandedOn();
    void otherCallsDoNothing();
    void closingRunsPageHandlerThenDeletes_data();
    void closingRunsPageHandlerThenDeletes();
    void languageChangeKeepsLock();

private:
    // The window the dialog lives in, as the main window is in the client.
    std::unique_ptr<QWidget> window;
};

void TstEmbeddedBrowser::initTestCase()
{
    setupSearchPaths({});
    web_test::useTestWebTree();
}

void TstEmbeddedBrowser::init()
{
    // Assigning the new window deletes the previous one, along with a heap dialog that a failed
    // test left in it.
    window = std::make_unique<QWidget>();
    window->resize(1024, 768);
    window->show();
    // The trusted host outlives a test, so the port named by the previous test is cleared here.
    setTrustedWebHost({});
}

void TstEmbeddedBrowser::form()
{
    EmbeddedBrowser browser(window.get());
    // findChild() looks at descendants only, so the name belongs to a frame inside the dialog. Its
    // title is empty as long as no page has been loaded.
    QCOMPARE(browser.findChild<QFrame*>(QStringLiteral("EmbeddedBrowser"))->windowTitle(), QString());
    auto* url = browser.findChild<QLineEdit*>(QStringLiteral("url"));
    auto* progress = browser.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(url && url->isReadOnly());
    QVERIFY(progress);
    QCOMPARE(progress->format(), QStringLiteral("%p%"));
    QVERIFY(!progress->isTextVisible());
    // Equal minimum and maximum sizes fix the view at 800 by 520, whatever the layout would give
    // it.
    QCOMPARE(browser.webView()->minimumSize(), QSize(800, 520));
    QCOMPARE(browser.webView()->maximumSize(), QSize(800, 520));

    browser.showDialog(true);
    QVERIFY(browser.isVisible());
    // The address line exists but stays hidden. Its text is still kept up to date, which
    // lockFollowsScheme() relies on.
    QVERIFY(!url->isVisible());
    // The stretch at the front pushes the progress bar and the lock to the right end.
    auto* icon = browser.findChild<QLabel*>(QStringLiteral("encryptedIcon"));
    QCOMPARE(icon->size(), QSize(32, 32));
    // The view is 800 wide, so the bar has to start to the right of 400.
    QVERIFY(progress->geometry().left() > browser.webView()->width() / 2);
}

void TstEmbeddedBrowser::lockFollowsScheme_data()
{
    // The tls column picks the kind of host. The picture and the tooltip are separate columns
    // because the dialog sets both and either could go wrong alone.
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("https") << true << "safe.png" << "Secure connection";
    QTest::newRow("http") << false << "unsafe.png" << "Insecure connection";
}

void TstEmbeddedBrowser::lockFollowsScheme()
{
    QFETCH(bool, tls);
    QFETCH(QString, picture);
    QFETCH(QString, toolTip);
    FakeWebHost host(tls ? FakeWebHost::Security::Tls : FakeWebHost::Security::Plain);
    QVERIFY(host.start());
    host.serve("/account.html", accountPage, "text/html");
    // The port is known only after start(), so the trusted host cannot be set earlier.
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(host.port()));

    EmbeddedBrowser browser(window.get());
    browser.showDialog(true);
    auto* progress = browser.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    // Both spies are attached before setUrl() so that no signal of this load is missed.
    QSignalSpy finished(browser.webView()->page(), &QWebEnginePage::loadFinished);
    QSignalSpy started(browser.webView()->page(), &QWebEnginePage::loadStarted);
    const QUrl address = host.url(QStringLiteral("/account.html?_Target=internal"));
    browser.setUrl(address);
    // The whole address, query included, stands in the field before anything has loaded. The check
    // at the end shows that the load leaves it unchanged.
    QCOMPARE(browser.findChild<QLineEdit*>(QStringLiteral("url"))->text(), address.toString());
    QVERIFY(started.wait(15000));
    QVERIFY(progress->isVisible());
    // The load may already finish while the wait for loadStarted runs the event loop. Waiting
    // again without looking at the count would then time out on a signal that has already come.
    QVERIFY2(finished.count() || finished.wait(15000), qPrintable(host.errors().join(u'\n')));
    QVERIFY(finished.last().at(0).toBool());
    // The bar is hidden at the end of the load but keeps its last value, 100.
    QVERIFY(!progress->isVisible());
    QCOMPARE(progress->value(), 100);

    auto* icon = browser.findChild<QLabel*>(QStringLiteral("encryptedIcon"));
    QCOMPARE(icon->toolTip(), toolTip);
    QCOMPARE(pictureOf(icon), resourcePicture(qPrintable(picture)));
    // The title reaches the dialog separately from loadFinished, so it is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(browser.windowTitle(), QStringLiteral("My account"), 10000);
    QCOMPARE(browser.findChild<QLineEdit*>(QStringLiteral("url"))->text(), address.toString());
}

void TstEmbeddedBrowser::launchBrowserIsHandedOn()
{
    EmbeddedBrowser browser(window.get());
    QSignalSpy links(&browser, &EmbeddedBrowser::launchBrowser);
    QVERIFY(web_test::loadAndWait(browser.webView()->page(),
                                  [&] { browser.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    // The built-in page: neither lock shows it as secure.
    QCOMPARE(browser.findChild<QLabel*>(QStringLiteral("encryptedIcon"))->toolTip(),
             QStringLiteral("Insecure connection"));
    // No game host was given to this dialog, and the property reads as an empty string.
    QCOMPARE(evaluate(browser.webView()->page(), QStringLiteral("client.mahjongHost")).toString(), QString());
    browser.webView()->page()->runJavaScript(QStringLiteral("client.launchBrowser('client://my-account/withdraw')"));
    // The call crosses from the page's process to the dialog, so the signal comes some time after
    // runJavaScript() has returned.
    QVERIFY(links.wait(10000));
    QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("client://my-account/withdraw"));
}

void TstEmbeddedBrowser::otherCallsDoNothing()
{
    auto* browser = new EmbeddedBrowser(window.get());
    // With this attribute a close would also delete the dialog, so the QPointer below would show a
    // close that one of the calls caused.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<EmbeddedBrowser> alive(browser);
    browser->showDialog(true);
    QSignalSpy links(browser, &EmbeddedBrowser::launchBrowser);
    QVERIFY(web_test::loadAndWait(browser->webView()->page(),
                                  [&] { browser->setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    browser->webView()->page()->runJavaScript(QStringLiteral(
        "client.displayTab('lobby'); client.joinTable('/Practice/Riichi/4/'); client.displayTournament(4);"
        "client.launchBrowser('client://help');"));
    // launchBrowser is the last call in the script. Once it arrives, the three calls before it
    // have been handled and the dialog can be checked.
    QVERIFY(links.wait(10000));
    QVERIFY(alive);
    QVERIFY(browser->isVisible());
    delete browser;
}

void TstEmbeddedBrowser::closingRunsPageHandlerThenDeletes_data()
{
    // The value picks the branch in the test: "page" and "escape" are compared by name, and
    // "button" takes the final else.
    QTest::addColumn<QString>("how");
    QTest::newRow("client.close()") << "page";
    QTest::newRow("close button") << "button";
    QTest::newRow("Escape in the page") << "escape";
}

void TstEmbeddedBrowser::closingRunsPageHandlerThenDeletes()
{
    QFETCH(QString, how);
    FakeWebHost host;
    QVERIFY(host.start());
    host.serve("/account.html", accountPage, "text/html");
    setTrustedWebHost(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    auto* browser = new EmbeddedBrowser(window.get());
    // Deletion on close turns the QPointer null, which is the sign the test waits for at its end.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<EmbeddedBrowser> alive(browser);
    browser->showDialog(true);
    QVERIFY(web_test::loadAndWait(browser->webView()->page(),
                                  [&] { browser->setUrl(host.url(QStringLiteral("/account.html"))); }));
    // A call that has come through means the channel is open and the page's handler connected.
    QSignalSpy links(browser, &EmbeddedBrowser::launchBrowser);
    browser->webView()->page()->runJavaScript(QStringLiteral("client.launchBrowser('client://help')"));
    QVERIFY(links.wait(10000));

    if (how == QLatin1String("page")) {
        // Visibility is not checked in this branch because the script runs later than this line.
        browser->webView()->page()->runJavaScript(QStringLiteral("client.close()"));
    } else if (how == QLatin1String("escape")) {
        // The page has the keyboard (the user clicked into it) and keeps every key it gets; Escape is the
        // dialog's all the same.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        aimAt(browser->webView());
        // Keyboard focus sits on a widget inside the view, not on the view itself, and the key
        // must go to that inner widget to test the case.
        QVERIFY(browser->webView()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The dialog is hidden at once but still exists, since the page's handler has yet to run.
        QVERIFY(alive && !browser->isVisible());
    } else {
        auto* closeButton = browser->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
        QVERIFY(closeButton && closeButton->isVisible());
        QTest::mouseClick(closeButton, Qt::LeftButton);
        // Hidden at once; deleted only once the page has run its handler.
        QVERIFY(alive && !browser->isVisible());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!alive, 15000);
    // The handler's request is synchronous, so it does not return before the host has answered. By
    // the time the dialog is gone, the request is therefore on record.
    QVERIFY(host.requestTargets().contains("/closed"));
}

void TstEmbeddedBrowser::languageChangeKeepsLock()
{
    EmbeddedBrowser browser(window.get());
    QVERIFY(web_test::loadAndWait(browser.webView()->page(),
                                  [&] { browser.setUrl(QUrl(QStringLiteral("localwww:/bridge.html"))); }));
    auto* icon = browser.findChild<QLabel*>(QStringLiteral("encryptedIcon"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the lock can be checked without
    // waiting.
    QApplication::sendEvent(&browser, &change);
    QCOMPARE(pictureOf(icon), resourcePicture("unsafe.png"));
    QCOMPARE(icon->toolTip(), QStringLiteral("Insecure connection"));
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    // Qt WebEngine accepts custom schemes only before it starts, so this precedes the creation of
    // the application.
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TstEmbeddedBrowser>(argc, argv);
}

#include "tst_embedded_browser.moc"
