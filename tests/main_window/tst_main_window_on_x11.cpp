// The main window on a real X server, for what the offscreen platform does not show: Qt makes the window's native
// window anew when its first web page needs another kind of drawing surface, and without a window manager nothing
// gives the new one the keyboard. The window takes it back, so that the player's keys still reach it: Escape closes
// the first browser of the session at once, as it closes every later one.
#include "test_main.h"

#include "event_wait.h"
#include "local_web_pages.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"
#include "window_input.h"
#include "xvfb_display.h"

#include "base/settings.h"
#include "main_window/embedded_browser.h"
#include "main_window/embedded_page_host.h"
#include "main_window/local_www_scheme_handler.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <utility>

using namespace mahjong::test;

namespace {

// The Play tab, which shows no web page: the browser is the window's first.
constexpr int playTab = 1;

EmbeddedBrowser* shownBrowser(const Client& client)
{
    for (EmbeddedBrowser* browser : client.window->findChildren<EmbeddedBrowser*>())
        if (browser->isVisible())
            return browser;
    return nullptr;
}

// Calls its function on each event of the widget, before the widget sees it.
class EventWatch : public QObject
{
public:
    EventWatch(QWidget* widget, std::function<void(QEvent*)> onEvent) : onEvent(std::move(onEvent))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        onEvent(event);
        return false;
    }

private:
    std::function<void(QEvent*)> onEvent;
};

} // namespace

class TestMainWindowOnX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapeClosesTheFirstBrowserOfTheSession();
    void aPlaceRepaintedWhileItsPageIsMadeMakesOnePage();
};

// The player works in the window (his click gave it the keyboard), logged in on the Play tab, and clicks Support:
// the client's browser is the first web page of the session. Once it shows, his Escape closes it.
void TestMainWindowOnX11::escapeClosesTheFirstBrowserOfTheSession()
{
    setting::lobbyTab.setValue(playTab);
    FakeWebHost host;
    QVERIFY(host.start());
    Client client(QStringLiteral("127.0.0.1:%1").arg(host.port()));
    LocalWebPages pages(host, client.service);
    QVERIFY(logInToLobby(client));
    QVERIFY(QTest::qWaitForWindowExposed(client.window.get()));
    client.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(client.window.get()));
    QVERIFY(client.window->findChildren<QWebEngineView*>().isEmpty());
    const WId before = client.window->winId();

    WindowInput player(client.window.get(), client.keyClock);
    auto* const support = client.child<QPushButton>("supportButton");
    player.click(support, support->rect().center(), player.stampIn(0));
    player.deliver();
    QVERIFY(mahjong::test::waitFor([&] { return shownBrowser(client) != nullptr; }, settleMs));
    const QPointer<EmbeddedBrowser> browser = shownBrowser(client);
    QVERIFY(!browser->isUnasked());
    // The case in hand: Qt made the native window anew for the page.
    QVERIFY(mahjong::test::waitFor([&] { return client.window->internalWinId() != before; }, settleMs));
    QVERIFY2(mahjong::test::waitFor([&] { return QApplication::activeWindow() == client.window.get(); }, settleMs),
             "the new native window has the keyboard");

    // The window paints the browser, and the player, who sees it, presses Escape.
    QTest::qWait(20);
    client.keyClock.advance(400);
    player.key(Qt::Key_Escape, QStringLiteral("\x1b"), player.stampIn(0));
    player.deliver();
    QVERIFY(mahjong::test::waitFor([&] { return !browser || browser->isHidden(); }, settleMs));
}

// Making the first page brings the window's picture to the screen, which on X delivers the events waiting: a paint
// of the place among them (a question shown over it after the login) must not make a second page beneath the first.
void TestMainWindowOnX11::aPlaceRepaintedWhileItsPageIsMadeMakesOnePage()
{
    QWidget window;
    window.resize(400, 300);
    auto* host = new EmbeddedPageHost(&window);
    host->setGeometry(0, 0, 400, 300);
    host->setUrl(QUrl(QStringLiteral("localwww:/welcome.html")));
    // Its first paint leaves another one waiting for when the page is made.
    bool repaintPosted = false;
    const EventWatch watch(host, [&](QEvent* event) {
        if (event->type() == QEvent::Paint && !std::exchange(repaintPosted, true))
            QTimer::singleShot(0, host, [host] { host->update(); });
    });
    window.show();
    QVERIFY(mahjong::test::waitFor([&] { return host->page() != nullptr; }, settleMs));
    QVERIFY(repaintPosted);
    const QList<QFrame*> frames = host->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(std::count_if(frames.begin(), frames.end(), [](QFrame* frame) { return frame->inherits("EmbeddedPage"); }), 1);
}

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = XvfbDisplay::runTestOnOwnDisplay(argc, argv))
        return *exitCode;
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowOnX11>(argc, argv);
}
#include "tst_main_window_on_x11.moc"
