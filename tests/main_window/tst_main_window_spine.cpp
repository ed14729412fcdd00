// The main window's frame: what construction leaves, the window settings kept across runs, the
// full-screen switch, the quit question, the powered-by line, the texts on a language change, and the
// six lobby tabs built once after the login with the side panels that follow them.
#include "test_main.h"

#include "event_wait.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "app/message_box.h"
#include "app/tab_widget.h"
#include "graphics/tile_graphics.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/main_window.h"
#include "main_window/preferences_window.h"
#include "protocol/platform_protocol.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

using namespace mahjong::test;
namespace pp = platform_protocol;

namespace {

// The order is a contract: panelsShown writes one digit for each name in this order, and the
// expected strings further down are read by position. A name added or moved here shifts them all,
// the two-digit checks of the friends tab included.
const char* const sidePanels[] = {"containerWidget",       "lobbyChatFrame",           "lobbySummaryContainer",
                                  "tablePreviewContainer", "tournamentPreviewContainer", "comingTournamentsContainer"};

// Which of the side panels are not hidden, in the order above, as a string of 0 and 1.
QString panelsShown(const Client& client)
{
    // Asks isHidden() and not isVisible(), so a panel counts by its own state even while a parent
    // of it is not on the screen. "100100" thus says that containerWidget and
    // tablePreviewContainer are shown and the other four hidden.
    QString shown;
    for (const char* name : sidePanels)
        shown += client.child<QWidget>(name)->isHidden() ? u'0' : u'1';
    return shown;
}

// Presses the box's real button, so the answer takes the path of a player's click. A failed
// QVERIFY leaves just this helper: the failure is recorded, but the calling test runs on with the
// question still unanswered.
void answer(MsgBox* box, QDialogButtonBox::StandardButton button)
{
    auto* buttons = box->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QVERIFY(buttons->button(button));
    buttons->button(button)->click();
}

// Looks the strip up by its object name, at any depth below the tab widget. The result is null
// when no child has that name, and the callers use it unchecked.
QTabBar* tabBar(const UTabWidget* tabs)
{
    return tabs->findChild<QTabBar*>(QStringLiteral("tabBar"));
}

// Holds what has reached the server by now, not what the client has sent: a request may still be
// on its way. Tests therefore wait for an expected entry before they count, and clear the frames
// before a step whose requests they want to see alone.
QStringList receivedRequests(const Client& client)
{
    return requestsSent(client.server.receivedFrames());
}

} // namespace

// Nearly every test drives a Client of its own, first to the login step or to the lobby, then
// through the window's slots, widgets or events. What outlives a Client is shared by the tests:
// the stored settings, the override cursor and the tile graphics. init and cleanup reset the first
// two around each test and each data row; a slot ending in _data supplies the rows for the test of
// the same name.
class TestMainWindowSpine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void constructionLeavesTheLoginPageAndNoTabs();
    void windowSettings_data();
    void windowSettings();
    void toggleWindowedSwitchesStateAndButtonText();
    void quitAsksOnceAtATimeAlsoOnClose();
    void quitQuestionAnswersTheKeyboard();
    void poweredByLabelFollowsTheTrademarkStyle();
    void languageChangeRetranslatesAndAsksForThePagesAgain();
    void lobbyTabsAreBuiltOnce();
    void preferencesPageIsBuiltWhenFirstShown();
    void sidePanelsFollowTheTab_data();
    void sidePanelsFollowTheTab();
    void displayTabByExactName_data();
    void displayTabByExactName();
    void storedFriendsTabShowsTheChatFrame();
    void destructionStoresTheTabOnlyOnceTabsExist();
};

void TestMainWindowSpine::init()
{
    // A Client writes settings when it is destroyed, so without this a test would start with the
    // window state and the tab of the one before. The tests that expect full screen at the start
    // rely on the empty store.
    QSettings().clear();
}

