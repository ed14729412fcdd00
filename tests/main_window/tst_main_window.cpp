// The main window against the loopback game server: hidden and unconnected until the start-up gate
// opens, then connected and shown (with the screen-size check), the login form ready once both
// protocol versions are confirmed, a login and a registration through the forms, and the fatal
// paths of the connection with their boxes and exit codes.
#include "test_main.h"

#include "event_wait.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "web_engine_environment.h"

#include "app/message_box.h"
#include "base/utils.h"
#include "connection/server_time.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/main_window.h"
#include "main_window/web_origins.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

// The tests build a new client or window of their own, so what can pass between them is shared by
// the process: the settings, the override cursor and singletons such as the server clock.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void constructionLeavesTheWindowHiddenAndUnconnected();
    void loginPageShowsTheGivenOrStoredUserName_data();
    void loginPageShowsTheGivenOrStoredUserName();
    void loginThroughTheFormReachesTheServer();
    void refusedLoginsComeBackToTheForm_data();
    void refusedLoginsComeBackToTheForm();
    void serverClosingTheConnectionDisablesTheLogin();
    void accountFormRegistersAndLogsInWithTheNewAccount();
    void accountFormCancelShowsTheLoginPage();
    void failedStartupDoesNothing();
    void startupConnectsShowsAndReachesTheLoginStep_data();
    void startupConnectsShowsAndReachesTheLoginStep();
    void firstSizeFitsTheAvailableArea_data();
    void firstSizeFitsTheAvailableArea();
    void screenSizeCheck_data();
    void screenSizeCheck();
    void systemMessagesShareTheOpenBox();
    void protocolErrorShowsItsTextAndExitsWithOne();
    void exceptionTextIsReadAsUtf8();
    void serverClosingTheConnectionExitsWithOne();
    void forcedLogoutClosesTheOtherWindowsAndExitsWithOne();
    void loginStartsTheServerClockAndClosingStopsIt();
    void quittingAfterLoginSendsTheLogout();
    void quittingBeforeLoginSendsNothing();
    void loggedInPageJoinsWatchesAndKeepsTheBalance();
};

void TestMainWindow::init()
{
    // Tests store a user name or a window size before building the client, and the window reads
    // them; leftovers would change the next test's login page or first size.
    QSettings().clear();
}

void TestMainWindow::constructionLeavesTheWindowHiddenAndUnconnected()
{
    Client client;
    QCOMPARE(client.window->windowTitle(), QStringLiteral("Saffrell - 1.9.3"));
    QVERIFY(!client.window->isVisible());
    // Nothing may happen here, so the test gives a connection 200 ms to arrive and expects none.
    QVERIFY(!client.server.waitForClient(200));
    // The web host's pages, and only they besides the built-in ones, may use the pages' client object.
    QCOMPARE(trustedWebHost(), QStringLiteral("www.example"));
}

// A given user name goes before the stored one, and the focus goes to the first field still to be
// filled. An invalid QVariant stands for nothing stored.
void TestMainWindow::loginPageShowsTheGivenOrStoredUserName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("focused");
    QTest::newRow("given") << "ann" << "secret" << QVariant("bob") << "ann" << "passwordEdit";
    QTest::newRow("stored") << "" << "" << QVariant("bob") << "bob" << "passwordEdit";
    QTest::newRow("none") << "" << "" << QVariant() << "" << "loginEdit";
}

void TestMainWindow::loginPageShowsTheGivenOrStoredUserName()
{
    QFETCH(QString, given);
    QFETCH(QString, password);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, focused);
    // Has to be stored before the window is built, since the login page is already filled when the
    // constructor returns.
    if (stored.isValid())
        QSettings().setValue(QStringLiteral("login/userName"), stored);
    // Building the window connects to nothing, so the address and port need no server behind them.
    TestableMainWindow window(QStringLiteral("127.0.0.1"), 1, given, password, false, QString(), nullptr);
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("centralWidget"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("loginWidget"));
    auto* form = window.findChild<QWidget*>(QStringLiteral("loginWindow"));
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("loginEdit"))->text(), shown);
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->text(), password);
    // The window is never shown, so the application has no focus widget in it. The form's own
    // focusWidget still names the child that was given the focus and will have it once the window
    // is active.
    QCOMPARE(form->focusWidget()->objectName(), focused);
    // Off even in the row with both fields filled, because there is no connection yet.
    QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("loginButton"))->isEnabled());
}

