#pragma once

#include "app/connection_message_boxes.h"
#include "app/message_box.h"
#include "base/clock.h"
#include "chat/chat_controller.h"
#include "connection/cm.h"
#include "game_controller/table_records.h"
#include "game_values/client_config.h"
#include "game_values/join_failed_reason.h"
#include "game_values/table_info.h"
#include "game_values/web_page_request.h"
#include "game_window/game_window.h"
#include "tournaments/tournaments_controller.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include "ui_main_view.h"

#include <QAction>
#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMultiMap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ComingEventsModel;
class ComingEventsView;
class EmbeddedPageHost;
class FriendsWindow;
class GameController;
class LeavingWindow;
class LobbyController;
class LocalizationDb;
class PageBoxes;
class PlayerDb;
class PreferencesWindow;
class TablePresenceManager;
class TournamentsController;
class TranslationsManager;

// The client's one top-level window and the hub of the program. It holds the game-server connection
// and the chat client, creates every controller and hands them to one another, leads the player
// from the login page into the tabbed lobby and shows one game page per open table.
// The behaviour is split by family over main_window_*.cpp: the form and window state, the login
// flow, the lobby tabs, notices, tables, invitations, the user menu, web pages and the developer
// dialogs.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString trademarkStyle READ trademarkStyle WRITE setTrademarkStyle)

public:
    // Built hidden and unconnected. The user name and password fill the login form; the web host
    // replaces {host} in the service's URL templates.
    MainWindow(const QString& host, quint16 port, const QString& userName, const QString& password, bool useSsl,
               const QString& webHost, TranslationsManager* translations);
    ~MainWindow() override;

    // The boxes and the end of the event loop, for the connection and for this window's fatal
    // paths; null restores the message boxes. Not owned; it must outlive this window or be replaced.
    void setConnectionUi(ConnectionUi* ui);

    QString trademarkStyle() const { return trademarkStyle_; }
    void setTrademarkStyle(const QString& style);

    // Offers to complete the registration; the context picks the title (0 login, 1 join, 2 tournament).
    void askCompleteRegistration(int context);

signals:
    void setToggleWindowedText(const QString& text);
    // A watch of the table succeeded.
    void tableWatched(qint32 tableId);
    // The page of an account page request that owes the Deposit note opened.
    void depositNoteDue();

