#include "main_window/main_window.h"

#include "app/application_title.h"
#include "app/mahjong_application.h"
#include "app/message_box.h"
#include "connection/server_time.h"
#include "main_window/create_user_window.h"
#include "main_window/login_window.h"
#include "main_window/web_origins.h"
#include "player_db/player_db.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QSpacerItem>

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
    setCentralWidget(pages);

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

    showLoginPage(userName, this->password);
}

MainWindow::~MainWindow() = default;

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

void MainWindow::loginSuccessful()
{
    // The wait cursor of the login.
    QApplication::restoreOverrideCursor();
    // From here on the server clock measures the round trips and corrects its estimate; it lets
    // go of the connection manager by itself when the manager is destroyed.
    Singleton<ServerTime>::instance()->setConnectionManager(&connectionManager);
    // An account made with the form in this run: the server's page for new players.
    if (createUserWindow->isRegistered())
        connectionManager.query_web_page(WebPageRequest::POST_LOGIN);
}

void MainWindow::onSystemMessage(qint32, qint32, const QString& message)
{
    ModelessMsgBox::information(this, tr("System message"), message, QDialogButtonBox::Ok);
}