void TestMainWindowSpine::cleanup()
{
    // Override cursors form a stack in the application, not in the window, and a check that fails
    // leaves its test early. The loop empties the stack, as one restore takes off a single cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestMainWindowSpine::constructionLeavesTheLoginPageAndNoTabs()
{
    // No step towards the login is taken, so this is the window as its constructor leaves it. The
    // toggle button still reads "Fullscreen" here, while after reachLoginStep, with the same empty
    // settings, it reads "Windowed": the window settings take effect only after construction.
    Client client;
    auto* pages = client.child<QStackedWidget>("centralWidget");
    QCOMPARE(client.window->centralWidget(), pages);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("loginWidget"));
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("loginWidget"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("createUserWidget"));
    QCOMPARE(pages->widget(2)->objectName(), QStringLiteral("loggedInWidget"));
    QCOMPARE(client.child<UTabWidget>("mainTabs")->count(), 0);
    QCOMPARE(client.window->property("trademarkStyle").toString(),
             QStringLiteral("font-size:8pt; font-weight:600; vertical-align:super;"));
    QCOMPARE(client.child<QPushButton>("toggleFullscreenButton")->text(), QStringLiteral("Fullscreen"));
    // Both shortcuts are the window's own.
    QStringList shortcuts;
    for (const QAction* action : client.window->actions())
        shortcuts << action->shortcut().toString();
    QVERIFY2(shortcuts.contains(QStringLiteral("Ctrl+Alt+R")) && shortcuts.contains(QStringLiteral("Ctrl+Alt+D")),
             qPrintable(shortcuts.join(u',')));
}

// The size of a full-screen window is the screen's and is not stored; the last windowed size survives.
void TestMainWindowSpine::windowSettings_data()
{
    // An invalid QVariant stands for a key that is not stored at all, which differs from a stored
    // false or an empty size.
    QTest::addColumn<QVariant>("storedSize");
    QTest::addColumn<QVariant>("storedFullscreen");
    QTest::addColumn<QSize>("resizeTo");    // after the start; invalid: left alone
    QTest::addColumn<bool>("makeFullScreen"); // the window state at the end
    QTest::addColumn<QSize>("restoredSize");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QSize>("savedSize");
    QTest::addColumn<bool>("savedFullscreen");

    // With nothing stored the window starts full screen. The button names the state a click leads
    // to, hence "Windowed", and both defaults are written back at the end.
    QTest::newRow("never run before") << QVariant() << QVariant() << QSize() << false << QSize(1024, 768) << "Windowed"
                                      << QSize(1024, 768) << true;
    // The two sizes differ so that each end is checked by itself: 1100x800 must be read at the
    // start, and 1200x900, set while the client runs, must replace it in the store.
    QTest::newRow("windowed and resized") << QVariant(QSize(1100, 800)) << QVariant(false) << QSize(1200, 900) << false
                                          << QSize(1100, 800) << "Fullscreen" << QSize(1200, 900) << false;
    QTest::newRow("full screen keeps the windowed size")
        << QVariant(QSize(1150, 850)) << QVariant(true) << QSize() << true << QSize(1150, 850) << "Windowed"
        << QSize(1150, 850) << true;
}

void TestMainWindowSpine::windowSettings()
{
    QFETCH(QVariant, storedSize);
    QFETCH(QVariant, storedFullscreen);
    QFETCH(QSize, resizeTo);
    QFETCH(bool, makeFullScreen);
    QFETCH(QSize, restoredSize);
    QFETCH(QString, buttonText);
    QFETCH(QSize, savedSize);
    QFETCH(bool, savedFullscreen);
    {
        // The block ends the settings object before the client starts, so the values are in place
        // when the window reads them.
        QSettings settings;
        if (storedSize.isValid())
            settings.setValue(QStringLiteral("game/windowSize"), storedSize);
        if (storedFullscreen.isValid())
            settings.setValue(QStringLiteral("game/windowFullscreen"), storedFullscreen);
    }
    {
        // The inner block matters: the window settings are stored on destruction, so the checks
        // below can read them only after this Client is gone.
        Client client;
        QVERIFY(client.reachLoginStep());
        QCOMPARE(client.window->size(), restoredSize);
        QCOMPARE(client.child<QPushButton>("toggleFullscreenButton")->text(), buttonText);
        if (resizeTo.isValid())
            client.window->resize(resizeTo);
        // The flag is added to the present state, so other flags, such as maximized, stay as they
        // are.
        if (makeFullScreen)
            client.window->setWindowState(client.window->windowState() | Qt::WindowFullScreen);
    }
    const QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("game/windowSize")).toSize(), savedSize);
    QCOMPARE(settings.value(QStringLiteral("game/windowFullscreen")).toBool(), savedFullscreen);
    // This client never got as far as the lobby and had no tabs, so there is no tab to remember.
    QVERIFY(!settings.contains(QStringLiteral("game/lobbyTab")));
}