void TestMainWindow::loginThroughTheFormReachesTheServer()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    // Drops the frames of the start-up exchange, so what is searched below was sent from here on.
    client.server.clearReceivedFrames();
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    // The wait cursor shows until the answer.
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(mahjong::test::waitFor([&] { return client.service.logins() == 1; }));
    // The side page's address may be asked for just before.
    const auto& frames = client.server.receivedFrames();
    // Searches by class id, the first byte of a frame, instead of taking the first frame, since
    // another request may come before the login.
    const auto loginFrame = std::find_if(frames.begin(), frames.end(),
                                         [](const message_t& frame) { return frame.front() == pp::login_packet::class_id; });
    QVERIFY(loginFrame != frames.end());
    const auto login = read<pp::login_packet>(*loginFrame);
    QCOMPARE(login.user_name, std::string("ann"));
    QCOMPARE(QString::fromStdString(login.password), QStringLiteral("secret"));
    // The settings are read after the answer has been handled, not while the login is still under
    // way.
    QVERIFY(mahjong::test::waitFor([&] { return !QApplication::overrideCursor(); }));
    // Only the user name is kept.
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("login/userName")).toString(), QStringLiteral("ann"));
    // Goes through every stored key, so the password would be found under whatever name it was
    // saved; the failure message gives that key.
    for (const QString& key : settings.allKeys())
        QVERIFY2(!settings.value(key).toString().contains(QStringLiteral("secret")), qPrintable(key));
}

// An empty box text stands for no box at all, which is the answer to a wrong password. 42 is a
// status with no text of its own.
void TestMainWindow::refusedLoginsComeBackToTheForm_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("wrong password") << 2 << QString();
    QTest::newRow("disallowed") << 3 << "You are not allowed to login, please contact support.";
    QTest::newRow("unknown") << 42 << "Unknown login failure!";
}

void TestMainWindow::refusedLoginsComeBackToTheForm()
{
    QFETCH(int, status);
    QFETCH(QString, boxText);
    Client client;
    // This answer takes the place of an accepted login and has to be in place before the button is
    // pressed. The row's status goes into the fourth field of the response.
    client.server.answerWith(pp::login_packet::class_id, [status](const message_t&) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::login_response_packet{"", 0, 1, status, {}, {}})};
    });
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    // The form takes off the wait cursor and opens its box within one call, so once the cursor is
    // gone the box can be looked for without a further wait.
    QVERIFY(mahjong::test::waitFor([&] { return !QApplication::overrideCursor(); }));
    QLineEdit* password = client.loginField("passwordEdit");
    const QList<MsgBox*> boxes = client.window->findChildren<MsgBox*>();
    // A wrong password empties the field, which keeps the button off. After the other refusals the
    // password stays and the player can press again at once.
    if (boxText.isEmpty()) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(password->text().isEmpty());
        QVERIFY(!client.loginButton()->isEnabled());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->windowTitle(), QStringLiteral("Login failed"));
        QCOMPARE(messageText(boxes[0]), boxText);
        QCOMPARE(password->text(), QStringLiteral("secret"));
        QVERIFY(client.loginButton()->isEnabled());
    }
    // A refused login is not fatal: the client stays open and connected.
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindow::serverClosingTheConnectionDisablesTheLogin()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    // The message is expected: Qt Test swallows it here and also fails the test if it never comes.
    QTest::ignoreMessage(QtCriticalMsg, "The server closed the connection");
    client.server.disconnectClient();
    // The recorded exit code shows that the window has handled the loss of the connection, so the
    // button can be judged now.
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
    QVERIFY(!client.loginButton()->isEnabled());
}

