// The lobby and the tournaments as a player meets them, through the main window against the local
// service: a double click joins the table pressed while the lobby moves, the table under a resting pointer
// keeps its place, a double click just after a sort joins the table seen, a registration outlives a
// restart of the client, a refused registration is told, a break between rounds counts down to no hand,
// a hand that would come after its round's end waits for the next round, a tournament ends after its last
// round, a refusal because the player sits there already is told, the strip shows the open tables' whole
// names, and Ctrl+F toggles full screen wherever the player is.
#include "test_main.h"

#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "main_window_fixture.h"
#include "robot_table.h"
#include "web_engine_environment.h"
#include "window_input.h"

#include "app/mahjong_application.h"
#include "app/tab_widget.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "game_window/selector_button.h"
#include "game_window/table_selector.h"
#include "game_window/washout_window.h"
#include "lobby/item_roles.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_tree_view.h"
#include "lobby/table_model.h"
#include "main_window/local_www_scheme_handler.h"
#include "protocol/platform_protocol.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QtTest>

#include <algorithm>

using namespace mahjong::test;
namespace pp = platform_protocol;

// One row's course, with its checks.
using Scenario = void (*)();
Q_DECLARE_METATYPE(Scenario)

namespace {

// What the client asked of tables, in order: "join <id>" or "watch <id>".
QStringList tableRequests(const Client& client)
{
    QStringList sent;
    for (const message_t& frame : client.server.receivedFrames()) {
        if (frame.front() == pp::join_table_packet::class_id)
            sent << QStringLiteral("join %1").arg(read<pp::join_table_packet>(frame).table_id);
        if (frame.front() == pp::watch_table_packet::class_id)
            sent << QStringLiteral("watch %1").arg(read<pp::watch_table_packet>(frame).table_id);
    }
    return sent;
}

GameController* games(const Client& client)
{
    return client.window->findChild<GameController*>();
}

QWidget* frontPage(const Client& client)
{
    return client.child<QStackedWidget>("loggedInStack")->currentWidget();
}

// A Classic table of the lobby without money and with a free seat, where the service seats the player.
qint32 freeClassicSeat(const Client& client)
{
    for (const pp::table_snapshot_packet& table : client.service.lobbyTables())
        if (table.lobby_path.rfind("101/Regular/Classic", 0) == 0 && table.seated < table.capacity
            && !LocalGameService::stakeOf(table))
            return table.table_id;
    return -1;
}

// The count-down below the top bar shows the event of that text (its time filled in).
bool countsDown(const Client& client, const QString& text)
{
    return mahjong::test::waitFor(
        [&] {
            const ComingEventPopup* popup = shownCountDown(client);
            return popup && popup->text().startsWith(text) && popup->text().size() > text.size();
        },
        settleMs);
}

// A session against a service whose clock the test moves, the client's server time following it, its
// robots acting only as the clock moves.
struct TournamentSession
{
    TournamentSession() { client.service.setRobotPlay(stillRobots()); }

    TournamentsController* tournaments() const { return client.window->findChild<TournamentsController*>(); }
    TournamentInfo open() const { return tournaments()->model()->tournament(client.service.openTournamentId()); }
    GameModel* model() const { return games(client)->model(table); }
    RobotTable* robots() const { return client.service.robotTable(table); }

    // Logged in, registered for "Local Open" and seated at its table at its start, the table's page in
    // front and its first hand dealt.
    bool seatedInAHand()
    {
        if (!logInToLobby(client) || !seatedAtTheTournament(client, clock)
            || !mahjong::test::waitFor([&] { return games(client)->window(table); }, settleMs))
            return false;
        asThePlayer([&] { client.window->onTableClicked(table); });
        for (int step = 0; step < 8 && !(model() && model()->isHandInPlay()); ++step) {
            if (!syncWithServer(client))
                return false;
            clock.advance(stillRobotPauseMs);
        }
        return mahjong::test::waitFor([&] { return model() && model()->isHandInPlay(); }, settleMs);
    }

