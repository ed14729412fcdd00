// The boxes of the window's pages and the keyboard, against the loopback game server: a box that a page
// opens under the client's browser or a tournament's box comes in front and takes the keyboard; a box that
// comes back with its page has the keyboard again; when a box closes, the keyboard goes to the box in front,
// else back to what had it on the page (a table's seat box: Return presses Play again); a box pressed or
// put in front of the one with the keyboard takes it, so that no key answers a box the player cannot see;
// a tournament's box asked for again comes to the tab where it was asked, in front of the browser there; the
// browser of the login form goes at login. A page's text field and the web page in the browser keep the
// typing the player sees going in, whatever box lies over a corner of them; a box that comes over where the
// typing goes takes the keyboard but answers no key until the player has paused.
#include "test_main.h"

#include "as_the_player.h"
#include "fake_web_host.h"
#include "local_web_pages.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "system_browser_spy.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"
#include "window_input.h"

#include "app/key_router.h"
#include "app/tab_widget.h"
#include "base/search_paths.h"
#include "chat/conference_widget.h"
#include "friends/friends_window.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "game_window/meld_auction.h"
#include "game_window/seated_window.h"
#include "game_window/side_bar.h"
#include "lobby/item_roles.h"
#include "main_window/avatar_dialog.h"
#include "main_window/embedded_browser.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/preferences_window.h"
#include "protocol/game_table_messages.h"
#include "tournaments/join_dialog.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGraphicsView>
#include <QTabBar>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTextEdit>
#include <QTreeView>

#include <set>
#include <QWebEngineView>
#include <QtTest>

using namespace mahjong::test;
namespace pp = platform_protocol;

namespace {

// The client's browser shows one of the client's own pages: nothing to wait for on the network.
const QString accountPage = QStringLiteral("localwww:/welcome.html?_Target=internal");

enum Tab { StartTab = 0, PlayTab = 1, TournamentsTab = 2, SettingsTab = 3, FriendsTab = 4 };

const QString systemMessageTitle = QStringLiteral("System message");

// Whether the player sees the widget: it is what the window shows at its centre.
bool seenAtItsCentre(const QWidget* window, const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget* hit = window->childAt(widget->mapTo(window, widget->rect().center()));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

bool hasKeyboard(const QWidget* window, const QWidget* widget)
{
    const QWidget* focus = window->focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

EmbeddedBrowser* openBrowser(const Client& client)
{
    for (EmbeddedBrowser* browser : client.window->findChildren<EmbeddedBrowser*>())
        if (!browser->isHidden())
            return browser;
    return nullptr;
}

// Opens the account page in the client's browser as the account menu does; the browser, once shown.
EmbeddedBrowser* openAccountPage(Client& client)
{
    asThePlayer([&] { client.window->onChangePassword(); });
    if (!QTest::qWaitFor([&] { return openBrowser(client) != nullptr; }, settleMs))
        return nullptr;
    return openBrowser(client);
}

MsgBox* newestBoxTitled(const Client& client, const QString& title)
{
    const QList<MsgBox*> boxes = boxesTitled(client, title);
    return boxes.isEmpty() ? nullptr : boxes.last();
}

// A Classic table with a free seat whose buy-in the demo balance covers; -1 when there is none.
qint32 coveredClassicTable(const Client& client)
{
    for (const auto& table : client.service.lobbyTables()) {
        const auto stake = LocalGameService::stakeOf(table);
        if (table.lobby_path.find("Classic") != std::string::npos && table.seated < table.capacity
            && (!stake || stake->held() <= client.service.balance()))
            return table.table_id;
    }
    return -1;
}

// Opens a box over the tab in front: the client's browser, or the tournament's details or registration;
// the avatar chooser and the friend search open over their own tabs.
MahjongDialog* openOverTheTab(Client& client, const QString& kind, qint32 tournamentId)
{
    auto* tournaments = client.window->findChild<TournamentsController*>();
    auto* tabs = client.child<UTabWidget>("mainTabs");
    if (kind == QLatin1String("browser"))
        return openAccountPage(client);
    if (kind == QLatin1String("details")) {
        asThePlayer([&] { tournaments->createTournamentDetailDialog(tournamentId); });
        return client.window->findChild<TournamentDetailDialog*>();
    }
    if (kind == QLatin1String("avatar chooser")) {
        asThePlayer([&] { tabs->setCurrentIndex(SettingsTab); });
        asThePlayer([&] { client.window->findChild<PreferencesWindow*>()->on_setAvatarButton_clicked(); });
        return client.window->findChild<AvatarDialog*>();
    }
    if (kind == QLatin1String("friend search")) {
        asThePlayer([&] { tabs->setCurrentIndex(FriendsTab); });
        auto* friends = client.window->findChild<FriendsWindow*>();
        asThePlayer([&] { friends->searchFriend(QStringLiteral("Lin")); });
        return friends->findChild<MahjongDialog*>();
    }
    asThePlayer([&] { tournaments->createJoinTournamentDialog(tournamentId); });
    return client.window->findChild<JoinDialog*>();
}

// Asks again for a tournament's details or registration, as Info or Register do on any tab.
void askAgain(Client& client, const QString& kind, qint32 tournamentId)
{
    auto* tournaments = client.window->findChild<TournamentsController*>();
    if (kind == QLatin1String("details"))
        asThePlayer([&] { tournaments->createTournamentDetailDialog(tournamentId); });
    else
        asThePlayer([&] { tournaments->createJoinTournamentDialog(tournamentId); });
}

// The player presses a box's title bar, as to drag it aside.
void pressTitleBar(QWidget* box)
{
    auto* bar = box->findChild<QWidget*>(QStringLiteral("topBar"), Qt::FindDirectChildrenOnly);
    QVERIFY(bar && bar->isVisible());
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, bar->height() / 2));
}

void sendSystemMessage(Client& client, const std::string& text)
{
    client.server.sendFrame(finished_frame(pp::system_message_packet{1, 2, text, {}}));
}

// The box of the server's notices shows the text.
bool noticeShows(const Client& client, const QString& text)
{
    return QTest::qWaitFor([&] {
        MsgBox* notice = newestBoxTitled(client, systemMessageTitle);
        return notice && messageText(notice).contains(text);
    }, settleMs);
}

GameWindow* tablePage(const Client& client)
{
    return qobject_cast<GameWindow*>(client.child<QStackedWidget>("loggedInStack")->currentWidget());
}

// The player types the text, each key going where the keyboard is at that moment.
void type(const Client& client, const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(client.window->focusWidget(), character.toLatin1());
}

void pressKey(const Client& client, Qt::Key key)
{
    QTest::keyClick(client.window->focusWidget(), key);
}

// The player clicks the left end of a field, which shows.
void clickLeftEnd(QWidget* field)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
}

// The widget's point in the coordinates of the box's parent, which need not hold the widget.
QPoint inParentOf(const QWidget* box, const QWidget* widget, QPoint at)
{
    return box->parentWidget()->mapFromGlobal(widget->mapToGlobal(at));
}

// Puts the box over the field's bottom right corner, 30 x 8 pixels of it, as if dragged there.
void coverTheCorner(QWidget* box, const QWidget* field)
{
    box->move(inParentOf(box, field, QPoint(field->width() - 30, field->height() - 8)));
}

// Puts the box over the field's right 40 pixels, across its middle line, as if dragged there.
void coverTheRightEnd(QWidget* box, const QWidget* field)
{
    box->move(inParentOf(box, field, QPoint(field->width() - 40, field->height() / 2)) - QPoint(0, box->height() / 2));
}

// Puts the box's middle over the point, a place of the widget's.
void coverThePoint(QWidget* box, const QWidget* widget, QPoint at)
{
    box->move(inParentOf(box, widget, at) - QPoint(box->width() / 2, box->height() / 2));
}

bool chatShows(const ConferenceWidget* chat, const QString& line)
{
    const QList<QTextEdit*> views = chat->findChildren<QTextEdit*>();
    return std::any_of(views.begin(), views.end(),
                       [&](const QTextEdit* view) { return view->toPlainText().contains(line); });
}

bool joinSent(const Client& client)
{
    const std::vector<message_t>& frames = client.server.receivedFrames();
    return std::any_of(frames.begin(), frames.end(), [](const message_t& frame) {
        return !frame.empty() && frame.front() == pp::join_table_packet::class_id;
    });
}

// A player the local service does not know, who invites.
constexpr qint32 inviter = 4242;

// A Classic table with a free seat whose buy-in the demo balance does not cover; -1 when there is none.
qint32 uncoveredClassicTable(const Client& client)
{
    for (const auto& table : client.service.lobbyTables()) {
        const auto stake = LocalGameService::stakeOf(table);
        if (table.lobby_path.find("Classic") != std::string::npos && table.seated < table.capacity && stake
            && stake->held() > client.service.balance())
            return table.table_id;
    }
    return -1;
}

// An invitation of the player above to a table of the lobby (one the balance covers unless told), once shown.
MsgBox* invite(Client& client, qint32 tableId = 0)
{
    client.server.sendFrame(finished_frame(pp::player_info_packet{inviter, "Zed", {}}));
    if (tableId == 0)
        tableId = coveredClassicTable(client);
    if (tableId < 0)
        return nullptr;
    client.service.invite(tableId, inviter);
    const QString title = QStringLiteral("Table invitation");
    if (!QTest::qWaitFor([&] { return newestBoxTitled(client, title) != nullptr; }, settleMs))
        return nullptr;
    return newestBoxTitled(client, title);
}

// The player presses Play on the seat box of the table in front, as he clicks it, and a beat passes.
void pressPlay(Client& client)
{
    auto* const pages = client.child<QStackedWidget>("loggedInStack");
    auto* const game = qobject_cast<GameWindow*>(pages->currentWidget());
    auto* const play = game ? game->seatedWindow()->findChild<QPushButton*>(QStringLiteral("playButton")) : nullptr;
    if (play && play->isVisible())
        QTest::mouseClick(play, Qt::LeftButton);
    // The beat after his answer, in which no box comes.
    client.keyClock.advance(1000);
}

// An invitation of the player above to a table of the lobby, once made: shown, or waiting its turn.
MsgBox* inviteInTurn(Client& client)
{
    client.server.sendFrame(finished_frame(pp::player_info_packet{inviter, "Zed", {}}));
    client.service.invite(coveredClassicTable(client), inviter);
    const auto made = [&]() -> MsgBox* {
        for (MsgBox* box : client.window->findChildren<MsgBox*>())
            if (box->windowTitle() == QLatin1String("Table invitation"))
                return box;
        return nullptr;
    };
    return QTest::qWaitFor([&] { return made() != nullptr; }, settleMs) ? made() : nullptr;
}

// The join the client sent last, or -1.
qint32 lastJoin(const Client& client)
{
    qint32 table = -1;
    for (const message_t& frame : client.server.receivedFrames())
        if (!frame.empty() && frame.front() == pp::join_table_packet::class_id)
            table = read<pp::join_table_packet>(frame).table_id;
    return table;
}

// Sends the key's auto-repeat, as the system does while the key is held down.
void repeatKey(const Client& client, Qt::Key key)
{
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(client.window->focusWidget(), &repeat);
}

// A line longer than a chat's field shows: typed from its left end, the cursor comes under a box over its
// right end a third of the way through.
const QString longLine = QStringLiteral(
    "no thanks mate, I am typing a long line here, and every key of it goes to the room, not to the box at its end");

// Opens a box that may come over a chat's field: a notice, an invitation, the client's browser on the account
// page, or on the deposit page of the local web pages with its "Add $10" focused; the box once shown, else null.
MahjongDialog* openCover(Client& client, const QString& cover)
{
    if (cover == QLatin1String("notice")) {
        sendSystemMessage(client, "Maintenance at noon");
        return noticeShows(client, QStringLiteral("Maintenance at noon")) ? newestBoxTitled(client, systemMessageTitle)
                                                                           : nullptr;
    }
    if (cover == QLatin1String("invitation"))
        return invite(client);
    if (cover == QLatin1String("browser"))
        return openAccountPage(client);
    client.service.setWebPage(WebPageRequest::ACCOUNT, QStringLiteral("http://{host}/account"));
    asThePlayer([&] { client.window->onDeposit(); });
    if (!QTest::qWaitFor([&] { return openBrowser(client) != nullptr; }, settleMs))
        return nullptr;
    EmbeddedBrowser* const browser = openBrowser(client);
    QWebEnginePage* const page = browser->webView()->page();
    const QString addTen = QStringLiteral("document.querySelector('button[value=\"1000\"]')");
    if (!QTest::qWaitFor([&] { return web_test::evaluate(page, QStringLiteral("!!") + addTen).toBool(); }, settleMs))
        return nullptr;
    web_test::evaluate(page, addTen + QStringLiteral(".focus()"));
    return browser;
}