void TestMainWindow::accountFormRegistersAndLogsInWithTheNewAccount()
{
    Client client;
    std::vector<gp::register_new_player> registrations;
    // Takes the part of the registration service. The request is a message packed inside a
    // transport packet, so it is unpacked, kept for the checks below and answered in the same
    // wrapping.
    client.server.answerWith(pp::local_service_transport_packet::class_id, [&](const message_t& frame) {
        const auto request = read<pp::local_service_transport_packet>(frame);
        message_t inner = request.message;
        // The inner message carries its own length in front. Once that is removed, its first byte
        // is the class id that tells the requests apart.
        remove_length(inner);
        std::vector<std::vector<unsigned char>> answer;
        if (inner.front() == gp::register_new_player::class_id) {
            registrations.push_back(read<gp::register_new_player>(inner));
            // The reply repeats the request's sequence number, which ties it to that request.
            // Other requests get an empty list, so they stay unanswered.
            answer.push_back(finished_frame(
                pp::local_service_transport_packet{request.seq, finished_frame(gp::new_player_registered{true})}));
        }
        return answer;
    });
    QVERIFY(client.reachLoginStep());
    auto* pages = client.child<QStackedWidget>("centralWidget");
    pages->setCurrentWidget(client.child<QWidget>("createUserWidget"));
    auto* form = client.child<QWidget>("createUserWindow");
    // The user name and the address are typed with blanks around them, and the server must get
    // them trimmed. The blank inside the password has to survive.
    form->findChild<QLineEdit*>(QStringLiteral("loginEdit"))->setText(QStringLiteral(" newbie "));
    form->findChild<QLineEdit*>(QStringLiteral("emailEdit"))->setText(QStringLiteral(" new@player.example "));
    form->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QStringLiteral("pass word"));
    form->findChild<QLineEdit*>(QStringLiteral("repeatPasswordEdit"))->setText(QStringLiteral("pass word"));
    form->findChild<QCheckBox*>(QStringLiteral("ageCheckBox"))->setChecked(true);
    form->findChild<QCheckBox*>(QStringLiteral("tcCheckBox"))->setChecked(true);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);

    // Only the create button was pressed, so this login shows that a successful registration logs
    // in by itself.
    QVERIFY(mahjong::test::waitFor([&] { return client.service.logins() == 1; }));
    QCOMPARE(registrations.size(), std::size_t(1));
    QCOMPARE(registrations[0].user_name, std::string("newbie"));
    QCOMPARE(registrations[0].password, std::string("pass word"));
    QCOMPARE(registrations[0].email, std::string("new@player.example"));
    // No affiliate code was given, so an empty one is sent.
    QCOMPARE(registrations[0].affiliate_code, std::string());
    const auto& frames = client.server.receivedFrames();
    const auto login = std::find_if(frames.begin(), frames.end(),
                                    [](const message_t& f) { return f.front() == pp::login_packet::class_id; });
    QVERIFY(login != frames.end());
    // The login must use the trimmed name and the unchanged password, exactly as they were
    // registered; otherwise the new account could not be entered.
    QCOMPARE(read<pp::login_packet>(*login).user_name, std::string("newbie"));
    QCOMPARE(read<pp::login_packet>(*login).password, std::string("pass word"));
    QVERIFY(mahjong::test::waitFor([&] { return !QApplication::overrideCursor(); }));
    // Logged in with an account made here: the server is asked for its page for new players.
    const auto pageRequests = [&] {
        std::vector<int> pages;
        for (const message_t& frame : client.server.receivedFrames())
            if (frame.front() == pp::service_transport_packet::class_id) {
                message_t inner = read<pp::service_transport_packet>(frame).message;
                remove_length(inner);
                if (inner.front() == gp::query_web_page::class_id)
                    pages.push_back(read<gp::query_web_page>(inner).page);
            }
        return pages;
    };
    QVERIFY(mahjong::test::waitFor([&] {
        const std::vector<int> pages = pageRequests();
        // Page 0 has to be among them once. Queries for other pages may be there too and do not
        // matter.
        return std::count(pages.begin(), pages.end(), 0) == 1;
    }));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindow::accountFormCancelShowsTheLoginPage()
{
    // Stored before the client is built, so that the login page has a name to come back to.
    QSettings().setValue(QStringLiteral("login/userName"), QStringLiteral("bob"));
    Client client;
    auto* pages = client.child<QStackedWidget>("centralWidget");
    pages->setCurrentWidget(client.child<QWidget>("createUserWidget"));
    QTest::mouseClick(client.child<QWidget>("createUserWindow")->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("loginWidget"));
    auto* login = client.child<QWidget>("loginWindow");
    QCOMPARE(login->findChild<QLineEdit*>(QStringLiteral("loginEdit"))->text(), QStringLiteral("bob"));
    // After cancelling, the login page shows the stored name and an empty password, so nothing
    // typed elsewhere is left in it.
    QVERIFY(login->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->text().isEmpty());
}