void TestMainWindowSpine::toggleWindowedSwitchesStateAndButtonText()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    auto* button = client.child<QPushButton>("toggleFullscreenButton");
    QCOMPARE(button->text(), QStringLiteral("Windowed"));
    QSignalSpy texts(client.window.get(), &MainWindow::setToggleWindowedText);
    // Maximized is set as well, to show that the switch takes away and adds the full-screen flag
    // alone. Had toggleWindowed assigned a plain state, the maximized flag would be lost in one of
    // the two calls.
    client.window->setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);

    client.window->toggleWindowed();
    QCOMPARE(button->text(), QStringLiteral("Fullscreen"));
    // Only the full-screen flag changes.
    QCOMPARE(client.window->windowState(), Qt::WindowStates(Qt::WindowMaximized));
    client.window->toggleWindowed();
    QCOMPARE(button->text(), QStringLiteral("Windowed"));
    QVERIFY(client.window->windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(client.window->windowState().testFlag(Qt::WindowMaximized));
    // The spy was listening before the state was set directly, so two signals in all mean one for
    // each toggle and none for setWindowState itself.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("Fullscreen"));
    QCOMPARE(texts.at(1).at(0).toString(), QStringLiteral("Windowed"));
}

void TestMainWindowSpine::quitAsksOnceAtATimeAlsoOnClose()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    auto* quit = client.child<QPushButton>("quitButton");
    QTest::mouseClick(quit, Qt::LeftButton);
    // Read straight after the click, without waiting: the question has to be open by the time the
    // click returns.
    QList<MsgBox*> boxes = openBoxes(client.window.get());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(messageText(boxes.first()), QStringLiteral("Are you sure you want to quit?"));
    QVERIFY(!quit->isEnabled());

    // A second click and closing the window ask no second time; the window stays.
    client.window->on_quitButton_clicked();
    // The slot is called directly above because the disabled button would swallow a click. close()
    // returns false when the window refuses the close event, which it must do while the question
    // is open.
    QVERIFY(!client.window->close());
    QVERIFY(client.window->isVisible());
    QCOMPARE(openBoxes(client.window.get()).size(), 1);

    answer(boxes.first(), QDialogButtonBox::No);
    // The answered box may go only in a later turn of the event loop, so its end is waited for.
    QVERIFY(mahjong::test::waitFor([&] { return openBoxes(client.window.get()).isEmpty(); }));
    QVERIFY(quit->isEnabled());

    // Closing alone asks as well, and again only once.
    QCloseEvent close;
    // Sending the event by hand leaves it readable afterwards. A QCloseEvent starts out accepted,
    // so finding it not accepted shows that the window refused it.
    QApplication::sendEvent(client.window.get(), &close);
    QVERIFY(!close.isAccepted());
    QApplication::sendEvent(client.window.get(), &close);
    boxes = openBoxes(client.window.get());
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!quit->isEnabled());
    answer(boxes.first(), QDialogButtonBox::No);
    QVERIFY(mahjong::test::waitFor([&] { return openBoxes(client.window.get()).isEmpty(); }));
    QVERIFY(quit->isEnabled());
}

// The player's own question has the focus on Yes: Escape answers as its close button, and Return
// presses the button the focus is on.
void TestMainWindowSpine::quitQuestionAnswersTheKeyboard()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    auto* quit = client.child<QPushButton>("quitButton");
    // Both rounds end with the window still open, on different ways. Escape is pressed with the
    // focus on Yes and must not press that button; Return does press the focused one, so the focus
    // is first moved on to No.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::mouseClick(quit, Qt::LeftButton);
        const QList<MsgBox*> boxes = openBoxes(client.window.get());
        QCOMPARE(boxes.size(), 1);
        auto* buttons = boxes.first()->findChild<QDialogButtonBox*>();
        QCOMPARE(client.window->focusWidget(), buttons->button(QDialogButtonBox::Yes));
        if (key == Qt::Key_Return) {
            QTest::keyClick(client.window->focusWidget(), Qt::Key_Tab);
            QCOMPARE(client.window->focusWidget(), buttons->button(QDialogButtonBox::No));
        }
        // The key goes to the widget that has the focus, as a real key press would, and not to the
        // box.
        QTest::keyClick(client.window->focusWidget(), key);
        QVERIFY(mahjong::test::waitFor([&] { return openBoxes(client.window.get()).isEmpty(); }));
        QVERIFY(quit->isEnabled());
        QVERIFY(client.window->isVisible());
    }
}