// A web page with a line to type into, in the middle of the page.
const QByteArray formPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><body style=\"margin:0\">"
    "<input id=\"line\" style=\"position:absolute;left:300px;top:245px;width:200px;height:30px\">"
    "</body></html>");

// The player types the text at about 50 ms a key, each key going where the keyboard is at that moment.
void typePaced(Client& client, const QString& text)
{
    for (const QChar character : text) {
        QTest::keyClick(client.window->focusWidget(), character.toLatin1());
        client.keyClock.advance(50);
    }
}

// A shifted character typed as X11 reports a typist who lets Shift go before the key: Shift goes down, the
// key goes down as the shifted one, Shift comes up, and the key comes up as the unshifted one, under the same
// scan code.
void typeShiftedAsOnX11(Client& client, const QString& shifted, Qt::Key shiftedKey, const QString& base, Qt::Key baseKey,
                        quint32 scanCode)
{
    constexpr quint32 shiftScanCode = 50;
    const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 scan, const QString& text) {
        QKeyEvent event(type, key, modifiers, scan, 0, 0, text);
        QApplication::sendEvent(client.window->focusWidget(), &event);
        client.keyClock.advance(30);
    };
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, shiftScanCode, QString());
    send(QEvent::KeyPress, shiftedKey, Qt::ShiftModifier, scanCode, shifted);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, shiftScanCode, QString());
    send(QEvent::KeyRelease, baseKey, Qt::NoModifier, scanCode, base);
}

// Brings a notice of the server's over the cursor of the field; the notice, once it has the keyboard.
MsgBox* noticeOverTheCursor(Client& client, QLineEdit* input, const std::string& text)
{
    sendSystemMessage(client, text);
    if (!noticeShows(client, QString::fromStdString(text)))
        return nullptr;
    MsgBox* notice = newestBoxTitled(client, systemMessageTitle);
    input->repaint();
    coverThePoint(notice, input, input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    return notice;
}

QAbstractButton* tableButton(const Client& client, qint32 tableId)
{
    auto* group = client.child<QWidget>("tableSelector")->findChild<QButtonGroup*>();
    return group ? group->button(tableId) : nullptr;
}

bool readySent(const Client& client)
{
    const std::vector<message_t>& frames = client.server.receivedFrames();
    return std::any_of(frames.begin(), frames.end(), [](const message_t& frame) {
        if (frame.empty() || frame.front() != pp::game_transport_packet::class_id)
            return false;
        const auto transport = read<pp::game_transport_packet>(frame);
        const std::span<const unsigned char> inner = nested_message(transport.message);
        return !inner.empty() && inner.front() == game_protocol::i_am_ready::class_id;
    });
}

// The lobby's EMA Riichi filter of the tab in front; null when it does not show.
QCheckBox* shownRiichiFilter(const Client& client)
{
    for (QCheckBox* box : client.window->findChildren<QCheckBox*>(QStringLiteral("riichiRules")))
        if (box->isVisible())
            return box;
    return nullptr;
}

// The Local Championship, whose tables the tests take as a tournament's: its id once the window lists it, else -1.
qint32 listedChampionship(const Client& client)
{
    constexpr qint32 championship = 3;
    const TournamentsLobbyModel* tournaments = client.window->findChild<TournamentsController*>()->model();
    return QTest::qWaitFor([&] { return tournaments->hasTournament(championship); }, settleMs) ? championship : -1;
}

} // namespace

class TestPageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void boxesOfATableComeInFrontOfTheBrowser();
    void seatBoxAnswersOnceThePlayerIsBackInIt_data();
    void seatBoxAnswersOnceThePlayerIsBackInIt();
    void boxBackWithItsPageHasTheKeyboard_data();
    void boxBackWithItsPageHasTheKeyboard();
    void boxesOfATabComeInFrontOfTheBoxesOverIt_data();
    void boxesOfATabComeInFrontOfTheBoxesOverIt();
    void boxOfAPageNotInFrontWaitsInFrontForIt();
    void browserOfTheLoginFormGoesAtLogin();
    void pressedBoxTakesTheKeyboard_data();
    void pressedBoxTakesTheKeyboard();
    void noticeWaitsBehindTheQuestionHeAnswers_data();
    void noticeWaitsBehindTheQuestionHeAnswers();
    void leaveQuestionAnsweredNoGivesTheKeyboardBack_data();
    void leaveQuestionAnsweredNoGivesTheKeyboardBack();
    void invitationOverTheBrowserStaysOutsideItsKeyboard_data();
    void invitationOverTheBrowserStaysOutsideItsKeyboard();
    void kickWhileAnotherTabIsInFrontStaysOutsideTheKeyboard_data();
    void kickWhileAnotherTabIsInFrontStaysOutsideTheKeyboard();
    void tournamentBoxAskedAgainComesToTheTabAsked_data();
    void tournamentBoxAskedAgainComesToTheTabAsked();
    void tournamentDetailsAskedAgainAtATableComeInFront();
    void boxOverTheCornerOfAChatFieldLeavesTheTyping_data();
    void boxOverTheCornerOfAChatFieldLeavesTheTyping();
    void noticeOverTheFieldInUseAnswersAfterAPause();
    void invitationOverTheWebPageInUseAnswersAfterAPause_data();
    void invitationOverTheWebPageInUseAnswersAfterAPause();
    void tournamentBoxAskedAgainComesInFrontOfTheBrowserOverIt_data();
    void tournamentBoxAskedAgainComesInFrontOfTheBrowserOverIt();
    void longLineTypedUnderABoxGoesToTheRoom_data();
    void longLineTypedUnderABoxGoesToTheRoom();
    void returnInTheTableListJoinsTheClickedTable();
    void keyHeldWhenABoxCameAnswersNothingInIt();
    void latePageAnswerLeavesTheTypingAlone_data();
    void latePageAnswerLeavesTheTypingAlone();
    void seatBoxAnswersAtOnceWhenThePlayerBringsItsTableBack();
    void shiftLetGoBeforeTheKeyHoldsNoBox_data();
    void shiftLetGoBeforeTheKeyHoldsNoBox();
    void lobbysInvitationStaysWithTheLobbyWhenATableIsJoined();
    void noticeThatGrowsLeavesTheTypingUnderIt();
    void closedBoxesGiveTheKeyboardBackToTheChat_data();
    void closedBoxesGiveTheKeyboardBackToTheChat();
    void boxInItsTurnAnswersAfterThePause();
    void tabNeverReachesABoxThatCameUnasked();
    void clientsOwnWatchAfterAKickComesUnasked_data();
    void clientsOwnWatchAfterAKickComesUnasked();
    void joinAnsweredWhileThePlayerTypesComesUnasked();
    void clickOnATablesButtonGivesItsSeatBoxTheKeyboard();
    void boxOverTheClickedCellOfTheListLeavesTheRow();
    void keysPressedBeforeTheAnswerShowedGoWhereTheyWereAimed_data();
    void returnAtTheTablesViewPressesNothing();
    void seatBoxOfAJoinAnsweredLateAnswersAfterThePause_data();
    void seatBoxOfAJoinAnsweredLateAnswersAfterThePause();
    void tournamentQuestionStaysInSight();
    void keysAtATableNeverActOnTheLobby();
    void keysPressedBeforeTheAnswerShowedGoWhereTheyWereAimed();
    void questionInItsTurnAnswersEscapeAfterThePause();
    void spaceOnAButtonOfTheBrowsersPagePressesIt();
    void escapeAtTheSeatBoxLeavesTheSeat();
    void questionKeepsClearOfTheClaimBox();

private:
    // Logged in, at a robot table of the local lobby, the table's page in front; its id, or -1.
    qint32 sitDown(Client& client);
    // Logged in with the lobby's tabs and the open tournament listed; the tournament's id, or -1.
    qint32 reachTournaments(Client& client);
    // Logged in, with the client's browser open where the question is asked: over a table during a hand
    // ("leave"), or over the Start tab ("registration"); the table's or the tournament's id, or -1.
    qint32 openBrowserWhereAsked(Client& client, const QString& question);
    // Asks the question in front of the browser: the Leave question, or the tournament's registration.
    MahjongDialog* ask(Client& client, const QString& question, qint32 id);
    // Whether the question was answered yes: the player left the table, or was registered.
    bool answeredYes(Client& client, const QString& question, qint32 id);
    // Logged in with the local chat server, the lobby's room or a table's room joined and in front; the
    // room's widget, or null.
    ConferenceWidget* reachChat(Client& client, const QString& room);

    // The local chat server, started by the first test that chats and shared by the others.
    const LocalChatCredential chatCredential = LocalChatCredential::generate();
    std::unique_ptr<LocalChatService> chatService;

    SystemBrowserSpy systemBrowser;
    SettableClock serviceClock{QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)};
};

void TestPageBoxes::initTestCase()
{
    setupSearchPaths({});
}

void TestPageBoxes::init()
{
    QSettings().clear();
}

qint32 TestPageBoxes::sitDown(Client& client)
{
    client.service.setRobotPlay(stillRobots(11));
    client.service.setWebPage(WebPageRequest::ACCOUNT, accountPage);
    if (!logInToLobby(client))
        return -1;
    client.window->activateWindow();
    const qint32 tableId = coveredClassicTable(client);
    if (tableId < 0 || joinRobotTable(client, tableId) != tableId)
        return -1;
    return tableId;
}

qint32 TestPageBoxes::reachTournaments(Client& client)
{
    client.service.setWebPage(WebPageRequest::ACCOUNT, accountPage);
    if (!logInToLobby(client))
        return -1;
    client.window->activateWindow();
    const qint32 tournamentId = client.service.openTournamentId();
    const TournamentsLobbyModel* tournaments = client.window->findChild<TournamentsController*>()->model();
    return QTest::qWaitFor([&] { return tournaments->hasTournament(tournamentId); }, settleMs) ? tournamentId : -1;
}

qint32 TestPageBoxes::openBrowserWhereAsked(Client& client, const QString& question)
{
    qint32 id = -1;
    if (question == QLatin1String("leave")) {
        id = sitDown(client);
        if (id < 0 || !dealHand(client, serviceClock, id))
            return -1;
    } else {
        id = reachTournaments(client);
        if (id < 0)
            return -1;
        asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(StartTab); });
    }
    return openAccountPage(client) ? id : -1;
}

MahjongDialog* TestPageBoxes::ask(Client& client, const QString& question, qint32 id)
{
    if (question == QLatin1String("leave")) {
        asThePlayer([&] { tablePage(client)->onLeaveButtonClick(); });
        return newestBoxTitled(client, QStringLiteral("Leave Table"));
    }
    asThePlayer([&] { client.window->findChild<TournamentsController*>()->createJoinTournamentDialog(id); });
    return client.window->findChild<JoinDialog*>();
}

ConferenceWidget* TestPageBoxes::reachChat(Client& client, const QString& room)
{
    if (!chatService) {
        chatService = std::make_unique<LocalChatService>(chatCredential);
        QString error;
        if (!chatService->startAndWait(30000, &error)) {
            qWarning().noquote() << "the chat server did not start:" << error;
            return nullptr;
        }
    }
    client.service.setChat(chatService->chatServer(), chatCredential);
    client.service.setWebPage(WebPageRequest::ACCOUNT, accountPage);
    client.service.setRobotPlay(stillRobots(11));
    if (!logInToLobby(client))
        return nullptr;
    client.window->activateWindow();
    // As large as the screen: the chats and their fields show whole.
    client.window->resize(1280, 1000);
    // The lobby's room is joined once the chat server's rooms are known; a table's room is joined where they are.
    ConferenceWidget* chat = client.child<ConferenceWidget>("lobbyChat");
    if (!QTest::qWaitFor([&] { return chat->room().isJoined(); }, 20000))
        return nullptr;
    if (room == QLatin1String("table")) {
        const qint32 tableId = coveredClassicTable(client);
        if (tableId < 0 || joinRobotTable(client, tableId) != tableId)
            return nullptr;
        chat = tablePage(client)->sideBar()->findChild<ConferenceWidget*>(QStringLiteral("tableConference"));
    } else {
        // The lobby's room shows beside the Friends tab.
        asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(FriendsTab); });
    }
    auto* input = chat ? chat->findChild<QLineEdit*>(QStringLiteral("chatInput")) : nullptr;
    const auto ready = [&] { return chat->room().isJoined() && input->isEnabled() && input->isVisible(); };
    if (!input || !QTest::qWaitFor(ready, 20000))
        return nullptr;
    return chat;
}