void TestMainWindow::failedStartupDoesNothing()
{
    Client client;
    // A failed start-up must neither show the window nor open a connection, so the client is left
    // exactly as it was after construction.
    client.window->onStartupFinished(false);
    QVERIFY(!client.window->isVisible());
    QVERIFY(!client.server.waitForClient(200));
}

// Without a stored size the window starts at 1024x768. A stored size is cut to the screen in each
// direction on its own: 5000x700 becomes 1280x700 and keeps its height.
void TestMainWindow::startupConnectsShowsAndReachesTheLoginStep_data()
{
    QTest::addColumn<QVariant>("storedSize");
    QTest::addColumn<QSize>("expectedSize");
    QTest::newRow("no stored size") << QVariant() << QSize(1024, 768);
    QTest::newRow("stored size") << QVariant(QSize(1100, 800)) << QSize(1100, 800);
    QTest::newRow("stored size beyond the screen") << QVariant(QSize(100000, 100000)) << QSize(1280, 1024);
    QTest::newRow("stored width beyond the screen") << QVariant(QSize(5000, 700)) << QSize(1280, 700);
}

void TestMainWindow::startupConnectsShowsAndReachesTheLoginStep()
{
    QFETCH(QVariant, storedSize);
    QFETCH(QSize, expectedSize);
    if (storedSize.isValid())
        QSettings().setValue(QStringLiteral("game/windowSize"), storedSize);
    Client client;
    // Capturing begins before the start-up, since the connection's messages are written while it
    // runs.
    LogCapture log;
    client.window->onStartupFinished(true);
    QVERIFY(client.window->isVisible());
    // The screen holds the window with its frame.
    const QSize frame = client.window->frameGeometry().size() - client.window->size();
    // The limit is for the window with its frame. With a frame of 2 by 30 pixels, for example, an
    // expected 1280x1024 would become 1278x994, while 1024x768 would stay as it is.
    QCOMPARE(client.window->size(), expectedSize.boundedTo(client.window->screen - frame));
    // The event loop has not run since the start-up call, so the connection cannot be complete and
    // the button still shows its first state.
    QCOMPARE(client.loginButton()->text(), QStringLiteral("Connecting..."));
    QVERIFY(client.server.waitForClient());
    // The button needs filled fields as well as the connection, so this also relies on the client
    // having a user name and a password in its form.
    QVERIFY(mahjong::test::waitFor([&] { return client.loginButton()->isEnabled(); }));
    QCOMPARE(client.loginButton()->text(), QStringLiteral("Log in"));
    QVERIFY(log.contains(QStringLiteral("connected to host")));
    QVERIFY(log.contains(QStringLiteral("version check complete")));
    // Both versions, then the question for the side page's address.
    const auto& frames = client.server.receivedFrames();
    // The list is held by reference, so each poll sees the frames that have come in since. Exactly
    // three are expected, and their order is checked below.
    QVERIFY(mahjong::test::waitFor([&] { return frames.size() == 3; }));
    QCOMPARE(frames[0].front(), pp::version_packet::class_id);
    QCOMPARE(frames[1].front(), pp::game_version_packet::class_id);
    QCOMPARE(frames[2].front(), pp::local_service_transport_packet::class_id);
    // The screen is large enough here, so no box with a warning may be open.
    QVERIFY(client.window->findChildren<MsgBox*>().isEmpty());
}

void TestMainWindow::firstSizeFitsTheAvailableArea_data()
{
    QTest::addColumn<QVariant>("storedSize");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("expectedSize");
    // A panel along the top and a dock at the bottom of a 1280 x 1024 screen.
    const QRect panels(0, 40, 1280, 900);
    QTest::newRow("default size between panels") << QVariant() << panels << QSize(1024, 768);
    // Only the height is too much: 1000 is cut to 900 and the stored width of 1100 stays.
    QTest::newRow("stored size taller than the room") << QVariant(QSize(1100, 1000)) << panels << QSize(1100, 900);
    QTest::newRow("stored size of the whole screen") << QVariant(QSize(1280, 1024)) << panels << QSize(1280, 900);
    // The dock takes 64 columns, so 1280 - 64 = 1216 are left for the width; the height of 800
    // fits.
    QTest::newRow("a dock at the left") << QVariant(QSize(1280, 800)) << QRect(64, 0, 1216, 1024) << QSize(1216, 800);
}