    // The clock moves to just before the end of the round (from 0), and the hand under way is played out
    // past it, the player's turns timed out; whether it ended.
    bool handPlayedOutPastTheEndOf(int round)
    {
        const TournamentInfo plan = open();
        clock.setNow(plan.roundStarts.at(round).addSecs(plan.roundLengths.at(round) - 1));
        for (int step = 0; step < 600 && robots() && robots()->isHandInPlay(); ++step) {
            robots()->expireTimeToAct();
            clock.advance(stillRobotPauseMs);
            if (!syncWithServer(client))
                return false;
        }
        return (!robots() || !robots()->isHandInPlay()) && syncWithServer(client);
    }

    // The hand under way is played out with the clock held at a time, the player's turns timed out: it ends
    // then.
    bool handPlayedOutAt(const QDateTime& time)
    {
        for (int step = 0; step < 600 && robots() && robots()->isHandInPlay(); ++step) {
            clock.setNow(time.addMSecs(-stillRobotPauseMs));
            robots()->expireTimeToAct();
            clock.advance(stillRobotPauseMs);
            if (!syncWithServer(client))
                return false;
        }
        return robots() && !robots()->isHandInPlay() && syncWithServer(client);
    }

    // The end of a round (from 0) of "Local Open".
    QDateTime roundEnd(int round) const
    {
        const TournamentInfo plan = open();
        return plan.roundStarts.at(round).addSecs(plan.roundLengths.at(round));
    }

    SettableClock clock{QDateTime::currentDateTimeUtc()};
    ServerTimeOn serverTime{clock};
    Client client{QStringLiteral("www.example"), clock};
    const qint32 table = LocalGameService::tournamentRobotTableId;
};

// ---- the rows

// The lobby's list in front, timed by the clock of the player's inputs, with a table to aim at: a free Classic
// table below the first row, where the service seats the player, and a table below it that a lobby step fills
// up, so that the list moves it above the one aimed at.
struct LobbyAim
{
    explicit LobbyAim(Client& client) : client(client)
    {
        asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(1); });
        view = client.child<LobbyTreeView>("lobbyTreeView");
        view->setClock(client.keyClock);
        TableModel* tables = client.window->findChild<LobbyController*>()->tableModel();
        const QAbstractItemModel* rows = view->model();
        int aimedRow = -1;
        for (int row = 1; row < rows->rowCount() && aimedRow < 0; ++row) {
            const TableInfo& info = tables->tableInfo(idAt(row));
            if (info.ruleset == Ruleset::Classic && !tables->isTableFull(info.id) && info.value.isFree())
                aimedRow = row;
        }
        if (aimedRow <= 0)
            return;
        int fillingRow = aimedRow + 1;
        while (fillingRow < rows->rowCount() && tables->isTableFull(idAt(fillingRow)))
            ++fillingRow;
        if (fillingRow >= rows->rowCount())
            return;
        aimed = idAt(aimedRow);
        filling = idAt(fillingRow);
        at = view->visualRect(rows->index(aimedRow, 0)).center();
    }

    bool found() const { return view->isVisible() && aimed > 0 && filling > 0; }
    qint32 idAt(int row) const { return view->model()->index(row, 0).data(TableIdRole).toInt(); }
    // The table the list shows at the point aimed at.
    qint32 shownAt() const { return view->indexAt(at).data(TableIdRole).toInt(); }
    // A lobby step: players sit down at the filling table until it is full.
    bool fillUp() const
    {
        client.service.setSeatedCount(filling, 4);
        return syncWithServer(client);
    }
    // The player's double click on the table aimed at joined it, and its page is in front.
    bool joined() const
    {
        if (!mahjong::test::waitFor([&] { return !tableRequests(client).isEmpty(); }, settleMs))
            return false;
        if (tableRequests(client) != QStringList{QStringLiteral("join %1").arg(aimed)}) {
            qWarning().noquote() << "sent:" << tableRequests(client).join(u',') << "aimed at" << aimed;
            return false;
        }
        return mahjong::test::waitFor(
            [&] { return games(client)->window(aimed) && frontPage(client) == games(client)->window(aimed); }, settleMs);
    }

    Client& client;
    LobbyTreeView* view = nullptr;
    qint32 aimed = -1;
    qint32 filling = -1;
    QPoint at;
    WindowInput player{client.window.get(), client.keyClock};
};

