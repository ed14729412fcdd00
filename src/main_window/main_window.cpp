#include "main_window/main_window.h"

#include "app/application_title.h"
#include "app/mahjong_application.h"
#include "app/message_box.h"
#include "app/tab_widget.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_summary.h"
#include "lobby/lobby_window.h"
#include "lobby/table_model.h"
#include "lobby/table_preview.h"
#include "main_window/create_user_window.h"
#include "main_window/login_window.h"
#include "main_window/web_origins.h"
#include "player_db/player_db.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/coming_tournaments_widget.h"
#include "tournaments/tournament_preview.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Puts the form in the middle of its page, between four spacers.
void centerOnPage(QWidget* page, QWidget* form, const QString& layoutName)
{
    auto* layout = new QGridLayout(page);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    layout->addWidget(form, 1, 1);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

// A frame of the side frame holding one panel.
QWidget* sideContainer(QWidget* sideFrame, QWidget* panel, const QString& name)
{
    auto* container = new QFrame(sideFrame);
    container->setObjectName(name);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel->setParent(container);
    layout->addWidget(panel);
    sideFrame->layout()->addWidget(container);
    return container;
}

const QString practicePath = QStringLiteral("101/Practice");

} // namespace

MainWindow::MainWindow(const QString& host, quint16 port, const QString& user, const QString& password, bool useSsl,
                       const QString& webHost, TranslationsManager* translations)
    : connectionManager(useSsl)
    , ui(&messageBoxes)
    , playerDb(new PlayerDb(&connectionManager, &xmppClient, this))
    , pages(new QStackedWidget(this))
    , loginWidget(new QFrame(pages))
    , loginWindow(new LoginWindow(loginWidget))
    , createUserWidget(new QFrame(pages))
    , createUserWindow(new CreateUserWindow(createUserWidget))
    // Table names by language need to know the language; without translations the server's names stand.
    , localizationDb(translations ? new LocalizationDb(&connectionManager, translations, this) : nullptr)
    , lobbyController_(new LobbyController(&connectionManager, this))
    , tournamentsController_(nullptr)
    , loggedInWidget(new QFrame(pages))
    , topBar(new QFrame(loggedInWidget))
    , lobbyWidget(new QFrame(loggedInWidget))
    , mainTabs(new UTabWidget(lobbyWidget))
    , sideFrame(new QFrame(loggedInWidget))
    , tablePreview(new TablePreview)
    , lobbySummary(new LobbySummary)
    , tournamentPreview(new TournamentPreview)
    , comingTournaments(new ComingTournamentsWidget)
    , host(host)
    , port(port)
    , userName(user)
    , password(password)
    , webHost(webHost)
    , translations(translations)
{
    setObjectName(QStringLiteral("MainView"));
    resize(1023, 663);
    setWindowTitle(applicationTitle());

    pages->setObjectName(QStringLiteral("centralWidget"));
    // Each form stands in the middle of its page.
    loginWidget->setObjectName(QStringLiteral("loginWidget"));
    loginWindow->setObjectName(QStringLiteral("loginWindow"));
    centerOnPage(loginWidget, loginWindow, QStringLiteral("gridLayout"));
    pages->addWidget(loginWidget);
    createUserWidget->setObjectName(QStringLiteral("createUserWidget"));
    createUserWindow->setObjectName(QStringLiteral("createUserWindow"));
    centerOnPage(createUserWidget, createUserWindow, QStringLiteral("gridLayout1"));
    pages->addWidget(createUserWidget);
    buildLoggedInPage();
    setCentralWidget(pages);
    // The dialogs of the tournaments open in the lobby frame, which exists from here on.
    tournamentsController_ = new TournamentsController(&connectionManager, this, this);

    // The service's own pages, and no others, may talk to the client through the embedded pages.
    setTrustedWebHost(webHost);

    connectionManager.setUi(ui);
    connect(qApp, &QCoreApplication::aboutToQuit, &connectionManager, &ConnectionManager::prepareToQuit);
    connect(&connectionManager, &ConnectionManager::exceptionCaught, this, &MainWindow::onExceptionCaught);
    // The window sees the connection come and go before the login form does.
    connect(&connectionManager, &ConnectionManager::connected, this, &MainWindow::onConnected);
    connect(&connectionManager, &ConnectionManager::disconnected, this, &MainWindow::onDisconnected);
    connect(&connectionManager, &ConnectionManager::versionCheckComplete, this, &MainWindow::onVersionCheckComplete);
    connect(&connectionManager, &ConnectionManager::forcedLogout, this, &MainWindow::onForcedLogout);
    connect(&connectionManager, &ConnectionManager::systemMessage, this, &MainWindow::onSystemMessage);
    connect(loginWindow, &LoginWindow::login, this, &MainWindow::login);
    connect(loginWindow, &LoginWindow::createUser, this, &MainWindow::onCreateUser);
    connect(loginWindow, &LoginWindow::resetPassword, this, &MainWindow::onResetPassword);
    connect(&connectionManager, &ConnectionManager::loginFailed, loginWindow, &LoginWindow::onLoginFailed);
    connect(&connectionManager, &ConnectionManager::connecting, loginWindow, &LoginWindow::onConnecting);
    connect(&connectionManager, &ConnectionManager::connected, loginWindow, &LoginWindow::onConnected);
    connect(&connectionManager, &ConnectionManager::disconnected, loginWindow, &LoginWindow::onDisconnected);
    connect(createUserWindow, &CreateUserWindow::cancelPressed, this, &MainWindow::onCreateUserCancel);
    connect(createUserWindow, &CreateUserWindow::termsPressed, this, &MainWindow::onCreateUserTerms);
    connect(createUserWindow, &CreateUserWindow::registerUser, this, &MainWindow::onCreateUserInfo);
    connect(playerDb, &PlayerDb::registerUserOk, createUserWindow, &CreateUserWindow::onRegisterSucceeded);
    connect(playerDb, &PlayerDb::registerUserFailed, createUserWindow, &CreateUserWindow::onRegisterFailed);
    connect(createUserWindow, &CreateUserWindow::doLogin, &connectionManager, &ConnectionManager::login);
    connect(&connectionManager, &ConnectionManager::loginSuccess, this, &MainWindow::loginSuccessful);

    connect(&connectionManager, &ConnectionManager::lobbySummary, lobbySummary, &LobbySummary::onLobbySummary);
    lobbySummary->setPlayerDb(playerDb);
    connect(lobbySummary, &LobbySummary::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    connect(&connectionManager, &ConnectionManager::currentAccountBalance, this, &MainWindow::onCurrentAccountBalance);
    connect(&connectionManager, &ConnectionManager::currentAccountBalance, tournamentsController_,
            &TournamentsController::onCurrentAccountBalance);
    connect(tournamentsController_, &TournamentsController::depositRequested, this, &MainWindow::onDeposit);
    connect(tournamentsController_, &TournamentsController::completeRegistrationRequested, this,
            &MainWindow::askCompleteRegistration);
    connect(tournamentsController_, &TournamentsController::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    connect(tournamentsController_, &TournamentsController::watchTable, this, &MainWindow::watchTable);
    connect(tournamentsController_, &TournamentsController::playerTournamentAborted, this,
            &MainWindow::onPlayerTournamentAborted);
    connect(this, &MainWindow::tableWatched, tournamentsController_, &TournamentsController::tableWatched);
    // Every answer to a join or watch takes back the wait cursor of its request.
    connect(&connectionManager, &ConnectionManager::joinSuccessful, this, &MainWindow::onTableAnswered);
    connect(&connectionManager, &ConnectionManager::joinFailed, this, &MainWindow::onTableAnswered);
    connect(&connectionManager, &ConnectionManager::alreadySeated, this, &MainWindow::onWatchAnswered);
    connect(&connectionManager, &ConnectionManager::watchSuccessful, this, &MainWindow::onWatchAnswered);
    connect(&connectionManager, &ConnectionManager::watchFailed, this, &MainWindow::onWatchAnswered);

    showLoginPage(userName, this->password);
}

MainWindow::~MainWindow()
{
    // What talks to the connection goes before the connection, a member that dies before the
    // window's children: the pages give back their table subscriptions, then the lists go. The
    // connection may be closed by now; its failures at this point are no news for the user.
    disconnect(&connectionManager, nullptr, this, nullptr);
    delete pages;
    delete comingEventsModel;
    delete tournamentsController_;
    delete lobbyController_;
    delete localizationDb;
}

void MainWindow::buildLoggedInPage()
{
    loggedInWidget->setObjectName(QStringLiteral("loggedInWidget"));
    auto* page = new QVBoxLayout(loggedInWidget);
    page->setObjectName(QStringLiteral("loggedInLayout"));
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    topBar->setObjectName(QStringLiteral("topBar"));
    auto* bar = new QHBoxLayout(topBar);
    bar->setContentsMargins(12, 6, 12, 6);
    auto* title = new QLabel(applicationTitle(), topBar);
    title->setObjectName(QStringLiteral("topBarTitle"));
    title->setTextFormat(Qt::PlainText);
    bar->addWidget(title);
    bar->addStretch();
    page->addWidget(topBar);

    auto* body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("loggedInBody"));
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    page->addLayout(body, 1);

    lobbyWidget->setObjectName(QStringLiteral("lobbyWidget"));
    auto* tabs = new QVBoxLayout(lobbyWidget);
    tabs->setContentsMargins(0, 0, 0, 0);
    mainTabs->setObjectName(QStringLiteral("mainTabs"));
    tabs->addWidget(mainTabs);
    body->addWidget(lobbyWidget, 1);

    sideFrame->setObjectName(QStringLiteral("sideFrame"));
    sideFrame->setFixedWidth(280);
    auto* side = new QVBoxLayout(sideFrame);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(6);
    tablePreview->setObjectName(QStringLiteral("tablePreview"));
    lobbySummary->setObjectName(QStringLiteral("lobbySummary"));
    tournamentPreview->setObjectName(QStringLiteral("tournamentPreview"));
    comingTournaments->setObjectName(QStringLiteral("comingTournaments"));
    sideContainer(sideFrame, tablePreview, QStringLiteral("tablePreviewContainer"));
    sideContainer(sideFrame, tournamentPreview, QStringLiteral("tournamentPreviewContainer"));
    sideContainer(sideFrame, comingTournaments, QStringLiteral("comingTournamentsContainer"));
    sideContainer(sideFrame, lobbySummary, QStringLiteral("lobbySummaryContainer"));
    side->addStretch();
    body->addWidget(sideFrame);
    pages->addWidget(loggedInWidget);

    // The side frame describes what the current tab lists.
    const auto showPanels = [this] {
        const bool tournaments = tournamentsLobbyWindow && mainTabs->widget(mainTabs->currentIndex()) == tournamentsLobbyWindow;
        if (lobbyWindow)
            qDebug().noquote() << QStringLiteral("showing the %1 tab").arg(tournaments ? "tournaments" : "lobby");
        tablePreview->parentWidget()->setVisible(!tournaments);
        tournamentPreview->parentWidget()->setVisible(tournaments);
        comingTournaments->parentWidget()->setVisible(tournaments);
    };
    connect(mainTabs, &UTabWidget::currentChanged, this, showPanels);
    showPanels();
}

void MainWindow::displayLobby()
{
    lobbyWindow = lobbyController_->createLobbyWindow();
    mainTabs->addTab(lobbyWindow, tr("Lobby"));
    TableModel* tables = lobbyController_->tableModel();
    tables->subscribe(practicePath);
    tables->setLocalizationDb(localizationDb);
    tournamentsController_->setTableModel(tables);

    connect(lobbyWindow, &LobbyWindow::tableActivated, this, &MainWindow::joinTable);
    connect(lobbyWindow, &LobbyWindow::tableSelected, tablePreview, &TablePreview::onPreviewTable);
    connect(tablePreview, &TablePreview::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    connect(tablePreview, &TablePreview::joinTable, this, &MainWindow::joinTable);
    connect(tablePreview, &TablePreview::watchTable, this, &MainWindow::watchTable);
    // The table list was wired to the connection when the lobby controller was made, so it has
    // applied every table notification before the preview reads the table again.
    tablePreview->setTableModel(tables);
    tablePreview->setConnectionManager(&connectionManager);
    tablePreview->setPlayerDb(playerDb);

    tournamentsLobbyWindow = tournamentsController_->createTournamentsLobbyWindow();
    mainTabs->addTab(tournamentsLobbyWindow, tr("Tournaments"));
    connect(tournamentsLobbyWindow, &TournamentsLobbyWindow::tournamentSelected, tournamentPreview,
            &TournamentPreview::onPreviewTournament);
    connect(tournamentsLobbyWindow, &TournamentsLobbyWindow::tournamentActivated, tournamentsController_,
            &TournamentsController::createTournamentDetailDialog);
    tournamentPreview->setTournamentsController(tournamentsController_);
    tournamentPreview->setTournamentsLobbyModel(tournamentsController_->model());
    connect(tournamentPreview, &TournamentPreview::unregisterTournament, &connectionManager,
            &ConnectionManager::unregister_tournament_request);
    connect(tournamentPreview, &TournamentPreview::deposit, this, &MainWindow::onDeposit);
    comingTournaments->setTournamentsLobbyModel(tournamentsController_->model());
    comingTournaments->setTournamentsController(tournamentsController_);
    connect(comingTournaments, &ComingTournamentsWidget::unregisterTournament, &connectionManager,
            &ConnectionManager::unregister_tournament_request);
    mainTabs->setCurrentIndex(mainTabs->indexOf(lobbyWindow));
}

void MainWindow::setConnectionUi(ConnectionUi* connectionUi)
{
    ui = connectionUi ? connectionUi : &messageBoxes;
    connectionManager.setUi(ui);
}

QSize MainWindow::primaryScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QRect MainWindow::availableScreenGeometry() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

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
    show();
}

void MainWindow::restoreWindowSettings()
{
    const QSettings settings;
    // A stored size beyond the screen (an edited or corrupt setting) would make a window too large
    // to use, and one that takes seconds to allocate and paint.
    const QSize stored = settings.value(QStringLiteral("game/windowSize"), QSize(1024, 768)).toSize();
    const QSize available = availableScreenGeometry().size();
    resize(available.isValid() ? stored.boundedTo(available) : stored);
    fullscreen = settings.value(QStringLiteral("game/windowFullscreen"), fullscreen).toBool();
}

void MainWindow::onConnected()
{
    qDebug("connected to host");
    if (auto* application = qobject_cast<MahjongApplication*>(QCoreApplication::instance()))
        application->setConnection(&connectionManager);
}

void MainWindow::onVersionCheckComplete()
{
    qDebug("version check complete");
    loginWindow->setConnected(true);
}

void MainWindow::showLoginPage(const QString& user, const QString& pass)
{
    loginWindow->setUserName(user.isEmpty() ? QSettings().value(QStringLiteral("login/userName")).toString() : user);
    loginWindow->setPassword(pass);
    loginWindow->setTranslationsManager(translations);
    loginWindow->setInitialFocus();
    loginWindow->show();
    pages->setCurrentWidget(loginWidget);
}

void MainWindow::login(const QString& username, const QString& pass)
{
    userName = username;
    password = pass;
    // Only the user name is kept; the password stays in memory for this run.
    QSettings().setValue(QStringLiteral("login/userName"), username);
    // Taken off when the login is refused (by the login form) or when it succeeds.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    connectionManager.login(username, pass);
}

void MainWindow::onCreateUser()
{
    connectionManager.query_web_page(WebPageRequest::CREATE_ACCOUNT);
}

void MainWindow::onResetPassword()
{
    connectionManager.query_web_page(WebPageRequest::RESET_PASSWORD);
}

void MainWindow::onCreateUserCancel()
{
    showLoginPage(QString(), QString());
}

void MainWindow::onCreateUserTerms()
{
    connectionManager.query_web_page(WebPageRequest::CREATE_ACCOUNT_TERMS);
}

void MainWindow::onCreateUserInfo(const QString& newUserName, const QString& newPassword, const QString& email)
{
    // No affiliate code.
    playerDb->registerUser(newUserName, newPassword, email, QString());
}

void MainWindow::onDisconnected()
{
    qDebug("disconnected");
    // The log handler shows critical lines in an error box.
    qCritical("%s", qUtf8Printable(tr("The server closed the connection")));
    ui->exit(1);
}

void MainWindow::onExceptionCaught(const std::string& what)
{
    // Exception texts are UTF-8, like every text from the server.
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString::fromStdString(what), QMessageBox::Ok, this);
    // The text may quote what the server sent: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    ui->exit(1);
}