bool TestPageBoxes::answeredYes(Client& client, const QString& question, qint32 id)
{
    if (!syncWithServer(client))
        return true;
    if (question == QLatin1String("leave"))
        return !client.window->findChild<GameController*>()->hasTable(id);
    return client.service.registeredTournaments().count(id) != 0;
}

void TestPageBoxes::pressedBoxTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("question");
    QTest::newRow("the Leave question during a hand") << "leave";
    QTest::newRow("a tournament's registration") << "registration";
}

// The question in front of the browser has the keyboard; the player presses the browser's title bar to
// drag it aside, which puts the browser back in front: the browser has the keyboard, and Return does not
// answer the question beneath it.
void TestPageBoxes::pressedBoxTakesTheKeyboard()
{
    QFETCH(QString, question);
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 id = openBrowserWhereAsked(client, question);
    QVERIFY(id > 0);
    const QPointer<EmbeddedBrowser> browser = openBrowser(client);
    const QPointer<MahjongDialog> box = ask(client, question, id);
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));
    const qint64 balance = client.service.balance();

    pressTitleBar(browser);
    QVERIFY(seenAtItsCentre(client.window.get(), browser));
    QVERIFY(!seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), browser));
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Return);
    QVERIFY(!answeredYes(client, question, id));
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(box && box->isVisible());

    // Closed, the browser gives the keyboard to the question, in front again.
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !browser || browser->isHidden(); }, 5000));
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));
}

void TestPageBoxes::noticeWaitsBehindTheQuestionHeAnswers_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("joinsAnOpenNotice");
    QTest::newRow("the Leave question, a first notice") << "leave" << false;
    QTest::newRow("the Leave question, a notice joining the open one") << "leave" << true;
    QTest::newRow("a tournament's registration, a first notice") << "registration" << false;
    QTest::newRow("a tournament's registration, a notice joining the open one") << "registration" << true;
}

// A server's notice that comes while the player answers a question he asked for waits its turn, hidden; one that
// joins its open box beneath the question stays beneath it. The question keeps the keyboard: Escape declines it, and
// the notice comes in its turn, a beat after, outside his keyboard.
void TestPageBoxes::noticeWaitsBehindTheQuestionHeAnswers()
{
    QFETCH(QString, question);
    QFETCH(bool, joinsAnOpenNotice);
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 id = openBrowserWhereAsked(client, question);
    QVERIFY(id > 0);
    if (joinsAnOpenNotice) {
        sendSystemMessage(client, "Maintenance at noon");
        QVERIFY(noticeShows(client, QStringLiteral("Maintenance at noon")));
    }
    const QPointer<MahjongDialog> box = ask(client, question, id);
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));

    sendSystemMessage(client, "Back soon");
    QVERIFY(syncWithServer(client));
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));
    QCOMPARE(boxesTitled(client, systemMessageTitle).size(), joinsAnOpenNotice ? 1 : 0);
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !box || box->isHidden(); }, 5000));
    QVERIFY(!answeredYes(client, question, id));
    client.keyClock.advance(1000);
    QVERIFY(noticeShows(client, QStringLiteral("Back soon")));
    const QPointer<MsgBox> notice = newestBoxTitled(client, systemMessageTitle);
    QCOMPARE(boxesTitled(client, systemMessageTitle).size(), 1);
    QVERIFY(seenAtItsCentre(client.window.get(), notice));
    QVERIFY(!hasKeyboard(client.window.get(), notice));
    QVERIFY(notice->staysOutside() || joinsAnOpenNotice);
}

void TestPageBoxes::leaveQuestionAnsweredNoGivesTheKeyboardBack_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("a click on No") << false;
}

// The player clicks the side bar's Leave button beside the browser over the table; answered No, the question gives
// the keyboard back to the table's page, where it was before, as a dialog gives it back to its window. The browser
// he opened and left takes no key of the page's: Escape there leaves it, after a pause too.
void TestPageBoxes::leaveQuestionAnsweredNoGivesTheKeyboardBack()
{
    QFETCH(bool, byEscape);
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = openBrowserWhereAsked(client, QStringLiteral("leave"));
    QVERIFY(tableId > 0);
    const QPointer<EmbeddedBrowser> browser = openBrowser(client);
    auto* leaveButton = tablePage(client)->sideBar()->findChild<QPushButton*>(QStringLiteral("leaveButton"));
    QVERIFY(leaveButton && leaveButton->isEnabled());
    // In a large window, and dragged aside to the left, the browser leaves the side bar in sight.
    client.window->resize(1280, 1000);
    browser->move(0, browser->y());
    QVERIFY(seenAtItsCentre(client.window.get(), leaveButton));
    leaveButton->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(leaveButton, Qt::LeftButton);
    const QPointer<MsgBox> leave = newestBoxTitled(client, QStringLiteral("Leave Table"));
    QVERIFY(leave);
    QVERIFY(hasKeyboard(client.window.get(), leave));
    QVERIFY(seenAtItsCentre(client.window.get(), leaveButton));

    if (byEscape)
        QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(leave->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::No), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !leave; }, 5000));
    QVERIFY(!answeredYes(client, QStringLiteral("leave"), tableId));
    QWidget* const back = client.window->focusWidget();
    QVERIFY(back && tablePage(client)->isAncestorOf(back) && !qobject_cast<MahjongDialog*>(back->window()));
    QVERIFY(!hasKeyboard(client.window.get(), browser));
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    client.pauseTyping();
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(browser && browser->isVisible());
    QVERIFY(!answeredYes(client, QStringLiteral("leave"), tableId));
}

void TestPageBoxes::invitationOverTheBrowserStaysOutsideItsKeyboard_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("Return") << "Return" << "nothing";
    QTest::newRow("Escape") << "Escape" << "browser closed";
    QTest::newRow("F6, Return") << "F6 Return" << "joined";
    QTest::newRow("F6, Escape") << "F6 Escape" << "declined";
}

// A table invitation that arrives while the player is in the browser shows in front of it but stays outside his
// keyboard: after his pause, Return goes to the page and Escape closes the browser he is in, as a dialog's; F6 enters
// the invitation, where Return joins and Escape declines, and the keyboard goes back to the browser.
void TestPageBoxes::invitationOverTheBrowserStaysOutsideItsKeyboard()
{
    QFETCH(QString, keys);
    QFETCH(QString, outcome);
    Client client;
    client.service.setWebPage(WebPageRequest::ACCOUNT, accountPage);
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    QVERIFY(hasKeyboard(client.window.get(), browser));

    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    QVERIFY(seenAtItsCentre(client.window.get(), invitation));
    QVERIFY(hasKeyboard(client.window.get(), browser));
    client.server.clearReceivedFrames();
    client.pauseTyping();
    for (const QString& key : keys.split(QLatin1Char(' ')))
        pressKey(client, key == QLatin1String("F6") ? Qt::Key_F6 : key == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    QVERIFY(syncWithServer(client));
    QCOMPARE(joinSent(client), outcome == QLatin1String("joined"));
    if (outcome == QLatin1String("nothing") || outcome == QLatin1String("browser closed")) {
        QVERIFY(invitation && invitation->isVisible());
        QCOMPARE(browser && browser->isVisible(), outcome == QLatin1String("nothing"));
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return !invitation; }, 5000));
    if (outcome == QLatin1String("declined")) {
        QVERIFY(browser && browser->isVisible());
        QVERIFY(hasKeyboard(client.window.get(), browser));
    }
}

void TestPageBoxes::kickWhileAnotherTabIsInFrontStaysOutsideTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<bool>("answers");
    QTest::newRow("Return") << int(Qt::Key_Return) << false << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false << true;
    QTest::newRow("a click on the box after the keyboard went elsewhere, then Return") << int(Qt::Key_Return) << true
                                                                                     << true;
}

// The table puts the player out while he looks at a tab of the lobby: back on the table, its Kicked box shows, outside
// his keyboard. After his pause Escape answers it, Return never; a click on it puts the keyboard there, and Return
// answers it at once.
void TestPageBoxes::kickWhileAnotherTabIsInFrontStaysOutsideTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, clickFirst);
    QFETCH(bool, answers);
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    asThePlayer([&] { client.window->displayLobby(); });
    auto* tabs = client.child<UTabWidget>("mainTabs");
    asThePlayer([&] { tabs->setCurrentIndex(PlayTab); });
    tabs->setFocus();

    client.server.sendFrame(finished_frame(pp::kick_player_packet{tableId, 0}));
    QVERIFY(QTest::qWaitFor([&] { return client.window->findChild<MsgBox*>() != nullptr; }, settleMs));
    const QPointer<MsgBox> kicked = client.window->findChild<MsgBox*>();
    QCOMPARE(kicked->windowTitle(), QStringLiteral("Kicked"));
    QVERIFY(!kicked->isVisible());

    asThePlayer([&] { client.window->onTableClicked(tableId); });
    QVERIFY(seenAtItsCentre(client.window.get(), kicked));
    QVERIFY(!hasKeyboard(client.window.get(), kicked));
    QVERIFY(kicked->staysOutside());
    // He clicks the felt: the keyboard is on the page, not in the seat box he left there.
    QTest::mouseClick(tablePage(client)->gameView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    if (clickFirst) {
        client.child<QPushButton>("accountButton")->setFocus();
        QTest::mouseClick(kicked->findChild<QLabel*>(QStringLiteral("messageText")), Qt::LeftButton);
        QVERIFY(hasKeyboard(client.window.get(), kicked));
    } else {
        client.pauseTyping();
    }
    pressKey(client, Qt::Key(key));
    if (answers)
        QVERIFY(QTest::qWaitFor([&] { return !kicked; }, 5000));
    else
        QVERIFY(kicked && kicked->isVisible());
}

void TestPageBoxes::tournamentBoxAskedAgainComesToTheTabAsked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a tournament's details") << "details";
    QTest::newRow("a tournament's registration") << "registration";
}

// A tournament's box moved in front of the browser on one tab waits for that tab; asked for again on
// another tab (Info or Register of the coming tournaments), it shows there in front, with the keyboard,
// and stays with that tab. It is still the one box of the tournament.
void TestPageBoxes::tournamentBoxAskedAgainComesToTheTabAsked()
{
    QFETCH(QString, kind);
    Client client;
    const qint32 tournamentId = reachTournaments(client);
    QVERIFY(tournamentId > 0);
    auto* tabs = client.child<UTabWidget>("mainTabs");
    asThePlayer([&] { tabs->setCurrentIndex(StartTab); });
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    const QPointer<MahjongDialog> box = openOverTheTab(client, kind, tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), box));

    asThePlayer([&] { tabs->setCurrentIndex(SettingsTab); });
    QVERIFY(!box->isVisible() && !browser->isVisible());
    askAgain(client, kind, tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));
    QCOMPARE(client.window->findChildren<JoinDialog*>().size() + client.window->findChildren<TournamentDetailDialog*>().size(), 1);

    asThePlayer([&] { tabs->setCurrentIndex(StartTab); });
    QVERIFY(browser->isVisible() && !box->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), browser));
    asThePlayer([&] { tabs->setCurrentIndex(SettingsTab); });
    QVERIFY(box->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), box));
}

// A tournament's details left open on a tab wait there; asked for again at a table (the Info of a
// tournament's score board), they show in front of the table with the keyboard, and stay with it.
void TestPageBoxes::tournamentDetailsAskedAgainAtATableComeInFront()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    const qint32 tournamentId = reachTournaments(client);
    QVERIFY(tournamentId > 0);
    const QPointer<MahjongDialog> details = openOverTheTab(client, QStringLiteral("details"), tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), details));
    const qint32 tableId = coveredClassicTable(client);
    QVERIFY(tableId > 0 && joinRobotTable(client, tableId) == tableId);
    QVERIFY(!details->isVisible());

    askAgain(client, QStringLiteral("details"), tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), details));
    QVERIFY(hasKeyboard(client.window.get(), details));
    asThePlayer([&] { client.window->displayLobby(); });
    QVERIFY(!details->isVisible());
    asThePlayer([&] { client.window->onTableClicked(tableId); });
    QVERIFY(seenAtItsCentre(client.window.get(), details));
    QCOMPARE(client.window->findChildren<TournamentDetailDialog*>().size(), 1);
}

void TestPageBoxes::boxOverTheCornerOfAChatFieldLeavesTheTyping_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("cover");
    QTest::newRow("the lobby's chat, a notice") << "lobby" << "notice";
    QTest::newRow("the lobby's chat, an invitation") << "lobby" << "invitation";
    QTest::newRow("the lobby's chat, the browser") << "lobby" << "browser";
    QTest::newRow("a table's chat, a notice") << "table" << "notice";
    QTest::newRow("a table's chat, the browser") << "table" << "browser";
}