// Mended: a lobby step between the two clicks of a double click moved another table under the pointer,
// and the double click seated the player there.
void doubleClickAcrossALobbyStep()
{
    Client client;
    QVERIFY(logInToLobby(client));
    LobbyAim lobby(client);
    QVERIFY(lobby.found());
    const quint64 stamp = lobby.player.stampIn(0);
    lobby.player.click(lobby.view->viewport(), lobby.at, stamp);
    lobby.player.deliver();
    QVERIFY(lobby.fillUp());
    lobby.player.secondClick(lobby.view->viewport(), lobby.at, stamp + 150);
    lobby.player.deliver();
    QVERIFY(lobby.joined());
}

// Mended: while the pointer rested on a table (its tooltip showing), a lobby step sorted another table under
// it, and the player's double click joined that one.
void restingPointerKeepsTheTableAimedAt()
{
    Client client;
    QVERIFY(logInToLobby(client));
    LobbyAim lobby(client);
    QVERIFY(lobby.found());
    lobby.player.move(lobby.view->viewport(), lobby.at, lobby.player.stampIn(0));
    lobby.player.deliver();
    QVERIFY(lobby.fillUp());
    // The filling table shows its new count where it was; the table aimed at stays under the pointer.
    QCOMPARE(lobby.shownAt(), lobby.aimed);
    const QAbstractItemModel* rows = lobby.view->model();
    int fillingRow = 0;
    while (fillingRow < rows->rowCount() && lobby.idAt(fillingRow) != lobby.filling)
        ++fillingRow;
    QVERIFY(fillingRow > lobby.view->indexAt(lobby.at).row());
    QCOMPARE(rows->index(fillingRow, TableModel::PlayersColumn).data().toString(), QStringLiteral("4/4"));
    // The player looks for a while, then double-clicks.
    client.keyClock.advance(5000);
    lobby.player.doubleClick(lobby.view->viewport(), lobby.at, lobby.player.stampIn(0));
    lobby.player.deliver();
    QVERIFY(lobby.joined());
}

// Mended: a lobby step sorted the list 30 ms before the player's double click, which joined the table that
// came under the pointer rather than the one he saw there.
void sortJustBeforeADoubleClickJoinsTheTableSeen()
{
    Client client;
    QVERIFY(logInToLobby(client));
    LobbyAim lobby(client);
    QVERIFY(lobby.found());
    QVERIFY(lobby.fillUp());
    QVERIFY(lobby.shownAt() != lobby.aimed);
    client.keyClock.advance(30);
    lobby.player.move(lobby.view->viewport(), lobby.at, lobby.player.stampIn(0));
    lobby.player.doubleClick(lobby.view->viewport(), lobby.at, lobby.player.stampIn(0));
    lobby.player.deliver();
    QVERIFY(lobby.joined());
}

// Mended: the local service told the registrations after the tournaments, whose rows the client had made
// unmarked by then: after a restart Register was offered again and the top bar counted down nothing.
void registrationOutlivesARestart()
{
    SettableClock clock(QDateTime::currentDateTimeUtc());
    const ServerTimeOn serverTime(clock);
    Client client(QStringLiteral("www.example"), clock);
    QVERIFY(logInToLobby(client));
    QVERIFY(registerForTheOpenTournament(client));
    QVERIFY(restartWindow(client));
    QVERIFY(logInToLobby(client));

    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    QVERIFY(mahjong::test::waitFor([&] { return tournaments->model()->hasTournament(open); }, settleMs));
    QVERIFY(tournaments->model()->tournament(open).is_registered);
    QVERIFY(countsDown(client, QStringLiteral("You are registered for tournament starting in")));
}

// Mended: a registration the server refused because the player is registered already told nothing.
void refusedRegistrationIsTold()
{
    Client client;
    QVERIFY(logInToLobby(client));
    QVERIFY(registerForTheOpenTournament(client));
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    // As a page that still offers Register does.
    asThePlayer([&] { tournaments->onTournamentRegister(open); });
    QVERIFY(mahjong::test::waitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }, settleMs));
    const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::Ok);
    QCOMPARE(box.title, QStringLiteral("Join tournament"));
    QCOMPARE(box.text, QStringLiteral("You are already registered for tournament Local Open."));
    QVERIFY(tournaments->model()->tournament(open).is_registered);
}