public slots:
    void onDeposit();
    void displayLobby();
    void setPlayerName(const QString& playerName);
    void toggleWindowed();
    void onStartupFinished(bool success);
    void onSystemMessage(qint32 type, qint32 level, const QString& message);
    void onExceptionCaught(const std::string& what);
    void login(const QString& username, const QString& password);
    void onCreateUser();
    void onCreateUserCancel();
    void onCreateUserTerms();
    void onCreateUserInfo(const QString& userName, const QString& password, const QString& email);
    void onConnected();
    void onVersionCheckComplete();
    void onDisconnected();
    void onForcedLogout();
    void reconnectAfterScreenNameChange();
    void onXMPPConnected();
    void onXMPPDisconnected();
    void loginSuccessful(qint32 pid, const QString& name, const QString& credentials, bool fullyRegistered);
    void onClientConfig(const ClientConfig& config);
    void joinTable(qint32 tableId, bool previouslySeated);
    void joinTable(qint32 tableId);
    void watchTable(qint32 tableId);
    // seatsJoin: the client's own join for a tournament seat, which the player did not ask for.
    void onJoinFailed(qint32 tableId, join_failed_reason::enum_t reason, bool seatsJoin);
    void previouslySeated(qint32 tableId, qint32 seat, qint32 tournamentId);
    void previouslyWatching(qint32 tableId);
    void on_quitButton_clicked();
    void onTableClicked(int tableId);
    // pageStays: the player's page stays; else the seat, still held, is named by its row.
    void onLeaveTableFailed(qint32 tableId, const QString& reason, bool pageStays, const TableInfo& table);
    // playersOwn: the player's watch, not the client's own after a kick.
    void onWatchTableFailed(qint32 tableId, const QString& reason, bool playersOwn = true);
    // The player's join or watch of a table the client knew nothing of, undone.
    void onRequestUndone(qint32 tableId, bool joined);
    // The game controller's question about a table: to rejoin, or go on watching it.
    void onAskAboutTable(qint32 tableId, TableRecords::Question question, const TableInfo& table);
    // The rejoin question tells the time left before the next game's buy-in is held at the table (null: at any
    // time), or that the new game began.
    void onNewGameDue(qint32 tableId, const QDateTime& buyInAt, bool begun);
    // A new game began at a table whose seat the player gave up before it was left.
    void onNewGameBeforeLeave(qint32 tableId, const TableInfo& table);
    // His leave reached the service after a new game began: that game's stake and fee are lost.
    void onLeaveCrossedNewGame(qint32 tableId, const TableInfo& table);
    // His watch found a seat he gave up: it is left once no game of his runs there.
    void onSeatGivenUpHeld(qint32 tableId, const TableInfo& table);
    // A new game's ready time runs at a table where he sits (null: over): told when its page is not in front.
    void onNewGameReadyTime(qint32 tableId, const TableInfo& table, const QDateTime& buyInAt);
    // The seats he gave up that the service may hold: the strip shows each.
    void onGivenUpSeatsChanged();
    // The question about the table is settled by what he did: its box goes unanswered.
    void onQuestionSettled(qint32 tableId);
    void onAlreadySeated(qint32 tableId);
    void onUnwatchTableFailed(qint32 tableId);
    void onSetScreenname(const QString& screenname);
    void onSetScreennameOk();
    void onSetScreennameFailed(const QString& reason, bool needsScreenname);
    void onPlayerNameUpdate(qint32 pid, const QString& name);
    void onPlayerPictureUpdate(qint32 pid);
    void onCurrentAccountBalance(qint64 balance);
    void onTableViewCreated(qint32 tableId, GameWindow* gwin);
    void onTableViewDestroyed(qint32 tableId);
    void onTableViewAboutToBeDestroyed(qint32 tableId);
    void onRegularTableJoined(qint32 tableId);
    void onTableWatched(qint32 tableId, bool fromLobby);
    void onTournamentTableJoined(qint32 tournamentId, qint32 tableId, int reason);
    void onTournamentSeatsWaiting(int waiting);
    void onTournamentScoreDialogClosed(qint32 tournamentId, qint32 tableId, bool lastRound);
    void onChangePictureOk();
    void onChangePictureFailed();
    void onWaitingList(int seq);
    void onCurrentTabChanged(int index);
    void onDisplayTab(const QString& tab);
    void onLaunchBrowser(const QString& url);
    void onQuickJoinTable(const QString& tablePath);
    void onDisplayTournament(qint32 persistentId);
    void onHelp();
    void onSupport();
    void onExternSupport();
    void onWithdraw();
    void onStatement();
    void onMyProfile();
    void onHandHistory();
    void onPlayerProtection();
    void onChangePassword();
    void onResetPassword();
    void onWebPage(WebPageRequest::enum_t request, const QString& url);
    // The server refused the page: what its request took is given back and the player is told.
    void onWebPageRefused(WebPageRequest::enum_t request, const QString& reason);
    void startLobbyMusic();
    void stopLobbyMusic();
    void onUpdateTimeout();
    void onUpdatedPing();
    void onTableInfoUpdate(const TableInfo& ti);
    void onConferenceRooms(const QList<XMPPJid>& rooms);
    void onConferenceJID(const XMPPJid& jid);
    void onUserMenuRequested(const QString& playerName, const QPoint& pos);
    void onSearchJidResult(const XMPPJid& jid);
    void onSearchJidError(const QString& error);
    void onAddFriendAction();
    void onWatchTableAction();
    void onDisplayMiscDialogs();
    void onPlayerMessage(const QString& msg);
    void onPlayerDiscardedFromTournament(qint32 tournamentId);
    void onPlayerTournamentAborted(qint32 tournamentId);
    void onInvitePlayers(qint32 tableId, std::vector<qint32> invitees);
    void onInvited(qint32 tableId, qint32 playerId);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The size of the desktop's primary screen.
    virtual QSize primaryScreenSize() const;
    // The part of the primary screen that windows may take (without panels and docks).
    virtual QRect availableScreenGeometry() const;
    // What the server reported at login belongs to its session: a closed link forgets it (the questions about
    // those tables too, each asked once a session).
    void forgetTablesReportedAtLogin();