// A box lies over a corner of a chat's field (shown there, or the browser dragged aside): the player clicks
// the part of the field that shows and types a sentence with spaces, then Return. The whole sentence goes to
// the room; the box answers nothing and stays, and no key is dropped.
void TestPageBoxes::boxOverTheCornerOfAChatFieldLeavesTheTyping()
{
    QFETCH(QString, room);
    QFETCH(QString, cover);
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, room);
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    // A notice at the table waits its turn while the seat box he asked for shows.
    if (room == QLatin1String("table"))
        pressPlay(client);
    const QPointer<MahjongDialog> box = openCover(client, cover);
    QVERIFY(box && box->isVisible());
    coverTheCorner(box, input);
    QVERIFY(box->isVisible() && seenAtItsCentre(client.window.get(), input));
    client.server.clearReceivedFrames();
    LogCapture log;

    clickLeftEnd(input);
    QVERIFY(hasKeyboard(client.window.get(), input));
    const QString sentence = QStringLiteral("no thanks mate, see you at noon");
    type(client, sentence);
    QCOMPARE(input->text(), sentence);
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, sentence); }, 10000));
    QVERIFY(input->text().isEmpty());
    QVERIFY(hasKeyboard(client.window.get(), input));
    QVERIFY(box && box->isVisible());
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
    QVERIFY(!log.contains(QStringLiteral("dropped")));
}

// A notice comes over the middle of the field the player types into: the keyboard stays in the field, the rest of the
// line goes on into it, and the line's Return sends it. The notice answers neither the letters nor a key before the
// player's pause; after it, Escape dismisses it.
void TestPageBoxes::noticeOverTheFieldInUseAnswersAfterAPause()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    type(client, QStringLiteral("see you"));

    sendSystemMessage(client, "Maintenance at noon");
    QVERIFY(noticeShows(client, QStringLiteral("Maintenance at noon")));
    const QPointer<MsgBox> notice = newestBoxTitled(client, systemMessageTitle);
    coverThePoint(notice, input, input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    QVERIFY(hasKeyboard(client.window.get(), input));
    type(client, QStringLiteral(" at noon"));
    QCOMPARE(input->text(), QStringLiteral("see you at noon"));
    QVERIFY(hasKeyboard(client.window.get(), input));
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, QStringLiteral("see you at noon")); }, 10000));
    QVERIFY(notice && notice->isVisible());

    // A key a moment after his typing is still too soon for the notice.
    client.keyClock.advance(MahjongDialog::keyPauseMs - 1);
    pressKey(client, Qt::Key_Escape);
    client.keyClock.advance(MahjongDialog::keyPauseMs - 1);
    QVERIFY(notice && notice->isVisible());
    client.keyClock.advance(1);
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
    QVERIFY(hasKeyboard(client.window.get(), input));
}

void TestPageBoxes::invitationOverTheWebPageInUseAnswersAfterAPause_data()
{
    QTest::addColumn<bool>("overTheLine");
    QTest::newRow("over the line typed into") << true;
    QTest::newRow("over the browser, beside the line") << false;
}

// The player types a line into a page in the client's browser when an invitation comes over the browser, over the
// line he types into or beside it: the rest of the line and its Return go on into the page, and his letters never go
// on into the lobby's chat, also after a pause. F6 puts the keyboard in the invitation, where Escape declines it, and
// the typing goes on in the page.
void TestPageBoxes::invitationOverTheWebPageInUseAnswersAfterAPause()
{
    QFETCH(bool, overTheLine);
    FakeWebHost host;
    QVERIFY(host.start());
    host.serve("/form.html", formPage, "text/html");
    Client client;
    // In the lobby with its chat: a field that letters typed at a box may go on into.
    ConferenceWidget* const lobbyChat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(lobbyChat);
    auto* const chatField = lobbyChat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    QVERIFY(chatField && chatField->isVisible() && chatField->isEnabled());
    const QUrl form = host.url(QStringLiteral("/form.html?_Target=internal"));
    client.service.setWebPage(WebPageRequest::ACCOUNT, form.toString());
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    QWebEnginePage* const page = browser->webView()->page();
    const auto evaluate = [page](const char* script) { return web_test::evaluate(page, QString::fromLatin1(script)); };
    const auto lineIs = [&](const char* text) {
        const auto shows = [&] { return evaluate("document.getElementById('line').value").toString() == QLatin1String(text); };
        return QTest::qWaitFor(shows, settleMs);
    };
    QVERIFY(QTest::qWaitFor([&] { return evaluate("!!document.getElementById('line')").toBool(); }, settleMs));
    evaluate("document.getElementById('line').focus()");
    QWidget* const typingInto = client.window->focusWidget();
    QVERIFY(browser->isAncestorOf(typingInto));
    QVERIFY(QTest::qWaitFor([&] { return typingInto->inputMethodQuery(Qt::ImCursorRectangle).isValid(); }, settleMs));
    if (!overTheLine) {
        // Dragged up, the browser has the line above the middle of the window, where boxes show.
        browser->move(browser->x(), 0);
    }
    type(client, QStringLiteral("hello"));
    QVERIFY(lineIs("hello"));

    client.server.clearReceivedFrames();
    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    const QPoint caret = typingInto->mapTo(client.window.get(),
                                           typingInto->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    QCOMPARE(invitation->geometry().contains(caret), overTheLine);
    QVERIFY(invitation->geometry().intersects(browser->geometry()));
    type(client, QStringLiteral(" there"));
    pressKey(client, Qt::Key_Return);
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
    QVERIFY(invitation && invitation->isVisible());
    QVERIFY(lineIs("hello there"));
    QVERIFY(hasKeyboard(client.window.get(), browser));
    // Typed on after a pause, the letters meant for the page go on into it: never into the lobby's chat.
    client.pauseTyping();
    type(client, QStringLiteral("!"));
    QVERIFY(lineIs("hello there!"));
    QCOMPARE(chatField->text(), QString());
    QVERIFY(invitation && invitation->isVisible());

    client.pauseTyping();
    pressKey(client, Qt::Key_F6);
    QVERIFY(hasKeyboard(client.window.get(), invitation));
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !invitation; }, 5000));
    QVERIFY(browser && browser->isVisible());
    QCOMPARE(client.window->focusWidget(), typingInto);
    type(client, QStringLiteral(" again"));
    QVERIFY(lineIs("hello there! again"));
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
}

void TestPageBoxes::tournamentBoxAskedAgainComesInFrontOfTheBrowserOverIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a tournament's details") << "details";
    QTest::newRow("a tournament's registration") << "registration";
}

// A tournament's box open on a tab, and the client's browser opened over it since on the same tab: Info or
// Register asked again brings the box in front of the browser, with the keyboard. It is still the one box of
// the tournament.
void TestPageBoxes::tournamentBoxAskedAgainComesInFrontOfTheBrowserOverIt()
{
    QFETCH(QString, kind);
    Client client;
    const qint32 tournamentId = reachTournaments(client);
    QVERIFY(tournamentId > 0);
    auto* tabs = client.child<UTabWidget>("mainTabs");
    asThePlayer([&] { tabs->setCurrentIndex(TournamentsTab); });
    const QPointer<MahjongDialog> box = openOverTheTab(client, kind, tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    QVERIFY(!seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), browser));

    askAgain(client, kind, tournamentId);
    QVERIFY(seenAtItsCentre(client.window.get(), box));
    QVERIFY(hasKeyboard(client.window.get(), box));
    QCOMPARE(client.window->findChildren<JoinDialog*>().size() + client.window->findChildren<TournamentDetailDialog*>().size(), 1);
    // Asked for, it answers at once: Escape closes it, and the browser beneath has the keyboard.
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !box || box->isHidden(); }, 5000));
    QVERIFY(browser && browser->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), browser));
}

// The browser open over a table during a hand: the Leave question he asks for shows in front of it with the keyboard,
// and Escape answers it; a kick shows in front of it too, outside his keyboard, which F6 puts there: Return answers it.
void TestPageBoxes::boxesOfATableComeInFrontOfTheBrowser()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    QVERIFY(dealHand(client, serviceClock, tableId));
    GameWindow* const game = tablePage(client);
    QVERIFY(game);
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    QVERIFY(hasKeyboard(client.window.get(), browser));

    asThePlayer([&] { game->onLeaveButtonClick(); });
    const QPointer<MsgBox> leave = newestBoxTitled(client, QStringLiteral("Leave Table"));
    QVERIFY(leave);
    QVERIFY(seenAtItsCentre(client.window.get(), leave));
    QVERIFY(hasKeyboard(client.window.get(), leave));
    // Escape answers it No: the player stays at the table, and the keyboard goes back to the browser.
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !leave; }));
    QVERIFY(client.window->findChild<GameController*>()->hasTable(tableId));
    QVERIFY(browser && browser->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), browser));
    // Asked again, the question comes in front again.
    asThePlayer([&] { game->onLeaveButtonClick(); });
    QVERIFY(seenAtItsCentre(client.window.get(), newestBoxTitled(client, QStringLiteral("Leave Table"))));
    takeNewestBox(client.window.get(), QDialogButtonBox::No);

    client.server.sendFrame(finished_frame(pp::kick_player_packet{tableId, 0}));
    QVERIFY(QTest::qWaitFor([&] { return newestBoxTitled(client, QStringLiteral("Kicked")) != nullptr; }, settleMs));
    MsgBox* const kicked = newestBoxTitled(client, QStringLiteral("Kicked"));
    QVERIFY(seenAtItsCentre(client.window.get(), kicked));
    QVERIFY(hasKeyboard(client.window.get(), browser));
    // F6 puts the keyboard in it, and Return answers it: the table goes, and the browser opened over it with it.
    client.pauseTyping();
    pressKey(client, Qt::Key_F6);
    QVERIFY(hasKeyboard(client.window.get(), kicked));
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !client.window->findChild<GameController*>()->hasTable(tableId); }, settleMs));
    QVERIFY(QTest::qWaitFor([&] { return browser.isNull(); }, settleMs));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestPageBoxes::seatBoxAnswersOnceThePlayerIsBackInIt_data()
{
    QTest::addColumn<bool>("offeredUnderTheBrowser");
    QTest::newRow("seat offered, then the browser opened") << false;
    QTest::newRow("seat offered while the browser is open") << true;
}

// The browser over the seat box closes: the keyboard goes back where it was before the player opened it (the top
// bar's buttons), and Return there presses nothing. F6 puts the keyboard in the seat box, and Return presses Play.
void TestPageBoxes::seatBoxAnswersOnceThePlayerIsBackInIt()
{
    QFETCH(bool, offeredUnderTheBrowser);
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    GameWindow* const game = tablePage(client);
    QVERIFY(game);
    SeatedWindow* const seat = game->seatedWindow();
    auto* const play = seat->findChild<QPushButton*>(QStringLiteral("playButton"));
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible() && client.window->focusWidget() == play; }, settleMs));

    // The account menu's click took the keyboard to the account button.
    client.child<QPushButton>("accountButton")->setFocus();
    if (offeredUnderTheBrowser)
        seat->hide();
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    if (offeredUnderTheBrowser) {
        game->onAreYouReady(TimeSpan(), true);
        QVERIFY(seat->isVisible());
    }
    QVERIFY(!seenAtItsCentre(client.window.get(), play));
    QVERIFY(hasKeyboard(client.window.get(), browser));

    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !browser || browser->isHidden(); }, 5000));
    QVERIFY(client.window->focusWidget() && !hasKeyboard(client.window.get(), seat));
    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isVisible());
    pressKey(client, Qt::Key_F6);
    QCOMPARE(client.window->focusWidget(), play);
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
}

void TestPageBoxes::boxBackWithItsPageHasTheKeyboard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the client's browser") << "browser";
    QTest::newRow("a tournament's details") << "details";
    QTest::newRow("a tournament's registration") << "registration";
    QTest::newRow("the avatar chooser") << "avatar chooser";
    QTest::newRow("the friend search") << "friend search";
}

// A box that comes back with its tab has the keyboard again: Escape closes it with no click first.
void TestPageBoxes::boxBackWithItsPageHasTheKeyboard()
{
    QFETCH(QString, kind);
    Client client;
    const qint32 tournamentId = reachTournaments(client);
    QVERIFY(tournamentId > 0);
    auto* tabs = client.child<UTabWidget>("mainTabs");
    asThePlayer([&] { tabs->setCurrentIndex(StartTab); });
    const QPointer<MahjongDialog> box = openOverTheTab(client, kind, tournamentId);
    QVERIFY(box && box->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), box));
    const int home = tabs->currentIndex();

    // The player clicks another tab, which takes the keyboard, and comes back.
    asThePlayer([&] { tabs->setCurrentIndex(home == FriendsTab ? PlayTab : FriendsTab); });
    tabs->setFocus();
    QVERIFY(!box->isVisible());
    asThePlayer([&] { tabs->setCurrentIndex(home); });
    QVERIFY(box && box->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), box));
    // The player brought it back, and asked for it: it answers at once.
    QTest::keyClick(client.window->focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !box || box->isHidden(); }, 5000));
}

