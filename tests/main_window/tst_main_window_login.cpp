// The main window's login flow against the loopback game server: the requests after a login in
// their order, the screen-name branch of a provisional name with the reconnection timed by a test
// clock, the balance texts, the chat server taken from the client configuration, and the chat login
// against a private Prosody with the credential of the login reply and never without one.
#include "test_main.h"

#include "demo_players.h"
#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "settable_clock.h"
#include "web_engine_environment.h"
#include "window_input.h"

#include "app/tab_widget.h"
#include "chat/conference_widget.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/main_window.h"
#include "main_window/set_screenname_dialog.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

QString service(std::uint8_t classId)
{
    return QStringLiteral("service %1").arg(classId);
}

// The login replies a test scripts, in turn; the last one repeats. Every login packet is kept.
struct ScriptedLogins
{
    explicit ScriptedLogins(FakeGameServer& server)
    {
        server.answerWith(pp::login_packet::class_id, [this](const message_t& frame) {
            received.push_back(read<pp::login_packet>(frame));
            const std::size_t turn = std::min(received.size(), replies.size()) - 1;
            return std::vector<std::vector<unsigned char>>{finished_frame(replies.at(turn))};
        });
    }

    std::vector<pp::login_response_packet> replies;
    std::vector<pp::login_packet> received;
};

pp::login_response_packet accepted(const std::string& name, std::int32_t pid = 1001)
{
    return {name, pid, 0, 1, {}, {}};
}

// Calls back for each event of one type that reaches an object.
class EventWatch : public QObject
{
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : type(type), seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            seen();
        return false;
    }

private:
    QEvent::Type type;
    std::function<void()> seen;
};

bool visibleDialog(const QWidget* window)
{
    const auto* dialog = window->findChild<SetScreennameDialog*>(QString(), Qt::FindDirectChildrenOnly);
    return dialog && dialog->isVisible();
}

} // namespace

class TestMainWindowLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsAfterLoginLeaveInOrder();
    void fullScreenComesBackOnANewNativeWindow();
    void windowedSizeSurvivesANewNativeWindow();
    void provisionalNameStopsAtTheScreenNameDialog_data();
    void provisionalNameStopsAtTheScreenNameDialog();
    void screenNameChangeReconnectsThroughTheClock();
    void linkLostAfterTheScreenNameStepIsReported();
    void refusedAutomaticLoginShowsTheFormAgain();
    void rejectedScreenName();
    void balanceTexts_data();
    void balanceTexts();
    void clientConfigurationNamesTheChatServer_data();
    void clientConfigurationNamesTheChatServer();
    void withoutChatCredentialsChatStaysOff();
    void chatLogsInWithTheReplysCredentialAndJoinsTheLobbyRoom();
    void keysTypedOnAfterTheLoginReturnNeverLogInAgain_data();
    void keysTypedOnAfterTheLoginReturnNeverLogInAgain();
};

void TestMainWindowLogin::init()
{
    QSettings().clear();
}

