#pragma once

#include "app/connection_message_boxes.h"
#include "connection/cm.h"
#include "xmpp_client/xmpp_client.h"

#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

class ConnectionUi;
class CreateUserWindow;
class LoginWindow;
class PlayerDb;
class QStackedWidget;
class TranslationsManager;

// The client's main window. It owns the one game-server connection, opens it when the start-up
// gate is passed, binds the server clock to it after login, and turns the connection's fatal events
// and the server's notices into boxes.
// Its login page holds the login form, which logs in through this window once the protocol
// versions are confirmed.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Built hidden and unconnected. The user name, password and translations are for the login
    // form; the web host for the web pages.
    MainWindow(const QString& host, quint16 port, const QString& user, const QString& password, bool useSsl,
               const QString& webHost, TranslationsManager* translations);
    ~MainWindow() override;

    // The boxes and the end of the event loop, for the connection and for this window's fatal
    // paths; null restores the message boxes. Not owned; it must outlive this window or be replaced.
    void setConnectionUi(ConnectionUi* ui);

public slots:
    void onStartupFinished(bool success);
    void onSystemMessage(qint32 type, qint32 level, const QString& message);
    void onExceptionCaught(const std::string& what);
    void login(const QString& username, const QString& password);
    void onCreateUser();
    void onResetPassword();
    void onCreateUserCancel();
    void onCreateUserTerms();
    void onCreateUserInfo(const QString& userName, const QString& password, const QString& email);
    void onConnected();
    void onVersionCheckComplete();
    void onDisconnected();
    void onForcedLogout();
    void loginSuccessful();

protected:
    // The size of the desktop's primary screen.
    virtual QSize primaryScreenSize() const;
    // The part of the primary screen that windows may take (without panels and docks).
    virtual QRect availableScreenGeometry() const;

private:
    void restoreWindowSettings();
    // Fills the login form (an empty user name: the stored one) and makes the login page current.
    void showLoginPage(const QString& user, const QString& password);

    // Declared before the connection manager, which keeps a pointer to it until it is destroyed.
    ConnectionMessageBoxes messageBoxes;
    ConnectionManager connectionManager;
    XMPPClient xmppClient;
    ConnectionUi* ui;
    // A child of the window; carries the account requests (registration) and their answers.
    PlayerDb* playerDb;
    QStackedWidget* pages;
    QWidget* loginWidget;
    LoginWindow* loginWindow;
    QWidget* createUserWidget;
    CreateUserWindow* createUserWindow;
    QString host;
    quint16 port;
    QString userName;
    QString password;
    QString webHost;
    TranslationsManager* translations;
    // Whether the window is to be full screen once logged in; read from the settings at start.
    bool fullscreen = true;
};