// The board of the hand just ended at the tournament table, once it shows: the score board or the washout.
QWidget* shownBoard(const TournamentSession& session)
{
    GameWindow* page = games(session.client)->window(session.table);
    auto* scores = page->findChild<ScoreBoard*>();
    auto* washout = page->findChild<WashoutWindow*>();
    if (!mahjong::test::waitFor([&] { return scores->isVisible() || washout->isVisible(); }, settleMs))
        return nullptr;
    return scores->isVisible() ? static_cast<QWidget*>(scores) : washout;
}

// The board counts down to no hand, and asks nobody to be ready.
bool countsDownNothing(const QWidget* board)
{
    const auto shows = [board](const char* name) {
        const auto* widget = board->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisibleTo(board);
    };
    return !shows("nextRoundLabel") && !shows("nextRoundTimer") && !shows("readyPushButton");
}

// Mended: the hand that ended after its round's end was followed by a ready question, whose count-down
// ran to a hand that the next round deals minutes later.
void breakCountsDownToNoHand()
{
    TournamentSession session;
    QVERIFY(session.seatedInAHand());
    QVERIFY(session.handPlayedOutPastTheEndOf(0));
    QWidget* board = shownBoard(session);
    QVERIFY(board);
    // A while into the break: still no hand, and nothing counts down to one.
    session.clock.advance(60 * 1000);
    QVERIFY(syncWithServer(session.client));
    QVERIFY(!session.model()->isHandInPlay());
    QVERIFY(countsDownNothing(board));
    // The top bar says when play resumes.
    QVERIFY(countsDown(session.client, QStringLiteral("Next tournament round starts in")));
}

// Mended: a hand that ended shortly before its round's end was followed by the ready question, whose count-down
// ran past the end, and the next hand was dealt after it, in the break.
void handThatWouldStartAfterTheRoundsEndWaits()
{
    TournamentSession session;
    // Two minutes to get ready: the hand after one that ends a minute before the round's end could come after it.
    LocalGameService::RobotPlay play = stillRobots();
    play.readyTimeMs = 2 * 60 * 1000;
    session.client.service.setRobotPlay(play);
    QVERIFY(session.seatedInAHand());
    QVERIFY(session.handPlayedOutAt(session.roundEnd(0).addSecs(-60)));
    QWidget* board = shownBoard(session);
    QVERIFY(board);
    QVERIFY(countsDownNothing(board));
    // As long as the ready question would have waited and the robots with it: into the break, and no hand.
    session.clock.advance(play.readyTimeMs + 10 * stillRobotPauseMs);
    QVERIFY(syncWithServer(session.client));
    QVERIFY(session.clock.currentDateTimeUtc() > session.roundEnd(0));
    QVERIFY(!session.robots()->isHandInPlay());
    QVERIFY(!session.model()->isHandInPlay());
    QVERIFY(countsDownNothing(board));
    QVERIFY(countsDown(session.client, QStringLiteral("Next tournament round starts in")));
}

// Mended: nothing ended a tournament after its last round: it stayed "Playing", and the page stayed
// seated at a table that dealt no more.
void lastRoundEndsTheTournament()
{
    TournamentSession session;
    QVERIFY(session.seatedInAHand());
    QVERIFY(session.handPlayedOutPastTheEndOf(2));
    GameWindow* page = games(session.client)->window(session.table);
    auto* roundScores = page->findChild<RoundScoreBoard*>();
    QVERIFY(mahjong::test::waitFor([&] { return roundScores->isVisible(); }, settleMs));
    QVERIFY(mahjong::test::waitFor([&] { return session.open().status == TournamentInfo::Done; }, settleMs));

    asThePlayer([&] { roundScores->findChild<QPushButton*>(QStringLiteral("closeButton"))->click(); });
    QVERIFY(mahjong::test::waitFor([&] { return !games(session.client)->tableState(session.table); }, settleMs));
    QCOMPARE(frontPage(session.client), session.client.child<QWidget>("lobbyWidget"));
    // Its standings follow.
    QVERIFY(mahjong::test::waitFor([&] { return session.client.window->findChild<QWidget*>(QStringLiteral("detailmtt1")); },
                            settleMs));
}