void TestPageBoxes::boxesOfATabComeInFrontOfTheBoxesOverIt_data()
{
    QTest::addColumn<QString>("cover");
    QTest::newRow("under the client's browser") << "browser";
    QTest::newRow("under a tournament's details") << "details";
}

// A box that a tab opens (the avatar chooser of the settings, a tournament's registration) under a box
// over the tab comes in front of it with the keyboard, and is found again when asked for again.
void TestPageBoxes::boxesOfATabComeInFrontOfTheBoxesOverIt()
{
    QFETCH(QString, cover);
    Client client;
    const qint32 tournamentId = reachTournaments(client);
    QVERIFY(tournamentId > 0);
    auto* tabs = client.child<UTabWidget>("mainTabs");
    auto* tournaments = client.window->findChild<TournamentsController*>();

    asThePlayer([&] { tabs->setCurrentIndex(SettingsTab); });
    const QPointer<MahjongDialog> over = openOverTheTab(client, cover, tournamentId);
    QVERIFY(over && over->isVisible());
    auto* preferences = client.window->findChild<PreferencesWindow*>();
    QVERIFY(preferences);
    asThePlayer([&] { preferences->on_setAvatarButton_clicked(); });
    const QPointer<AvatarDialog> chooser = client.window->findChild<AvatarDialog*>();
    QVERIFY(seenAtItsCentre(client.window.get(), chooser));
    QVERIFY(hasKeyboard(client.window.get(), chooser));
    // Asked for again, it is the one chooser.
    asThePlayer([&] { preferences->on_setAvatarButton_clicked(); });
    QCOMPARE(client.window->findChildren<AvatarDialog*>().size(), 1);
    // Away with its tab and back.
    asThePlayer([&] { tabs->setCurrentIndex(PlayTab); });
    QVERIFY(!chooser->isVisible() && !over->isVisible());
    asThePlayer([&] { tabs->setCurrentIndex(SettingsTab); });
    QVERIFY(seenAtItsCentre(client.window.get(), chooser));
    QVERIFY(hasKeyboard(client.window.get(), chooser));
    // Closed, it gives the keyboard back to the box over the tab.
    chooser->close();
    QVERIFY(over->isVisible());
    QVERIFY(hasKeyboard(client.window.get(), over));

    // A tournament's registration opened under the box over the tab, once.
    asThePlayer([&] { tournaments->createJoinTournamentDialog(tournamentId); });
    const QPointer<JoinDialog> join = client.window->findChild<JoinDialog*>();
    QVERIFY(seenAtItsCentre(client.window.get(), join));
    QVERIFY(hasKeyboard(client.window.get(), join));
    asThePlayer([&] { tournaments->createJoinTournamentDialog(tournamentId); });
    QCOMPARE(client.window->findChildren<JoinDialog*>().size(), 1);
}

// A table not in front opens a box while the browser waits for that table: the box waits too, and comes
// back in front of the browser, outside the player's keyboard; gone with its table, it gives no answer.
void TestPageBoxes::boxOfAPageNotInFrontWaitsInFrontForIt()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    QVERIFY(dealHand(client, serviceClock, tableId));
    GameWindow* const game = tablePage(client);
    const QPointer<EmbeddedBrowser> browser = openAccountPage(client);
    QVERIFY(browser);
    asThePlayer([&] { client.window->displayLobby(); });
    QVERIFY(!browser->isVisible());

    // The server puts the player out meanwhile.
    client.server.sendFrame(finished_frame(pp::kick_player_packet{tableId, 0}));
    QVERIFY(QTest::qWaitFor([&] { return client.window->findChild<MsgBox*>() != nullptr; }, settleMs));
    const QPointer<MsgBox> kicked = client.window->findChild<MsgBox*>();
    QCOMPARE(kicked->windowTitle(), QStringLiteral("Kicked"));
    QVERIFY(!kicked->isVisible());

    asThePlayer([&] { client.window->onTableClicked(tableId); });
    QVERIFY(browser && browser->isVisible());
    QVERIFY(seenAtItsCentre(client.window.get(), kicked));
    QVERIFY(!hasKeyboard(client.window.get(), kicked) && kicked->staysOutside());

    // Back to the lobby, and the table goes while its box waits: the box goes with it, unanswered.
    asThePlayer([&] { client.window->displayLobby(); });
    QVERIFY(!kicked->isVisible());
    QSignalSpy confirmed(game, &GameWindow::kickedConfirmed);
    client.window->findChild<GameController*>()->destroyTable(tableId);
    QVERIFY(QTest::qWaitFor([&] { return kicked.isNull() && browser.isNull(); }, settleMs));
    QVERIFY(confirmed.isEmpty());
}

// A browser that a page of the login form opened does not wait unseen for a form the session never shows
// again: it goes at login.
void TestPageBoxes::browserOfTheLoginFormGoesAtLogin()
{
    Client client;
    QVERIFY(client.reachLoginStep());
    client.window->onWebPage(WebPageRequest::SUPPORT, accountPage);
    const QPointer<EmbeddedBrowser> browser = openBrowser(client);
    QVERIFY(browser && browser->isVisible());
    QVERIFY(client.reachLobby());
    QVERIFY(QTest::qWaitFor([&] { return browser.isNull(); }, settleMs));
    QVERIFY(systemBrowser.opened.isEmpty());
}

void TestPageBoxes::longLineTypedUnderABoxGoesToTheRoom_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("cover");
    QTest::newRow("the lobby's chat, a notice") << "lobby" << "notice";
    QTest::newRow("the lobby's chat, an invitation") << "lobby" << "invitation";
    QTest::newRow("the lobby's chat, the deposit page") << "lobby" << "deposit page";
    QTest::newRow("a table's chat, a notice") << "table" << "notice";
    QTest::newRow("a table's chat, the deposit page") << "table" << "deposit page";
}

// A box lies still over the right end of a chat's field (a notice or an invitation that came, or the client's
// browser on the deposit page with its "Add $10" focused): the player clicks the free part of the field and
// types a line longer than the field, whose cursor comes under the box, pauses and presses Return. The whole
// line goes to the room, no box answers anything, and nothing is joined or deposited.
void TestPageBoxes::longLineTypedUnderABoxGoesToTheRoom()
{
    QFETCH(QString, room);
    QFETCH(QString, cover);
    FakeWebHost host;
    QVERIFY(host.start());
    Client client(QStringLiteral("127.0.0.1:%1").arg(host.port()), serviceClock);
    LocalWebPages pages(host, client.service);
    ConferenceWidget* const chat = reachChat(client, room);
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    if (room == QLatin1String("table"))
        pressPlay(client);
    const QPointer<MahjongDialog> box = openCover(client, cover);
    QVERIFY(box && box->isVisible());
    coverTheRightEnd(box, input);
    QVERIFY(input->width() > 100 && longLine.size() <= input->maxLength());
    const qint64 balance = client.service.balance();
    client.server.clearReceivedFrames();
    LogCapture log;

    clickLeftEnd(input);
    QVERIFY(hasKeyboard(client.window.get(), input));
    type(client, longLine);
    QCOMPARE(input->text(), longLine);
    // The field scrolls its text as it paints.
    input->repaint();
    QVERIFY(box->geometry().contains(inParentOf(box, input, input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center())));
    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, longLine); }, 10000));
    QVERIFY(hasKeyboard(client.window.get(), input));
    QVERIFY(box && box->isVisible());
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!log.contains(QStringLiteral("dropped")));
}

// An invitation lies over the bottom right corner of the lobby's list of tables; the player clicks a table of the
// list and presses Return: it joins the table he clicked, not the inviter's.
void TestPageBoxes::returnInTheTableListJoinsTheClickedTable()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(PlayTab); });
    auto* const list = client.child<QTreeView>("lobbyTreeView");
    QVERIFY(list && list->isVisible() && list->model()->rowCount() > 1);
    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    const qint32 invitedTo = coveredClassicTable(client);
    // Where it shows in a smaller window: over the list's corner, its top left corner 80 pixels inside it.
    invitation->move(inParentOf(invitation, list, QPoint(list->width() - 80, list->height() - 80)));
    client.server.clearReceivedFrames();

    std::set<qint32> free;
    for (const auto& table : client.service.lobbyTables())
        if (table.seated < table.capacity && table.table_id != invitedTo)
            free.insert(table.table_id);
    QModelIndex row;
    for (int at = 0; at < list->model()->rowCount() && !row.isValid(); ++at)
        if (const QModelIndex index = list->model()->index(at, 0); free.count(index.data(TableIdRole).toInt()) != 0)
            row = index;
    QVERIFY(row.isValid());
    const qint32 clicked = row.data(TableIdRole).toInt();
    const QRect rowArea = list->visualRect(row);
    QVERIFY(!invitation->geometry().intersects(QRect(inParentOf(invitation, list->viewport(), rowArea.topLeft()),
                                                     rowArea.size())));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowArea.center());
    QVERIFY(hasKeyboard(client.window.get(), list));
    pressKey(client, Qt::Key_Return);
    QVERIFY(syncWithServer(client));
    QCOMPARE(lastJoin(client), clicked);
    // Unanswered: it waits with the lobby while the table's page is in front.
    QVERIFY(invitation);
}

// The player holds Return down in the chat's field when an invitation comes over its cursor: the key's
// auto-repeat goes on into the field and answers nothing in the invitation, however long it is held, and after its
// release the invitation still waits for the player's pause.
void TestPageBoxes::keyHeldWhenABoxCameAnswersNothingInIt()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    type(client, QStringLiteral("hello"));
    QTest::keyPress(input, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, QStringLiteral("hello")); }, 10000));

    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    coverThePoint(invitation, input, input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    QVERIFY(hasKeyboard(client.window.get(), input));
    client.server.clearReceivedFrames();
    // The system's repeat starts after about two thirds of a second, then comes 25 times a second.
    client.keyClock.advance(660);
    for (int repeat = 0; repeat < 20; ++repeat) {
        repeatKey(client, Qt::Key_Return);
        client.keyClock.advance(40);
    }
    QVERIFY(invitation && invitation->isVisible());
    QTest::keyRelease(client.window->focusWidget(), Qt::Key_Return);
    pressKey(client, Qt::Key_Return);
    QVERIFY(invitation && invitation->isVisible());
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));

    client.pauseTyping();
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !invitation; }, 5000));
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
}

void TestPageBoxes::latePageAnswerLeavesTheTypingAlone_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("the page, after its request was given up") << false;
    QTest::newRow("a refusal, after its request was given up") << true;
}

// The player asked for the cashier, gave up waiting and types in the lobby's chat when the answer comes at last:
// the browser or the "Page not available" box it brings answers nothing of his typing (it leaves the typing in
// the field, or waits for his pause), and stays.
void TestPageBoxes::latePageAnswerLeavesTheTypingAlone()
{
    QFETCH(bool, refused);
    SettableClock windowClock;
    Client client(QStringLiteral("www.example"), serviceClock);
    client.window->setClock(windowClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    client.service.holdWebPage(WebPageRequest::ACCOUNT);
    QTest::mouseClick(client.child<QPushButton>("cashierButton"), Qt::LeftButton);
    QVERIFY(syncWithServer(client));
    windowClock.advance(30000);

    clickLeftEnd(input);
    type(client, QStringLiteral("see you"));
    if (refused)
        client.service.refuseWebPage(WebPageRequest::ACCOUNT);
    else
        client.service.setWebPage(WebPageRequest::ACCOUNT, accountPage);
    QVERIFY(client.service.answerHeldWebPage());
    const auto answer = [&]() -> MahjongDialog* {
        if (refused)
            return newestBoxTitled(client, QStringLiteral("Page not available"));
        return openBrowser(client);
    };
    QVERIFY(QTest::qWaitFor([&] { return answer() != nullptr; }, settleMs));
    const QPointer<MahjongDialog> box = answer();
    type(client, QStringLiteral(" at noon"));
    pressKey(client, Qt::Key_Escape);
    QVERIFY(box && box->isVisible());
    if (hasKeyboard(client.window.get(), input))
        QCOMPARE(input->text(), QStringLiteral("see you at noon"));
    else
        QCOMPARE(input->text(), QStringLiteral("see you"));
}

// The player leaves a table whose seat box asks him to play for the lobby's chat, and clicks the table's
// button: back on the table, Return presses Play at once.
void TestPageBoxes::seatBoxAnswersAtOnceWhenThePlayerBringsItsTableBack()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const tableChat = reachChat(client, QStringLiteral("table"));
    QVERIFY(tableChat);
    const qint32 tableId = tablePage(client)->tableInfo().id;
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    auto* const play = seat->findChild<QPushButton*>(QStringLiteral("playButton"));
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    // In the lobby's chat, beside its tabs.
    asThePlayer([&] { client.window->displayLobby(); });
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(FriendsTab); });
    auto* const input = client.child<ConferenceWidget>("lobbyChat")->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    QVERIFY(QTest::qWaitFor([&] { return input->isVisible() && input->isEnabled(); }, 20000));
    clickLeftEnd(input);
    QVERIFY(hasKeyboard(client.window.get(), input));

    asThePlayer([&] { client.window->onTableClicked(tableId); });
    QCOMPARE(client.window->focusWidget(), play);
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
}

