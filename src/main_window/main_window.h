#pragma once

#include "app/connection_message_boxes.h"
#include "connection/cm.h"
#include "xmpp_client/xmpp_client.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

class ComingEventsModel;
class ComingEventsView;
class ComingTournamentsWidget;
class ConnectionUi;
class CreateUserWindow;
class LobbyController;
class LobbySummary;
class LobbyWindow;
class LocalizationDb;
class LoginWindow;
class PlayerDb;
class QStackedWidget;
class TablePreview;
class TournamentPreview;
class TournamentsController;
class TournamentsLobbyWindow;
class TranslationsManager;
class UTabWidget;

// The client's main window. It owns the one game-server connection, opens it when the start-up
// gate is passed, binds the server clock to it after login, and turns the connection's fatal events
// and the server's notices into boxes.
// Its login page holds the login form, which logs in through this window once the protocol
// versions are confirmed. After the first login it shows the logged-in page: the lobby and the
// tournaments tabs in the frame "lobbyWidget", and beside them the side frame with the table
// preview, the lobby summary, the tournament preview and the upcoming tournaments; the count-down
// of coming events shows below the top bar.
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

    LobbyController* lobbyController() const { return lobbyController_; }
    TournamentsController* tournamentsController() const { return tournamentsController_; }
    // The last balance the server told, in cents.
    qint64 accountBalance() const { return accountBalance_; }

signals:
    // A watch request for the table was answered or refused.
    void tableWatched(qint32 tableId);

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
    void loginSuccessful(qint32 pid, const QString& name);
    // Asks the server to join the table, or to watch it when it is full; ids below 1 are ignored.
    void joinTable(qint32 tableId);
    // Asks the server to watch a table of the lobby's list; ids below 1 are ignored.
    void watchTable(qint32 tableId);
    void onUserMenuRequested(const QString& name, const QPoint& pos);
    void onDeposit();
    void askCompleteRegistration(int kind);
    void onCurrentAccountBalance(qint64 balance);
    // Shows the tournaments tab with the tournament that web pages name by its persistent id.
    void onDisplayTournament(qint32 persistentId);
    void onPlayerTournamentAborted(qint32 tournamentId);

protected:
    // The size of the desktop's primary screen.
    virtual QSize primaryScreenSize() const;
    // The part of the primary screen that windows may take (without panels and docks).
    virtual QRect availableScreenGeometry() const;

private:
    void restoreWindowSettings();
    // Fills the login form (an empty user name: the stored one) and makes the login page current.
    void showLoginPage(const QString& user, const QString& password);
    // The logged-in page with its frames, built once; the lobby's pages come in displayLobby.
    void buildLoggedInPage();
    // The lobby and tournaments tabs and the side panels' wiring, once, after the first login.
    void displayLobby();
    void onTableAnswered(qint32 tableId);
    void onWatchAnswered(qint32 tableId);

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
    LocalizationDb* localizationDb;
    LobbyController* lobbyController_;
    TournamentsController* tournamentsController_;
    // The logged-in page: the top bar, the frame of the tabs and the side frame.
    QWidget* loggedInWidget;
    QWidget* topBar;
    QWidget* lobbyWidget;
    UTabWidget* mainTabs;
    QWidget* sideFrame;
    TablePreview* tablePreview;
    LobbySummary* lobbySummary;
    TournamentPreview* tournamentPreview;
    ComingTournamentsWidget* comingTournaments;
    LobbyWindow* lobbyWindow = nullptr;
    TournamentsLobbyWindow* tournamentsLobbyWindow = nullptr;
    ComingEventsModel* comingEventsModel = nullptr;
    ComingEventsView* comingEventsView = nullptr;
    qint64 accountBalance_ = 0;
    // Tables asked to join or watch and not yet answered; the wait cursor stays while there are any.
    QList<qint32> pendingTables;
    QString host;
    quint16 port;
    QString userName;
    QString password;
    QString webHost;
    TranslationsManager* translations;
    // Whether the window is to be full screen once logged in; read from the settings at start.
    bool fullscreen = true;
};
