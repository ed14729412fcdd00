// From the end of start-up to a logged-in client: the connection, the login, the set-up after it,
// the screen-name choice with its reconnection, the chat login and the top bar's texts.
#include "main_window/main_window.h"

#include "app/mahjong_application.h"
#include "app/message_box.h"
#include "base/settings.h"
#include "base/utils.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "connection/system_uuid.h"
#include "friends/friends_window.h"
#include "game_controller/game_controller.h"
#include "main_window/set_screenname_dialog.h"
#include "player_db/player_db.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/tournaments_controller.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace {

// An address the server configured; null, with a warning, when a part is too long to be one.
XMPPJid configuredJid(const QString& text)
{
    try {
        return XMPPJid(text, QString(), QString());
    } catch (const std::invalid_argument& error) {
        qWarning().noquote() << QStringLiteral("client configuration: bad chat address: %1").arg(QString::fromUtf8(error.what()));
        return XMPPJid();
    }
}

// Login names the server gives accounts that have not chosen a screen name yet.
const QString provisionalNamePrefix = QStringLiteral("player-");
} // namespace

void MainWindow::onStartupFinished(bool success)
{
    if (!success)
        return;
    connectionManager.connect_to(host, port);
    const QSize screen = primaryScreenSize();
    if (screen.width() >= 1024 && screen.height() >= 768) {
        restoreWindowSettings();
    } else {
        ModelessMsgBox::warning(this, tr("Resolution too low!"),
                                tr("You should have a resolution of at least 1024x768, you currently have %L1x%L2")
                                    .arg(screen.width())
                                    .arg(screen.height()),
                                QDialogButtonBox::Ok);
    }
    placing = true;
    show();
    fitIntoAvailableArea();
}

void MainWindow::onVersionCheckComplete()
{
    qDebug("version check complete");
    ui.loginWindow->setConnected(true);
    connectionManager.query_web_page(WebPageRequest::LOGIN_SCREEN);
}

void MainWindow::onConnected()
{
    qDebug("connected to host");
    // What was asked while no link was open went with the reconnection.
    forgetAccountPageRequests();
    if (screennameReconnectState == 2) {
        screennameReconnectState = 3;
        connectionManager.login(userName, password);
        return;
    }
    if (auto* application = qobject_cast<MahjongApplication*>(QCoreApplication::instance()))
        application->setConnection(&connectionManager);
}

void MainWindow::onDisconnected()
{
    qDebug("disconnected");
    forgetTablesReportedAtLogin();
    // The seats given up stay given up for the next login, however this run ends.
    gameController->storeGivenUp();
    forgetAccountPageRequests();
    if (screennameReconnectState == 1) {
        screennameReconnectState = 2;
        if (!reconnectTimer)
            reconnectTimer = clock->createTimer([this] { reconnectAfterScreenNameChange(); });
        reconnectTimer->start(1000);
        return;
    }
    // The log handler shows critical lines in an error box.
    qCritical("%s", qUtf8Printable(tr("The server closed the connection")));
    connectionUi->exit(1);
}

void MainWindow::setClock(Clock& replacement)
{
    reconnectTimer.reset();
    pageRequestTimer.reset();
    // Pending page requests keep the time they have left.
    for (std::deque<PendingPage>* requests : {&pendingAccountPages, &pendingCreateAccountPages})
        for (PendingPage& request : *requests)
            request.due += replacement.monotonicMilliseconds() - clock->monotonicMilliseconds();
    clock = &replacement;
    schedulePageRequestTimer();
}

void MainWindow::reconnectAfterScreenNameChange()
{
    connectionManager.reconnect();
}

void MainWindow::login(const QString& username, const QString& typedPassword)
{
    userName = username;
    password = typedPassword;
    setting::userName.setValue(username);
    // Taken off by the login form on a refusal, by the screen-name branch or by displayLobby.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    connectionManager.login(username, typedPassword);
}