// Mended: the record of a tournament table whose page the player closed during the last round stayed for
// good, as nothing ended the tournament.
void pageLeftBeforeTheEndLeavesNoRecord()
{
    TournamentSession session;
    QVERIFY(session.seatedInAHand());
    asThePlayer([&] { games(session.client)->onLeave(session.table); });
    QVERIFY(mahjong::test::waitFor([&] { return !games(session.client)->window(session.table); }, settleMs));
    QVERIFY(session.handPlayedOutPastTheEndOf(2));
    QVERIFY(mahjong::test::waitFor([&] { return !games(session.client)->tableState(session.table); }, settleMs));
    QVERIFY(!session.client.service.robotTable(session.table));
}

// Mended: Yes to an invitation to the table where the player sits already (his seat kept across a restart) went as a
// watch, which the server refused, and the client showed nothing new.
void invitationWhereHeSitsBringsTheTable()
{
    SettableClock clock(QDateTime::currentDateTimeUtc());
    Client client(QStringLiteral("www.example"), clock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    const qint32 id = freeClassicSeat(client);
    QCOMPARE(joinRobotTable(client, id), id);
    QVERIFY(dealHand(client, clock, id));
    QVERIFY(restartWindow(client));
    QVERIFY(logInToLobby(client));
    QVERIFY(mahjong::test::waitFor([&] { return boxesTitled(client, QStringLiteral("Rejoin Table")).size() == 1; }, settleMs));

    // The invitation waits its turn behind the question he reads; Yes to the question brings the table, and the
    // invitation comes with the lobby.
    client.service.invite(id, LocalGameService::demoInviter());
    QVERIFY(syncWithServer(client));
    QVERIFY(boxesTitled(client, QStringLiteral("Table invitation")).isEmpty());
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, QStringLiteral("Rejoin Table"));
    QVERIFY(mahjong::test::waitFor([&] { return games(client)->window(id) && frontPage(client) == games(client)->window(id); },
                            settleMs));
    client.keyClock.advance(1000);
    asThePlayer([&] { client.window->onTableClicked(-1); });
    QVERIFY(mahjong::test::waitFor([&] { return boxesTitled(client, QStringLiteral("Table invitation")).size() == 1; },
                            settleMs));
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Yes).title, QStringLiteral("Table invitation"));
    QVERIFY(mahjong::test::waitFor([&] { return games(client)->window(id) && frontPage(client) == games(client)->window(id); },
                            settleMs));
    QVERIFY(boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty());
    QVERIFY(games(client)->model(id)->isOwnPlayerSeated());
}

// Mended: the strip's buttons shortened the names of the open tables to eight characters ("Cla... #1") with
// room to spare beside them: the top bar shows them whole.
void stripShowsWholeNames()
{
    SettableClock clock(QDateTime::currentDateTimeUtc());
    Client client(QStringLiteral("www.example"), clock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(logInToLobby(client));
    QList<qint32> joined;
    for (const pp::table_snapshot_packet& table : client.service.lobbyTables())
        if (joined.size() < 2 && table.lobby_path.rfind("101/Regular/Classic", 0) == 0 && table.seated < table.capacity
            && !LocalGameService::stakeOf(table))
            joined << joinRobotTable(client, table.table_id);
    QCOMPARE(joined.size(), 2);
    QVERIFY(!joined.contains(-1));
    TableModel* tables = client.window->findChild<LobbyController*>()->tableModel();
    auto* strip = client.child<TableSelector>("tableSelector");
    const auto* group = strip->findChild<QButtonGroup*>();
    for (const qint32 id : joined) {
        const QString name = tables->tableNameForId(id);
        QVERIFY(name.size() > SelectorButton::shortestName);
        QVERIFY(mahjong::test::waitFor([&] { return group->button(id) && group->button(id)->text() == name; }, settleMs));
    }
    QVERIFY(!strip->findChild<QWidget*>(QStringLiteral("selectorRight"))->isVisible());
}

// Ctrl+F, twice, at the focus widget: the window goes full screen and back (or the other way), and the
// keyboard stays where the player types.
void ctrlFToggles(Client& client, QWidget* focus)
{
    client.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(client.window.get()));
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    auto* button = client.child<QPushButton>("toggleFullscreenButton");
    const bool before = client.window->isFullScreen();
    const QString text = button->text();
    QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(mahjong::test::waitFor([&] { return client.window->isFullScreen() != before; }, settleMs));
    QVERIFY(button->text() != text);
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(mahjong::test::waitFor([&] { return client.window->isFullScreen() == before; }, settleMs));
    QCOMPARE(button->text(), text);
}