// The window's first size and place lie in the part of the screen that windows may take, so its
// bottom line shows.
void TestMainWindow::firstSizeFitsTheAvailableArea()
{
    QFETCH(QVariant, storedSize);
    QFETCH(QRect, available);
    QFETCH(QSize, expectedSize);
    if (storedSize.isValid())
        QSettings().setValue(QStringLiteral("game/windowSize"), storedSize);
    Client client;
    // Set before the start-up, because that is when the first size and place are worked out.
    client.window->available = available;
    client.window->onStartupFinished(true);
    QVERIFY(client.window->isVisible());
    const QSize frame = client.window->frameGeometry().size() - client.window->size();
    QCOMPARE(client.window->size(), expectedSize.boundedTo(available.size() - frame));
    // The place matters as well as the size: with the panels, a window of the right size at 0,0
    // would still fail, because its top 40 rows would lie under the panel.
    QVERIFY2(available.contains(client.window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(client.window->frameGeometry().x())
                            .arg(client.window->frameGeometry().y())
                            .arg(client.window->frameGeometry().width())
                            .arg(client.window->frameGeometry().height())));
}

// The limit itself is enough, and one pixel short in either direction brings the warning.
void TestMainWindow::screenSizeCheck_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("warned");
    QTest::newRow("exactly 1024x768") << QSize(1024, 768) << false;
    QTest::newRow("one column short") << QSize(1023, 768) << true;
    QTest::newRow("one row short") << QSize(1024, 767) << true;
    QTest::newRow("small") << QSize(800, 600) << true;
}

void TestMainWindow::screenSizeCheck()
{
    QFETCH(QSize, screen);
    QFETCH(bool, warned);
    // Larger than each of the screens in the table, so the window's size shows whether the stored
    // size was used and how it was cut.
    QSettings().setValue(QStringLiteral("game/windowSize"), QSize(1100, 800));
    Client client;
    client.window->screen = screen;
    client.window->onStartupFinished(true);
    QVERIFY(client.window->isVisible());
    // A screen that is too small brings a warning but does not stop the client from connecting.
    QVERIFY(client.server.waitForClient());
    const QList<MsgBox*> boxes = client.window->findChildren<MsgBox*>();
    QCOMPARE(boxes.size(), warned ? 1 : 0);
    // Whatever its size, the window takes no more of the screen than it has, frame included, and no
    // less than its content needs.
    const QSize frame = client.window->frameGeometry().size() - client.window->size();
    // The order counts: the size is first cut to the room on the screen and then raised to the
    // window's minimum. Where the two conflict, the minimum wins and the window may be larger than
    // the screen.
    const auto fitted = [&](QSize size) { return size.boundedTo(screen - frame).expandedTo(client.window->minimumSize()); };
    if (warned) {
        QCOMPARE(boxes[0]->windowTitle(), QStringLiteral("Resolution too low!"));
        // The numbers go through the locale, as in the window's own text, so a width of 1023 may
        // be shown with a group separator.
        QCOMPARE(messageText(boxes[0]), QStringLiteral("You should have a resolution of at least 1024x768, you currently have %1x%2")
                                            .arg(QLocale().toString(screen.width()), QLocale().toString(screen.height())));
        // The stored size is not applied to a screen that is too small.
        QCOMPARE(client.window->size(), fitted(QSize(1023, 663)));
    } else {
        // A stored size is taken as far as the screen has room for it.
        QCOMPARE(client.window->size(), fitted(QSize(1100, 800)));
    }
}