private:
    // Form and window state.
    void restoreWindowSettings();
    void saveWindowSettings();
    // Shrinks and moves a window that is neither full screen nor maximized so that it lies, frame
    // included, in the available area of the screen.
    void fitIntoAvailableArea();
    void updatePoweredByLabel();
    void retranslate();
    void onQuitAnswer(int answer);
    // The quit once the seats given up are left: the window goes, a small one names the seats until each is
    // left, then the client ends; closing it quits at once.
    void quitWhenLeft();
    void quitNow();
    // What Leave Now loses at a seat given up, in words.
    QString leaveNowLoss(const TableInfo& table, bool gameMayRun) const;
    void updateFullscreenButtonText();
    // Login flow.
    void showLoginPage(const QString& userName, const QString& password);
    void showSetScreennameDialog(const QString& error);
    // Lobby tabs.
    void buildTabs();
    void retranslateTabs();
    // The page in front: the login or account form, the lobby's current tab or a table's page.
    QWidget* shownPage() const;
    // The page a widget lies on: what lies in the lobby beside its tabs belongs to the tab in front;
    // null for what floats above every page (the top bar, the window's own boxes).
    QWidget* pageOf(const QWidget* widget) const;
    // What holds the window's boxes that come unasked over the page: the lobby for its tabs, a table's page
    // for itself; none before login, where they float over every page.
    QWidget* boxGroupOf(QWidget* page) const;
    // Brings a page of the lobby or a table's page in front again.
    void bringPageBack(QWidget* page);
    void onShownPageChanged();
    // Tables.
    void showTablePage(qint32 tableId);
    // The client brings a table's page in front (a join or watch answered, a tournament's seat): once the player
    // pauses typing. Its button shows in the strip from the start.
    void bringTableInFront(qint32 tableId);
    void onRejoinAnswer(int button, int tableId);
    void onContinueWatchingAnswer(int button, int tableId);
    void onAlreadySeatedAnswer(int button, int tableId);
    // The game controller decides what the answer sends; a request the player waits for shows the cursor.
    void answerTableQuestion(int button, int tableId, TableRecords::Question question);
    void onShowTournamentTableAnswer(int button, int tableId);
    // Tables: a filtered join the server refused gives back the wait cursor of its request.
    void onFilterJoinFailed();
    // The table's localized name, or its id while there is none.
    QString tableDisplayName(const TableInfo& table) const;
    // The registration question of askCompleteRegistration, without the keyboard.
    ModelessMsgBox::MsgBox* registrationQuestion(int context);
    // Notices: the answers to the deposit and registration questions.
    void onDepositAnswer(int button);
    void onCompleteRegistrationAnswer(int button);
    // Web pages.
    void createAccountMenu();
    void retranslateAccountMenu();
    // The primary template, or the fallback when the primary is empty, with the placeholders filled.
    QUrl expandUrlTemplate(const QString& primary, const QString& fallback) const;
    // Opens where the URL's "_Target" says, else by the default target: 0 the system browser,
    // 1 the embedded browser, anything else nowhere. Each tells whether a browser took the page. A page
    // the player did not ask for (a reply after its request was given up) comes to the embedded browser
    // as a server's box does: it takes the keyboard only from where the player aims, after his pause.
    bool openWebUrl(const QUrl& url, int defaultTarget, bool asked = true);
    bool openInEmbeddedBrowser(const QUrl& url, bool asked = true);
    bool openInSystemBrowser(const QUrl& url);
    // The account page (0..6) a "client://my-account" link names; 0 when it names none.
    static int accountPageFromPath(const QString& link);
    // Asks for the account page (0..6); the request may owe the Deposit note, due once its page opens.
    void chooseAccountPage(int page, bool owesDepositNote = false);
    // An account page request still unanswered. An account page holds My account and Cashier, an
    // account creation My account; what it holds goes with it. Replies name no request: each answers
    // the oldest pending one of its kind.
    struct PendingPage
    {
        // Yes to a tournament's insufficient-funds question: its page, once open, is told.
        bool owesDepositNote = false;
        // When it is given up (the clock's monotonic milliseconds).
        qint64 due = 0;
    };
    std::deque<PendingPage> pendingAccountPages;
    std::deque<PendingPage> pendingCreateAccountPages;
    std::unique_ptr<Clock::Timer> pageRequestTimer;
    void addPageRequest(std::deque<PendingPage>& requests, const PendingPage& request);
    // The oldest pending request of the queue, taken off it; nullopt when none waits.
    std::optional<PendingPage> takePageRequest(std::deque<PendingPage>& requests);
    // Gives up the requests whose time has passed, and times the next.
    void giveUpPageRequests();
    void schedulePageRequestTimer();
    // Enables what the ended requests held (My account, and Cashier after an account page) unless a
    // pending one still holds it.
    void giveBackAccountButtons(bool accountPageEnded);
    // The connection drops the replies of a closed link and forgets what was asked before a new one:
    // what those requests held is given back.
    void forgetAccountPageRequests();

    EmbeddedPageHost* welcomePage = nullptr;
    PreferencesWindow* preferencesPage = nullptr;
    TournamentsController* tournamentsController = nullptr;
    FriendsWindow* friendsPage = nullptr;
    EmbeddedPageHost* howtoPage = nullptr;
    // Declared before the connection manager, which keeps a pointer to it until it is destroyed.
    ConnectionMessageBoxes messageBoxes;
    ConnectionManager connectionManager;
    XMPPClient xmppClient;
    PlayerDb* playerDb;
    ChatController chatController;
    GameController* gameController = nullptr;
    LobbyController* lobbyController = nullptr;
    TranslationsManager* translations;
    QWidget* quitBox = nullptr;
    // The boxes of the game controller's questions about tables, by table.
    struct TableQuestion
    {
        QPointer<ModelessMsgBox::MsgBox> box;
        TableRecords::Question question;
        // The rejoin question's text, and when the new game's buy-in is held (server time), or null.
        QString text = {};
        QDateTime buyInAt = {};
    };
    std::map<qint32, TableQuestion> tableQuestions;
    // Counts down the time left in the rejoin questions that tell a new game's start, once a second.
    QTimer newGameCountdown;
    void updateNewGameCountdowns();
    void startCountdowns();
    // The tournament tables joined before their tournament was listed: presented once it is.
    std::multimap<qint32, std::pair<qint32, int>> tablesOfUnlistedTournaments;
    void presentTournamentTable(const TournamentInfo& tournament, qint32 tableId, int reason);
    void onTournamentListed(const TournamentInfo& tournament);
    // The tables of the invitations asked now, as they were listed: the Yes joins from it.
    std::map<qint32, TableInfo> invitedTables;
    // The seats given up that the strip shows.
    std::set<qint32> givenUpShown;
    // The notices of a new game's ready time at a table whose page is not in front, and when its buy-in is held.
    struct ReadyNotice
    {
        QPointer<ModelessMsgBox::MsgBox> box;
        QDateTime buyInAt;
        QString table;
    };
    std::map<qint32, ReadyNotice> readyNotices;
    QString readyNoticeText(const ReadyNotice& notice, qint64 secondsLeft) const;
    // The small window of a quit that waits for the seats given up to be left.
    QPointer<LeavingWindow> leavingWindow;
    // The question of a refused watch at a table where the player sits.
    QString alreadySeatedText(qint32 tableId) const;
    QString xmppCredentials;
    ClientConfig clientConfig;
    Ui_MainView ui;
    QTimer updateTimer;
    QAction reloadStyleSheetAction;
    QAction miscDialogsAction;
    QString host;
    quint16 port;
    QString userName;
    QString password;
    bool fullyRegistered = false;
    int screennameReconnectState = 0;
    QString webHost;
    QMenu userMenu;
    QMenu accountMenu;
    TablePresenceManager* tablePresenceManager = nullptr;
    LocalizationDb* localizationDb;
    QString trademarkStyle_;
    bool fullscreen = true;
    // From the first show until a window manager has framed and placed the window.
    bool placing = false;
    // The native window was made anew while full screen, which the new one does not keep.
    bool regainFullScreen = false;
    // The player's windowed geometry, kept through a new native window made while full screen: the new
    // one is framed at the screen's size first, which would otherwise become the windowed one.
    QRect windowedGeometry;
    qint64 accountBalance = 0;
    int accountPage = 0;
    XMPPRosterModel rosterModel;
    QMap<int, QDateTime> lastInviteTimes;
    int inviteIntervalMinutes = 10;
    QMultiMap<int, int> pendingInvites;
    // The boxes of the pages: in front of what covers their page, and gone with their page.
    PageBoxes* pageBoxes;
    // The invitation prompts on screen; past a few, further invitations are dropped.
    QList<QPointer<QWidget>> invitationPrompts;

    // Notices of one title (the server's, and its answers to the player's requests) share one box
    // while it is open: its texts, newest last. A question is asked once while its box is open.
    struct Notice
    {
        QPointer<ModelessMsgBox::MsgBox> box;
        QStringList texts;
        int dropped = 0;
    };
    std::map<QString, Notice> notices;
    bool noticesChanged = false;
    // The tournament seats waiting for a place, as last told.
    int seatsWaitingTold = 0;
    using OpenBox = decltype(&ModelessMsgBox::information);
    // The box that shows the notice: a new one, or the open one of that title, which it joins.
    ModelessMsgBox::MsgBox* showNotice(const QString& title, const QString& text,
                                       OpenBox open = &ModelessMsgBox::information);
    // The box of the question: a new one, or the same question's open box, brought in front.
    ModelessMsgBox::MsgBox* askOnce(const QString& title, const QString& text, const std::function<void(int)>& answer);
    void updateNoticeTexts();
    // The open box kept under the key (a notice's title, or a question's key); null when none is open.
    ModelessMsgBox::MsgBox* openNotice(const QString& key) const;
    static QString questionKey(const QString& title, const QString& text);

    // Where the connection's fatal events and boxes go; the message boxes unless a test replaces them.
    ConnectionUi* connectionUi;
    // The count-down of coming events below the top bar, renewed at every login.
    ComingEventsModel* comingEventsModel = nullptr;
    ComingEventsView* comingEventsView = nullptr;

    // Table invitations (main_window_invitations.cpp).