void TestPageBoxes::shiftLetGoBeforeTheKeyHoldsNoBox_data()
{
    QTest::addColumn<QString>("shifted");
    QTest::addColumn<int>("shiftedKey");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("baseKey");
    QTest::addColumn<quint32>("scanCode");
    QTest::newRow("a question mark") << "?" << int(Qt::Key_Question) << "/" << int(Qt::Key_Slash) << quint32(61);
    QTest::newRow("an underscore") << "_" << int(Qt::Key_Underscore) << "-" << int(Qt::Key_Minus) << quint32(20);
}

// The player types "?" or "_" in the lobby's chat, letting Shift go before the key, as X11 then reports it (the
// key comes up under its unshifted code). A notice that comes over the cursor later answers Escape once he has
// paused: the key is let go, and holds no box.
void TestPageBoxes::shiftLetGoBeforeTheKeyHoldsNoBox()
{
    QFETCH(QString, shifted);
    QFETCH(int, shiftedKey);
    QFETCH(QString, base);
    QFETCH(int, baseKey);
    QFETCH(quint32, scanCode);
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    typePaced(client, QStringLiteral("who is in"));
    typeShiftedAsOnX11(client, shifted, Qt::Key(shiftedKey), base, Qt::Key(baseKey), scanCode);
    QCOMPARE(input->text(), QStringLiteral("who is in") + shifted);

    const QPointer<MsgBox> notice = noticeOverTheCursor(client, input, "Maintenance at noon");
    QVERIFY(notice);
    QVERIFY(hasKeyboard(client.window.get(), input));
    client.pauseTyping();
    QVERIFY(!notice->showsWaitingForPause());
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
    QVERIFY(hasKeyboard(client.window.get(), input));
}

// Hiro's invitation is open over the lobby when the player joins another table from the list: the table's page
// comes, the invitation waits with the lobby, and the Return he presses for Play presses Play; nothing is held
// for the inviter's table. Back in the lobby, the invitation is there again.
void TestPageBoxes::lobbysInvitationStaysWithTheLobbyWhenATableIsJoined()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    auto* const tabs = client.child<UTabWidget>("mainTabs");
    QTest::mouseClick(tabs->findChild<QTabBar*>(), Qt::LeftButton, {},
                      tabs->findChild<QTabBar*>()->tabRect(PlayTab).center());
    QCOMPARE(tabs->currentIndex(), int(PlayTab));
    auto* const list = client.child<QTreeView>("lobbyTreeView");
    QVERIFY(list && list->isVisible());
    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation && invitation->isVisible());
    const qint32 invitedTo = coveredClassicTable(client);

    // A Classic table of the list, other than the inviter's, whose buy-in the balance covers.
    QModelIndex row;
    for (int at = 0; at < list->model()->rowCount() && !row.isValid(); ++at) {
        const QModelIndex index = list->model()->index(at, 0);
        const qint32 id = index.data(TableIdRole).toInt();
        for (const auto& table : client.service.lobbyTables())
            if (table.table_id == id && id != invitedTo && table.lobby_path.find("Classic") != std::string::npos
                && table.seated < table.capacity)
                row = index;
    }
    QVERIFY(row.isValid());
    const qint32 joined = row.data(TableIdRole).toInt();
    const qint64 balance = client.service.balance();
    client.server.clearReceivedFrames();
    list->scrollTo(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QVERIFY(hasKeyboard(client.window.get(), list));
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client) && tablePage(client)->tableInfo().id == joined; }, settleMs));
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    QVERIFY(invitation && !invitation->isVisible());
    QCOMPARE(client.window->focusWidget(), seat->findChild<QPushButton*>(QStringLiteral("playButton")));

    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
    QCOMPARE(lastJoin(client), joined);
    QVERIFY(invitation && !invitation->isVisible());
    const std::vector<qint32> seatedAtInvited = client.service.playersAt(invitedTo);
    QVERIFY(std::find(seatedAtInvited.begin(), seatedAtInvited.end(), client.service.userId()) == seatedAtInvited.end());
    std::int64_t held = 0;
    for (const auto& table : client.service.lobbyTables())
        if (const auto stake = LocalGameService::stakeOf(table); table.table_id == joined && stake)
            held = stake->held();
    QCOMPARE(client.service.balance(), balance - held);

    QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    QVERIFY(invitation && invitation->isVisible());
}

// A notice lies over the right end of the lobby's chat field; the player types on until his cursor is under it,
// and a second message of the server's joins the notice, which grows over the cursor that lay under it already:
// the keyboard stays in the field, the rest of the line goes in, and the whole line reaches the room.
void TestPageBoxes::noticeThatGrowsLeavesTheTypingUnderIt()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    sendSystemMessage(client, "Maintenance at noon");
    QVERIFY(noticeShows(client, QStringLiteral("Maintenance at noon")));
    const QPointer<MsgBox> notice = newestBoxTitled(client, systemMessageTitle);
    coverTheRightEnd(notice, input);
    clickLeftEnd(input);
    const QString start = longLine.left(90);
    typePaced(client, start);
    input->repaint();
    QVERIFY(notice->geometry().contains(inParentOf(notice, input, input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center())));
    QVERIFY(hasKeyboard(client.window.get(), input));

    const QSize before = notice->size();
    sendSystemMessage(client, "The servers restart for ten minutes at noon, all tables are kept");
    QVERIFY(QTest::qWaitFor([&] { return notice && notice->height() > before.height(); }, settleMs));
    QVERIFY(hasKeyboard(client.window.get(), input));
    const QString rest = longLine.mid(90);
    typePaced(client, rest);
    QCOMPARE(input->text(), longLine);
    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, longLine); }, 10000));
    QVERIFY(notice && notice->isVisible());
}

void TestPageBoxes::closedBoxesGiveTheKeyboardBackToTheChat_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("the notice by Escape, then the invitation in its turn") << "escape";
    QTest::newRow("the notice by its close button, then the invitation by Escape") << "close button";
    QTest::newRow("both by the client") << "client";
}

// A notice comes over the cursor of the lobby's chat field, where the player typed, and an invitation waits its turn
// behind it: the keyboard stays in the field, and when both have closed, in whatever way, what he types next goes
// there.
void TestPageBoxes::closedBoxesGiveTheKeyboardBackToTheChat()
{
    QFETCH(QString, order);
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    typePaced(client, QStringLiteral("hi"));
    const QPointer<MsgBox> notice = noticeOverTheCursor(client, input, "Maintenance at noon");
    QVERIFY(notice && hasKeyboard(client.window.get(), input));
    const QPointer<MsgBox> invitation = inviteInTurn(client);
    QVERIFY(invitation && invitation->isHidden());
    QVERIFY(hasKeyboard(client.window.get(), input));
    client.pauseTyping();

    if (order == QLatin1String("escape")) {
        pressKey(client, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
        client.keyClock.advance(1000);
        QVERIFY(invitation && invitation->isVisible() && hasKeyboard(client.window.get(), input));
        pressKey(client, Qt::Key_Escape);
    } else if (order == QLatin1String("close button")) {
        auto* close = notice->findChild<QToolButton*>(QStringLiteral("closeButton"));
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
        client.keyClock.advance(1000);
        QVERIFY(invitation && invitation->isVisible() && hasKeyboard(client.window.get(), input));
        pressKey(client, Qt::Key_Escape);
    } else {
        asTheClient([&] {
            invitation->close();
            notice->close();
        });
    }
    QVERIFY(QTest::qWaitFor([&] { return !notice && !invitation; }, 5000));
    QVERIFY(hasKeyboard(client.window.get(), input));
    typePaced(client, QStringLiteral("xyz"));
    QCOMPARE(input->text(), QStringLiteral("hixyz"));
}

// A notice comes over the cursor of the chat field, and an invitation waits its turn behind it. The player waits and
// closes the notice by Escape: the invitation comes a beat after, not in the same place while his pointer rests on
// the notice's buttons. Escape a moment after it came answers nothing (he may not have read it yet); after his pause
// it declines it. The keyboard stays in the field throughout, and what he types next goes there.
void TestPageBoxes::boxInItsTurnAnswersAfterThePause()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    const QPointer<MsgBox> notice = noticeOverTheCursor(client, input, "Maintenance at noon");
    QVERIFY(notice && hasKeyboard(client.window.get(), input));
    const QPointer<MsgBox> invitation = inviteInTurn(client);
    QVERIFY(invitation && invitation->isHidden());
    QAbstractButton* const ok = notice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QCursor::setPos(ok->mapToGlobal(ok->rect().center()));
    client.keyClock.advance(1000);
    client.server.clearReceivedFrames();

    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
    QVERIFY(invitation && invitation->isHidden());
    client.keyClock.advance(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QVERIFY(invitation && invitation->isVisible());
    for (const QAbstractButton* button : invitation->findChildren<QAbstractButton*>())
        QVERIFY(!button->rect().contains(button->mapFromGlobal(QCursor::pos())));
    client.keyClock.advance(150);
    QVERIFY(hasKeyboard(client.window.get(), input));
    QCOMPARE(KeyRouter::instance().boxInFront(client.window.get()), invitation.data());
    QVERIFY(invitation->showsWaitingForPause());
    pressKey(client, Qt::Key_Escape);
    QVERIFY(invitation && invitation->isVisible());
    client.pauseTyping();
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !invitation; }, 5000));
    typePaced(client, QStringLiteral("see you"));
    QCOMPARE(input->text(), QStringLiteral("see you"));
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
}

// A notice came unasked beside the chat field a while ago: Tab from the field walks the page's chain round and round,
// never into the notice. F6 puts the keyboard there, and Escape closes it at once.
void TestPageBoxes::tabNeverReachesABoxThatCameUnasked()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    clickLeftEnd(input);
    sendSystemMessage(client, "Maintenance at noon");
    QVERIFY(noticeShows(client, QStringLiteral("Maintenance at noon")));
    const QPointer<MsgBox> notice = newestBoxTitled(client, systemMessageTitle);
    QVERIFY(hasKeyboard(client.window.get(), input));
    client.keyClock.advance(1000);
    bool backInTheField = false;
    for (int tab = 0; tab < 200 && !backInTheField; ++tab) {
        pressKey(client, Qt::Key_Tab);
        QVERIFY(!hasKeyboard(client.window.get(), notice));
        backInTheField = client.window->focusWidget() == input;
        client.keyClock.advance(100);
    }
    QVERIFY(backInTheField);
    client.keyClock.advance(1000);
    pressKey(client, Qt::Key_F6);
    QVERIFY(hasKeyboard(client.window.get(), notice));
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !notice; }, 5000));
    QCOMPARE(client.window->focusWidget(), input);
}

void TestPageBoxes::clientsOwnWatchAfterAKickComesUnasked_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("title");
    QTest::newRow("the watch refused") << 1 << "Watch Failed";
    QTest::newRow("already seated there") << 3 << "Rejoin Table";
}

// The player is seated at a table and types in the lobby's chat when the server puts him out of the table for
// its maintenance: the client asks on its own to watch the table, and the box that answers comes unasked. The
// Space of his sentence answers nothing, the sentence stays whole in the field, the client neither joins nor
// shows the table; after his pause, Escape closes the box.
void TestPageBoxes::clientsOwnWatchAfterAKickComesUnasked()
{
    QFETCH(int, status);
    QFETCH(QString, title);
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const tableChat = reachChat(client, QStringLiteral("table"));
    QVERIFY(tableChat);
    const qint32 tableId = tablePage(client)->tableInfo().id;
    QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(FriendsTab); });
    auto* const input = client.child<ConferenceWidget>("lobbyChat")->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    QVERIFY(QTest::qWaitFor([&] { return input->isVisible() && input->isEnabled(); }, 20000));
    client.server.answerWith(pp::watch_table_packet::class_id, [status](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{finished_frame(pp::watch_response_packet{
            read<pp::watch_table_packet>(frame).table_id, static_cast<std::uint8_t>(status)})};
    });
    clickLeftEnd(input);
    typePaced(client, QStringLiteral("hello"));
    client.server.clearReceivedFrames();
    client.server.sendFrame(finished_frame(pp::kick_player_packet{tableId, 3}));
    QVERIFY(QTest::qWaitFor([&] { return newestBoxTitled(client, title) != nullptr; }, settleMs));
    const QPointer<MsgBox> box = newestBoxTitled(client, title);
    QVERIFY(box->isUnasked());
    typePaced(client, QStringLiteral(" there mate"));
    QVERIFY(box && box->isVisible());
    QCOMPARE(input->text(), QStringLiteral("hello there mate"));
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
    QCOMPARE(client.child<QStackedWidget>("loggedInStack")->currentWidget(), client.child<QWidget>("lobbyWidget"));

    client.pauseTyping();
    if (!hasKeyboard(client.window.get(), box))
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 10));
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !box; }, 5000));
    QVERIFY(syncWithServer(client));
    QVERIFY(!joinSent(client));
}

