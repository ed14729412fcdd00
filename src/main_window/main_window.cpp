#include "main_window/main_window.h"

#include "app/application_title.h"
#include "app/mahjong_application.h"
#include "app/message_box.h"
#include "connection/server_time.h"
#include "main_window/web_origins.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>

MainWindow::MainWindow(const QString& host, quint16 port, const QString& user, const QString& password, bool useSsl,
                       const QString& webHost, TranslationsManager*)
    : connectionManager(useSsl)
    , ui(&messageBoxes)
    , pages(new QStackedWidget(this))
    , loginStatus(new QLabel(tr("Connecting to the game server..."), this))
    , host(host)
    , port(port)
    , userName(user)
    , password(password)
    , webHost(webHost)
{
    setObjectName(QStringLiteral("MainView"));
    resize(1023, 663);
    setWindowTitle(applicationTitle());

    pages->setObjectName(QStringLiteral("centralWidget"));
    auto* loginWidget = new QFrame(pages);
    loginWidget->setObjectName(QStringLiteral("loginWidget"));
    // The login page's look until the login form and its style sheet rules take the page over.
    loginWidget->setStyleSheet(QStringLiteral(
        "#loginWidget { background-color: #0f2a1f; border-image: url(resources:/login-bg.png) 0 0 0 0 stretch stretch; }"
        "#loginStatus { color: #f4efe0; font-size: 18px; }"));
    auto* layout = new QVBoxLayout(loginWidget);
    loginStatus->setObjectName(QStringLiteral("loginStatus"));
    loginStatus->setAlignment(Qt::AlignCenter);
    loginStatus->setTextFormat(Qt::PlainText);
    layout->addWidget(loginStatus);
    pages->addWidget(loginWidget);
    setCentralWidget(pages);

    // The service's own pages, and no others, may talk to the client through the embedded pages.
    setTrustedWebHost(webHost);

    connectionManager.setUi(ui);
    connect(qApp, &QCoreApplication::aboutToQuit, &connectionManager, &ConnectionManager::prepareToQuit);
    connect(&connectionManager, &ConnectionManager::exceptionCaught, this, &MainWindow::onExceptionCaught);
    connect(&connectionManager, &ConnectionManager::connected, this, &MainWindow::onConnected);
    connect(&connectionManager, &ConnectionManager::disconnected, this, &MainWindow::onDisconnected);
    connect(&connectionManager, &ConnectionManager::versionCheckComplete, this, &MainWindow::onVersionCheckComplete);
    connect(&connectionManager, &ConnectionManager::forcedLogout, this, &MainWindow::onForcedLogout);
    connect(&connectionManager, &ConnectionManager::systemMessage, this, &MainWindow::onSystemMessage);
    connect(&connectionManager, &ConnectionManager::loginSuccess, this, &MainWindow::loginSuccessful);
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
    resize(settings.value(QStringLiteral("game/windowSize"), QSize(1024, 768)).toSize());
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
    loginStatus->setText(tr("Connected. Please log in."));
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
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString::fromLatin1(what.c_str()), QMessageBox::Ok, this);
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
    // From here on the server clock measures the round trips and corrects its estimate; it lets
    // go of the connection manager by itself when the manager is destroyed.
    Singleton<ServerTime>::instance()->setConnectionManager(&connectionManager);
}

void MainWindow::onSystemMessage(qint32, qint32, const QString& message)
{
    ModelessMsgBox::information(this, tr("System message"), message, QDialogButtonBox::Ok);
}