void TestMainWindowLogin::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestMainWindowLogin::requestsAfterLoginLeaveInOrder()
{
    Client client;
    client.service.setLobbyInterval(0);
    QVERIFY(client.reachLoginStep());
    client.server.clearReceivedFrames();
    QVERIFY(client.reachLobby());
    const QStringList expected{service(gp::log_client_uuid::class_id),
                               service(gp::query_account_balance::class_id),
                               service(gp::query_lobby_summary::class_id),
                               service(gp::query_client_config::class_id),
                               pageRequest(WebPageRequest::WELCOME),
                               QStringLiteral("subscribe Practice"),
                               pageRequest(WebPageRequest::HOWTO),
                               service(gp::query_allowed_tournaments::class_id)};
    QVERIFY(mahjong::test::waitFor([&] { return requestsSent(client.server.receivedFrames()).contains(expected.last()); }));
    const QStringList sent = requestsSent(client.server.receivedFrames());
    qsizetype previous = -1;
    for (const QString& request : expected) {
        const qsizetype at = sent.indexOf(request);
        QVERIFY2(at > previous, qPrintable(request + QStringLiteral(" in ") + sent.join(u',')));
        previous = at;
    }
    auto* name = client.child<QLabel>("loggedInAsLabel");
    QCOMPARE(name->text(), QStringLiteral("ann"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QVERIFY(client.child<QLabel>("serverTime")->text().startsWith(QStringLiteral("Local time is ")));
    QVERIFY(client.window->windowState().testFlag(Qt::WindowFullScreen));
}

// Qt makes the main window's native window anew when the first web page needs another kind of
// drawing surface, and the new one starts without the full-screen state (under a window manager it
// is then a framed window as large as the screen, whose bottom line falls off): the window goes
// full screen again. A window the user or the window manager takes out of full screen stays so.
void TestMainWindowLogin::fullScreenComesBackOnANewNativeWindow()
{
    Client client;
    client.service.setLobbyInterval(0);
    QVERIFY(client.reachLobby());
    QVERIFY(client.window->windowState().testFlag(Qt::WindowFullScreen));
    QWindow* native = client.window->windowHandle();
    QVERIFY(native);
    // The window states the main window goes through, as its own events tell them.
    QList<Qt::WindowStates> states;
    EventWatch watch(client.window.get(), QEvent::WindowStateChange,
                     [&] { states << client.window->windowState(); });

    QEvent made(QEvent::WinIdChange);
    QCoreApplication::sendEvent(client.window.get(), &made);
    native->setWindowStates(Qt::WindowNoState);
    QVERIFY(mahjong::test::waitFor([&] { return states.size() == 2; }));
    QCOMPARE(states, (QList<Qt::WindowStates>{Qt::WindowNoState, Qt::WindowFullScreen}));

    native->setWindowStates(Qt::WindowNoState);
    QVERIFY(mahjong::test::waitFor([&] { return states.size() == 3; }));
    QTest::qWait(50);
    QCOMPARE(states.size(), 3);
    QVERIFY(!client.window->windowState().testFlag(Qt::WindowFullScreen));
}

// Under a window manager the new native window of a full-screen window is first framed as large as
// the screen and fitted into it, one frame shorter (25 px here), before it goes full screen again. That
// size is no windowed size of the player's: Windowed brings back the window he had, and the size
// stored for the next start is his, so that the chat field at the window's bottom stays where it was.
void TestMainWindowLogin::windowedSizeSurvivesANewNativeWindow()
{
    const QSize windowed(1100, 800);
    QSettings().setValue(QStringLiteral("game/windowSize"), windowed);
    {
        Client client;
        client.service.setLobbyInterval(0);
        QVERIFY(client.reachLobby());
        QVERIFY(client.window->windowState().testFlag(Qt::WindowFullScreen));
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QVERIFY(mahjong::test::waitFor([&] { return client.window->size() == screen; }));
        QWindow* native = client.window->windowHandle();
        QVERIFY(native);

        // The framed window, fitted into the screen, as soon as it has left full screen.
        bool framed = false;
        EventWatch watch(client.window.get(), QEvent::WindowStateChange, [&] {
            if (!client.window->windowState().testFlag(Qt::WindowFullScreen) && !std::exchange(framed, true))
                client.window->setGeometry(QRect(QPoint(0, 25), screen - QSize(0, 25)));
        });
        QEvent made(QEvent::WinIdChange);
        QCoreApplication::sendEvent(client.window.get(), &made);
        native->setWindowStates(Qt::WindowNoState);
        QVERIFY(mahjong::test::waitFor([&] { return framed && client.window->windowState().testFlag(Qt::WindowFullScreen); }));
        QCOMPARE(client.window->size(), screen);

        QTest::mouseClick(client.child<QPushButton>("toggleFullscreenButton"), Qt::LeftButton);
        QVERIFY(mahjong::test::waitFor([&] { return !client.window->windowState().testFlag(Qt::WindowFullScreen); }));
        QTRY_COMPARE(client.window->size(), windowed);
    }
    QCOMPARE(QSettings().value(QStringLiteral("game/windowSize")).toSize(), windowed);
}

void TestMainWindowLogin::provisionalNameStopsAtTheScreenNameDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("small letters") << "player-1001";
    QTest::newRow("capitals") << "PLAYER-ann";
    QTest::newRow("mixed") << "Player-7";
}

void TestMainWindowLogin::provisionalNameStopsAtTheScreenNameDialog()
{
    QFETCH(QString, name);
    Client client;
    ScriptedLogins logins(client.server);
    logins.replies = {accepted(name.toStdString())};
    QVERIFY(client.reachLoginStep());
    client.server.clearReceivedFrames();
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return visibleDialog(client.window.get()); }));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(client.child<QWidget>("loginWindow")->isHidden());
    QCOMPARE(client.child<QStackedWidget>("centralWidget")->currentWidget()->objectName(), QStringLiteral("loginWidget"));
    QTest::qWait(200);
    const QStringList sent = requestsSent(client.server.receivedFrames());
    for (const std::uint8_t classId : {gp::log_client_uuid::class_id, gp::query_account_balance::class_id,
                                       gp::query_lobby_summary::class_id, gp::query_client_config::class_id,
                                       gp::query_allowed_tournaments::class_id})
        QVERIFY2(!sent.contains(service(classId)), qPrintable(sent.join(u',')));
    QCOMPARE(client.child<UTabWidget>("mainTabs")->count(), 0);
}