void TestMainWindowSpine::poweredByLabelFollowsTheTrademarkStyle()
{
    Client client;
    QVERIFY(client.reachLobby());
    auto* label = client.child<QLabel>("jadewickLogo");
    QCOMPARE(label->textFormat(), Qt::RichText);
    QCOMPARE(label->text(), QStringLiteral("Powered by Jadewick<span style=\"font-size:8pt; font-weight:600; "
                                           "vertical-align:super;\">TM</span>"));
    // setProperty returns true only for a property the class declares; a name it doesn't know
    // would be stored as a dynamic property and return false. The label must follow at once,
    // without a language change.
    QVERIFY(client.window->setProperty("trademarkStyle", QStringLiteral("color:red")));
    QCOMPARE(client.window->trademarkStyle(), QStringLiteral("color:red"));
    QCOMPARE(label->text(), QStringLiteral("Powered by Jadewick<span style=\"color:red\">TM</span>"));
}

void TestMainWindowSpine::languageChangeRetranslatesAndAsksForThePagesAgain()
{
    Client client;
    QVERIFY(client.reachLobby());
    auto* tabs = client.child<UTabWidget>("mainTabs");
    // No translator is installed, so the right texts are the same English ones as before. The
    // stale and cleared texts make sure that the window really wrote them again.
    tabBar(tabs)->setTabText(1, QStringLiteral("stale"));
    client.child<QPushButton>("quitButton")->setText(QStringLiteral("stale"));
    client.child<QLabel>("jadewickLogo")->clear();
    // The set-up's last request has arrived: what follows is the language change's.
    const QString allowedTournaments = QStringLiteral("service %1").arg(game_protocol::query_allowed_tournaments::class_id);
    QVERIFY(mahjong::test::waitFor([&] { return receivedRequests(client).contains(allowedTournaments); }));
    // Cleared only after the wait above: a late request of the set-up would otherwise count as one
    // caused by the language change.
    client.server.clearReceivedFrames();

    // sendEvent returns after the window has handled the event, so the texts are checked at once.
    // The requests go over the connection and have to be waited for.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(client.window.get(), &change);
    QCOMPARE(tabBar(tabs)->tabText(1), QStringLiteral("Play"));
    QCOMPARE(client.child<QPushButton>("quitButton")->text(), QStringLiteral("Quit"));
    QVERIFY(client.child<QLabel>("jadewickLogo")->text().startsWith(QStringLiteral("Powered by Jadewick")));
    // This text depends on the window state: with empty settings the client is full screen, so
    // setting the initial "Fullscreen" again would be wrong.
    QCOMPARE(client.child<QPushButton>("toggleFullscreenButton")->text(), QStringLiteral("Windowed"));
    QVERIFY(mahjong::test::waitFor([&] { return receivedRequests(client).filter(QStringLiteral("page ")).size() >= 3; }));
    QCOMPARE(receivedRequests(client).filter(QStringLiteral("page ")),
             (QStringList{pageRequest(WebPageRequest::WELCOME), pageRequest(WebPageRequest::HOWTO),
                          pageRequest(WebPageRequest::LOGIN_SCREEN)}));
}