// The player says Yes to an invitation and goes on typing in the lobby's chat before the join is answered: the
// table's page waits for his pause with its seat box unasked, its button in the strip at once. His words and his
// Return go to the lobby's room; once he has paused, the table comes in front, its seat box outside his keyboard:
// Return presses nothing there, F6 puts the keyboard in it, and Return presses Play.
void TestPageBoxes::joinAnsweredWhileThePlayerTypesComesUnasked()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    const qint32 invitedTo = coveredClassicTable(client);
    client.keyClock.advance(1000);
    client.server.clearReceivedFrames();
    QTest::mouseClick(invitation->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes), Qt::LeftButton);
    // Before the answer is read, the player is back in the field, typing.
    clickLeftEnd(input);
    typePaced(client, QStringLiteral("brb"));
    QVERIFY(QTest::qWaitFor([&] { return tableButton(client, invitedTo) != nullptr; }, settleMs));
    auto* const game = client.window->findChild<GameController*>();
    QVERIFY(QTest::qWaitFor([&] {
        return game->window(invitedTo) && game->window(invitedTo)->seatedWindow()->isVisibleTo(game->window(invitedTo));
    }, settleMs));
    typePaced(client, QStringLiteral(" in a sec"));
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, QStringLiteral("brb in a sec")); }, 10000));
    // The line sent, he may type the next one: the lobby stays in front until he pauses.
    QVERIFY(!tablePage(client));
    QVERIFY(syncWithServer(client));
    QVERIFY(!readySent(client));

    client.pauseTyping();
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client) && tablePage(client)->tableInfo().id == invitedTo; }, settleMs));
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    QVERIFY(seat->isUnasked() && seat->staysOutside());
    QVERIFY(!hasKeyboard(client.window.get(), seat));
    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isVisible());
    pressKey(client, Qt::Key_F6);
    QCOMPARE(client.window->focusWidget(), seat->findChild<QPushButton*>(QStringLiteral("playButton")));
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
}

// At a table whose seat box waits for Play, the player goes to the lobby by its button and back by a click on
// the table's button in the strip: the seat box has the keyboard, and Return presses Play (not the strip's button
// again).
void TestPageBoxes::clickOnATablesButtonGivesItsSeatBoxTheKeyboard()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    auto* const play = seat->findChild<QPushButton*>(QStringLiteral("playButton"));
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    client.keyClock.advance(1000);
    QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    QVERIFY(!tablePage(client));
    QAbstractButton* const button = tableButton(client, tableId);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(tablePage(client));
    QCOMPARE(client.window->focusWidget(), play);
    client.server.clearReceivedFrames();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
}

// The player clicks the first cell of a table's row in the lobby's list; an invitation comes over that cell but
// not over the middle of the row: the row is where he aims, the keyboard stays with the list, and Return joins
// the table he clicked.
void TestPageBoxes::boxOverTheClickedCellOfTheListLeavesTheRow()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    client.window->resize(1280, 1000);
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(PlayTab); });
    auto* const list = client.child<QTreeView>("lobbyTreeView");
    QVERIFY(list && list->isVisible());
    const qint32 invitedTo = coveredClassicTable(client);
    QModelIndex row;
    for (int at = 0; at < list->model()->rowCount() && !row.isValid(); ++at) {
        const QModelIndex index = list->model()->index(at, 0);
        for (const auto& table : client.service.lobbyTables())
            if (table.table_id == index.data(TableIdRole).toInt() && table.table_id != invitedTo
                && table.seated < table.capacity)
                row = index;
    }
    QVERIFY(row.isValid());
    const qint32 clicked = row.data(TableIdRole).toInt();
    const QRect cell = list->visualRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    QVERIFY(hasKeyboard(client.window.get(), list));
    const QPointer<MsgBox> invitation = invite(client);
    QVERIFY(invitation);
    // Over the clicked cell's left end, clear of the row's middle.
    coverThePoint(invitation, list->viewport(), QPoint(cell.left() + 10, cell.center().y()));
    int rowRight = cell.right();
    for (int column = 0; column < list->model()->columnCount(); ++column)
        rowRight = std::max(rowRight, list->visualRect(row.siblingAtColumn(column)).right());
    const QPoint middle((cell.left() + std::min(rowRight, list->viewport()->width() - 1)) / 2, cell.center().y());
    QVERIFY(!invitation->geometry().contains(inParentOf(invitation, list->viewport(), middle)));
    QVERIFY(hasKeyboard(client.window.get(), list));
    client.server.clearReceivedFrames();
    pressKey(client, Qt::Key_Return);
    QVERIFY(syncWithServer(client));
    QCOMPARE(lastJoin(client), clicked);
}

void TestPageBoxes::keysPressedBeforeTheAnswerShowedGoWhereTheyWereAimed_data()
{
    QTest::addColumn<QString>("asked");
    QTest::newRow("the seat after Yes to an invitation") << "invitation";
    QTest::newRow("the deposit question after a join refused for low funds") << "refused join";
    QTest::newRow("the seat after a double click on a table of the list") << "list";
    QTest::newRow("the refusal of a double click on a table the service refuses") << "refused list";
}

// The player asks for something (Yes to an invitation while he chats in the lobby, or a double click on a table
// of the list) and goes straight on typing. The server's answer is read before his keys, which wait in the queue
// behind it: the box that answers him shows (the seat box, with the table's page, or the question whether to
// make a deposit), and then his keys come, stamped before it showed or too soon after for him to have seen it.
// They go where he aimed them if that is a text field: the sentence reaches the lobby's room whole, the lobby comes
// back in front (the table's page comes at his pause), and neither Play nor the deposit page is pressed; aimed at the
// list, they answer nothing. The box came unasked after all, and stays outside his keyboard: a click on it puts the
// keyboard there, and Return answers it.
void TestPageBoxes::keysPressedBeforeTheAnswerShowedGoWhereTheyWereAimed()
{
    QFETCH(QString, asked);
    Client client(QStringLiteral("www.example"), serviceClock);
    ConferenceWidget* const chat = reachChat(client, QStringLiteral("lobby"));
    QVERIFY(chat);
    auto* const input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    WindowInput player(client.window.get(), client.keyClock);
    const bool fromTheList = asked.endsWith(QLatin1String("list"));
    const QString sentence = fromTheList ? QStringLiteral("cu later") : QStringLiteral("brb in a sec");
    client.server.clearReceivedFrames();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(4, input->height() / 2));
    if (fromTheList) {
        QTest::mouseClick(client.child<UTabWidget>("mainTabs")->findChild<QTabBar*>(), Qt::LeftButton, {},
                          client.child<UTabWidget>("mainTabs")->findChild<QTabBar*>()->tabRect(PlayTab).center());
        auto* const list = client.child<QTreeView>("lobbyTreeView");
        const qint32 wanted = asked == QLatin1String("list") ? coveredClassicTable(client) : uncoveredClassicTable(client);
        QModelIndex row;
        for (int at = 0; at < list->model()->rowCount() && !row.isValid(); ++at)
            if (const QModelIndex index = list->model()->index(at, 0); index.data(TableIdRole).toInt() == wanted)
                row = index;
        QVERIFY(row.isValid());
        list->scrollTo(row);
        player.doubleClick(list->viewport(), list->visualRect(row).center(), player.stampIn(0));
    } else {
        const QPointer<MsgBox> invitation =
            invite(client, asked == QLatin1String("invitation") ? coveredClassicTable(client) : uncoveredClassicTable(client));
        QVERIFY(invitation);
        QVERIFY(hasKeyboard(client.window.get(), input));
        QAbstractButton* const yes = invitation->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes);
        player.click(yes, yes->rect().center(), player.stampIn(0));
    }
    player.deliver();
    const quint64 askedAt = player.stampIn(0);
    // The server's answer takes 300 ms to come and be read; the box shows then.
    client.keyClock.advance(300);
    const QString title = asked.startsWith(QLatin1String("refused")) ? QStringLiteral("Join Failed") : QString();
    MahjongDialog* box = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        if (!title.isEmpty())
            box = newestBoxTitled(client, title);
        else if (tablePage(client) && tablePage(client)->seatedWindow()->isVisible())
            box = tablePage(client)->seatedWindow();
        return box != nullptr;
    }, settleMs));
    QVERIFY(!box->isUnasked());
    // Typed at 30 ms a key from 40 ms after the click: the last keys come just after the box showed.
    player.type(sentence + QStringLiteral("\r"), askedAt + 40);
    player.deliver();
    QVERIFY(box->isUnasked());
    // Typed into the chat before he could see the table, the keys keep the lobby in front until he pauses.
    const bool tableWaits = asked == QLatin1String("invitation");
    QCOMPARE(box->isVisible(), !tableWaits);
    QVERIFY(syncWithServer(client));
    QVERIFY(!readySent(client));
    QVERIFY(!requestsSent(client.server.receivedFrames()).contains(pageRequest(WebPageRequest::ACCOUNT)));
    if (!fromTheList) {
        QVERIFY(QTest::qWaitFor([&] { return chatShows(chat, sentence); }, 10000));
        QVERIFY(input->text().isEmpty());
    }

    client.pauseTyping();
    if (tableWaits)
        QVERIFY(QTest::qWaitFor([&] { return box->isVisible(); }, settleMs));
    QVERIFY(box->staysOutside() && !hasKeyboard(client.window.get(), box));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 10));
    pressKey(client, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return box->isHidden(); }, settleMs));
    if (title.isEmpty()) {
        QVERIFY(syncWithServer(client));
        QVERIFY(readySent(client));
    }
    // The keys aimed at the list answered nothing there: no other table was joined.
    QVERIFY(syncWithServer(client));
    const std::vector<message_t>& frames = client.server.receivedFrames();
    QCOMPARE(std::count_if(frames.begin(), frames.end(),
                           [](const message_t& frame) { return !frame.empty() && frame.front() == pp::join_table_packet::class_id; }),
             1);
}

// At a table whose seat box waits for Play, the player clicks the felt (a corner of the table's view, clear of the
// box) and presses Return: the felt has no use for it, and it presses nothing, as in any window. F6 puts the keyboard
// back in the seat box, and Return presses Play.
void TestPageBoxes::returnAtTheTablesViewPressesNothing()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    QVERIFY(sitDown(client) > 0);
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    QGraphicsView* const felt = tablePage(client)->gameView();
    QTest::mouseClick(felt->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(hasKeyboard(client.window.get(), felt));
    client.server.clearReceivedFrames();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isVisible());
    pressKey(client, Qt::Key_F6);
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
}

void TestPageBoxes::seatBoxOfAJoinAnsweredLateAnswersAfterThePause_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("a tab") << "tab";
    QTest::newRow("a row of the list") << "list";
    QTest::newRow("a filter") << "filter";
    QTest::newRow("another table's button") << "table button";
}