void TestMainWindowLogin::screenNameChangeReconnectsThroughTheClock()
{
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    ScriptedLogins logins(client.server);
    logins.replies = {accepted("player-1001"), accepted("Ann")};
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return visibleDialog(client.window.get()); }));

    // The server took the name: the dialog goes and the client logs out.
    client.server.clearReceivedFrames();
    client.window->onSetScreennameOk();
    QVERIFY(!client.window->findChild<SetScreennameDialog*>());
    const message_t logout{pp::logout_packet::class_id, 1};
    QVERIFY(mahjong::test::waitFor([&] { return client.server.receivedFrames() == std::vector<message_t>{logout}; }));

    // The server closes; the reconnection waits its second without a box or an exit.
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return clock.pendingTimers() == std::vector<qint64>{1000}; }));
    clock.advance(999);
    QVERIFY(!client.server.waitForClient(100));
    clock.advance(1);
    QVERIFY(client.server.waitForClient());
    QVERIFY(mahjong::test::waitFor([&] { return logins.received.size() == 2; }));
    QCOMPARE(logins.received.at(1).user_name, std::string("ann"));
    QCOMPARE(logins.received.at(1).password, std::string("secret"));
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }));
    QCOMPARE(client.child<QLabel>("loggedInAsLabel")->text(), QStringLiteral("Ann"));
    QVERIFY(client.ui.exitCodes.isEmpty());
    QVERIFY(client.ui.errors.isEmpty());
    QVERIFY(client.window->findChildren<MsgBox*>().isEmpty());
}

// Mended: once past the screen-name step, which every new account takes, a lost link was never
// reported: no box, no exit, a dead lobby.
void TestMainWindowLogin::linkLostAfterTheScreenNameStepIsReported()
{
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    client.service.setNewAccountsNeedScreenNames(true);
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return visibleDialog(client.window.get()); }));

    // The player chooses a name, the server takes it and the client logs out to log in under it.
    auto* dialog = client.window->findChild<SetScreennameDialog*>();
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("screennameEdit")), QStringLiteral("Ann"));
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("screennameEdit")), Qt::Key_Return);
    QVERIFY(mahjong::test::waitFor([&] { return client.service.logouts() == 1; }));
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return clock.pendingTimers() == std::vector<qint64>{1000}; }));
    clock.advance(1000);
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }));
    QCOMPARE(client.child<QLabel>("loggedInAsLabel")->text(), QStringLiteral("Ann"));
    QCOMPARE(client.service.logins(), 2);
    QVERIFY(client.ui.exitCodes.isEmpty());

    // The server drops the link: the box says so and the client ends with 1.
    QTest::ignoreMessage(QtCriticalMsg, "The server closed the connection");
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
}