void MainWindow::showLoginPage(const QString& user, const QString& pass)
{
    ui.loginWindow->setUserName(user.isEmpty() ? setting::userName.value()
                                               : user);
    ui.loginWindow->setPassword(pass);
    ui.loginWindow->setTranslationsManager(translations);
    ui.loginWindow->setInitialFocus();
    ui.loginWindow->show();
    ui.centralWidget->setCurrentWidget(ui.loginWidget);
}

void MainWindow::onCreateUser()
{
    addPageRequest(pendingCreateAccountPages, PendingPage{});
    connectionManager.query_web_page(WebPageRequest::CREATE_ACCOUNT);
}

void MainWindow::onCreateUserTerms()
{
    connectionManager.query_web_page(WebPageRequest::CREATE_ACCOUNT_TERMS);
}

void MainWindow::onResetPassword()
{
    connectionManager.query_web_page(WebPageRequest::RESET_PASSWORD);
}

void MainWindow::onCreateUserCancel()
{
    showLoginPage(QString(), QString());
}

void MainWindow::onCreateUserInfo(const QString& newUserName, const QString& newPassword, const QString& email)
{
    // No affiliate code.
    playerDb->registerUser(newUserName, newPassword, email, QString());
}

void MainWindow::loginSuccessful(qint32 pid, const QString& name, const QString& credentials, bool registered)
{
    fullyRegistered = registered;
    qDebug().noquote() << QStringLiteral("logged in, pid: %1 fully registered: %2")
                              .arg(pid)
                              .arg(registered ? QStringLiteral("true") : QStringLiteral("false"));
    gameController->setOwnPlayerId(pid);
    tournamentsController->setOwnPlayerId(pid);
    playerDb->setOwnPlayer(pid, name);

    if (name.startsWith(provisionalNamePrefix, Qt::CaseInsensitive)) {
        showSetScreennameDialog(QString());
        QApplication::restoreOverrideCursor();
        ui.loginWindow->hide();
        return;
    }
    // Only the automatic login after a screen-name change needs the typed password again; from
    // here on nothing does.
    password.clear();
    ui.loggedInAsLabel->setText(name);

    connectionManager.log_client_uuid(Singleton<SystemUuid>::instance()->uuid());
    connectionManager.query_account_balance();
    connectionManager.query_lobby_summary();
    localizationDb->queryAllTableNames();
    ServerTime* clock = Singleton<ServerTime>::instance();
    clock->setConnectionManager(&connectionManager);

    delete comingEventsView;
    delete comingEventsModel;
    comingEventsModel = new ComingEventsModel(&connectionManager, tournamentsController->model(), this);
    comingEventsView = new ComingEventsView(comingEventsModel, ui.loggedInWidget);
    const QRect bar = ui.topBar->geometry();
    comingEventsView->setPosition(QPoint(bar.left(), bar.top() + bar.height() - 1));

    xmppCredentials = credentials;
    connectionManager.query_client_config();
    displayLobby();
    setWindowState(fullscreen ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    connectionManager.tournaments_lobby_subscribe();

    updateTimer.setInterval(1000);
    connect(&updateTimer, &QTimer::timeout, this, &MainWindow::onUpdateTimeout, Qt::UniqueConnection);
    connect(clock, &ServerTime::updatedEstimate, this, &MainWindow::onUpdateTimeout, Qt::UniqueConnection);
    connect(clock, &ServerTime::updatedPing, this, &MainWindow::onUpdatedPing, Qt::UniqueConnection);
    onUpdateTimeout();
    updateTimer.start();
    comingEventsView->onComingEvents(comingEventsModel->events());

    if (ui.createUserWindow->isRegistered())
        connectionManager.query_web_page(WebPageRequest::POST_LOGIN);
    if (!fullyRegistered)
        askCompleteRegistration(0);
}

void MainWindow::onClientConfig(const ClientConfig& config)
{
    clientConfig = config;
    const QString xmppHost = config.xmppHostOrDefault(host);
    const quint16 xmppPort = config.xmppPortOrDefault(5222);
    const XMPPJid searchService = configuredJid(config.hasSearchService() ? config.searchService()
                                                                          : QStringLiteral("search.") + xmppHost);
    qDebug().noquote() << QStringLiteral("chat server %1 port %2, search service %3")
                              .arg(xmppHost)
                              .arg(xmppPort)
                              .arg(searchService.toString());
    if (friendsPage)
        friendsPage->setSearchServiceJid(searchService);

    // The chat server gets its own credential from the login reply, never the game password.
    if (xmppCredentials.isEmpty()) {
        qWarning("no chat credentials in the login reply: chat stays off");
        return;
    }
    xmppClient.login(QString::number(playerDb->ownPid()), xmppCredentials);
    // TLS whatever the policy says, except beside a game link that is itself plain and then only to
    // a chat server on this machine: the client enforces that.
    const bool plainGameLink = !connectionManager.use_ssl();
    xmppClient.setPlaintextLoopbackAllowed(plainGameLink);
    xmppClient.connectToHost(xmppHost, xmppPort, plainGameLink ? XMPPClient::TlsWhenOffered : XMPPClient::TlsRequired);
}

void MainWindow::onXMPPConnected()
{
    qDebug("xmpp connected to host");
    if (!clientConfig.hasConferenceService()) {
        xmppClient.discoverConferenceService();
        return;
    }
    const XMPPJid service = configuredJid(clientConfig.conferenceService());
    chatController.conferenceDomain = service.toString();
    if (clientConfig.hasLobbyRoom()) {
        chatController.lobbyRoom = configuredJid(clientConfig.lobbyRoom());
        ui.lobbyChat->joinLobbyRoom();
    } else {
        xmppClient.requestConferenceRooms(service);
    }
}

void MainWindow::onXMPPDisconnected()
{
    qDebug("xmpp disconnected");
}

void MainWindow::showSetScreennameDialog(const QString& error)
{
    delete findChild<SetScreennameDialog*>(QString(), Qt::FindDirectChildrenOnly);
    auto* dialog = new SetScreennameDialog(this);
    connect(dialog, &SetScreennameDialog::setScreenname, this, &MainWindow::onSetScreenname);
    if (!error.isEmpty())
        dialog->setErrorMessage(error);
    dialog->show();
    dialog->centerOnParent();
}

void MainWindow::onSetScreenname(const QString& screenname)
{
    playerDb->setScreenname(screenname);
}

void MainWindow::onSetScreennameOk()
{
    delete findChild<SetScreennameDialog*>(QString(), Qt::FindDirectChildrenOnly);
    screennameReconnectState = 1;
    // After the login form has told the refusal (it is connected first).
    connect(&connectionManager, &ConnectionManager::loginFailed, this, &MainWindow::onAutomaticLoginRefused,
            Qt::UniqueConnection);
    connectionManager.logout();
}

// The server refused the automatic login with the stored name and password (they changed meanwhile,
// or the account went): the player logs in by hand, on the form the screen-name branch had hidden.
void MainWindow::onAutomaticLoginRefused()
{
    if (screennameReconnectState != 3)
        return;
    screennameReconnectState = 0;
    password.clear();
    showLoginPage(userName, QString());
}

void MainWindow::onSetScreennameFailed(const QString& reason, bool needsScreenname)
{
    if (needsScreenname) {
        showSetScreennameDialog(reason);
        return;
    }
    delete findChild<SetScreennameDialog*>(QString(), Qt::FindDirectChildrenOnly);
    ModelessMsgBox::warning(this, tr("Failed"), reason, QDialogButtonBox::Ok);
}

void MainWindow::onUpdateTimeout()
{
    ui.serverTime->setText(tr("Local time is %1").arg(localDateTimeString(Singleton<ServerTime>::instance()->currentTime())));
}

void MainWindow::onUpdatedPing() {}

void MainWindow::onCurrentAccountBalance(qint64 balance)
{
    accountBalance = balance;
    const QString money = formatMoney(balance, balance % 100 != 0);
    ui.accountBalanceLabel->setText(tr("You have %1").arg(money));
    ui.topBarAccountBalanceLabel->setText(money);
}

void MainWindow::setPlayerName(const QString& playerName)
{
    gameController->setOwnScreenname(playerName);
    ui.loggedInAsLabel->setText(playerName);
}