// The player asks to join a table and clicks elsewhere before the answer comes (in the lobby, or the button of
// another table of his): the table's page comes in front by the client's doing, and its seat box comes unasked,
// outside his keyboard: Return presses nothing, before his pause or after it; a click on the seat box puts the keyboard
// there, and Return presses Play.
void TestPageBoxes::seatBoxOfAJoinAnsweredLateAnswersAfterThePause()
{
    QFETCH(QString, clicked);
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    std::vector<qint32> free;
    for (const auto& table : client.service.lobbyTables())
        if (table.lobby_path.find("Classic") != std::string::npos && table.seated < table.capacity
            && !LocalGameService::stakeOf(table))
            free.push_back(table.table_id);
    QVERIFY(free.size() >= 2);
    const qint32 otherTable = free[0];
    const qint32 tableId = free[1];
    if (clicked == QLatin1String("table button")) {
        QCOMPARE(joinRobotTable(client, otherTable), otherTable);
        QVERIFY(QTest::qWaitFor([&] { return tablePage(client)->seatedWindow()->isVisible(); }, settleMs));
        pressKey(client, Qt::Key_Return);
        QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    }
    QTabBar* const tabs = client.child<UTabWidget>("mainTabs")->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PlayTab).center());
    client.server.clearReceivedFrames();
    asThePlayer([&] { client.window->joinTable(tableId); });
    if (clicked == QLatin1String("table button")) {
        QTest::mouseClick(tableButton(client, otherTable), Qt::LeftButton);
        QCOMPARE(tablePage(client)->tableInfo().id, otherTable);
    } else if (clicked == QLatin1String("tab")) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PlayTab).center());
    } else if (clicked == QLatin1String("list")) {
        auto* const list = client.child<QTreeView>("lobbyTreeView");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    } else {
        QCheckBox* const filter = shownRiichiFilter(client);
        QVERIFY(filter);
        QTest::mouseClick(filter, Qt::LeftButton);
        QTest::mouseClick(filter, Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitFor([&] {
        return tablePage(client) && tablePage(client)->tableInfo().id == tableId && tablePage(client)->seatedWindow()->isVisible();
    }, settleMs));
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(seat->isUnasked() && seat->staysOutside());
    QCOMPARE(KeyRouter::instance().boxInFront(client.window.get()), seat);
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isVisible());

    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isVisible());
    // The join answered, his click on the box puts the keyboard there, and Return takes him in.
    QVERIFY(syncWithServer(client));
    QTest::mouseClick(seat, Qt::LeftButton, {}, QPoint(seat->width() / 2, 10));
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
}

// A tournament's table (here a robot table the player sits at) gets its next round while the player joins another
// table: "New tournament round" comes while his seat box there, which he asked for, shows. It waits its turn: it
// neither covers the seat box nor takes its keys, and Return presses Play. A beat after, it shows on the table in
// front, stays in sight in the lobby and at the tournament's table, and Yes there answers it.
void TestPageBoxes::tournamentQuestionStaysInSight()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    const qint32 tournamentId = listedChampionship(client);
    QVERIFY(tournamentId > 0);
    std::vector<qint32> free;
    for (const auto& table : client.service.lobbyTables())
        if (table.lobby_path.find("Classic") != std::string::npos && table.seated < table.capacity
            && !LocalGameService::stakeOf(table))
            free.push_back(table.table_id);
    QVERIFY(free.size() >= 2);
    const qint32 tournamentTable = free[0];
    const qint32 joined = free[1];
    QCOMPARE(joinRobotTable(client, tournamentTable), tournamentTable);
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client)->seatedWindow()->isVisible(); }, settleMs));
    pressKey(client, Qt::Key_Return);
    asThePlayer([&] { client.window->joinTable(joined); });
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client) && tablePage(client)->tableInfo().id == joined; }, settleMs));
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    QCOMPARE(client.window->focusWidget(), seat->findChild<QPushButton*>(QStringLiteral("playButton")));

    asTheClient([&] { client.window->onTournamentTableJoined(tournamentId, tournamentTable, 0); });
    const QString title = QStringLiteral("New tournament round - Local Championship");
    const auto question = [&]() -> MsgBox* {
        for (MsgBox* box : client.window->findChildren<MsgBox*>())
            if (box->windowTitle() == title)
                return box;
        return nullptr;
    };
    QVERIFY(question());
    QVERIFY(!question()->isVisible());
    client.server.clearReceivedFrames();
    pressKey(client, Qt::Key_Return);
    QVERIFY(seat->isHidden());
    QVERIFY(syncWithServer(client));
    QVERIFY(readySent(client));
    QVERIFY(question() && !question()->isVisible());
    client.keyClock.advance(1000);
    QVERIFY(question() && seenAtItsCentre(client.window.get(), question()));

    QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    QVERIFY(!tablePage(client));
    QVERIFY(question() && seenAtItsCentre(client.window.get(), question()));
    QTest::mouseClick(tableButton(client, tournamentTable), Qt::LeftButton);
    QCOMPARE(tablePage(client)->tableInfo().id, tournamentTable);
    QVERIFY(question() && seenAtItsCentre(client.window.get(), question()));
    QTest::mouseClick(question()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !question(); }, settleMs));
    QCOMPARE(tablePage(client)->tableInfo().id, tournamentTable);
}

// The player is on the lobby's EMA Riichi filter (he clicked it twice: it is ticked) when his tournament's table
// gets its next round; he answers Yes and types at the table. The keyboard went with him to the table's page (or,
// with nothing there to type into, to no widget): his Space leaves the lobby's filter ticked, and neither the lobby
// nor the top bar's buttons take a key.
void TestPageBoxes::keysAtATableNeverActOnTheLobby()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots(11));
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    const qint32 tournamentId = listedChampionship(client);
    QVERIFY(tournamentId > 0);
    const qint32 tournamentTable = coveredClassicTable(client);
    QCOMPARE(joinRobotTable(client, tournamentTable), tournamentTable);
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client)->seatedWindow()->isVisible(); }, settleMs));
    QVERIFY(syncWithServer(client));
    pressKey(client, Qt::Key_Return);
    QVERIFY(tablePage(client)->seatedWindow()->isHidden());
    QTest::mouseClick(client.child<QPushButton>("lobbyButton"), Qt::LeftButton);
    QTabBar* const tabs = client.child<UTabWidget>("mainTabs")->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PlayTab).center());
    QCheckBox* const filter = shownRiichiFilter(client);
    QVERIFY(filter && filter->isChecked());
    QTest::mouseClick(filter, Qt::LeftButton);
    QTest::mouseClick(filter, Qt::LeftButton);
    QVERIFY(filter->isChecked());
    QCOMPARE(client.window->focusWidget(), filter);

    asTheClient([&] { client.window->onTournamentTableJoined(tournamentId, tournamentTable, 0); });
    MsgBox* const question = newestBoxTitled(client, QStringLiteral("New tournament round - Local Championship"));
    QVERIFY(question);
    QTest::mouseClick(question->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return tablePage(client) && tablePage(client)->tableInfo().id == tournamentTable; }, settleMs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type(client, QStringLiteral("hi there"));
    QVERIFY(filter->isChecked());
    QVERIFY(tablePage(client));
    QWidget* const focus = client.window->focusWidget();
    QVERIFY(!focus || tablePage(client)->isAncestorOf(focus));
}

// Seated at a table during a hand, the player clicks the side bar's Leave; while that question shows, the client asks
// whether to rejoin another table of his, which waits its turn. He answers No: the rejoin question comes a beat after,
// outside his keyboard; Escape a moment after it came answers nothing, after his pause it declines it.
void TestPageBoxes::questionInItsTurnAnswersEscapeAfterThePause()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    QVERIFY(dealHand(client, serviceClock, tableId));
    auto* const leaveButton = tablePage(client)->sideBar()->findChild<QPushButton*>(QStringLiteral("leaveButton"));
    QVERIFY(leaveButton && leaveButton->isVisible() && leaveButton->isEnabled());
    const QList<MsgBox*> before = client.window->findChildren<MsgBox*>();
    QTest::mouseClick(leaveButton, Qt::LeftButton);
    const auto newBox = [&](const QList<MsgBox*>& old) -> MsgBox* {
        for (MsgBox* box : client.window->findChildren<MsgBox*>())
            if (!old.contains(box))
                return box;
        return nullptr;
    };
    const QPointer<MsgBox> leave = newBox(before);
    QVERIFY(leave && hasKeyboard(client.window.get(), leave));
    TableInfo other;
    other.id = coveredClassicTable(client) == tableId ? tableId + 1 : coveredClassicTable(client);
    const QList<MsgBox*> withLeave = client.window->findChildren<MsgBox*>();
    asTheClient([&] { client.window->onAskAboutTable(other.id, TableRecords::Question::Rejoin, other); });
    const QPointer<MsgBox> question = newBox(withLeave);
    QVERIFY(question && question->isHidden());

    client.keyClock.advance(1000);
    QTest::mouseClick(leave->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::No), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !leave; }, 5000));
    QVERIFY(question && question->isHidden());
    client.keyClock.advance(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QVERIFY(question && question->isVisible());
    QVERIFY(question->staysOutside() && !hasKeyboard(client.window.get(), question));
    QVERIFY(tablePage(client)->isAncestorOf(client.window->focusWidget()));
    pressKey(client, Qt::Key_Escape);
    QVERIFY(question && question->isVisible());
    client.pauseTyping();
    pressKey(client, Qt::Key_Return);
    QVERIFY(question && question->isVisible());
    client.pauseTyping();
    pressKey(client, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !question; }, 5000));
    QVERIFY(client.window->findChild<GameController*>()->hasTable(tableId));
}

// The deposit page in the client's browser, its "Add $10" focused in the page: Space presses it, as Return does, and
// adds $10 to the balance.
void TestPageBoxes::spaceOnAButtonOfTheBrowsersPagePressesIt()
{
    FakeWebHost host;
    QVERIFY(host.start());
    Client client(QStringLiteral("127.0.0.1:%1").arg(host.port()), serviceClock);
    LocalWebPages pages(host, client.service);
    QVERIFY(logInToLobby(client));
    client.window->activateWindow();
    const qint64 balance = client.service.balance();
    const QPointer<MahjongDialog> browser = openCover(client, QStringLiteral("deposit page"));
    QVERIFY(browser && hasKeyboard(client.window.get(), browser));
    client.pauseTyping();
    pressKey(client, Qt::Key_Space);
    QVERIFY(QTest::qWaitFor([&] { return client.service.balance() == balance + 1000; }, settleMs));
}

// At the seat box after his join, the keyboard in it, the player presses Escape: as a dialog's Escape, it gives the
// box's cancel answer, Leave, and the seat is given up.
void TestPageBoxes::escapeAtTheSeatBoxLeavesTheSeat()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    QVERIFY(sitDown(client) > 0);
    SeatedWindow* const seat = tablePage(client)->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible() && hasKeyboard(client.window.get(), seat); }, settleMs));
    QVERIFY(syncWithServer(client));
    client.server.clearReceivedFrames();
    QSignalSpy left(seat, &SeatedWindow::leaveButtonClicked);
    client.pauseTyping();
    pressKey(client, Qt::Key_Escape);
    QCOMPARE(left.size(), 1);
    QVERIFY(syncWithServer(client));
    QVERIFY(!readySent(client));
}

// Seated at a table, the player has its claim box and its seat box (offered again by the server) before him, both
// running on a clock, when the client asks whether to rejoin another table of his: the question keeps clear of both,
// stepping aside or waiting hidden while they show, and shows once they are gone.
void TestPageBoxes::questionKeepsClearOfTheClaimBox()
{
    Client client(QStringLiteral("www.example"), serviceClock);
    const qint32 tableId = sitDown(client);
    QVERIFY(tableId > 0);
    GameWindow* const game = tablePage(client);
    SeatedWindow* const seat = game->seatedWindow();
    QVERIFY(QTest::qWaitFor([&] { return seat->isVisible(); }, settleMs));
    // Offered again by the server: the seat box came by itself, and no box the player asked for shows.
    asTheClient([&] {
        seat->hide();
        game->onAreYouReady(TimeSpan(), true);
    });
    QVERIFY(seat->isVisible() && seat->isUnasked());
    asTheClient([&] { game->showMeldSuggestion({{PONG, tile(std::uint8_t(4))}}, 2, tile(std::uint8_t(4)), TimeSpan()); });
    MeldAuction* const claim = game->currentMeldAuction();
    QVERIFY(claim && claim->isVisible());
    TableInfo other;
    other.id = coveredClassicTable(client) == tableId ? tableId + 1 : coveredClassicTable(client);
    asTheClient([&] { client.window->onAskAboutTable(other.id, TableRecords::Question::Rejoin, other); });
    QPointer<MsgBox> question;
    for (MsgBox* box : client.window->findChildren<MsgBox*>())
        if (box->windowTitle() == QLatin1String("Rejoin Table"))
            question = box;
    QVERIFY(question);
    const auto clear = [&] {
        for (const QWidget* clocked : std::initializer_list<const QWidget*>{seat, claim})
            if (question->isVisible() && clocked->isVisible()
                && question->geometry().intersects(QRect(clocked->mapTo(client.window.get(), QPoint(0, 0)), clocked->size())))
                return false;
        return true;
    };
    QVERIFY(clear());
    QVERIFY(question->isHidden() || client.window->rect().contains(question->geometry()));

    asTheClient([&] { claim->hide(); });
    QVERIFY(clear());
    asTheClient([&] { seat->hide(); });
    QVERIFY(question && question->isVisible());
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestPageBoxes>(argc, argv);
}
#include "tst_page_boxes.moc"