public:
    // The clock that times the prompts of one inviter; not owned, null restores the system clock.
    void setInvitationClock(Clock* clock);

private:
    void releasePendingInvites(qint32 playerId);
    void handleTableInvite(qint32 tableId, qint32 playerId);
    // Whether the most prompts are open already; the invitation is then dropped, with a log line.
    bool invitationPromptsFull(qint32 tableId, qint32 playerId);
    void dropInvitation(qint32 tableId, qint32 playerId, const QString& reason);
    int droppedInvitations = 0;
    bool shouldShowTableInvite(qint32 tableId, qint32 playerId) const;
    void showTableInvitation(qint32 tableId, qint32 playerId);
    void onInvitationAnswer(int button, int tableId);
    Clock* invitationClock = &Clock::system();

    // User menu (main_window_user_menu.cpp).
    void showUserMenu(const XMPPJid& jid, const QPoint& pos);
    // Own-picture updates seen so far: the first one, made by the login itself, leaves the header alone.
    int ownPictureUpdates = 0;

    // The clock that times the reconnection after a screen-name change and gives up page requests the
    // server never answers.
public:
    // Not owned; the clock must outlive this window. The system clock unless a test sets its own.
    void setClock(Clock& clock);

private:
    void onAutomaticLoginRefused();
    Clock* clock = &Clock::system();
    std::unique_ptr<Clock::Timer> reconnectTimer;
};

// The table id at the end of a published table path ("<lobby path>/<table id>"); -1 when it is no number.
int tableIdFromLobbyPath(const QString& path);

// The "clientRedirectPage" value of an account page: "DEPOSIT" .. "CHANGE_PASSWORD" for 0..6, else empty.
QString accountPageName(unsigned page);
