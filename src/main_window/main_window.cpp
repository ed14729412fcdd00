/*
 * Assembles the client's main window and takes it apart again. The constructor builds the form,
 * creates the controllers in dependency order, then joins signals to slots, so that requests from
 * the forms and embedded pages go down to the connection and its answers come back to the window,
 * the controllers or a form directly. They share one connection manager, one chat client and one
 * player database. The destructor undoes this by hand in a fixed order, since Qt's own child
 * deletion would come after the members are gone. Small helpers swap the connection's message
 * boxes and measure the primary screen.
 */
#include "main_window/main_window.h"

#include "app/application_title.h"
#include "app/mahjong_application.h"
#include "base/settings.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "friends/table_presence_manager.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "lobby/lobby_controller.h"
#include "main_window/leaving_window.h"
#include "main_window/page_boxes.h"
#include "main_window/web_origins.h"
#include "player_db/player_db.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/tournaments_controller.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {
// Starting value of the trademarkStyle property; setTrademarkStyle can replace it at run time.
const QString defaultTrademarkStyle = QStringLiteral("font-size:8pt; font-weight:600; vertical-align:super;");
} // namespace

// Every object made here connects itself to the connection in its constructor, before the window
// does; the slots rely on that order (the lobby's table list and the game controller see a table's
// news before the window, the window sees the connection come and go before the login form).
MainWindow::MainWindow(const QString& host, quint16 port, const QString& userName, const QString& password,
                       bool useSsl, const QString& webHost, TranslationsManager* translations)
    : connectionManager(useSsl)
    , playerDb(new PlayerDb(&connectionManager, &xmppClient, this))
    , chatController(playerDb, &xmppClient)
    , translations(translations)
    , reloadStyleSheetAction(this)
    , miscDialogsAction(this)
    , host(host)
    , port(port)
    , userName(userName)
    , password(password)
    , webHost(webHost)
    , localizationDb(new LocalizationDb(&connectionManager, translations, this))
    , trademarkStyle_(defaultTrademarkStyle)
    , rosterModel(&xmppClient, this)
    , connectionUi(&messageBoxes)
{
    // Has to come first: the ui pointers used through the rest of the constructor are set here.
    ui.setupUi(this);
    // The box keeper gets four callbacks that capture the window, so it can ask which page is in
    // front, which page a widget lies on, what groups a page's boxes and how to bring a page back,
    // without access to the private methods. The callbacks are valid only while the window lives,
    // and the destructor deletes the keeper early.
    pageBoxes = new PageBoxes(this, {[this] { return shownPage(); }, [this](const QWidget* widget) { return pageOf(widget); },
                                     [this](QWidget* page) { return boxGroupOf(page); },
                                     [this](QWidget* page) { bringPageBack(page); }});
    // Two nested choices decide which page is in front, so a change in either stack has to lead to
    // the same slot. The index that the signal carries is dropped; the slot has to look up the
    // page itself.
    connect(ui.centralWidget, &QStackedWidget::currentChanged, this, &MainWindow::onShownPageChanged);
    connect(ui.loggedInStack, &QStackedWidget::currentChanged, this, &MainWindow::onShownPageChanged);
    // Events of this stack pass through eventFilter from now on; the destructor takes the filter
    // off again before the stack is deleted.
    ui.loggedInStack->installEventFilter(this);
    // Made before the game controller, which takes it as a constructor argument.
    tournamentsController = new TournamentsController(&connectionManager, ui.lobbyWidget, this);
    gameController = new GameController(&connectionManager, playerDb, tournamentsController, this);
    gameController->setCompactTableLayout(setting::compactView.value());
    gameController->setLocalizationDb(localizationDb);
    gameController->setChatController(&chatController);
    lobbyController = new LobbyController(&connectionManager, ui.centralWidget);
    // Made without a parent, so nothing but the destructor's explicit delete frees it. It holds
    // the game controller's pointer and therefore has to be made after it and deleted before it.
    tablePresenceManager = new TablePresenceManager(gameController, &xmppClient);
    setWindowTitle(applicationTitle());

    // The service's own pages, and no others, may talk to the client through the embedded pages.
    setTrustedWebHost(webHost);
    // At this point connectionUi is the window's own messageBoxes, set in the initializer list;
    // setConnectionUi may replace it later.
    connectionManager.setUi(connectionUi);

    connect(&connectionManager, &ConnectionManager::exceptionCaught, this, &MainWindow::onExceptionCaught);
    connect(&connectionManager, &ConnectionManager::connected, this, &MainWindow::onConnected);
    connect(&connectionManager, &ConnectionManager::disconnected, this, &MainWindow::onDisconnected);
    connect(&connectionManager, &ConnectionManager::forcedLogout, this, &MainWindow::onForcedLogout);
    connect(&connectionManager, &ConnectionManager::systemMessage, this, &MainWindow::onSystemMessage);
    connect(&connectionManager, &ConnectionManager::versionCheckComplete, this, &MainWindow::onVersionCheckComplete);
    // After the game controller has let go of what waited for the join, with whether it was a seat's.
    connect(gameController, &GameController::joinRefused, this, &MainWindow::onJoinFailed);
    // The default value of playersOwn plays no part in a connection by member pointer: the signal
    // itself has to carry all three arguments, or this line does not compile.
    connect(gameController, &GameController::watchRefused, this, &MainWindow::onWatchTableFailed);
    connect(gameController, &GameController::requestUndone, this, &MainWindow::onRequestUndone);
    connect(gameController, &GameController::askAboutTable, this, &MainWindow::onAskAboutTable);
    connect(gameController, &GameController::newGameDue, this, &MainWindow::onNewGameDue);
    connect(gameController, &GameController::newGameBeforeLeave, this, &MainWindow::onNewGameBeforeLeave);
    connect(gameController, &GameController::leaveRefused, this, &MainWindow::onLeaveTableFailed);
    connect(gameController, &GameController::leaveCrossedNewGame, this, &MainWindow::onLeaveCrossedNewGame);
    // Qt keeps override cursors on a stack and each restore takes off one, so this answer must
    // restore exactly once for the request that set it. A second restore would take away the
    // cursor of another request still waiting.
    connect(gameController, &GameController::seatGivenUpHeld, this, [this](qint32 tableId, const TableInfo& table) {
        // The answer to the request that set the wait cursor.
        QApplication::restoreOverrideCursor();
        onSeatGivenUpHeld(tableId, table);
    });
    connect(gameController, &GameController::newGameReadyTime, this, &MainWindow::onNewGameReadyTime);
    connect(gameController, &GameController::givenUpSeatsChanged, this, &MainWindow::onGivenUpSeatsChanged);
    connect(gameController, &GameController::questionSettled, this, &MainWindow::onQuestionSettled);
    connect(&connectionManager, &ConnectionManager::alreadySeated, this, &MainWindow::onAlreadySeated);
    // The lambda drops the third argument. Passing the window as context ties the connection to
    // it, so the destructor's disconnect from the connection manager cuts this one along with the
    // plain slots.
    connect(&connectionManager, &ConnectionManager::notifyInvited, this,
            [this](qint32 tableId, qint32 playerId, int) { onInvited(tableId, playerId); });
    connect(&connectionManager, &ConnectionManager::unwatchFailed, this, &MainWindow::onUnwatchTableFailed);
    connect(playerDb, &PlayerDb::changePictureOk, this, &MainWindow::onChangePictureOk);
    connect(playerDb, &PlayerDb::changePictureFailed, this, &MainWindow::onChangePictureFailed);
    connect(playerDb, &PlayerDb::playerNameUpdate, this, &MainWindow::onPlayerNameUpdate);
    connect(playerDb, &PlayerDb::setScreennameOk, this, &MainWindow::onSetScreennameOk);
    connect(playerDb, &PlayerDb::setScreennameFailed, this, &MainWindow::onSetScreennameFailed);
    connect(playerDb, &PlayerDb::playerPictureUpdate, this, &MainWindow::onPlayerPictureUpdate);
    // The signal is overloaded, so the variant that carries a whole TableInfo has to be named.
    connect(&connectionManager, qOverload<const TableInfo&>(&ConnectionManager::tableInfoUpdate), this,
            &MainWindow::onTableInfoUpdate);
    connect(gameController, &GameController::tableViewCreated, this, &MainWindow::onTableViewCreated);
    connect(gameController, &GameController::tableViewDestroyed, this, &MainWindow::onTableViewDestroyed);
    connect(gameController, &GameController::tableViewAboutToBeDestroyed, this,
            &MainWindow::onTableViewAboutToBeDestroyed);
    connect(gameController, &GameController::regularTableJoined, this, &MainWindow::onRegularTableJoined);
    connect(gameController, &GameController::tableWatched, this, &MainWindow::onTableWatched);
    connect(gameController, &GameController::tournamentTableJoined, this, &MainWindow::onTournamentTableJoined);
    connect(gameController, &GameController::tournamentSeatsWaiting, this, &MainWindow::onTournamentSeatsWaiting);
    connect(gameController, &GameController::tournamentScoreDialogClosed, this,
            &MainWindow::onTournamentScoreDialogClosed);
    connect(gameController, &GameController::invitePlayers, this, &MainWindow::onInvitePlayers);
    connect(gameController, &GameController::depositRequested, this, &MainWindow::onDeposit);
    connect(tournamentsController, &TournamentsController::playerTournamentAborted, this,
            &MainWindow::onPlayerTournamentAborted);
    connect(ui.loginWindow, &LoginWindow::login, this, &MainWindow::login);
    connect(ui.loginWindow, &LoginWindow::createUser, this, &MainWindow::onCreateUser);
    connect(ui.loginWindow, &LoginWindow::resetPassword, this, &MainWindow::onResetPassword);
    // The receiver here is the form and not the window, so the destructor's disconnect leaves
    // these four in place; they end when the form is destroyed.
    connect(&connectionManager, &ConnectionManager::loginFailed, ui.loginWindow, &LoginWindow::onLoginFailed);
    connect(&connectionManager, &ConnectionManager::connecting, ui.loginWindow, &LoginWindow::onConnecting);
    connect(&connectionManager, &ConnectionManager::connected, ui.loginWindow, &LoginWindow::onConnected);
    connect(&connectionManager, &ConnectionManager::disconnected, ui.loginWindow, &LoginWindow::onDisconnected);
    connect(ui.createUserWindow, &CreateUserWindow::cancelPressed, this, &MainWindow::onCreateUserCancel);
    connect(ui.createUserWindow, &CreateUserWindow::termsPressed, this, &MainWindow::onCreateUserTerms);
    connect(ui.createUserWindow, &CreateUserWindow::registerUser, this, &MainWindow::onCreateUserInfo);
    // The registration makes a round trip: registerUser goes through the window, but the result
    // returns from the player database straight to the form. The login that follows goes straight
    // to the connection manager too, without passing MainWindow::login as the login form's does.
    connect(playerDb, &PlayerDb::registerUserOk, ui.createUserWindow, &CreateUserWindow::onRegisterSucceeded);
    connect(playerDb, &PlayerDb::registerUserFailed, ui.createUserWindow, &CreateUserWindow::onRegisterFailed);
    connect(ui.createUserWindow, &CreateUserWindow::doLogin, &connectionManager, &ConnectionManager::login);
    connect(&connectionManager, &ConnectionManager::loginSuccess, this, &MainWindow::loginSuccessful);
    connect(&connectionManager, &ConnectionManager::clientConfig, this, &MainWindow::onClientConfig);
    connect(&connectionManager, &ConnectionManager::notifySeated, this, &MainWindow::previouslySeated);
    connect(&connectionManager, &ConnectionManager::notifyWatching, this, &MainWindow::previouslyWatching);
    connect(&connectionManager, &ConnectionManager::currentAccountBalance, this,
            &MainWindow::onCurrentAccountBalance);
    connect(&connectionManager, &ConnectionManager::playerMessage, this, &MainWindow::onPlayerMessage);
    connect(&connectionManager, &ConnectionManager::playerDiscardedFromTournament, this,
            &MainWindow::onPlayerDiscardedFromTournament);
    connect(&connectionManager, &ConnectionManager::lobbySummary, ui.lobbySummary, &LobbySummary::onLobbySummary);
    connect(&connectionManager, &ConnectionManager::webPage, this, &MainWindow::onWebPage);
    connect(&connectionManager, &ConnectionManager::webPageRefused, this, &MainWindow::onWebPageRefused);

    reloadStyleSheetAction.setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    // The cast gives null when the program runs under another application class; the shortcut then
    // exists but triggers nothing.
    if (auto* application = qobject_cast<MahjongApplication*>(QCoreApplication::instance()))
        connect(&reloadStyleSheetAction, &QAction::triggered, application, &MahjongApplication::loadStyleSheet);
    // A shortcut works only once its action belongs to a widget; these two appear in no menu here,
    // so the window takes them.
    addAction(&reloadStyleSheetAction);
    miscDialogsAction.setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    connect(&miscDialogsAction, &QAction::triggered, this, &MainWindow::onDisplayMiscDialogs);
    addAction(&miscDialogsAction);

    connect(&xmppClient, &XMPPClient::connected, this, &MainWindow::onXMPPConnected);
    connect(&xmppClient, &XMPPClient::disconnected, this, &MainWindow::onXMPPDisconnected);
    connect(&xmppClient, &XMPPClient::conferenceRooms, this, &MainWindow::onConferenceRooms);
    connect(&xmppClient, &XMPPClient::conferenceJID, this, &MainWindow::onConferenceJID);

    // The parameters hide the members of the same name, hence this->. The form's signals are
    // connected by now, so a login sent from it reaches the window.
    showLoginPage(this->userName, this->password);
    ui.adSidePage->setMahjongHost(host);
    ui.adSidePage->setTopFrameHidden(true);
    ui.lobbySummary->setPlayerDb(playerDb);

    connect(ui.adSidePage, &EmbeddedPageHost::displayTab, this, &MainWindow::onDisplayTab);
    // The slot receives a table path as text, unlike joinTable and watchTable, which take a
    // numeric table id.
    connect(ui.adSidePage, &EmbeddedPageHost::joinTable, this, &MainWindow::onQuickJoinTable);
    connect(ui.adSidePage, &EmbeddedPageHost::launchBrowser, this, &MainWindow::onLaunchBrowser);
    connect(ui.adSidePage, &EmbeddedPageHost::displayTournament, this, &MainWindow::onDisplayTournament);
    connect(ui.lobbySummary, &LobbySummary::userMenuRequested, this, &MainWindow::onUserMenuRequested);

    createAccountMenu();
    // The signal comes as the event loop is about to end, while the connection manager still
    // exists; its destructor runs later, with the window's members.
    connect(qApp, &QCoreApplication::aboutToQuit, &connectionManager, &ConnectionManager::prepareToQuit);

    // What the tournaments need of the window: the balance, deposits, registrations, watching.
    connect(&connectionManager, &ConnectionManager::currentAccountBalance, tournamentsController,
            &TournamentsController::onCurrentAccountBalance);
    // First half of a round trip. With owesNote true, the request for account page 0 (the deposit
    // page) is queued with owesDepositNote set; once that page opens, depositNoteDue goes back to
    // the tournaments and the note is shown. With false the page opens and no note is due.
    connect(tournamentsController, &TournamentsController::depositRequested, this,
            [this](bool owesNote) { chooseAccountPage(0, owesNote); });
    connect(this, &MainWindow::depositNoteDue, tournamentsController, &TournamentsController::showDepositNote);
    connect(tournamentsController, &TournamentsController::completeRegistrationRequested, this,
            &MainWindow::askCompleteRegistration);
    connect(tournamentsController, &TournamentsController::userMenuRequested, this,
            &MainWindow::onUserMenuRequested);
    // The second round trip: the tournaments ask for a watch by table id, and the window's own
    // tableWatched signal tells them when it succeeded. That signal is a different one from the
    // game controller's, which also says whether the watch came from the lobby.
    connect(tournamentsController, &TournamentsController::watchTable, this, &MainWindow::watchTable);
    connect(this, &MainWindow::tableWatched, tournamentsController, &TournamentsController::tableWatched);
}