// Mended: the automatic login refused left a hidden form on an empty page.
void TestMainWindowLogin::refusedAutomaticLoginShowsTheFormAgain()
{
    SettableClock clock;
    Client client;
    client.window->setClock(clock);
    ScriptedLogins logins(client.server);
    logins.replies = {accepted("player-1001"), pp::login_response_packet{{}, 0, 1, 2, {}, {}}};
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return visibleDialog(client.window.get()); }));
    client.window->onSetScreennameOk();
    QVERIFY(mahjong::test::waitFor([&] { return !client.server.receivedFrames().empty(); }));
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return !clock.pendingTimers().empty(); }));
    clock.advance(1000);
    QVERIFY(mahjong::test::waitFor([&] { return logins.received.size() == 2; }));

    auto* form = client.child<QWidget>("loginWindow");
    QVERIFY(mahjong::test::waitFor([&] { return form->isVisible(); }));
    QCOMPARE(client.child<QStackedWidget>("centralWidget")->currentWidget()->objectName(), QStringLiteral("loginWidget"));
    QCOMPARE(client.loginField("loginEdit")->text(), QStringLiteral("ann"));
    QVERIFY(client.loginField("passwordEdit")->text().isEmpty());
    QVERIFY(client.ui.exitCodes.isEmpty());

    // A login by hand after it works as any first login.
    logins.replies.push_back(accepted("Ann"));
    client.loginField("passwordEdit")->setText(QStringLiteral("secret"));
    QVERIFY(mahjong::test::waitFor([&] { return client.loginButton()->isEnabled(); }));
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }));
}

void TestMainWindowLogin::rejectedScreenName()
{
    Client client;
    ScriptedLogins logins(client.server);
    logins.replies = {accepted("player-1001")};
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return visibleDialog(client.window.get()); }));

    // Taken: a fresh dialog with the reason.
    client.window->onSetScreennameFailed(QStringLiteral("Name <b>taken</b>"), true);
    QVERIFY(visibleDialog(client.window.get()));
    QCOMPARE(client.window->findChildren<SetScreennameDialog*>().size(), 1);

    // Refused for good: the dialog goes, a box tells the reason as plain text.
    client.window->onSetScreennameFailed(QStringLiteral("Name <b>refused</b>"), false);
    QVERIFY(client.window->findChildren<SetScreennameDialog*>().isEmpty());
    const QList<MsgBox*> boxes = client.window->findChildren<MsgBox*>();
    QCOMPARE(boxes.size(), 1);
    auto* text = boxes.first()->findChild<QLabel*>(QStringLiteral("messageText"));
    QCOMPARE(text->text(), QStringLiteral("Name <b>refused</b>"));
    QCOMPARE(text->textFormat(), Qt::PlainText);
}

void TestMainWindowLogin::balanceTexts_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("money");
    QTest::newRow("whole") << qint64(5000) << "$50";
    QTest::newRow("cents") << qint64(1234) << "$12.34";
    QTest::newRow("ten cents") << qint64(1210) << "$12.10";
    QTest::newRow("negative") << qint64(-250) << "-$2.50";
    QTest::newRow("zero") << qint64(0) << "$0";
}

void TestMainWindowLogin::balanceTexts()
{
    QFETCH(qint64, cents);
    QFETCH(QString, money);
    Client client;
    client.window->onCurrentAccountBalance(cents);
    QCOMPARE(client.child<QLabel>("accountBalanceLabel")->text(), QStringLiteral("You have ") + money);
    QCOMPARE(client.child<QLabel>("topBarAccountBalanceLabel")->text(), money);
}

void TestMainWindowLogin::clientConfigurationNamesTheChatServer_data()
{
    QTest::addColumn<QString>("xmppServer");
    QTest::addColumn<QString>("searchService");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none: the game host") << "" << "" << "chat server 127.0.0.1 port 5222, search service search.127.0.0.1";
    QTest::newRow("host and port") << "chat.example:5223" << ""
                                   << "chat server chat.example port 5223, search service search.chat.example";
    QTest::newRow("host alone") << "chat.example" << "" << "chat server chat.example port 5222, search service search.chat.example";
    QTest::newRow("search service given")
        << "chat.example" << "users.example" << "chat server chat.example port 5222, search service users.example";
}

void TestMainWindowLogin::clientConfigurationNamesTheChatServer()
{
    QFETCH(QString, xmppServer);
    QFETCH(QString, searchService);
    QFETCH(QString, expected);
    Client client;
    ClientConfig config;
    config.setXmppServer(xmppServer);
    config.setSearchService(searchService);
    LogCapture log;
    client.window->onClientConfig(config);
    QVERIFY2(log.contains(expected), qPrintable(log.texts(QtDebugMsg).join(u'\n')));
}