void TestMainWindowSpine::lobbyTabsAreBuiltOnce()
{
    Client client;
    client.service.setLobbyInterval(0);
    QVERIFY(client.reachLobby());
    auto* tabs = client.child<UTabWidget>("mainTabs");
    QCOMPARE(tabs->count(), 6);
    // The positions carry meaning beyond this test: the stored lobby tab is such an index, and the
    // other tests here select tabs by number, for example 3 for the settings and 4 for the
    // friends.
    const QStringList texts{"Start", "Play", "Tournaments", "Settings", "Friends", "Game Guide"};
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabBar(tabs)->tabText(i), texts.at(i));
        QVERIFY2(!tabBar(tabs)->tabIcon(i).isNull(), qPrintable(texts.at(i)));
    }
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("welcomePage"));
    QCOMPARE(tabs->widget(5)->objectName(), QStringLiteral("howtoPage"));
    QVERIFY(!QApplication::overrideCursor());
    const QString allowedTournaments = QStringLiteral("service %1").arg(game_protocol::query_allowed_tournaments::class_id);
    QVERIFY(mahjong::test::waitFor([&] { return receivedRequests(client).contains(allowedTournaments); }));
    // Taken once the set-up's last request has come in, so a page asked for twice during the build
    // would show as a count of 2.
    const QStringList firstBuild = receivedRequests(client);
    QCOMPARE(firstBuild.count(pageRequest(WebPageRequest::WELCOME)), 1);
    QCOMPARE(firstBuild.count(pageRequest(WebPageRequest::HOWTO)), 1);
    QCOMPARE(firstBuild.count(QStringLiteral("subscribe Practice")), 1);

    // Away from the lobby page, then back through the strip's lobby button.
    auto* stack = client.child<QStackedWidget>("loggedInStack");
    // The stack owns the placeholder. It gives displayLobby a page to lead away from; otherwise
    // the lobby page would be current already and the check below would prove nothing.
    auto* placeholder = new QWidget(stack);
    stack->addWidget(placeholder);
    stack->setCurrentWidget(placeholder);
    // Kept to compare the pointer later: six tabs alone would also be counted if the pages had
    // been thrown away and built anew.
    QWidget* const welcome = tabs->widget(0);
    client.server.clearReceivedFrames();
    // Stands in for a wait cursor left on while another page was open; displayLobby has to take it
    // off.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    client.window->displayLobby();
    QCOMPARE(stack->currentWidget(), client.child<QWidget>("lobbyWidget"));
    QCOMPARE(client.child<QStackedWidget>("centralWidget")->currentWidget(), client.child<QWidget>("loggedInWidget"));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->widget(0), welcome);
    // That no request comes can't be waited for as an event, so the test gives a wrong one a fixed
    // time to arrive.
    QTest::qWait(200);
    const QStringList again = receivedRequests(client);
    // (The tournament lobby's subscription may still follow the login's request for it.)
    QVERIFY2(again.filter(QStringLiteral("page ")).isEmpty() && !again.contains(QStringLiteral("subscribe Practice"))
                 && !again.contains(QStringLiteral("subscribe Regular")),
             qPrintable(again.join(u',')));
}

void TestMainWindowSpine::sidePanelsFollowTheTab_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown"); // container, chat, summary, table preview, tournament preview, coming
    // "101001" reads as container, summary and coming tournaments shown, with the chat and both
    // previews hidden. Index 4 has no row, as the friends tab is the starting point of each run.
    QTest::newRow("welcome") << 0 << "101001";
    QTest::newRow("lobby") << 1 << "100100";
    QTest::newRow("tournaments") << 2 << "100010";
    QTest::newRow("settings") << 3 << "101001";
    QTest::newRow("game guide") << 5 << "101001";
}

void TestMainWindowSpine::sidePanelsFollowTheTab()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    Client client;
    QVERIFY(client.reachLobby());
    auto* tabs = client.child<UTabWidget>("mainTabs");
    // From the friends tab, whose chat column leaves the other panels as they were.
    tabs->setCurrentIndex(4);
    // Only the first two digits are fixed here, container hidden and chat shown; the other four
    // depend on the tab that was open before. Each row must therefore bring the container back and
    // hide the chat again.
    QCOMPARE(panelsShown(client).left(2), QStringLiteral("01"));
    tabs->setCurrentIndex(index);
    QCOMPARE(panelsShown(client), shown);
    // An index of no tab changes nothing.
    client.window->onCurrentTabChanged(9);
    QCOMPARE(panelsShown(client), shown);
}