// Mended, in every Ctrl+F row: the button's text replaced its shortcut.
void ctrlFInTheLobbyList()
{
    Client client;
    QVERIFY(logInToLobby(client));
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(1); });
    ctrlFToggles(client, client.child<LobbyTreeView>("lobbyTreeView"));
}

void ctrlFInTheLobbyChat()
{
    const LocalChatCredential credential = LocalChatCredential::generate();
    LocalChatService chat(credential);
    QString error;
    QVERIFY2(chat.startAndWait(30000, &error), qPrintable(error));
    Client client;
    client.service.setChat(chat.chatServer(), credential);
    QVERIFY(logInToLobby(client));
    QLineEdit* field = lobbyChatField(client);
    QVERIFY(field);
    ctrlFToggles(client, field);
}

void ctrlFAtATable()
{
    Client client;
    QVERIFY(logInToLobby(client));
    const qint32 id = freeClassicSeat(client);
    QCOMPARE(joinRobotTable(client, id), id);
    QWidget* focus = QApplication::focusWidget();
    ctrlFToggles(client, focus && focus->window() == client.window.get() ? focus : games(client)->window(id));
}

void ctrlFInJapanese()
{
    Client client(QStringLiteral("www.example"), Clock::system(), QStringLiteral("ja"));
    QVERIFY(logInToLobby(client));
    asThePlayer([&] { client.child<UTabWidget>("mainTabs")->setCurrentIndex(1); });
    ctrlFToggles(client, client.child<LobbyTreeView>("lobbyTreeView"));
}

}  // namespace

class TestMainWindowLobbyAndTournaments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QSettings().clear();
    }
    void init() { QSettings().clear(); }
    void asThePlayerMeetsThem_data();
    void asThePlayerMeetsThem();
};

void TestMainWindowLobbyAndTournaments::asThePlayerMeetsThem_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow("a double click across a lobby step joins the table pressed") << &doubleClickAcrossALobbyStep;
    QTest::newRow("a resting pointer keeps the table aimed at") << &restingPointerKeepsTheTableAimedAt;
    QTest::newRow("a sort just before a double click joins the table seen") << &sortJustBeforeADoubleClickJoinsTheTableSeen;
    QTest::newRow("a registration outlives a restart") << &registrationOutlivesARestart;
    QTest::newRow("a registration refused as made already is told") << &refusedRegistrationIsTold;
    QTest::newRow("a break between rounds counts down to no hand") << &breakCountsDownToNoHand;
    QTest::newRow("a hand that would start after the round's end waits") << &handThatWouldStartAfterTheRoundsEndWaits;
    QTest::newRow("the last round ends the tournament") << &lastRoundEndsTheTournament;
    QTest::newRow("a page left before the end leaves no record") << &pageLeftBeforeTheEndLeavesNoRecord;
    QTest::newRow("Yes to an invitation where he sits brings the table") << &invitationWhereHeSitsBringsTheTable;
    QTest::newRow("the strip shows the open tables' whole names") << &stripShowsWholeNames;
    QTest::newRow("Ctrl+F in the lobby list") << &ctrlFInTheLobbyList;
    QTest::newRow("Ctrl+F in the lobby chat's field") << &ctrlFInTheLobbyChat;
    QTest::newRow("Ctrl+F at a table") << &ctrlFAtATable;
    QTest::newRow("Ctrl+F in Japanese") << &ctrlFInJapanese;
}

void TestMainWindowLobbyAndTournaments::asThePlayerMeetsThem()
{
    QFETCH(Scenario, scenario);
    scenario();
}

int main(int argc, char** argv)
{
    // The main window's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<MahjongApplication, TestMainWindowLobbyAndTournaments>(argc, argv);
}

#include "tst_main_window_lobby_and_tournaments.moc"