// Chat logs in only with its own credential from the login reply: none, no chat connection at all,
// and the game password goes nowhere near the chat server.
void TestMainWindowLogin::withoutChatCredentialsChatStaysOff()
{
    QTcpServer chatServer;
    QVERIFY(chatServer.listen(QHostAddress::LocalHost));
    Client client;
    client.service.setChat(QStringLiteral("127.0.0.1:%1").arg(chatServer.serverPort()), LocalChatCredential::generate());
    ScriptedLogins logins(client.server);
    logins.replies = {accepted("ann")};
    LogCapture log;
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }));
    QVERIFY(mahjong::test::waitFor([&] { return log.contains(QStringLiteral("no chat credentials")); }));
    QVERIFY(!chatServer.waitForNewConnection(500));
    QVERIFY(!log.contains(QStringLiteral("secret")));
}

void TestMainWindowLogin::chatLogsInWithTheReplysCredentialAndJoinsTheLobbyRoom()
{
    const LocalChatCredential credential = LocalChatCredential::generate();
    LocalChatService chat(credential);
    QString error;
    QVERIFY2(chat.startAndWait(30000, &error), qPrintable(error));

    Client client;
    client.service.setChat(chat.chatServer(), credential);
    QVERIFY(client.reachLobby());
    auto* lobbyChat = client.child<ConferenceWidget>("lobbyChat");
    QVERIFY(mahjong::test::waitFor([&] { return lobbyChat->room().isJoined(); }, 20000));
    QCOMPARE(lobbyChat->roomKind(), ConferenceWidget::LobbyRoom);
    QCOMPARE(lobbyChat->room().roomJid().toString(), QString::fromLatin1(demo_players::lobbyRoom.data(),
                                                                      demo_players::lobbyRoom.size()));
    // The first friend's greeting is in the room's history.
    const auto showsGreeting = [&] {
        for (const QTextEdit* view : lobbyChat->findChildren<QTextEdit*>())
            if (view->toPlainText().contains(LocalChatService::greeting()))
                return true;
        return false;
    };
    QVERIFY(mahjong::test::waitFor(showsGreeting, 10000));
}

void TestMainWindowLogin::keysTypedOnAfterTheLoginReturnNeverLogInAgain_data()
{
    QTest::addColumn<bool>("readAfterTheLobby");
    QTest::newRow("read while the login is on its way") << false;
    QTest::newRow("read once the lobby shows, queued behind it") << true;
}

// The player presses Return in the password field and types a greeting at once. The login is sent once, with the
// password as he typed it; the form took none of the keys, wherever they are read, and the lobby comes.
void TestMainWindowLogin::keysTypedOnAfterTheLoginReturnNeverLogInAgain()
{
    QFETCH(bool, readAfterTheLobby);
    Client client;
    client.service.setLobbyInterval(0);
    QVERIFY(client.reachLoginStep());
    client.window->show();
    client.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(client.window.get()));
    QLineEdit* const password = client.loginField("passwordEdit");
    QVERIFY(mahjong::test::waitFor([&] { return client.window->focusWidget() == password; }, settleMs));
    client.server.clearReceivedFrames();
    WindowInput player(client.window.get(), client.keyClock);
    const quint64 pressed = player.stampIn(0);
    player.key(Qt::Key_Return, QStringLiteral("\r"), pressed);
    player.deliver();
    player.type(QStringLiteral("hello all\r"), pressed + 40);
    if (readAfterTheLobby) {
        QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }, settleMs));
        client.keyClock.advance(100);
    }
    player.deliver();
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }, settleMs));
    QVERIFY(syncWithServer(client));
    std::vector<pp::login_packet> logins;
    for (const message_t& frame : client.server.receivedFrames())
        if (!frame.empty() && frame.front() == pp::login_packet::class_id)
            logins.push_back(read<pp::login_packet>(frame));
    QCOMPARE(logins.size(), std::size_t(1));
    QCOMPARE(logins.front().password, std::string("secret"));
    QCOMPARE(password->text(), QStringLiteral("secret"));
    QCOMPARE(client.service.logins(), 1);
}

int main(int argc, char** argv)
{
    // The form's side page and the welcome and game-guide tabs are web views.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowLogin>(argc, argv);
}
#include "tst_main_window_login.moc"