void TestMainWindowSpine::preferencesPageIsBuiltWhenFirstShown()
{
    // A stored design other than the first (and other than what earlier tests applied), so that
    // applying it is seen.
    QSettings().setValue(QStringLiteral("game/tileface"), 1);
    // The tile graphics belong to the process and not to a Client, so the spy can listen before
    // the window exists and misses no change.
    QSignalSpy applied(TileGraphics::get(), &TileGraphics::tileGraphicsChanged);
    Client client;
    QVERIFY(client.reachLobby());
    auto* tabs = client.child<UTabWidget>("mainTabs");
    // Were the settings tab the current one, its page would be built with the lobby and the next
    // check would fail for that reason.
    QVERIFY(tabs->currentIndex() != 3);
    QVERIFY(!client.window->findChild<PreferencesWindow*>());
    // The stored tile designs are applied a moment after the lobby shows, without the page.
    QVERIFY(mahjong::test::waitFor([&] { return applied.size() == 1; }));
    QVERIFY(TileGraphics::get()->basePainter()->images());
    QVERIFY(!client.window->findChild<PreferencesWindow*>());

    client.window->onDisplayTab(QStringLiteral("preferences"));
    auto* page = client.window->findChild<PreferencesWindow*>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("tileFaceSelection"))->currentIndex(), 1);
    // The page found the stored designs in use: nothing rendered again.
    QCOMPARE(applied.size(), 1);
    // Built once: the tab shown again keeps its page.
    client.window->onDisplayTab(QStringLiteral("lobby"));
    client.window->onDisplayTab(QStringLiteral("preferences"));
    QCOMPARE(client.window->findChildren<PreferencesWindow*>().size(), 1);
    QSettings().remove(QStringLiteral("game/tileface"));
}

void TestMainWindowSpine::displayTabByExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("welcome") << "welcome" << 0;
    QTest::newRow("lobby") << "lobby" << 1;
    QTest::newRow("tournament") << "tournament" << 2;
    QTest::newRow("preferences") << "preferences" << 3;
    QTest::newRow("friends") << "friends" << 4;
    QTest::newRow("howto") << "howto" << 5;
    // The rows with -1 are names that must match no tab: case, a plural ending and a trailing
    // space all count.
    QTest::newRow("capital letter") << "Lobby" << -1;
    QTest::newRow("plural") << "tournaments" << -1;
    QTest::newRow("space") << "friends " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestMainWindowSpine::displayTabByExactName()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    Client client;
    QVERIFY(client.reachLobby());
    auto* tabs = client.child<UTabWidget>("mainTabs");
    // The starting tab must differ from the target, or a call that does nothing would pass. It is
    // 5, except for "howto", which is 5 itself and starts from 0; for an unknown name the current
    // tab must still be 5 afterwards.
    const int before = index == 5 ? 0 : 5;
    tabs->setCurrentIndex(before);
    client.window->onDisplayTab(name);
    QCOMPARE(tabs->currentIndex(), index < 0 ? before : index);
}

void TestMainWindowSpine::storedFriendsTabShowsTheChatFrame()
{
    // Stored before the client starts, so the tab is opened by the restored setting and not by a
    // click; the panels have to follow it all the same.
    QSettings().setValue(QStringLiteral("game/lobbyTab"), 4);
    Client client;
    QVERIFY(client.reachLobby());
    QCOMPARE(client.child<UTabWidget>("mainTabs")->currentIndex(), 4);
    QCOMPARE(panelsShown(client).left(2), QStringLiteral("01"));
    // Back to the lobby: the column with the table preview alone.
    client.window->onDisplayTab(QStringLiteral("lobby"));
    QCOMPARE(panelsShown(client), QStringLiteral("100100"));
}

void TestMainWindowSpine::destructionStoresTheTabOnlyOnceTabsExist()
{
    {
        Client client;
        QVERIFY(client.reachLoginStep());
    }
    // The second check shows that this client did store its settings when it ended. The tab is
    // left out because a value written without tabs would replace the one remembered from an
    // earlier run.
    QVERIFY(!QSettings().contains(QStringLiteral("game/lobbyTab")));
    QVERIFY(QSettings().contains(QStringLiteral("game/windowFullscreen")));
    {
        Client client;
        QVERIFY(client.reachLobby());
        client.window->onDisplayTab(QStringLiteral("tournament"));
    }
    // A missing key would read as 0 here, so the 2 of the tournaments tab can only come from a
    // stored value.
    QCOMPARE(QSettings().value(QStringLiteral("game/lobbyTab")).toInt(), 2);
    {
        Client client;
        QVERIFY(client.reachLobby());
        QCOMPARE(client.child<UTabWidget>("mainTabs")->currentIndex(), 2);
    }
}

int main(int argc, char** argv)
{
    // The form's side page and the welcome and game-guide tabs are web views.
    mahjong::test::prepareWebEngineProcess();
    // Qt WebEngine takes custom schemes only before the application object exists, so this has to
    // stay ahead of run, which is given the application type.
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowSpine>(argc, argv);
}
#include "tst_main_window_spine.moc"