void MainWindow::onForcedLogout()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this)
            widget->close();
    pages->hide();
    // The server closes the connection next; that is part of this report, not a second one.
    connectionManager.set_disconnect_notified(true);
    QMessageBox::critical(this, tr("Forced logout"), tr("You were forcefully logged out!"), QMessageBox::Ok);
    ui->exit(1);
}

void MainWindow::loginSuccessful(qint32 pid, const QString& name)
{
    // The wait cursor of the login.
    QApplication::restoreOverrideCursor();
    // From here on the server clock measures the round trips and corrects its estimate; it lets
    // go of the connection manager by itself when the manager is destroyed.
    Singleton<ServerTime>::instance()->setConnectionManager(&connectionManager);
    // An account made with the form in this run: the server's page for new players.
    if (createUserWindow->isRegistered())
        connectionManager.query_web_page(WebPageRequest::POST_LOGIN);

    playerDb->setOwnPlayer(pid, name);
    tournamentsController_->setOwnPlayerId(pid);
    connectionManager.query_account_balance();
    connectionManager.query_lobby_summary();
    connectionManager.tournaments_lobby_subscribe();
    if (localizationDb)
        localizationDb->queryAllTableNames();
    if (!lobbyWindow)
        displayLobby();
    // The coming events of this session: the server is asked again after every login.
    delete comingEventsView;
    delete comingEventsModel;
    comingEventsModel = new ComingEventsModel(&connectionManager, tournamentsController_->model(), this);
    comingEventsView = new ComingEventsView(comingEventsModel, loggedInWidget);
    pages->setCurrentWidget(loggedInWidget);
    // In the top bar beside the title, where it covers neither the tabs nor the side panels; the
    // bar stands where it will once the page is laid out.
    loggedInWidget->layout()->activate();
    const QWidget* title = topBar->findChild<QWidget*>(QStringLiteral("topBarTitle"));
    comingEventsView->setPosition(topBar->mapTo(loggedInWidget, QPoint(title->geometry().right() + 32, 2)));
    comingEventsView->onComingEvents(comingEventsModel->events());
}

