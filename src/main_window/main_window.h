#pragma once

#include "app/connection_message_boxes.h"
#include "connection/cm.h"

#include <QMainWindow>
#include <QSize>
#include <QString>

#include <string>

class ConnectionUi;
class QLabel;
class QStackedWidget;
class TranslationsManager;

// The client's main window. It owns the one game-server connection, opens it when the start-up
// gate is passed, and turns the connection's fatal events and the server's notices into boxes.
// Until the login form exists, its login page shows how far the connection has come: once the
// protocol versions are confirmed the player could log in.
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
    void onConnected();
    void onVersionCheckComplete();
    void onDisconnected();
    void onForcedLogout();

protected:
    // The size of the desktop's primary screen.
    virtual QSize primaryScreenSize() const;

private:
    void restoreWindowSettings();

    // Declared before the connection manager, which keeps a pointer to it until it is destroyed.
    ConnectionMessageBoxes messageBoxes;
    ConnectionManager connectionManager;
    ConnectionUi* ui;
    QStackedWidget* pages;
    QLabel* loginStatus;
    QString host;
    quint16 port;
    QString userName;
    QString password;
    QString webHost;
    // Whether the window is to be full screen once logged in; read from the settings at start.
    bool fullscreen = true;
};