// A second message must not put another box over the first one. It is added to the open box, so
// neither text is lost.
void TestMainWindow::systemMessagesShareTheOpenBox()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    client.server.sendFrame(finished_frame(pp::system_message_packet{1, 2, "Maintenance at <b>noon</b>", {}}));
    client.server.sendFrame(finished_frame(pp::system_message_packet{1, 2, "Back soon", {}}));
    QVERIFY(mahjong::test::waitFor([&] {
        const QList<MsgBox*> boxes = client.window->findChildren<MsgBox*>();
        // Waiting for the second text matters: one open box alone would be true after the first
        // message already.
        return boxes.size() == 1 && messageText(boxes.first()).contains(QStringLiteral("Back soon"));
    }));
    MsgBox* box = client.window->findChild<MsgBox*>();
    QCOMPARE(box->windowTitle(), QStringLiteral("System message"));
    // The markup appears as it was sent, not as bold text, and an empty line parts the two
    // messages.
    QCOMPARE(messageText(box), QStringLiteral("Maintenance at <b>noon</b>\n\nBack soon"));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindow::protocolErrorShowsItsTextAndExitsWithOne()
{
    Client client;
    // A game protocol version the client does not speak ends the session with an exception.
    client.server.replyTo(pp::game_version_packet::class_id, {finished_frame(pp::game_version_packet{101, 2, "1"})});
    // Armed in advance: a modal box holds up the code that opened it until it is closed, so the
    // test could not close it afterwards. The returned object receives the box's title, text and
    // format.
    const auto box = closeNextBox();
    client.window->onStartupFinished(true);
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
    // The window's exit is recorded instead of ending the process. One entry means that the
    // failure ended the session once, not again for the connection that breaks with it.
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
    QCOMPARE(box->title, QStringLiteral("Error"));
    QVERIFY2(!box->text.isEmpty(), "the exception's text is shown");
    // The text of an exception may contain what came over the connection, so it is shown without
    // reading any markup in it.
    QCOMPARE(box->format, Qt::PlainText);
    QVERIFY(!client.loginButton()->isEnabled());
}

void TestMainWindow::exceptionTextIsReadAsUtf8()
{
    Client client;
    const auto box = closeNextBox();
    // The bytes C3 BC are one character, U+00FC, and E7 89 8C are one more, U+724C. Read byte by
    // byte they would show up as five wrong characters.
    client.window->onExceptionCaught("Ung\xc3\xbcltige Daten: \xe7\x89\x8c");
    // The box has already been opened and closed inside the call above, so its text can be
    // compared without waiting.
    QCOMPARE(box->text, QStringLiteral(u"Ung\u00fcltige Daten: \u724c"));
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
}

void TestMainWindow::serverClosingTheConnectionExitsWithOne()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    QTest::ignoreMessage(QtCriticalMsg, "The server closed the connection");
    client.server.disconnectClient();
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
    // The loss of the connection ends the client with its exit code and adds nothing to the
    // recorded errors.
    QVERIFY(client.ui.errors.isEmpty());
}

void TestMainWindow::forcedLogoutClosesTheOtherWindowsAndExitsWithOne()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    // A top-level window without a parent, so it does not disappear merely because the main window
    // hides its content.
    QWidget otherWindow;
    otherWindow.show();
    QVERIFY(otherWindow.isVisible());
    // Both start as true, so the checks below also fail when the callback never ran.
    bool otherWindowOpen = true;
    bool pagesShown = true;
    const auto box = std::make_shared<BoxText>();
    // Runs while the box is open, because the order is what is tested: the other windows must be
    // closed and the pages hidden before the player reads the message, not after he has answered
    // it.
    onNextModal([&, box](QWidget* modal) {
        otherWindowOpen = otherWindow.isVisible();
        pagesShown = client.window->findChild<QStackedWidget*>(QStringLiteral("centralWidget"))->isVisible();
        auto* messageBox = qobject_cast<QMessageBox*>(modal);
        box->title = messageBox->windowTitle();
        box->text = messageBox->text();
        // Closing the box lets the code that opened it go on to the exit.
        messageBox->close();
    });
    client.server.sendFrame(finished_frame(pp::forced_logout_packet{0, "bye"}));
    QVERIFY(mahjong::test::waitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
    QVERIFY(!otherWindowOpen);
    QVERIFY(!pagesShown);
    QCOMPARE(box->title, QStringLiteral("Forced logout"));
    QCOMPARE(box->text, QStringLiteral("You were forcefully logged out!"));
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
    // The main window itself stays, with its pages hidden.
    QVERIFY(client.window->isVisible());
    // The server's closing of the connection is not reported a second time.
    client.server.disconnectClient();
    QVERIFY(client.server.waitForDisconnect());
    // Gives a late report of the closed connection time to arrive before the exit codes are
    // compared again.
    QTest::qWait(50);
    QCOMPARE(client.ui.exitCodes, QList<int>{1});
}