void MainWindow::joinTable(qint32 tableId)
{
    if (tableId < 1)
        return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    pendingTables.append(tableId);
    if (lobbyController_->tableModel()->isTableFull(tableId)) {
        qDebug().noquote() << QStringLiteral("table %1 is full: watching it").arg(tableId);
        connectionManager.watch_table(tableId);
    } else {
        connectionManager.join_table(tableId);
    }
}

void MainWindow::watchTable(qint32 tableId)
{
    if (tableId < 1)
        return;
    if (!lobbyController_->tableModel()->hasTable(tableId)) {
        qDebug().noquote() << QStringLiteral("won't watch table without subscription %1").arg(tableId);
        // Refused here: whoever asked stops waiting for it.
        emit tableWatched(tableId);
        return;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    pendingTables.append(tableId);
    qDebug().noquote() << QStringLiteral("watching table %1").arg(tableId);
    connectionManager.watch_table(tableId);
}

void MainWindow::onTableAnswered(qint32 tableId)
{
    if (pendingTables.removeOne(tableId))
        QApplication::restoreOverrideCursor();
}

void MainWindow::onWatchAnswered(qint32 tableId)
{
    onTableAnswered(tableId);
    emit tableWatched(tableId);
}

void MainWindow::onUserMenuRequested(const QString& name, const QPoint&)
{
    // The player's menu comes with the friends list; until then an unknown name is looked up, so
    // that the menu can offer the player once it is there.
    if (!playerDb->hasScreenname(name))
        playerDb->queryScreenname(name);
}

void MainWindow::onDeposit()
{
    connectionManager.query_web_page(WebPageRequest::ACCOUNT);
}

void MainWindow::askCompleteRegistration(int kind)
{
    static const char* const titles[] = {QT_TR_NOOP("Registration"), QT_TR_NOOP("Join Failed"),
                                         QT_TR_NOOP("Tournament registration")};
    const QString title = kind >= 0 && kind < int(std::size(titles)) ? tr(titles[kind]) : tr(titles[0]);
    auto* box = ModelessMsgBox::question(
        this, title,
        tr("You are not fully registered and therefore not allowed to play for money.\nDo you want to complete your "
           "registration now?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    ModelessMsgBox::connectFinished(box, [this](int result) {
        if (result == QDialogButtonBox::Yes)
            connectionManager.query_web_page(WebPageRequest::ACCOUNT);
    });
}

void MainWindow::onCurrentAccountBalance(qint64 balance)
{
    accountBalance_ = balance;
}

void MainWindow::onDisplayTournament(qint32 persistentId)
{
    if (!tournamentsLobbyWindow)
        return;
    mainTabs->setCurrentIndex(mainTabs->indexOf(tournamentsLobbyWindow));
    tournamentsLobbyWindow->selectTournament(persistentId);
}

void MainWindow::onPlayerTournamentAborted(qint32 tournamentId)
{
    qDebug().noquote() << QStringLiteral("tournament %1 of the player was aborted").arg(tournamentId);
}

void MainWindow::onSystemMessage(qint32, qint32, const QString& message)
{
    ModelessMsgBox::information(this, tr("System message"), message, QDialogButtonBox::Ok);
}