// Order matters throughout. Members are destroyed after this body and the remaining QObject
// children after the members, so whatever must still find the connection alive has to be deleted
// here. A child deleted by hand leaves its parent's list, so it is not deleted twice.
MainWindow::~MainWindow()
{
    // Comes first, while the window and its widgets are still whole.
    saveWindowSettings();
    // The guarded pointer is null if that window has already gone, and deleting null does nothing.
    delete leavingWindow.data();
    // Without tabs the current index is -1. Storing that would overwrite the tab remembered from
    // an earlier run, for example when the client ends before the tabs were ever built.
    if (ui.mainTabs->count() > 0)
        setting::lobbyTab.setValue(ui.mainTabs->currentIndex());
    // The singleton does not belong to the window and would otherwise keep a pointer to a
    // connection manager that is about to die.
    Singleton<ServerTime>::instance()->setConnectionManager(nullptr);
    // What talks to the connection goes before the connection, a member that dies before the
    // window's children: the pages and the tables give back their subscriptions while the
    // connection still exists. Its failures at this point are no news for the user.
    disconnect(&connectionManager, nullptr, this, nullptr);
    // The pages go with the central widget: no box is to follow them or go with them.
    for (QObject* pages : std::initializer_list<QObject*>{ui.centralWidget, ui.loggedInStack, ui.mainTabs})
        disconnect(pages, nullptr, this, nullptr);
    // Events that the stack receives while it is torn down must not reach the eventFilter of a
    // half-dismantled window.
    ui.loggedInStack->removeEventFilter(this);
    delete pageBoxes;
    // It follows the game controller's models into the chat presence: gone first.
    delete tablePresenceManager;
    // Goes before the localization database it was given in the constructor; the chat controller,
    // a member, outlives it anyway.
    delete gameController;
    // Takes its child widgets with it, so the ui pointers to them dangle from here on and nothing
    // below may use them.
    delete ui.centralWidget;
    // Still null if no login ever created it, which delete accepts.
    delete comingEventsModel;
    delete localizationDb;
}

// The pointer is kept twice, here and in the connection manager, and both have to change together
// or fatal events and ordinary boxes would go to different places. The previous object is not
// deleted, since the window never owns a replacement.
void MainWindow::setConnectionUi(ConnectionUi* replacement)
{
    connectionUi = replacement ? replacement : &messageBoxes;
    connectionManager.setUi(connectionUi);
}

// Measures the whole screen, panels included. With no screen attached Qt returns null and the
// result is an invalid size of -1 by -1, so callers should test it before computing with it. Being
// virtual, it lets a subclass supply another size.
QSize MainWindow::primaryScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// Returns a rectangle and not just a size because the origin counts too: on a 1920 by 1080 screen
// with a 40 pixel panel reserved at the top, the area starts at y = 40 and is 1040 high. Without a
// screen the rectangle is null, with width and height 0.
QRect MainWindow::availableScreenGeometry() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