void TestMainWindow::loginStartsTheServerClockAndClosingStopsIt()
{
    // The server clock is a singleton shared by the whole process and outlives the client, so the
    // spy can watch it across the end of the inner block.
    ServerTime* serverTime = Singleton<ServerTime>::instance();
    QSignalSpy pings(serverTime, &ServerTime::updatedPing);
    {
        Client client;
        QVERIFY(client.reachLoginStep());
        client.server.clearReceivedFrames();
        // The server sends an accepted login without having been asked, which is enough to start
        // the clock; no form is needed.
        client.server.sendFrame(finished_frame(pp::login_response_packet{"ann", 1001, 0, 1, {}, {}}));
        // The clock asks for the server's time at once and takes the answer's round trip.
        QVERIFY(mahjong::test::waitFor([&] { return pings.size() == 1; }));
        QVERIFY(!client.server.receivedFrames().empty());
    }
    // Unbound with the window gone: a query now goes nowhere.
    serverTime->pingServer();
    QTest::qWait(50);
    QCOMPARE(pings.size(), 1);
}

void TestMainWindow::quittingAfterLoginSendsTheLogout()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    // The server logs the client in (the login form will send the login that asks for this).
    client.server.sendFrame(finished_frame(pp::login_response_packet{"ann", 1001, 0, 1, {}, {}}));
    // Gives the client time to take in the login, since the logout depends on it. The frames it
    // has sent so far are then dropped.
    QTest::qWait(50);
    client.server.clearReceivedFrames();
    // Raises the application's signal as a real quit would, while the event loop and the test go
    // on.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    // The requests of the logged-in page may still be on their way before it.
    const message_t logout{pp::logout_packet::class_id, 1};
    QVERIFY(mahjong::test::waitFor([&] {
        const auto& frames = client.server.receivedFrames();
        return std::find(frames.begin(), frames.end(), logout) != frames.end();
    }));
    // The logout has to be the last frame: a request sent after it would reach a session that is
    // already over.
    QCOMPARE(client.server.receivedFrames().back(), logout);
    // Quitting, the closing connection is no error.
    client.server.disconnectClient();
    QVERIFY(client.server.waitForDisconnect());
    QTest::qWait(50);
    // The same disconnection gives exit code 1 while the client is running, so quitting has to be
    // remembered before the connection closes.
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Without an accepted login there is no session to end, so quitting at the login step must send no
// logout.
void TestMainWindow::quittingBeforeLoginSendsNothing()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    client.server.clearReceivedFrames();
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
    client.server.disconnectClient();
    QVERIFY(client.server.waitForDisconnect());
    QTest::qWait(50);
    // Checked after the disconnection, when a frame sent by the quit would already have arrived.
    QVERIFY(client.server.receivedFrames().empty());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindow::loggedInPageJoinsWatchesAndKeepsTheBalance()
{
    Client client;
    client.service.setLobbyInterval(0);
    QVERIFY(client.reachLoginStep());
    QTest::mouseClick(client.loginButton(), Qt::LeftButton);
    // The lobby becoming visible marks the change from the login page to the logged-in one.
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QWidget>("lobbyWidget")->isVisible(); }));
    for (const char* name : {"loggedInWidget", "topBar", "mainTabs", "sideFrame", "tablePreview", "lobbySummary",
                             "tournamentPreview", "comingTournaments"})
        QVERIFY2(client.child<QWidget>(name), name);
    TableModel* tables = client.window->findChild<LobbyController*>()->tableModel();
    // The table list is filled from the server's messages, so the row count is polled until it
    // matches the service's lobby.
    QVERIFY(mahjong::test::waitFor([&] { return tables->rowCount() == int(client.service.lobbyTables().size()); }));
    // The second argument depends on the remainder by 100: a balance of 12345 would give true, one
    // of 12300 false. The labels have to follow the same rule.
    const QString balance = formatMoney(LocalGameService::demoBalance, LocalGameService::demoBalance % 100 != 0);
    QVERIFY(mahjong::test::waitFor([&] { return client.child<QLabel>("topBarAccountBalanceLabel")->text() == balance; }));
    QCOMPARE(client.child<QLabel>("accountBalanceLabel")->text(), QStringLiteral("You have ") + balance);

    const auto& lobby = client.service.lobbyTables();
    // The local service refuses to seat players at tables other than its Classic ones: an answer.
    const auto open = std::find_if(lobby.begin(), lobby.end(), [&](const auto& t) {
        return t.seated < t.capacity && tables->tableInfo(t.table_id).ruleset != Ruleset::Classic;
    });
    const auto full = std::find_if(lobby.begin(), lobby.end(), [](const auto& t) { return t.seated == t.capacity; });
    // The rest of the test needs one table of each kind in the service's lobby; without them the
    // iterators could not be used.
    QVERIFY(open != lobby.end() && full != lobby.end());
    // Reads a join frame with the watch packet's type too, so both packets must carry the table id
    // in the same place. The class id is compared first, so frames of other kinds are not read at
    // all.
    const auto sentFor = [&](std::uint8_t classId, std::int32_t tableId) {
        for (const message_t& frame : client.server.receivedFrames())
            if (frame.front() == classId && read<pp::watch_table_packet>(frame).table_id == tableId)
                return true;
        return false;
    };
    QSignalSpy watched(client.window.get(), &MainWindow::tableWatched);
    client.server.clearReceivedFrames();
    // Ids of zero and below are ignored without any announcement: the count of 1 further down
    // belongs to table 9999 alone.
    client.window->joinTable(0);
    client.window->watchTable(-3);
    // A table the lobby does not hold is refused at once, and whoever asked stops waiting.
    client.window->watchTable(9999);
    QCOMPARE(watched.size(), 1);
    QCOMPARE(watched.at(0).at(0).toInt(), 9999);
    // None of the three calls waits for the server, so no wait cursor may be left behind.
    QVERIFY(!QApplication::overrideCursor());

    // The wait cursor shows until the server answers the join.
    client.window->joinTable(open->table_id);
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(mahjong::test::waitFor([&] { return sentFor(pp::join_table_packet::class_id, open->table_id); }));
    // The refusal of the join is an answer too and has to take the cursor off, or the player would
    // be left waiting.
    QVERIFY(mahjong::test::waitFor([&] { return !QApplication::overrideCursor(); }));

    // A full table is watched instead; the local service answers the watch, and the answer is announced.
    client.window->joinTable(full->table_id);
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(mahjong::test::waitFor([&] { return sentFor(pp::watch_table_packet::class_id, full->table_id); }));
    // Checked once the watch has arrived: the window must see for itself that the table is full
    // and not try a join first.
    QVERIFY(!sentFor(pp::join_table_packet::class_id, full->table_id));
    // The count goes from 1 to 2, so the refused join in between announced no watched table.
    QVERIFY(mahjong::test::waitFor([&] { return watched.size() == 2; }));
    QCOMPARE(watched.at(1).at(0).toInt(), full->table_id);
    // The table's state, which follows the answer, takes the wait cursor off.
    QVERIFY(mahjong::test::waitFor([] { return !QApplication::overrideCursor(); }));

    // Other web page queries may have been sent since the login; dropping them makes sure that the
    // one found below comes from the deposit.
    client.server.clearReceivedFrames();
    client.window->onDeposit();
    QVERIFY(mahjong::test::waitFor([&] {
        for (const message_t& frame : client.server.receivedFrames())
            if (frame.front() == pp::service_transport_packet::class_id) {
                message_t inner = read<pp::service_transport_packet>(frame).message;
                remove_length(inner);
                // Any page number will do here; what counts is that the deposit asks the server
                // for a page.
                if (inner.front() == gp::query_web_page::class_id)
                    return true;
            }
        return false;
    }));
}

int main(int argc, char** argv)
{
    // The form's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    // Has to come before run builds the application, because Qt WebEngine takes custom URL schemes
    // only before that.
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindow>(argc, argv);
}
#include "tst_main_window.moc"
