// The main window's tables against the loopback game server, logged in through the form: the rules
// of joining and watching, the server's refusals and their boxes with the questions' requests, the
// tables reported at login and their questions, the rejoin after a watch of a seated table, the
// tournament tables, filtered joins, and answers that come after their table has gone.
#include "test_main.h"

#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "lobby_samples.h"
#include "log_capture.h"
#include "main_window_fixture.h"
#include "param_samples.h"
#include "settable_clock.h"
#include "web_engine_environment.h"

#include "app/tab_widget.h"
#include "base/settings.h"
#include "chat/conference_widget.h"
#include "connection/localization_db.h"
#include "game_controller/game_controller.h"
#include "game_window/selector_button.h"
#include "game_window/table_selector.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "main_window/leaving_window.h"
#include "main_window/local_www_scheme_handler.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/table_request_handler.h"
#include "tournaments/tournament_detail_dialog.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <chrono>

using namespace mahjong::test;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

constexpr auto Yes = QDialogButtonBox::Yes;
constexpr auto No = QDialogButtonBox::No;
constexpr auto Ok = QDialogButtonBox::Ok;
constexpr auto NoButton = QDialogButtonBox::NoButton;
const QDialogButtonBox::StandardButtons yesNo = Yes | No;

// How many wait cursors are pushed.
int cursorDepth()
{
    int depth = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++depth;
    }
    for (int k = 0; k < depth; ++k)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return depth;
}

void clearCursors()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// A table outside the lobby's subscriptions and without a localized name.
pp::table_snapshot_packet strayTable(std::int32_t id, int gameType = 2)
{
    TableSample sample;
    sample.id = id;
    sample.path = "101/Elsewhere";
    sample.gameType = gameType;
    return sample.snapshot();
}

// The window logged in through the form, the lobby's 36 tables listed and no request pending.
struct Tables : Client
{
    using Client::Client;

    // offLobby: the tables the service took off its lobby, which its lists may lack.
    bool logIn(int offLobby = 0)
    {
        service.setLobbyInterval(0);
        if (!loginButton()->isEnabled() && !reachLoginStep())
            return false;
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        const int listed = int(service.lobbyTables().size()) - offLobby;
        return QTest::qWaitFor([&] { return tables()->rowCount() >= listed; }, 10000) &&
               QTest::qWaitFor([] { return !QApplication::overrideCursor(); });
    }

    TableModel* tables() const { return window->findChild<LobbyController*>()->tableModel(); }
    GameController* games() const { return window->findChild<GameController*>(); }
    TableSelector* selector() const { return child<TableSelector>("tableSelector"); }
    QWidget* frontPage() const { return child<QStackedWidget>("loggedInStack")->currentWidget(); }

    const pp::table_snapshot_packet& lobbyTable(bool full) const
    {
        const auto& lobby = service.lobbyTables();
        return *std::find_if(lobby.begin(), lobby.end(),
                             [full](const auto& t) { return (t.seated == t.capacity) == full; });
    }

    // Every join request sent for the table, by seat.
    QList<int> joinsSent(std::int32_t tableId) const
    {
        QList<int> seats;
        for (const message_t& frame : server.receivedFrames())
            if (frame.front() == pp::join_table_packet::class_id) {
                const auto join = read<pp::join_table_packet>(frame);
                if (join.table_id == tableId)
                    seats << join.seat;
            }
        return seats;
    }
    int watchesSent(std::int32_t tableId) const
    {
        return int(std::count_if(server.receivedFrames().begin(), server.receivedFrames().end(), [&](const message_t& f) {
            return f.front() == pp::watch_table_packet::class_id && read<pp::watch_table_packet>(f).table_id == tableId;
        }));
    }
    // The web pages asked for.
    QList<int> pagesAsked() const
    {
        QList<int> pages;
        for (const message_t& frame : server.receivedFrames()) {
            message_t inner;
            if (frame.front() == pp::service_transport_packet::class_id)
                inner = read<pp::service_transport_packet>(frame).message;
            else if (frame.front() == pp::local_service_transport_packet::class_id)
                inner = read<pp::local_service_transport_packet>(frame).message;
            else
                continue;
            remove_length(inner);
            if (inner.front() == gp::query_web_page::class_id)
                pages << read<gp::query_web_page>(inner).page;
        }
        return pages;
    }

    // Watches the table with the server's consent, which opens its page in front.
    bool openPage(std::int32_t tableId)
    {
        server.answerWith(pp::watch_table_packet::class_id, [](const message_t& frame) {
            return std::vector<std::vector<unsigned char>>{
                finished_frame(pp::watch_response_packet{read<pp::watch_table_packet>(frame).table_id, 0})};
        });
        window->watchTable(tableId);
        const bool shown = QTest::qWaitFor([&] { return selector()->activeTable() == tableId; });
        server.answerWith(pp::watch_table_packet::class_id, [](const message_t&) {
            return std::vector<std::vector<unsigned char>>{};
        });
        clearCursors();
        return shown;
    }

    // Sends the frame, then a ping, and waits for the client's echo: by then it has handled the frame.
    bool deliver(const std::vector<unsigned char>& frame)
    {
        server.sendFrame(frame);
        server.sendFrame(finished_frame(pp::ping_packet{++pings}));
        return QTest::qWaitFor([&] {
            return std::any_of(server.receivedFrames().begin(), server.receivedFrames().end(), [&](const message_t& f) {
                return f.front() == pp::ping_packet::class_id && read<pp::ping_packet>(f).value == pings;
            });
        });
    }

    std::int32_t pings = 1000;
};

// Closes the fatal Error box, should one open while it lives, and keeps its text: a session ended by
// it is a failure to report, not a test left waiting on a modal box.
struct ErrorBoxWatch
{
    ErrorBoxWatch()
    {
        timer.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->close();
            }
        });
        timer.start(20);
    }
    QTimer timer;
    QStringList shown;
};

// The requests sent for the table: "join", "watch", "unwatch", "leave".
QStringList tableRequestsSent(const Client& client, std::int32_t tableId)
{
    QStringList sent;
    for (const message_t& frame : client.server.receivedFrames()) {
        const auto add = [&](const char* verb, auto packet) {
            if (read<decltype(packet)>(frame).table_id == tableId)
                sent << QLatin1String(verb);
        };
        switch (frame.front()) {
        case pp::join_table_packet::class_id:
            add("join", pp::join_table_packet{});
            break;
        case pp::watch_table_packet::class_id:
            add("watch", pp::watch_table_packet{});
            break;
        case pp::unwatch_table_packet::class_id:
            add("unwatch", pp::unwatch_table_packet{});
            break;
        case pp::leave_table_packet::class_id:
            add("leave", pp::leave_table_packet{});
            break;
        default:
            break;
        }
    }
    return sent;
}

// A Classic table of the lobby with money at stake, a free seat and a buy-in the balance covers: the
// service seats the player there at a robot table. With singleHand, one whose game is one hand.
const pp::table_snapshot_packet* moneySeat(const Tables& client, bool singleHand = false)
{
    const auto& lobby = client.service.lobbyTables();
    const auto found = std::find_if(lobby.begin(), lobby.end(), [&](const pp::table_snapshot_packet& t) {
        const std::optional<LocalGameService::Stake> stake = LocalGameService::stakeOf(t);
        return t.seated < t.capacity && client.tables()->tableInfo(t.table_id).ruleset == Ruleset::Classic && stake
               && stake->bet > 0 && stake->held() <= client.service.balance()
               && (!singleHand || intParamOf(t.params, "GAME_TYPE") == 0);
    });
    return found == lobby.end() ? nullptr : &*found;
}

// The client restarts: its window goes (the server keeps what it keeps of the player's seats), what
// happens while it is away happens, and a new one connects, its login form ready.
bool restartToTheLogin(Tables& client, const std::function<void()>& whileAway = {})
{
    client.window.reset();
    if (!QTest::qWaitFor([&] { return !client.server.hasClient(); }, settleMs))
        return false;
    if (whileAway)
        whileAway();
    client.window = std::make_unique<TestableMainWindow>(QStringLiteral("127.0.0.1"), client.server.port(),
                                                         QStringLiteral("ann"), QStringLiteral("secret"), false,
                                                         QStringLiteral("www.example"), &client.translations);
    client.window->setConnectionUi(&client.ui);
    return client.reachLoginStep();
}

// The same, and the new window logs in as the same user.
bool restart(Tables& client, int offLobby = 0)
{
    return restartToTheLogin(client) && client.logIn(offLobby);
}

// The player sits at a money table of the service in a hand of a game under way; the client restarts (the
// service keeps the seat, and reports it at the login). The table's id, or -1. With offLobby, the lobby takes
// the table off its lists meanwhile.
// The player, logged in with still robots, sits at a money table of the service (with singleHand, one whose
// game is one hand), in a hand dealt when dealt. The table's id, or -1.
std::int32_t seatedAtAMoneyTable(Tables& client, SettableClock& serviceClock, bool singleHand = false, bool dealt = true)
{
    client.service.setRobotPlay(stillRobots());
    const pp::table_snapshot_packet* table = client.logIn() ? moneySeat(client, singleHand) : nullptr;
    if (!table)
        return -1;
    const std::int32_t id = table->table_id;
    if (joinRobotTable(client, id) != id || (dealt && !dealHand(client, serviceClock, id)))
        return -1;
    return id;
}

std::int32_t seatedInAHandThenRestarted(Tables& client, SettableClock& serviceClock, bool singleHand = false,
                                        bool offLobby = false)
{
    const std::int32_t id = seatedAtAMoneyTable(client, serviceClock, singleHand);
    if (id < 0)
        return -1;
    if (offLobby)
        client.service.takeOffLobby(id);
    if (!restart(client, offLobby ? 1 : 0))
        return -1;
    return client.service.robotTable(id) && client.service.robotTable(id)->isGameInProgress() ? id : -1;
}

// Whether the window's words show on a screen that draws no see-through window ground (black there), under
// the client's palette, whose window ground is see-through: some of each label's pixels are light.
bool smallWindowIsReadable(QWidget* window)
{
    QImage screen(window->size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    window->render(&screen);
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    return !labels.isEmpty() && std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        const QRect area = label->geometry() & screen.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(screen.pixel(x, y)) > 160)
                    return true;
        return false;
    });
}

// The buy-ins the service held, in all.
qsizetype buyIns(const Client& client)
{
    const auto& ledger = client.service.ledger();
    return std::count_if(ledger.begin(), ledger.end(), [](const LocalGameService::LedgerEntry& e) {
        return e.text.startsWith(QStringLiteral("Buy-in held"));
    });
}

// The service's robots play on, the player's turns timed out, a step at a time, until done() or at most
// that many steps; whether done() holds.
bool playOn(Tables& client, SettableClock& serviceClock, std::int32_t id, const std::function<bool()>& done,
            int steps = 600)
{
    for (int step = 0; step < steps && !done(); ++step) {
        if (RobotTable* robots = client.service.robotTable(id); robots && robots->isGameInProgress())
            robots->expireTimeToAct();
        serviceClock.advance(stillRobotPauseMs);
        if (!syncWithServer(client))
            return false;
    }
    return done();
}

// The game at the service's table is over, or the table is gone.
std::function<bool()> gameOver(const Client& client, std::int32_t id)
{
    return [&client, id] {
        const RobotTable* robots = client.service.robotTable(id);
        return !robots || !robots->isGameInProgress();
    };
}

// A table's state between hands, the player in the first of its four seats.
gp::game_data ownSeatData()
{
    gp::game_data data;
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        gp::player_data player;
        player.player_id = seat == 0 ? LocalGameService::firstPlayerId : 900001 + seat;
        player.riichi_discard = -1;
        player.seat_wind = static_cast<gp::wind>(seat);
        data.players.push_back(player);
    }
    data.live_wall_tiles = 70;
    data.dead_wall_tiles = 14;
    return data;
}

// The table's buttons in the strip of open tables.
int stripButtons(const Tables& client)
{
    return int(client.selector()->findChildren<SelectorButton*>().size());
}

// A game was left while under way: its stake lost.
bool leftInAGame(const Client& client)
{
    const auto& ledger = client.service.ledger();
    return std::any_of(ledger.begin(), ledger.end(), [](const LocalGameService::LedgerEntry& e) {
        return e.text.contains(QStringLiteral("the game was left"));
    });
}

bool stakeLost(const Client& client)
{
    const auto& ledger = client.service.ledger();
    return std::any_of(ledger.begin(), ledger.end(),
                       [](const LocalGameService::LedgerEntry& e) { return e.text.startsWith(QStringLiteral("Stake lost")); });
}

} // namespace

class TestMainWindowTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void joinAndWatchRules_data();
    void joinAndWatchRules();
    void pageSlots_data();
    void pageSlots();
    void joinRefusalsShowTheirBoxes_data();
    void joinRefusalsShowTheirBoxes();
    void refusalsOfOneKindShareTheOpenBox_data();
    void refusalsOfOneKindShareTheOpenBox();
    void registrationQuestionTitleByCaller_data();
    void registrationQuestionTitleByCaller();
    void refusedWatchAndLeaveShowTheReason();
    void tablesReportedAtLoginAreOffered_data();
    void tablesReportedAtLoginAreOffered();
    void manyTablesReportedAtLoginAreAskedInTurn();
    void tablesReportedInAClosedSessionAreNotAsked();
    void alreadySeatedOffersTheRejoin_data();
    void alreadySeatedOffersTheRejoin();
    void rejoinOpensTheTableAskedAbout_data();
    void rejoinOpensTheTableAskedAbout();
    void eventsOfATableAskedAboutWaitForTheAnswer();
    void joinOfATableTheLobbyDroppedOpensIt();
    void pageOfATableGoneCloses_data();
    void pageOfATableGoneCloses();
    void oneRejoinQuestionATable_data();
    void oneRejoinQuestionATable();
    void tournamentTablesArePresented_data();
    void tournamentTablesArePresented();
    void seatReportedAtLoginForATournamentJoinsItsTable();
    void tableOfATournamentNotListedYetIsPresentedOnce();
    void displayTournamentBeforeAndAfterTheTabs();
    void filteredJoinAnswers_data();
    void filteredJoinAnswers();
    void watchOfAnOpenTableAnswersTheDetailDialog();
    void joinRefusalsAnswerTheKeyboard_data();
    void joinRefusalsAnswerTheKeyboard();
    void refusedLeaveAfterAKickIsNotTold();
    void refusedClosingLeaveIsToldAndTriedAgain();
    void theQuitQuestionNamesTheSeatsHeldAndLeavesThemNow_data();
    void theQuitQuestionNamesTheSeatsHeldAndLeavesThemNow();
    void waitingTournamentSeatsShareOneNotice();
    void tableDroppedFromTheLobbyBeforeTheAnswerOpens_data();
    void tableDroppedFromTheLobbyBeforeTheAnswerOpens();
    void eventsOfATableNeverOpenedEndNothing();
    void seatJoinRefusalsLeaveTheTypingAlone_data();
    void seatJoinRefusalsLeaveTheTypingAlone();
    void noToARejoinGivesTheSeatUpAtTheGamesEnd();
    void seatReportedAtLoginIsAskedFromItsOwnSnapshot();
    void tournamentTableIsNotLeftBeforeItsSeatNotice();
    void refusedLeaveIsToldAndThePlayerLeavesAgain();
    void refusedLeaveOfASeatNobodyAskedForIsToldAsSuch();
    void joinWhileTheSeatsLeaveIsUnderWaySeatsHimAgain();
    void linesAboutTablesWithoutRecordAreBoundedForTheSession();
    void unaskedJoinIsLeftWithoutAQuestion();
    void rejoinPastManyHeldTablesOpensFromItsRow();
    void leaveDuringAHandSurvivesTheTablesRemoval();
    void keptSeatIsNotLeftBeforeTheLogin_data();
    void keptSeatIsNotLeftBeforeTheLogin();
    void noWhereNoGameRunsGivesTheSeatUpAtOnce();
    void unaskedSeatIsLeftPastTheLinesBudget();
    void refusedRejoinAsksAgain();
    void tablesWithoutSeatNoticeAreNeverLeftWhileRegistered();
    void leaveUnderWayIsNotAskedAboutAfterTheRemovalsOk();
    void watchReportedWithoutSnapshotIsLetGo();
    void seatQuestionIsNotHeldBackByAnotherWait();
    void theRejoinQuestionWrapsWhatItTellsOfTheBuyIn();
};

void TestMainWindowTables::init()
{
    QSettings().clear();
    clearCursors();
    // The connection holds back a repeated table request for a while, process-wide: each test
    // starts an hour after the last, so the requests of the one before hold nothing back.
    static std::chrono::hours later{0};
    later += std::chrono::hours(1);
    table_requests().set_clock([offset = later] { return table_request_handler::clock::now() + offset; });
}

void TestMainWindowTables::cleanup()
{
    clearCursors();
}

void TestMainWindowTables::joinAndWatchRules_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("joinsSent");
    QTest::addColumn<int>("watchesSent");
    QTest::addColumn<bool>("cursor");
    QTest::addColumn<bool>("pageInFront");
    QTest::addColumn<int>("watchedSignals");

    QTest::newRow("join id 0") << "join" << "zero" << 0 << 0 << false << false << 0;
    QTest::newRow("join negative id") << "join" << "negative" << 0 << 0 << false << false << 0;
    QTest::newRow("watch id 0") << "watch" << "zero" << 0 << 0 << false << false << 0;
    QTest::newRow("watch negative id") << "watch" << "negative" << 0 << 0 << false << false << 0;
    QTest::newRow("join open table") << "join" << "open" << 1 << 0 << true << false << 0;
    QTest::newRow("join full table watches") << "join" << "full" << 0 << 1 << true << false << 0;
    QTest::newRow("rejoin full table joins") << "rejoin" << "full" << 1 << 0 << true << false << 0;
    QTest::newRow("watch open table") << "watch" << "open" << 0 << 1 << true << false << 0;
    QTest::newRow("join table without lobby row") << "join" << "stray" << 1 << 0 << true << false << 0;
    // Refused at once; whoever asked (a tournament's detail dialog) stops waiting.
    QTest::newRow("watch table without lobby row") << "watch" << "stray" << 0 << 0 << false << false << 1;
    QTest::newRow("join open page") << "join" << "page" << 0 << 0 << false << true << 0;
    QTest::newRow("rejoin open page") << "rejoin" << "page" << 0 << 0 << false << true << 0;
    // Answered by the page alone; whoever asked stops waiting all the same.
    QTest::newRow("watch open page") << "watch" << "page" << 0 << 0 << false << true << 1;
}

void TestMainWindowTables::joinAndWatchRules()
{
    QFETCH(QString, call);
    QFETCH(QString, table);
    QFETCH(int, joinsSent);
    QFETCH(int, watchesSent);
    QFETCH(bool, cursor);
    QFETCH(bool, pageInFront);
    QFETCH(int, watchedSignals);

    Tables client;
    QVERIFY(client.logIn());
    // Nobody answers joins and watches: only the requests count.
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t&) {
        return std::vector<std::vector<unsigned char>>{};
    });
    std::int32_t id = 0;
    if (table == "negative")
        id = -3;
    else if (table == "open")
        id = client.lobbyTable(false).table_id;
    else if (table == "full")
        id = client.lobbyTable(true).table_id;
    else if (table == "stray")
        id = 9999;
    else if (table == "page") {
        id = client.lobbyTable(true).table_id;
        QVERIFY(client.openPage(id));
        client.window->displayLobby();
        QCOMPARE(client.selector()->activeTable(), -1);
    }
    client.server.clearReceivedFrames();
    QSignalSpy watched(client.window.get(), &MainWindow::tableWatched);

    if (call == "join")
        client.window->joinTable(id);
    else if (call == "rejoin")
        client.window->joinTable(id, true);
    else
        client.window->watchTable(id);

    QCOMPARE(cursorDepth(), cursor ? 1 : 0);
    QCOMPARE(watched.size(), watchedSignals);
    if (pageInFront) {
        QCOMPARE(client.selector()->activeTable(), id);
        QCOMPARE(client.frontPage(), static_cast<QWidget*>(client.games()->window(id)));
    } else {
        QVERIFY(client.child<QWidget>("lobbyWidget")->isVisible());
    }
    if (joinsSent + watchesSent > 0)
        QVERIFY(QTest::qWaitFor([&] { return !client.server.receivedFrames().empty(); }));
    else
        QTest::qWait(100);
    QCOMPARE(client.joinsSent(id).size(), joinsSent);
    if (joinsSent > 0)
        QCOMPARE(client.joinsSent(id).front(), -1);
    QCOMPARE(client.watchesSent(id), watchesSent);
}

void TestMainWindowTables::pageSlots_data()
{
    QTest::addColumn<bool>("inFront");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("pageAfter");
    QTest::addColumn<int>("watchedSignals");

    QTest::newRow("watched from the lobby") << false << "watched from lobby" << true << 1;
    // The game controller had the table before: the page stays where it was, the watch is told.
    QTest::newRow("watched again") << false << "watched" << false << 1;
    QTest::newRow("watched, in front") << true << "watched from lobby" << true << 1;
    QTest::newRow("watched again, in front") << true << "watched" << true << 1;
    QTest::newRow("joined") << false << "joined" << true << 0;
    QTest::newRow("joined, in front") << true << "joined" << true << 0;
    QTest::newRow("strip: the table") << false << "clicked" << true << 0;
    QTest::newRow("strip: the lobby") << true << "clicked lobby" << false << 0;
    QTest::newRow("refused unwatch, in front") << true << "unwatch failed" << false << 0;
    QTest::newRow("refused unwatch, behind") << false << "unwatch failed" << false << 0;
    QTest::newRow("page about to go, in front") << true << "about to go" << false << 0;
}

void TestMainWindowTables::pageSlots()
{
    QFETCH(bool, inFront);
    QFETCH(QString, slot);
    QFETCH(bool, pageAfter);
    QFETCH(int, watchedSignals);

    Tables client;
    QVERIFY(client.logIn());
    const std::int32_t id = client.lobbyTable(true).table_id;
    QVERIFY(client.openPage(id));
    if (!inFront)
        client.window->displayLobby();
    QSignalSpy watched(client.window.get(), &MainWindow::tableWatched);

    if (slot == "watched from lobby")
        client.window->onTableWatched(id, true);
    else if (slot == "watched")
        client.window->onTableWatched(id, false);
    else if (slot == "joined")
        client.window->onRegularTableJoined(id);
    else if (slot == "clicked")
        client.window->onTableClicked(id);
    else if (slot == "clicked lobby")
        client.window->onTableClicked(-1);
    else if (slot == "unwatch failed")
        client.window->onUnwatchTableFailed(id);
    else
        client.window->onTableViewAboutToBeDestroyed(id);

    QCOMPARE(watched.size(), watchedSignals);
    // The client brings a page in front once the keys still queued are read: at once for the player who is not typing.
    QTRY_COMPARE(client.selector()->activeTable(), pageAfter ? id : -1);
    QCOMPARE(client.frontPage(), pageAfter ? static_cast<QWidget*>(client.games()->window(id))
                                           : client.child<QWidget>("lobbyWidget"));
}

void TestMainWindowTables::joinRefusalsShowTheirBoxes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("pageAsked");

    const QString deposit =
        "You don't have enough money on your account to join the table.\nDo you want to make a deposit now?";
    const QString registration = "You are not fully registered and therefore not allowed to play for money.\nDo you "
                                 "want to complete your registration now?";
    // The protocol's -1 is the refusal without a reason.
    QTest::newRow("not allowed") << -1 << "Not allowed to join table" << int(Ok) << false;
    QTest::newRow("join error") << 1 << "Join Error" << int(Ok) << false;
    QTest::newRow("table full") << 2 << "Table Full" << int(Ok) << false;
    QTest::newRow("in play") << 3 << "Table In Play" << int(Ok) << false;
    QTest::newRow("no money, yes") << 4 << deposit << int(Yes) << true;
    QTest::newRow("no money, no") << 4 << deposit << int(No) << false;
    QTest::newRow("no money, closed") << 4 << deposit << int(NoButton) << false;
    QTest::newRow("same address") << 5
                                   << "A player with the same IP address as you has already joined the table.\nPlease "
                                      "contact the support to remedy the situation."
                                   << int(Ok) << false;
    QTest::newRow("no money tables") << 6 << "You are not allowed to play on money tables." << int(Ok) << false;
    QTest::newRow("not registered, yes") << 7 << registration << int(Yes) << true;
    QTest::newRow("not registered, no") << 7 << registration << int(No) << false;
    QTest::newRow("maintenance") << 8 << "You are not allowed to play, server will be unavailable due to maintenance."
                                 << int(Ok) << false;
}

void TestMainWindowTables::joinRefusalsShowTheirBoxes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, pageAsked);

    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [code](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 1, code})};
    });
    // A cursor of another request stays: the refusal gives back only its own.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    asThePlayer([&] { client.window->joinTable(client.lobbyTable(false).table_id); });
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    QCOMPARE(cursorDepth(), 1);
    QCOMPARE(openBoxes(client.window.get()).size(), 1);
    client.server.clearReceivedFrames();

    const bool question = answer != int(Ok);
    const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::StandardButton(answer));
    QCOMPARE(box.title, QStringLiteral("Join Failed"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, question ? yesNo : QDialogButtonBox::StandardButtons(Ok));
    QCOMPARE(box.defaultButton, question ? Yes : Ok);
    // The refusal answers the player's own join: it has the focus.
    QCOMPARE(box.focusedButton, box.defaultButton);
    if (pageAsked)
        QVERIFY(QTest::qWaitFor([&] { return client.pagesAsked() == QList<int>{1}; }));
    else
        QTest::qWait(100);
    QCOMPARE(client.pagesAsked(), pageAsked ? QList<int>{1} : QList<int>{});
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::refusalsOfOneKindShareTheOpenBox_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDialogButtonBox::StandardButtons>("buttons");
    QTest::newRow("table in play: the texts join") << 3 << "Table In Play\n\nTable In Play"
                                                   << QDialogButtonBox::StandardButtons(Ok);
    QTest::newRow("no money: asked once")
        << 4 << "You don't have enough money on your account to join the table.\nDo you want to make a deposit now?"
        << yesNo;
}

void TestMainWindowTables::refusalsOfOneKindShareTheOpenBox()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QDialogButtonBox::StandardButtons, buttons);

    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [code](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 1, code})};
    });
    // Two joins asked, both refused for the same reason: each is answered, in one box.
    std::vector<std::int32_t> asked;
    for (const auto& table : client.service.lobbyTables())
        if (table.seated < table.capacity && asked.size() < 2)
            asked.push_back(table.table_id);
    for (const std::int32_t id : asked)
        client.window->joinTable(id);
    QVERIFY(QTest::qWaitFor([&] { return client.joinsSent(asked.back()).size() == 1; }));
    QVERIFY(syncWithServer(client));
    QCOMPARE(cursorDepth(), 0);
    QCOMPARE(openBoxes(client.window.get()).size(), 1);
    const ShownBox box = takeNewestBox(client.window.get());
    QCOMPARE(box.title, QStringLiteral("Join Failed"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, buttons);

    // Once the box is gone, the next refusal opens a box of its own again.
    client.window->joinTable(asked.front());
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    QCOMPARE(takeNewestBox(client.window.get()).title, QStringLiteral("Join Failed"));
}

void TestMainWindowTables::registrationQuestionTitleByCaller_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("title");
    QTest::newRow("login") << 0 << "Registration";
    QTest::newRow("join") << 1 << "Join Failed";
    QTest::newRow("tournament") << 2 << "Tournament registration";
    QTest::newRow("other") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestMainWindowTables::registrationQuestionTitleByCaller()
{
    QFETCH(int, context);
    QFETCH(QString, title);
    Client client;
    client.window->askCompleteRegistration(context);
    const ShownBox box = takeNewestBox(client.window.get());
    QCOMPARE(box.title, title);
    QVERIFY(box.text.startsWith(QStringLiteral("You are not fully registered")));
    QCOMPARE(box.buttons, yesNo);
    QCOMPARE(box.defaultButton, Yes);
}

void TestMainWindowTables::refusedWatchAndLeaveShowTheReason()
{
    Tables client;
    QVERIFY(client.logIn());
    const std::int32_t id = client.lobbyTable(true).table_id;
    client.server.answerWith(pp::watch_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::watch_response_packet{read<pp::watch_table_packet>(frame).table_id, 2})};
    });
    QSignalSpy watched(client.window.get(), &MainWindow::tableWatched);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    client.window->watchTable(id);
    QCOMPARE(cursorDepth(), 2);
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    // The refusal gives back the watch's cursor, and the one waiting for the watch stops waiting.
    QCOMPARE(cursorDepth(), 1);
    QCOMPARE(watched.size(), 1);
    QCOMPARE(watched.at(0).at(0).toInt(), id);
    ShownBox box = takeNewestBox(client.window.get(), Ok);
    QCOMPARE(box.title, QStringLiteral("Watch Failed"));
    QCOMPARE(box.text, QStringLiteral("Denied"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(Ok));
    QVERIFY(client.selector()->activeTable() == -1);

    // A refused leave asked for no cursor and gives none back. (The leave is asked as the table's
    // window asks it, through the connection's pending requests, the table's page open.)
    QVERIFY(client.openPage(id));
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QVERIFY(table_requests().add(id, pp::leave_table_packet::class_id));
    QVERIFY(client.deliver(finished_frame(pp::leave_response_packet{id, 1, 0})));
    QCOMPARE(cursorDepth(), 1);
    box = takeNewestBox(client.window.get(), Ok);
    QCOMPARE(box.title, QStringLiteral("Leave Failed"));
    QCOMPARE(box.text, QStringLiteral("Failed"));
}

void TestMainWindowTables::tablesReportedAtLoginAreOffered_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<bool>("watching");
    QTest::addColumn<int>("gameType");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("joinSent");
    QTest::addColumn<bool>("watchSent");
    QTest::addColumn<bool>("leaveSent");

    const QString rejoin = QStringLiteral("Rejoin Table");
    const QString watch = QStringLiteral("Watch Table");
    QTest::newRow("seated, rejoined") << "lobby" << true << false << 2 << QList<int>{Yes} << QStringList{rejoin} << true
                                      << false << false;
    // Nothing seen of a game there: the seat is given up once the table tells no game runs.
    QTest::newRow("seated, declined") << "lobby" << true << false << 2 << QList<int>{No} << QStringList{rejoin} << false
                                      << false << true;
    QTest::newRow("seated at an unnamed table") << "stray" << true << false << 2 << QList<int>{Yes}
                                                << QStringList{rejoin} << true << false << false;
    QTest::newRow("watching, continued") << "lobby" << false << true << 2 << QList<int>{Yes} << QStringList{watch}
                                         << false << true << false;
    QTest::newRow("watching, closed") << "lobby" << false << true << 2 << QList<int>{NoButton} << QStringList{watch}
                                      << false << false << false;
    // One question a table: a seat reported and a watch, as a seat.
    QTest::newRow("seated and watching") << "lobby" << true << true << 2 << QList<int>{Yes} << QStringList{rejoin}
                                         << true << false << false;
    QTest::newRow("watched, then seated") << "lobby" << true << true << 2 << QList<int>{No} << QStringList{rejoin}
                                          << false << false << true;
    QTest::newRow("seated at a tournament table") << "stray" << true << false << 1 << QList<int>{} << QStringList{}
                                                  << false << false << false;
}

void TestMainWindowTables::tablesReportedAtLoginAreOffered()
{
    QFETCH(QString, table);
    QFETCH(bool, seated);
    QFETCH(bool, watching);
    QFETCH(int, gameType);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, titles);
    QFETCH(bool, joinSent);
    QFETCH(bool, watchSent);
    QFETCH(bool, leaveSent);

    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t&) {
        return std::vector<std::vector<unsigned char>>{};
    });
    // The server lets go of the seat it reported.
    client.server.answerWith(pp::leave_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::leave_response_packet{read<pp::leave_table_packet>(frame).table_id, 0, 0})};
    });
    // A full table: a rejoin must join it all the same.
    pp::table_snapshot_packet snapshot = table == "lobby" ? client.lobbyTable(true) : strayTable(12345, gameType);
    const std::int32_t id = snapshot.table_id;
    QString name = QString::number(id);
    if (table == "lobby") {
        auto* names = client.window->findChild<LocalizationDb*>();
        QVERIFY(QTest::qWaitFor([&] { return !names->tableName(id).isEmpty(); }));
        name = names->tableName(id);
        QVERIFY(name != QString::number(id));
    }

    // The seat notice carries the snapshot of the table; the questions wait for a later one.
    const bool watchFirst = QByteArray(QTest::currentDataTag()) == "watched, then seated";
    if (watching && watchFirst)
        QVERIFY(client.deliver(finished_frame(pp::notify_watching_packet{id})));
    if (seated)
        QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 2, -1, snapshot})));
    if (watching && !watchFirst)
        QVERIFY(client.deliver(finished_frame(pp::notify_watching_packet{id})));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(client.deliver(finished_frame(snapshot)));
    QCOMPARE(openBoxes(client.window.get()).size(), int(titles.size()));
    client.server.clearReceivedFrames();

    for (int k = 0; k < titles.size(); ++k) {
        const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::StandardButton(answers.at(k)));
        QCOMPARE(box.title, titles.at(k));
        QCOMPARE(box.text, titles.at(k) == QStringLiteral("Rejoin Table")
                               ? QStringLiteral("Do you want to rejoin table %1?").arg(name)
                               : QStringLiteral("Do you want to continue watching table %1?").arg(name));
        QCOMPARE(box.buttons, yesNo);
        QCOMPARE(box.defaultButton, Yes);
    }
    // Asked once: a later snapshot asks nothing.
    QVERIFY(client.deliver(finished_frame(snapshot)));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    if (joinSent)
        QVERIFY(QTest::qWaitFor([&] { return !client.joinsSent(id).isEmpty(); }));
    QCOMPARE(client.joinsSent(id), joinSent ? QList<int>{-1} : QList<int>{});
    QCOMPARE(client.watchesSent(id), watchSent ? 1 : 0);
    QVERIFY(syncWithServer(client));
    // Nothing seen of a game there: his No is never a leave on a guess, which could lose a stake; the
    // table's state that follows tells that no game runs, and the seat goes.
    QVERIFY(tableRequestsSent(client, id).filter(QStringLiteral("leave")).isEmpty());
    if (leaveSent)
        QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId,
                                                                        finished_frame(ownSeatData())})));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id).filter(QStringLiteral("leave")),
             leaveSent ? QStringList{QStringLiteral("leave")} : QStringList());
    // Only a watch given up alone is unwatched.
    QCOMPARE(tableRequestsSent(client, id).filter(QStringLiteral("unwatch")).size(),
             watching && !seated && answers.value(0) != Yes ? 1 : 0);
}

namespace {

// The open box of that title, or null.
MsgBox* openBoxTitled(QWidget* window, const QString& title)
{
    for (MsgBox* box : openBoxes(window))
        if (box->windowTitle() == title)
            return box;
    return nullptr;
}

// Answers the open box of that title and tells its text; an empty text when none is open.
QString answerBoxTitled(QWidget* window, const QString& title, QDialogButtonBox::StandardButton answer)
{
    const QPointer<MsgBox> box = openBoxTitled(window, title);
    if (!box)
        return {};
    const QString text = messageText(box);
    box->findChild<QDialogButtonBox*>()->button(answer)->click();
    static_cast<void>(QTest::qWaitFor([&] { return !box; }, 1000));
    return text;
}

} // namespace

// However many tables the server names at login, one question of each kind is open at a time, and one shows while the
// other waits its turn; the next follows its answer, in the order the tables came, and each table is asked about once.
void TestMainWindowTables::manyTablesReportedAtLoginAreAskedInTurn()
{
    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t&) {
        return std::vector<std::vector<unsigned char>>{};
    });
    client.server.answerWith(pp::leave_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::leave_response_packet{read<pp::leave_table_packet>(frame).table_id, 0, 0})};
    });
    const QString rejoin = QStringLiteral("Rejoin Table");
    const QString watch = QStringLiteral("Watch Table");
    const std::vector<std::int32_t> seated{20001, 20002, 20003};
    const std::vector<std::int32_t> watched{20011, 20012, 20013};
    for (const std::int32_t id : seated)
        QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 1, -1, strayTable(id)})));
    for (const std::int32_t id : watched)
        QVERIFY(client.deliver(finished_frame(pp::notify_watching_packet{id})));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    for (int round = 0; round < 2; ++round) {
        // A table reported again while its question waits is not asked about twice.
        if (round == 1)
            QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{20002, 1, -1, strayTable(20002)})));
        for (const std::int32_t id : seated)
            QVERIFY(client.deliver(finished_frame(strayTable(id))));
        for (const std::int32_t id : watched)
            QVERIFY(client.deliver(finished_frame(strayTable(id))));
        // One shows; the other waits its turn behind it.
        QCOMPARE(openBoxes(client.window.get()).size(), 1);
    }
    client.server.clearReceivedFrames();

    QStringList asked;
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(openBoxes(client.window.get()).size(), 1);
        asked << answerBoxTitled(client.window.get(), rejoin, k == 1 ? No : Yes);
        client.keyClock.advance(1000);
        asked << answerBoxTitled(client.window.get(), watch, k == 1 ? Yes : No);
        client.keyClock.advance(1000);
    }
    QCOMPARE(asked, (QStringList{"Do you want to rejoin table 20001?", "Do you want to continue watching table 20011?",
                                 "Do you want to rejoin table 20002?", "Do you want to continue watching table 20012?",
                                 "Do you want to rejoin table 20003?", "Do you want to continue watching table 20013?"}));
    // Watching on sends the watch; the server knows nothing of that table.
    QVERIFY(syncWithServer(client));
    QCOMPARE(takeNewestBox(client.window.get(), Ok).title, QStringLiteral("Watch Failed"));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(client.deliver(finished_frame(strayTable(20002))));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QCOMPARE(client.watchesSent(20012), 1);
    QCOMPARE(client.joinsSent(20001), QList<int>{-1});
    QVERIFY(client.joinsSent(20002).isEmpty());
    QCOMPARE(client.joinsSent(20003), QList<int>{-1});
    // No, nothing seen of a game there: the seat goes once the table tells no game runs.
    QVERIFY(tableRequestsSent(client, 20002).isEmpty());
    QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{20002, LocalGameService::firstPlayerId,
                                                                    finished_frame(ownSeatData())})));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, 20002), QStringList{QStringLiteral("leave")});
}

// A session that closes takes its reports along: after the reconnection of a screen-name change, a
// snapshot of a table the closed session named asks nothing, and a question still waiting its turn
// is not asked; the open one stays.
void TestMainWindowTables::tablesReportedInAClosedSessionAreNotAsked()
{
    SettableClock clock;
    Tables client;
    client.window->setClock(clock);
    QVERIFY(client.logIn());
    for (const std::int32_t id : {20001, 20002, 20003})
        QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 1, -1, strayTable(id)})));
    QVERIFY(client.deliver(finished_frame(strayTable(20001))));
    QVERIFY(client.deliver(finished_frame(strayTable(20002))));
    QCOMPARE(openBoxes(client.window.get()).size(), 1);

    // The screen-name change's reconnection; the new session reports nothing.
    const int logins = client.service.logins();
    client.window->onSetScreennameOk();
    QVERIFY(QTest::qWaitFor([&] { return client.service.logouts() == 1; }));
    client.server.disconnectClient();
    QVERIFY(QTest::qWaitFor([&] { return clock.pendingTimers() == std::vector<qint64>{1000}; }));
    clock.advance(1000);
    QVERIFY(QTest::qWaitFor([&] { return client.service.logins() == logins + 1; }, settleMs));
    QVERIFY(client.deliver(finished_frame(strayTable(20003))));
    QVERIFY(client.ui.exitCodes.isEmpty());
    QCOMPARE(openBoxes(client.window.get()).size(), 1);
    QCOMPARE(answerBoxTitled(client.window.get(), QStringLiteral("Rejoin Table"), No),
             QStringLiteral("Do you want to rejoin table 20001?"));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::alreadySeatedOffersTheRejoin_data()
{
    QTest::addColumn<bool>("tournament");
    QTest::addColumn<int>("answer");
    QTest::newRow("regular, yes") << false << int(Yes);
    QTest::newRow("regular, no") << false << int(No);
    QTest::newRow("tournament, yes") << true << int(Yes);
    QTest::newRow("tournament, closed") << true << int(NoButton);
}

void TestMainWindowTables::alreadySeatedOffersTheRejoin()
{
    QFETCH(bool, tournament);
    QFETCH(int, answer);

    Tables client;
    QVERIFY(client.logIn());
    std::int32_t id = client.lobbyTable(true).table_id;
    if (tournament) {
        // The tournament's tables, as its detail dialog lists them.
        client.tables()->subscribe(QStringLiteral("101/mtt/3"));
        QVERIFY(QTest::qWaitFor([&] { return client.tables()->hasTable(901); }));
        id = 901;
        clearCursors();
    }
    client.server.answerWith(pp::watch_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::watch_response_packet{read<pp::watch_table_packet>(frame).table_id, 3})};
    });
    // The join is taken: the game controller tells which kind of table it joined.
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 0, 0})};
    });
    QSignalSpy regular(client.games(), &GameController::regularTableJoined);
    QSignalSpy ofTournament(client.games(), &GameController::tournamentTableJoined);
    QSignalSpy watched(client.window.get(), &MainWindow::tableWatched);

    client.window->watchTable(id);
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    QCOMPARE(cursorDepth(), 0);
    QCOMPARE(watched.size(), 1);
    client.server.clearReceivedFrames();
    const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::StandardButton(answer));
    QCOMPARE(box.title, QStringLiteral("Rejoin Table"));
    QCOMPARE(box.text, QStringLiteral("You are already seated at table %1.\nDo you want to rejoin?")
                           .arg(QLocale().toString(id)));
    QCOMPARE(box.buttons, yesNo);
    QCOMPARE(box.defaultButton, Yes);

    if (answer != int(Yes)) {
        QTest::qWait(100);
        QVERIFY(client.joinsSent(id).isEmpty());
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return regular.size() + ofTournament.size() == 1; }));
    QCOMPARE(client.joinsSent(id), QList<int>{-1});
    if (tournament) {
        QCOMPARE(ofTournament.at(0).at(0).toInt(), 3);
        QCOMPARE(ofTournament.at(0).at(1).toInt(), id);
        QCOMPARE(ofTournament.at(0).at(2).toInt(), 2);
    } else {
        QCOMPARE(regular.at(0).at(0).toInt(), id);
    }
    // Either way the page comes to the front without a further question.
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::rejoinOpensTheTableAskedAbout_data()
{
    QTest::addColumn<QString>("question");
    QTest::newRow("the login's question; the lobby drops the table before the Yes") << "login";
    QTest::newRow("the question of a watch answered 'already seated'; the lobby drops the table") << "watch";
}

// Mended: a rejoin answered Yes, of a table the lobby no longer listed (or never did: its snapshot came
// from another path), was left at once, mid-game, and the stake was lost; after the watch's question the
// Yes did nothing. The player sits in a hand at a money table when the client restarts: the rejoin
// opens the page from the table as he was asked about it, and his stake stays in the game he plays on.
void TestMainWindowTables::rejoinOpensTheTableAskedAbout()
{
    QFETCH(QString, question);
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedInAHandThenRestarted(client, serviceClock);
    QVERIFY(id > 0);
    const std::int64_t balance = client.service.balance();
    ErrorBoxWatch errors;
    const pp::table_snapshot_packet table = *std::find_if(client.service.lobbyTables().begin(),
                                                          client.service.lobbyTables().end(),
                                                          [id](const auto& t) { return t.table_id == id; });
    // The login's question, or the answer to a watch, which the open question answers.
    if (question == QLatin1String("watch"))
        client.window->watchTable(id);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }));
    QVERIFY(client.deliver(finished_frame(pp::table_removed_packet{id})));
    QVERIFY(!client.tables()->hasTable(id));
    client.server.clearReceivedFrames();

    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Rejoin Table"));
    QVERIFY(QTest::qWaitFor([&] {
        const GameModel* model = client.games()->hasTable(id) ? client.games()->model(id) : nullptr;
        return (model && model->isHandInPlay()) || !tableRequestsSent(client, id).filter("leave").isEmpty();
    }, settleMs));
    QVERIFY(syncWithServer(client));
    QVERIFY2(client.ui.exitCodes.isEmpty(), qPrintable(errors.shown.join(QLatin1Char('\n'))));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QCOMPARE(client.selector()->activeTable(), id);
    QCOMPARE(client.frontPage(), static_cast<QWidget*>(client.games()->window(id)));
    QVERIFY(client.games()->model(id)->hasJoined());
    QCOMPARE(client.games()->model(id)->tableInfo().name, QString::fromStdString(table.table_name));
    // The money at the server: the buy-in held for the game he plays on, nothing lost, nothing held again.
    QVERIFY(client.service.robotTable(id));
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!stakeLost(client));
}

// Mended: while the question whether to rejoin was open, the first event of the table showing the
// player seated made the client leave on its own: the hand was settled without him, and his later Yes
// bought in again. The server plays his turn out meanwhile: the events wait unseen, the question stays.
void TestMainWindowTables::eventsOfATableAskedAboutWaitForTheAnswer()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedInAHandThenRestarted(client, serviceClock);
    QVERIFY(id > 0);
    const std::int64_t balance = client.service.balance();
    // The seat the login reported is asked about.
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }));
    QCOMPARE(boxesTitled(client, QStringLiteral("Rejoin Table")).size(), 1);
    client.server.clearReceivedFrames();

    LogCapture log;
    RobotTable* robots = client.service.robotTable(id);
    const std::vector<int> handBefore = robots->handOf(LocalGameService::firstPlayerId);
    // The server plays on: the robots' turns, and the player's own, timed out, until his hand changed.
    for (int step = 0; step < 8 && robots->handOf(LocalGameService::firstPlayerId) == handBefore; ++step) {
        robots->expireTimeToAct();
        serviceClock.advance(stillRobotPauseMs);
        QVERIFY(syncWithServer(client));
        robots = client.service.robotTable(id);
        QVERIFY(robots);
    }
    QVERIFY(robots->handOf(LocalGameService::firstPlayerId) != handBefore);
    QVERIFY(robots->isGameInProgress());
    QVERIFY(tableRequestsSent(client, id).isEmpty());
    // Told once a session, when the table's state came with the login.
    QVERIFY(log.texts(QtWarningMsg).filter(QStringLiteral("table %1").arg(id)).isEmpty());
    QCOMPARE(boxesTitled(client, QStringLiteral("Rejoin Table")).size(), 1);

    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Rejoin Table"));
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!stakeLost(client));
}

// Mended: a join the player asked for, of a table the lobby had dropped just before, was undone (the
// client knew nothing of the table when the answer came): the buy-in was held and given back, and "Table
// does not exist" told, though he sat there. The client asks the service for the table's snapshot, and
// the page opens from it with the seat offered, the buy-in held as for any join.
void TestMainWindowTables::joinOfATableTheLobbyDroppedOpensIt()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    const std::int64_t held = LocalGameService::stakeOf(*table)->held();
    const std::int64_t balance = client.service.balance();
    QVERIFY(client.deliver(finished_frame(pp::table_removed_packet{id})));
    QVERIFY(!client.tables()->hasTable(id));
    client.server.clearReceivedFrames();
    const std::size_t ledgerBefore = client.service.ledger().size();

    client.window->joinTable(id);
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QCOMPARE(client.games()->tableState(id), GameController::State::Seated);
    // The seat offered, as the join brought it.
    QCOMPARE(client.games()->model(id)->playerState(), GameModel::SEAT_OFFERED);
    QCOMPARE(client.service.balance(), balance - held);
    QCOMPARE(client.service.ledger().size(), ledgerBefore + 1);
}

void TestMainWindowTables::pageOfATableGoneCloses_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("joined, answered after the table was removed") << "join";
    QTest::newRow("watched, answered after the table was removed") << "watch";
    QTest::newRow("kicked for maintenance, the watch on refused") << "kick";
}

// Mended: the page of a table the server no longer has could not be closed. Joined or watched after its
// removal with nothing following, Leave sent an unwatch (no game data had told the player's seat), the
// server refused it, and the page stayed with its strip button, for good; and the client's own watch
// after a kick for maintenance, refused, left the page as well. The page now goes, with its record and
// its button.
void TestMainWindowTables::pageOfATableGoneCloses()
{
    QFETCH(QString, page);
    Tables client;
    QVERIFY(client.logIn());
    const std::int32_t id = client.lobbyTable(page == QLatin1String("watch")).table_id;
    const auto answer = [&](int requestClass, auto reply) {
        client.server.answerWith(requestClass, [reply](const message_t&) {
            return std::vector<std::vector<unsigned char>>{finished_frame(reply)};
        });
    };
    client.server.answerWith(pp::leave_table_packet::class_id, [id](const message_t&) {
        return std::vector<std::vector<unsigned char>>{finished_frame(pp::leave_response_packet{id, 1, 0})};
    });
    answer(pp::unwatch_table_packet::class_id, pp::unwatch_response_packet{id, 1});
    if (page == QLatin1String("kick")) {
        QVERIFY(client.openPage(id));
        answer(pp::watch_table_packet::class_id, pp::watch_response_packet{id, 1});
        client.server.clearReceivedFrames();
        QVERIFY(client.deliver(finished_frame(pp::kick_player_packet{id, 3})));
    } else {
        const int request = page == QLatin1String("join") ? pp::join_table_packet::class_id : pp::watch_table_packet::class_id;
        client.server.answerWith(request, [id, page](const message_t&) {
            return std::vector<std::vector<unsigned char>>{
                finished_frame(pp::table_removed_packet{id}),
                page == QLatin1String("join") ? finished_frame(pp::join_response_packet{id, 0, 0, 0})
                                              : finished_frame(pp::watch_response_packet{id, 0})};
        });
        if (page == QLatin1String("join"))
            client.window->joinTable(id);
        else
            client.window->watchTable(id);
        QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }));
        QVERIFY(!client.tables()->hasTable(id));
        QCOMPARE(stripButtons(client), 1);
        clearCursors();
        client.server.clearReceivedFrames();
        client.games()->window(id)->onLeaveButtonClick();
        // Nothing told of a game there: the page closes, and the seat is left once the table tells no game
        // runs.
        if (page == QLatin1String("join")) {
            QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
            QVERIFY(syncWithServer(client));
            QVERIFY(tableRequestsSent(client, id).isEmpty());
            QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId,
                                                                            finished_frame(ownSeatData())})));
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->hasTable(id); }));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{page == QLatin1String("join")    ? QStringLiteral("leave")
                                                        : page == QLatin1String("watch") ? QStringLiteral("unwatch")
                                                                                         : QStringLiteral("watch")});
    // A seat given up whose leave is refused may still be held: the strip keeps a button for it.
    QVERIFY(QTest::qWaitFor([&] { return stripButtons(client) == (page == QLatin1String("join") ? 1 : 0); }));
    QCOMPARE(client.selector()->isSeatGivenUp(id), page == QLatin1String("join"));
    QCOMPARE(client.selector()->activeTable(), -1);
    QVERIFY(client.child<QWidget>("lobbyWidget")->isVisible());
    QVERIFY(client.ui.exitCodes.isEmpty());
    // The player's own unwatch is answered by the page going; a refused leave is told, the seat named, as
    // it may still be held; the client's own watch, refused, is told.
    if (page == QLatin1String("kick"))
        QCOMPARE(takeNewestBox(client.window.get(), Ok).title, QStringLiteral("Watch Failed"));
    if (page == QLatin1String("join")) {
        const ShownBox told = takeNewestBox(client.window.get(), Ok);
        QCOMPARE(told.title, QStringLiteral("Leave Failed"));
        QVERIFY(told.text.startsWith(QStringLiteral("Leaving table ")));
        QVERIFY(told.text.endsWith(QStringLiteral(" failed: Failed\nYou are still seated there.")));
    }
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::oneRejoinQuestionATable_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("the login's question open, then a refused watch") << "login first";
    QTest::newRow("a refused watch, then the login's table") << "watch first";
    QTest::newRow("the login's question waiting its turn, then a refused watch") << "login waiting";
}

// A table where the player sits is asked about in one "Rejoin Table" box, whichever path asks: the
// question about the tables of the login, or the answer to a watch of a table where he sits.
void TestMainWindowTables::oneRejoinQuestionATable()
{
    QFETCH(QString, order);
    Tables client;
    QVERIFY(client.logIn());
    client.window->activateWindow();
    const auto& lobby = client.service.lobbyTables();
    const pp::table_snapshot_packet& table = client.lobbyTable(true);
    const std::int32_t id = table.table_id;
    // Another table of the login, asked about first.
    const pp::table_snapshot_packet& other =
        *std::find_if(lobby.begin(), lobby.end(), [id](const auto& t) { return t.table_id != id; });
    client.server.answerWith(pp::watch_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::watch_response_packet{read<pp::watch_table_packet>(frame).table_id, 3})};
    });
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t&) {
        return std::vector<std::vector<unsigned char>>{};
    });
    const auto reportedAtLogin = [&](const pp::table_snapshot_packet& seated) {
        return client.deliver(finished_frame(pp::notify_seated_packet{seated.table_id, 1, -1, seated}))
               && client.deliver(finished_frame(seated));
    };
    const auto refusedWatch = [&] {
        asThePlayer([&] { client.window->watchTable(id); });
        return QTest::qWaitFor([&] { return client.watchesSent(id) > 0; }) && client.deliver(finished_frame(pp::ping_packet{0}));
    };
    const auto rejoinBoxes = [&] { return boxesTitled(client, QStringLiteral("Rejoin Table")); };

    if (order == QLatin1String("login first")) {
        QVERIFY(reportedAtLogin(table));
        QVERIFY(refusedWatch());
    } else if (order == QLatin1String("watch first")) {
        QVERIFY(refusedWatch());
        QVERIFY(reportedAtLogin(table));
    } else {
        QVERIFY(reportedAtLogin(other));
        QVERIFY(reportedAtLogin(table));
        QVERIFY(refusedWatch());
        // The question about the other table, and the one about this table the watch asks now.
        QCOMPARE(rejoinBoxes().size(), 2);
        QVERIFY(answerBoxTitled(client.window.get(), QStringLiteral("Rejoin Table"), No).contains(QString::number(other.table_id)));
    }
    QCOMPARE(rejoinBoxes().size(), 1);
    // The box of the player's own watch has the keyboard.
    QVERIFY(rejoinBoxes().front()->isAncestorOf(client.window->focusWidget()));
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Rejoin Table"));
    QVERIFY(client.deliver(finished_frame(table)));
    QVERIFY(rejoinBoxes().isEmpty());
    QCOMPARE(client.joinsSent(id), QList<int>{-1});
}

void TestMainWindowTables::tournamentTablesArePresented_data()
{
    QTest::addColumn<int>("tournamentId");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");

    const QString assigned = QStringLiteral("You have been assigned to tournament table %1. Show now?");
    const QString continuing = QStringLiteral("You are assigned to tournament table %1. Show now?");
    QTest::newRow("new round, shown") << 3 << "page" << 0 << "New tournament round - Local Championship" << assigned
                                      << int(Yes) << true;
    QTest::newRow("new round, declined") << 3 << "page" << 0 << "New tournament round - Local Championship" << assigned
                                         << int(No) << false;
    QTest::newRow("continuing, shown") << 3 << "page" << 1 << "Continuing tournament round - Local Championship"
                                       << continuing << int(Yes) << true;
    QTest::newRow("own rejoin") << 3 << "page" << 2 << "" << "" << int(NoButton) << true;
    QTest::newRow("already in front") << 3 << "front" << 0 << "" << "" << int(NoButton) << true;
    // The answer comes after the table has gone: nothing to show.
    QTest::newRow("table gone before the answer") << 3 << "gone" << 0 << "New tournament round - Local Championship"
                                                  << assigned << int(Yes) << false;
    QTest::newRow("tournament no longer listed") << 77 << "page" << 0 << "" << "" << int(NoButton) << false;
}

void TestMainWindowTables::tournamentTablesArePresented()
{
    QFETCH(int, tournamentId);
    QFETCH(QString, table);
    QFETCH(int, reason);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, shown);

    Tables client;
    QVERIFY(client.logIn());
    auto* tournaments = client.window->findChild<TournamentsController*>();
    QVERIFY(QTest::qWaitFor([&] {
        try {
            return tournaments->tournament(3).name == QStringLiteral("Local Championship");
        } catch (const std::exception&) {
            return false;
        }
    }));
    std::int32_t id = 4242;
    if (table != "gone") {
        id = client.lobbyTable(true).table_id;
        QVERIFY(client.openPage(id));
        if (table != "front")
            client.window->displayLobby();
    }
    const std::int32_t frontBefore = client.selector()->activeTable();

    client.window->onTournamentTableJoined(tournamentId, id, reason);
    if (title.isEmpty()) {
        QVERIFY(openBoxes(client.window.get()).isEmpty());
    } else {
        const ShownBox box = takeNewestBox(client.window.get(), QDialogButtonBox::StandardButton(answer));
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, text.arg(id));
        QCOMPARE(box.buttons, yesNo);
        QCOMPARE(box.defaultButton, Yes);
        // The tournament's name is shown as it stands.
        QVERIFY(box.titlePlain);
    }
    QTRY_COMPARE(client.selector()->activeTable(), shown ? id : frontBefore);
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// A table of a tournament the list does not hold yet, joined twice before the list comes, is presented once then.
void TestMainWindowTables::tableOfATournamentNotListedYetIsPresentedOnce()
{
    Tables client;
    QVERIFY(client.logIn());
    const std::int32_t id = client.lobbyTable(true).table_id;
    QVERIFY(client.openPage(id));
    client.window->displayLobby();
    constexpr qint32 lateCup = 77;
    client.window->onTournamentTableJoined(lateCup, id, 0);
    client.window->onTournamentTableJoined(lateCup, id, 0);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    TournamentInfo listed;
    listed.id = lateCup;
    listed.name = QStringLiteral("Late Cup");
    emit client.window->findChild<TournamentsController*>()->model()->tournamentAdded(listed);
    QCOMPARE(openBoxes(client.window.get()).size(), 1);
    const ShownBox box = takeNewestBox(client.window.get(), Yes);
    QCOMPARE(box.title, QStringLiteral("New tournament round - Late Cup"));
    QTRY_COMPARE(client.selector()->activeTable(), id);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::seatReportedAtLoginForATournamentJoinsItsTable()
{
    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 0, 0})};
    });
    const pp::table_snapshot_packet snapshot = client.service.tournamentTables().front();
    const std::int32_t id = snapshot.table_id;
    client.server.sendFrame(finished_frame(pp::notify_seated_packet{id, 1, 3, snapshot}));
    // The game controller joins the table once its tournament's tables are listed.
    QVERIFY(QTest::qWaitFor([&] { return client.joinsSent(id) == QList<int>{-1}; }));
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    const ShownBox box = takeNewestBox(client.window.get(), Yes);
    QCOMPARE(box.title, QStringLiteral("Continuing tournament round - Local Championship"));
    QCOMPARE(box.text, QStringLiteral("You are assigned to tournament table %1. Show now?").arg(id));
    QCOMPARE(client.selector()->activeTable(), id);
    // No rejoin question for a tournament's seat, at any later snapshot.
    QVERIFY(client.deliver(finished_frame(snapshot)));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::displayTournamentBeforeAndAfterTheTabs()
{
    Tables client;
    auto* tabs = client.child<UTabWidget>("mainTabs");
    // Before the first login there is no tournament lobby.
    client.window->onDisplayTournament(3);
    QCOMPARE(tabs->count(), 0);
    QVERIFY(client.logIn());
    QVERIFY(tabs->count() > 2);
    tabs->setCurrentIndex(0);
    client.window->onDisplayTournament(3);
    QCOMPARE(tabs->currentIndex(), 2);
}

void TestMainWindowTables::filteredJoinAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("waitingList");
    QTest::newRow("waiting list") << 4 << true;
    QTest::newRow("failed") << 1 << false;
    QTest::newRow("denied") << 2 << false;
}

void TestMainWindowTables::filteredJoinAnswers()
{
    QFETCH(int, status);
    QFETCH(bool, waitingList);

    Tables client;
    QVERIFY(client.logIn());
    std::int32_t seq = -1;
    client.server.answerWith(pp::filtered_join_table_request_packet::class_id, [&](const message_t& frame) {
        seq = read<pp::filtered_join_table_request_packet>(frame).seq;
        return std::vector<std::vector<unsigned char>>{finished_frame(
            pp::filtered_join_table_response_packet{seq, 0, "", static_cast<std::uint8_t>(status)})};
    });
    client.server.clearReceivedFrames();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    for (int round = 1; round <= 2; ++round) {
        client.window->onQuickJoinTable(QStringLiteral("101/Regular/Classic-single"));
        QCOMPARE(cursorDepth(), 2);
        // Its answer gives back its cursor, once.
        QVERIFY(QTest::qWaitFor([&] { return cursorDepth() == 1; }));
        const auto cancelled = [&] {
            const auto& frames = client.server.receivedFrames();
            return std::any_of(frames.begin(), frames.end(), [&](const message_t& f) {
                return f.front() == pp::filtered_join_cancel_packet::class_id &&
                       read<pp::filtered_join_cancel_packet>(f).seq == seq;
            });
        };
        if (waitingList)
            QVERIFY(QTest::qWaitFor(cancelled));
        else
            QVERIFY(client.deliver(finished_frame(pp::ping_packet{0})) && !cancelled());
        if (waitingList) {
            const ShownBox box = takeNewestBox(client.window.get(), Ok);
            QCOMPARE(box.title, QStringLiteral("Join game failed!"));
            QCOMPARE(box.text, QStringLiteral("Failed to join game.\nPlease try again in a little while.\nIf problem "
                                              "persists please contact support"));
        }
        QVERIFY(openBoxes(client.window.get()).isEmpty());
    }
}

// Mended: a watch of a table whose page was open already left the detail dialog waiting, so that a
// close only hid it, and it lived on with its subscription of the tournament's tables.
void TestMainWindowTables::watchOfAnOpenTableAnswersTheDetailDialog()
{
    Tables client;
    QVERIFY(client.logIn());
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 playing = client.service.playingTournamentId();
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->hasTournament(playing); }));
    tournaments->createTournamentDetailDialog(playing);
    const QPointer<TournamentDetailDialog> detail =
        client.window->findChild<TournamentDetailDialog*>(QStringLiteral("detailmtt%1").arg(playing));
    QVERIFY(detail);
    const std::int32_t table = client.service.tournamentTables().front().table_id;
    QVERIFY(QTest::qWaitFor([&] { return detail->listedTables().contains(table); }));
    QVERIFY(client.openPage(table));
    client.window->displayLobby();

    client.server.clearReceivedFrames();
    detail->onTableClicked(table);
    QCOMPARE(client.selector()->activeTable(), table);
    client.window->displayLobby();
    // Nothing pending: closed, the dialog goes, and with it its hold on the tournament's tables.
    detail->close();
    QVERIFY(QTest::qWaitFor([&] { return detail.isNull(); }));
    QCOMPARE(client.watchesSent(table), 0);
}

void TestMainWindowTables::joinRefusalsAnswerTheKeyboard_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pageAsked");
    QTest::newRow("table full, Return") << 2 << int(Qt::Key_Return) << false;
    QTest::newRow("table full, Escape") << 2 << int(Qt::Key_Escape) << false;
    QTest::newRow("no money, Return deposits") << 4 << int(Qt::Key_Return) << true;
    QTest::newRow("no money, Escape closes") << 4 << int(Qt::Key_Escape) << false;
}

void TestMainWindowTables::joinRefusalsAnswerTheKeyboard()
{
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(bool, pageAsked);
    Tables client;
    QVERIFY(client.logIn());
    client.server.answerWith(pp::join_table_packet::class_id, [code](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 1, code})};
    });
    asThePlayer([&] { client.window->joinTable(client.lobbyTable(false).table_id); });
    QVERIFY(QTest::qWaitFor([&] { return !openBoxes(client.window.get()).isEmpty(); }));
    client.server.clearReceivedFrames();
    QTest::keyClick(client.window->focusWidget(), Qt::Key(key));
    QVERIFY(QTest::qWaitFor([&] { return openBoxes(client.window.get()).isEmpty(); }));
    if (pageAsked)
        QVERIFY(QTest::qWaitFor([&] { return client.pagesAsked() == QList<int>{1}; }));
    else
        QTest::qWait(100);
    QCOMPARE(client.pagesAsked(), pageAsked ? QList<int>{1} : QList<int>{});
}

// Leave during a hand closes the page; the game's end comes with the service's kick (for lack of funds),
// both read before the leave would go: he holds nothing there, no leave goes and no box tells of it.
void TestMainWindowTables::refusedLeaveAfterAKickIsNotTold()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const qint32 id = seatedAtAMoneyTable(client, serviceClock);
    QVERIFY(id > 0);

    client.games()->window(id)->onLeaveButtonClick();
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Leave Table"));
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
    QVERIFY(client.games()->hasTable(id));

    client.server.answerWith(pp::leave_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::leave_response_packet{read<pp::leave_table_packet>(frame).table_id, 1, 0})};
    });
    QByteArray end;
    const auto append = [&end](const std::vector<unsigned char>& frame) {
        end.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    };
    const qint64 handId = client.games()->model(id)->handId();
    append(finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId,
                                                    finished_frame(gp::end_hand{handId, {}, {}, {}, 3, true, 0})}));
    append(finished_frame(pp::kick_player_packet{id, 2}));
    client.server.clearReceivedFrames();
    client.server.sendRaw(end);
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->tableState(id); }));
    QVERIFY(syncWithServer(client));

    QVERIFY(tableRequestsSent(client, id).isEmpty());
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(!client.games()->hasTable(id));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: the leave due at a game's end after the player's Leave during a hand, refused, was told to
// nobody, and nothing more was tried: the seat stayed held and the next game held a buy-in. The box
// names the table, and the next sign of the seat where no game runs (a ready request) leaves again;
// then nothing stays held.
void TestMainWindowTables::refusedClosingLeaveIsToldAndTriedAgain()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const qint32 id = seatedAtAMoneyTable(client, serviceClock, true);
    QVERIFY(id > 0);
    const QString name = client.window->findChild<LocalizationDb*>()->tableName(client.tables()->tableInfo(id));
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Leave Table"));
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
    client.server.clearReceivedFrames();
    client.service.refuseNextLeave(id);

    QVERIFY(playOn(client, serviceClock, id, gameOver(client, id)));
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Leave Failed")).isEmpty(); }));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    QVERIFY(client.service.robotTable(id));
    const qsizetype held = buyIns(client);
    const ShownBox told = takeNewestBox(client.window.get(), Ok);
    QCOMPARE(told.text, QStringLiteral("Leaving table %1 failed: Denied\nYou are still seated there.").arg(name));

    QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{
        id, LocalGameService::firstPlayerId, finished_frame(gp::are_you_ready{{0, 0}})})));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), (QStringList{QStringLiteral("leave"), QStringLiteral("leave")}));
    QVERIFY(!client.service.robotTable(id));
    serviceClock.advance(stillRobots().readyTimeMs);
    QVERIFY(syncWithServer(client));
    QCOMPARE(buyIns(client), held);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindowTables::theQuitQuestionNamesTheSeatsHeldAndLeavesThemNow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closeTheSmallWindow");
    QTest::addColumn<bool>("leaveRefused");
    QTest::newRow("quit once left") << int(QDialogButtonBox::Yes) << false << false;
    QTest::newRow("leave now") << int(QDialogButtonBox::Discard) << false << false;
    QTest::newRow("quit once left, then the small window closed") << int(QDialogButtonBox::Yes) << true << false;
    QTest::newRow("leave now, refused, then the small window closed") << int(QDialogButtonBox::Discard) << true << true;
}

// Mended: the quit question said the seats given up are left "at the game's end, after your next login
// too" and quit: while the client was away the service started the next games and held their buy-ins. A
// seat the player gave up in a game stays held until that game ends: the quit question names each on a line
// of its own with what leaving it now loses (the stake and the fee, named), says that the service may start
// the next game and hold its buy-in while the client is away, and offers to quit once they are left, to
// leave now, or to cancel. Quit once left: the main window goes, a small window names the seat until its
// game ends and its leave is answered, then the client ends, no further buy-in held. Leave Now leaves at
// once. Closing the small window quits at once, the seat kept given up for the next login.
void TestMainWindowTables::theQuitQuestionNamesTheSeatsHeldAndLeavesThemNow()
{
    QFETCH(int, answer);
    QFETCH(bool, closeTheSmallWindow);
    QFETCH(bool, leaveRefused);
    setting::seatsGivenUp.remove();
    setting::seatsWanted.remove();
    // The client's palette, a see-through window ground which the main window's pages paint over, and a style
    // sheet, which the client always has.
    const QPalette before = QApplication::palette();
    const auto restoreLook = qScopeGuard([&] {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(before);
    });
    QPalette clientPalette = before;
    clientPalette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(128, 128, 128, 0)));
    QApplication::setPalette(clientPalette);
    qApp->setStyleSheet(QStringLiteral("QLabel#handId { color: #c0c0c0; }"));
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const qint32 id = seatedAtAMoneyTable(client, serviceClock, true);
    QVERIFY(id > 0);
    const QString name = client.window->findChild<LocalizationDb*>()->tableName(client.tables()->tableInfo(id));
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Leave Table"));
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
    const qsizetype held = buyIns(client);

    // Cancel leaves everything as it was.
    client.window->on_quitButton_clicked();
    QCOMPARE(takeNewestBox(client.window.get(), QDialogButtonBox::Cancel).title, QStringLiteral("Quit"));
    QVERIFY(client.window->isVisible());

    client.window->on_quitButton_clicked();
    if (leaveRefused)
        client.service.refuseNextLeave(id);
    const ShownBox asked = takeNewestBox(client.window.get(), QDialogButtonBox::StandardButton(answer));
    QCOMPARE(asked.title, QStringLiteral("Quit"));
    QCOMPARE(asked.buttons, QDialogButtonBox::Discard | QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
    const QStringList lines = asked.text.split(QLatin1Char('\n'));
    const QString line = lines.filter(QRegularExpression(QStringLiteral("^%1: ").arg(QRegularExpression::escape(name)))).value(0);
    QVERIFY2(line.contains(QStringLiteral("stake and the fee")), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(QStringLiteral("hold its buy-in")), qPrintable(asked.text));
    QVERIFY(syncWithServer(client));

    if (answer == QDialogButtonBox::Discard && !leaveRefused) {
        // Left at once, the stake lost; the client ends with the leave's answer.
        QCOMPARE(tableRequestsSent(client, id).filter(QStringLiteral("leave")), QStringList{QStringLiteral("leave")});
        QVERIFY(QTest::qWaitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
        QVERIFY(!client.window->isVisible());
        QVERIFY(!client.service.robotTable(id));
        QVERIFY(setting::seatsGivenUp.value().isEmpty());
        return;
    }
    LeavingWindow* small = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<LeavingWindow*>(widget); found && found->isVisible())
            small = found;
    QVERIFY(small);
    QVERIFY(!client.window->isVisible());
    QVERIFY(client.ui.exitCodes.isEmpty());
    QVERIFY(small->seats().join(QLatin1Char('\n')).contains(name));
    QVERIFY(smallWindowIsReadable(small));
    if (leaveRefused) {
        // Mended: the small window went on saying "leaving" once the leave was refused. It names the seat held
        // until the game there ends, as the client leaves it then.
        QVERIFY(QTest::qWaitFor([&] {
            return small->seats() == QStringList{QStringLiteral("%1: left when the game there ends").arg(name)};
        }));
        QVERIFY(client.service.robotTable(id));
    } else {
        QVERIFY(tableRequestsSent(client, id).filter(QStringLiteral("leave")).isEmpty());
    }
    if (closeTheSmallWindow) {
        small->close();
        QVERIFY(QTest::qWaitFor([&] { return !client.ui.exitCodes.isEmpty(); }));
        QCOMPARE(client.ui.exitCodes.first(), 0);
        // The seat stays given up for the next login, and the service still holds it.
        QCOMPARE(setting::seatsGivenUp.value(),
                 QStringList{QStringLiteral("%1:%2").arg(LocalGameService::firstPlayerId).arg(id)});
        QVERIFY(client.service.robotTable(id));
        return;
    }
    // The game plays to its end: its leave goes, and once answered the client ends; no further buy-in held.
    QVERIFY(playOn(client, serviceClock, id, [&] { return !client.ui.exitCodes.isEmpty(); }));
    QCOMPARE(client.ui.exitCodes.first(), 0);
    QCOMPARE(tableRequestsSent(client, id).filter(QStringLiteral("leave")), QStringList{QStringLiteral("leave")});
    QVERIFY(!client.service.robotTable(id));
    QCOMPARE(buyIns(client), held);
    QVERIFY(setting::seatsGivenUp.value().isEmpty());
}

// Seats beyond the cap, in two bursts: one box tells how many wait, its count brought up to date.
void TestMainWindowTables::waitingTournamentSeatsShareOneNotice()
{
    Tables client;
    QVERIFY(client.logIn());
    const qint32 cap = qint32(GameController::maxTournamentTables);
    const auto seats = [&](std::int32_t first, std::int32_t count) {
        QByteArray burst;
        for (std::int32_t id = first; id < first + count; ++id) {
            const auto frame = finished_frame(pp::mtt_seated__packet{3, id, 0});
            burst.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
        }
        client.server.sendRaw(burst);
        return syncWithServer(client);
    };
    const QString title = QStringLiteral("Tournament tables");
    const auto told = [](int waiting) {
        return QCoreApplication::translate("MainWindow",
                                           "You are assigned to %Ln more tournament table(s).\nEach opens when one "
                                           "of your open tournament tables closes.",
                                           nullptr, waiting);
    };
    QVERIFY(seats(600000, cap + 4));
    QList<MsgBox*> notices = boxesTitled(client, title);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(messageText(notices.first()), told(4));
    QCOMPARE(openBoxes(client.window.get()).size(), 1);

    QVERIFY(seats(600000 + cap + 4, 2));
    notices = boxesTitled(client, title);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(messageText(notices.first()), told(6));
    QCOMPARE(openBoxes(client.window.get()).size(), 1);

    // Seats' tables are listed and their joins refused: as many waiting seats take their places. The
    // notice tells the seats that still wait, and goes once none does.
    const auto refused = [&](std::int32_t first, std::int32_t count) {
        for (std::int32_t id = first; id < first + count; ++id) {
            TableSample table;
            table.id = id;
            table.path = "101/mtt/3";
            table.gameType = 1;
            if (!client.deliver(finished_frame(table.snapshot())))
                return false;
        }
        return QTest::qWaitFor([&] { return client.joinsSent(first + count - 1).size() == 1; })
               && syncWithServer(client);
    };
    QVERIFY(refused(600000, 2));
    notices = boxesTitled(client, title);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(messageText(notices.first()), told(4));
    QVERIFY(refused(600002, 4));
    QVERIFY(QTest::qWaitFor([&] { return boxesTitled(client, title).isEmpty(); }));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

void TestMainWindowTables::tableDroppedFromTheLobbyBeforeTheAnswerOpens_data()
{
    QTest::addColumn<bool>("join");
    QTest::newRow("join of a money table") << true;
    QTest::newRow("watch") << false;
}

// The server takes the table off the lobby just before it answers the player's join or watch, then
// sends the table's state: the page opens in front from what the lobby showed when the player asked,
// and the session goes on; the buy-in held is for a table the player sees.
void TestMainWindowTables::tableDroppedFromTheLobbyBeforeTheAnswerOpens()
{
    QFETCH(bool, join);
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const auto& lobby = client.service.lobbyTables();
    const auto found = std::find_if(lobby.begin(), lobby.end(), [&](const pp::table_snapshot_packet& t) {
        if (!join)
            return t.seated == t.capacity;
        const std::optional<LocalGameService::Stake> stake = LocalGameService::stakeOf(t);
        return t.seated < t.capacity && client.tables()->tableInfo(t.table_id).ruleset == Ruleset::Classic && stake
               && stake->bet > 0 && stake->held() <= client.service.balance();
    });
    QVERIFY(found != lobby.end());
    const std::int32_t id = found->table_id;
    const std::int64_t held = join ? LocalGameService::stakeOf(*found)->held() : 0;
    const std::int64_t balance = client.service.balance();

    ErrorBoxWatch errors;
    LogCapture log;
    client.server.clearReceivedFrames();
    client.service.dropFromLobbyOnAnswer(id);
    if (join)
        client.window->joinTable(id);
    else
        client.window->watchTable(id);
    const auto shown = [&] {
        const GameModel* model = client.games()->hasTable(id) ? client.games()->model(id) : nullptr;
        return (model && model->players().size() == 4) || !client.ui.exitCodes.isEmpty();
    };
    QVERIFY(QTest::qWaitFor(shown, settleMs));
    QVERIFY2(client.ui.exitCodes.isEmpty(), qPrintable(errors.shown.join(QLatin1Char('\n'))));
    QVERIFY(syncWithServer(client));
    QVERIFY(client.ui.exitCodes.isEmpty());
    QVERIFY(errors.shown.isEmpty());
    QVERIFY(!client.tables()->hasTable(id));
    QCOMPARE(client.selector()->activeTable(), id);
    QCOMPARE(client.frontPage(), static_cast<QWidget*>(client.games()->window(id)));
    QCOMPARE(client.games()->model(id)->hasJoined(), join);
    QCOMPARE(client.service.balance(), balance - held);
    QCOMPARE(tableRequestsSent(client, id), QStringList{join ? QStringLiteral("join") : QStringLiteral("watch")});
    QVERIFY(log.texts(QtWarningMsg).filter(QStringLiteral("table %1").arg(id)).isEmpty());
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// The state of a table the client never opened, with the player in a seat, and more of its events: the
// session goes on, the table waits for its seat notice a while, then for its snapshot, which asks about
// the seat; nothing leaves it, and no box shows before.
void TestMainWindowTables::eventsOfATableNeverOpenedEndNothing()
{
    Tables client;
    QVERIFY(client.logIn());
    SettableClock clock;
    client.games()->setClock(clock);
    const std::int32_t id = 777001;
    const std::int32_t own = LocalGameService::firstPlayerId;
    const gp::game_data data = ownSeatData();
    ErrorBoxWatch errors;
    LogCapture log;
    client.server.clearReceivedFrames();
    QByteArray frames;
    for (const auto& frame : {finished_frame(pp::game_transport_packet{id, own, finished_frame(data)}),
                              finished_frame(pp::game_transport_packet{id, own, finished_frame(gp::waiting_over{})}),
                              finished_frame(pp::game_transport_packet{id, own, finished_frame(data)})})
        frames.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    client.server.sendRaw(frames);
    QVERIFY(syncWithServer(client));
    QVERIFY2(client.ui.exitCodes.isEmpty(), qPrintable(errors.shown.join(QLatin1Char('\n'))));
    QVERIFY(tableRequestsSent(client, id).isEmpty());
    clock.advance(GameController::seatNoticeWaitMs);
    client.server.sendRaw(frames);
    QVERIFY(syncWithServer(client));
    QVERIFY(!client.games()->hasTable(id));
    QVERIFY(tableRequestsSent(client, id).isEmpty());
    QCOMPARE(client.games()->tableState(id), GameController::State::ReportedSeat);
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("table %1, which is not open").arg(id)).size(), 1);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::seatJoinRefusalsLeaveTheTypingAlone_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("table full") << 2 << "Table Full";
    QTest::newRow("no money")
        << 4 << "You don't have enough money on your account to join the table.\nDo you want to make a deposit now?";
}

// The player types in the lobby chat while the client's own join for a tournament seat is refused: the
// refusal's box comes unasked, away from the line he types, and takes none of his keys; his line is
// whole, the box waits for him, and no deposit page is asked for.
void TestMainWindowTables::seatJoinRefusalsLeaveTheTypingAlone()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    const LocalChatCredential credential = LocalChatCredential::generate();
    LocalChatService chat(credential);
    QString error;
    QVERIFY2(chat.startAndWait(30000, &error), qPrintable(error));
    Tables client;
    client.service.setChat(chat.chatServer(), credential);
    QVERIFY(client.logIn());
    client.window->activateWindow();
    QLineEdit* const input = lobbyChatField(client);
    QVERIFY(input);
    QTest::mouseClick(input, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hello"));

    client.server.answerWith(pp::join_table_packet::class_id, [code](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 1, code})};
    });
    client.server.clearReceivedFrames();
    const std::int32_t id = client.service.tournamentTables().front().table_id;
    client.server.sendFrame(finished_frame(pp::mtt_seated__packet{client.service.playingTournamentId(), id, 0}));
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Join Failed")).isEmpty(); }));
    QCOMPARE(client.joinsSent(id), QList<int>{-1});
    const QPointer<MsgBox> box = boxesTitled(client, QStringLiteral("Join Failed")).first();
    QCOMPARE(messageText(box), text);
    const QPoint caret =
        input->mapTo(client.window.get(), input->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    QVERIFY(!box->geometry().contains(caret));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" there mate"));
    QVERIFY(syncWithServer(client));
    QCOMPARE(input->text(), QStringLiteral("hello there mate"));
    QVERIFY(box && box->isVisible());
    QVERIFY(client.pagesAsked().isEmpty());
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: No to "Do you want to rejoin table X?" sent nothing and kept the seat: the service held a new
// buy-in at every game. The player sits in a hand of a single-hand game at a money table when the client
// restarts, and answers No: nothing goes while the hand is in play (a leave would lose the stake), the
// game's end sends the leave, and no game holds a buy-in after it.
void TestMainWindowTables::noToARejoinGivesTheSeatUpAtTheGamesEnd()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedInAHandThenRestarted(client, serviceClock, true);
    QVERIFY(id > 0);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }, settleMs));
    client.server.clearReceivedFrames();
    const qsizetype held = buyIns(client);
    QCOMPARE(takeNewestBox(client.window.get(), No).title, QStringLiteral("Rejoin Table"));
    QVERIFY(syncWithServer(client));
    QVERIFY(tableRequestsSent(client, id).isEmpty());

    QVERIFY(playOn(client, serviceClock, id, gameOver(client, id)));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    const std::int64_t balance = client.service.balance();
    // Long after, when the next game would have started.
    serviceClock.advance(stillRobots().readyTimeMs);
    QVERIFY(syncWithServer(client));
    QVERIFY(!client.service.robotTable(id));
    QCOMPARE(buyIns(client), held);
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!leftInAGame(client));
    QVERIFY(!client.games()->hasTable(id));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: a seat reported at login of which no later snapshot came (the lobby's lists lack the table) was
// never asked about: the question waited for a later snapshot, but the notice's own comes before it; the
// table's events were dropped, and each game held a buy-in with no box. The table leaves the lobby while the
// client restarts: the question comes from the notice's own snapshot, and Yes opens the table mid-hand
// with the stake in play.
void TestMainWindowTables::seatReportedAtLoginIsAskedFromItsOwnSnapshot()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedInAHandThenRestarted(client, serviceClock, false, true);
    QVERIFY(id > 0);
    const std::int64_t balance = client.service.balance();
    const auto& lobby = client.service.lobbyTables();
    const pp::table_snapshot_packet table = *std::find_if(lobby.begin(), lobby.end(), [id](const auto& t) {
        return t.table_id == id;
    });
    SettableClock clock;
    client.games()->setClock(clock);
    QVERIFY(syncWithServer(client));
    QVERIFY(boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty());
    clock.advance(GameController::reportWaitMs);
    QVERIFY(QTest::qWaitFor([&] { return boxesTitled(client, QStringLiteral("Rejoin Table")).size() == 1; }));
    client.server.clearReceivedFrames();

    const ShownBox box = takeNewestBox(client.window.get(), Yes);
    QVERIFY(box.text.startsWith(QStringLiteral("Do you want to rejoin table ")));
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QCOMPARE(client.games()->model(id)->tableInfo().name, QString::fromStdString(table.table_name));
    QVERIFY(client.games()->model(id)->hasJoined());
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!stakeLost(client));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: a tournament's next table whose game came before its seat notice was left, then joined again,
// when the tournament's tables were not listed (the normal case once a round's page closed). The player is
// registered for a tournament: the table's events wait for the seat, which joins the table.
void TestMainWindowTables::tournamentTableIsNotLeftBeforeItsSeatNotice()
{
    Tables client;
    QVERIFY(client.logIn());
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->hasTournament(open); }));
    tournaments->onTournamentRegister(open);
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->isRegistered(open); }));
    const std::int32_t id = client.service.tournamentTables().front().table_id;
    QVERIFY(!client.tables()->hasTable(id));
    client.server.clearReceivedFrames();
    QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId,
                                                                    finished_frame(ownSeatData())})));
    QVERIFY(tableRequestsSent(client, id).isEmpty());
    client.server.sendFrame(finished_frame(pp::mtt_seated__packet{client.service.playingTournamentId(), id, 0}));
    QVERIFY(QTest::qWaitFor([&] { return !client.joinsSent(id).isEmpty(); }));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: a refused Leave at a table the lobby did not list closed the page and its button with no box,
// though the server kept the seat, and the next game held a buy-in. The join answered after the lobby's drop
// opens the page, the table plays on (its state, the seat offered), and the server refuses the Leave: the box
// tells it, the page and its button stay, the player leaves again, and nothing stays held.
void TestMainWindowTables::refusedLeaveIsToldAndThePlayerLeavesAgain()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    const std::int64_t balance = client.service.balance();
    client.service.dropFromLobbyOnAnswer(id);
    QCOMPARE(joinRobotTable(client, id), id);
    QVERIFY(QTest::qWaitFor([&] { return client.games()->model(id)->players().size() == 4; }));
    QVERIFY(syncWithServer(client));
    QVERIFY(!client.tables()->hasTable(id));
    clearCursors();
    client.server.clearReceivedFrames();

    client.service.refuseNextLeave(id);
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Leave Failed")).isEmpty(); }));
    QCOMPARE(client.selector()->activeTable(), id);
    QCOMPARE(stripButtons(client), 1);
    const ShownBox box = takeNewestBox(client.window.get(), Ok);
    QCOMPARE(box.text, QStringLiteral("Denied"));
    QCOMPARE(client.service.balance(), balance - LocalGameService::stakeOf(*table)->held());

    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->hasTable(id); }));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), (QStringList{QStringLiteral("leave"), QStringLiteral("leave")}));
    QVERIFY(QTest::qWaitFor([&] { return stripButtons(client) == 0; }));
    QVERIFY(!client.service.robotTable(id));
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: the refusal of the client's leave of a seat the service gave him unasked was told as of a seat he gave
// up ("You are still seated there"). It is told as the seat nobody asked for that it is.
void TestMainWindowTables::refusedLeaveOfASeatNobodyAskedForIsToldAsSuch()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    const QString name = client.window->findChild<LocalizationDb*>()->tableName(client.tables()->tableInfo(id));
    client.service.refuseNextLeave(id);
    client.service.seatUnasked(id);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Leave Failed")).isEmpty(); }));
    QCOMPARE(takeNewestBox(client.window.get(), Ok).text,
             QStringLiteral("Leaving table %1 failed: Denied\nThe service seated you there without your asking.").arg(name));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: his Join of a table whose seat he gave up, its leave under way and its page still open, brought the
// page in front and sent nothing: the leave's answer then closed the seat he had just asked for again. His Join
// joins; the leave answered first, the join seats him again, his word on the seat his Join's.
void TestMainWindowTables::joinWhileTheSeatsLeaveIsUnderWaySeatsHimAgain()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    QCOMPARE(joinRobotTable(client, id), id);
    QVERIFY(QTest::qWaitFor([&] { return client.games()->model(id)->players().size() == 4; }));
    QVERIFY(syncWithServer(client));
    clearCursors();
    client.service.holdTableRequests();
    client.server.clearReceivedFrames();
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QVERIFY(QTest::qWaitFor([&] { return tableRequestsSent(client, id) == QStringList{QStringLiteral("leave")}; }));
    QCOMPARE(client.games()->tableState(id), GameController::State::Leaving);
    QVERIFY(client.games()->window(id));
    client.window->displayLobby();

    asThePlayer([&] { client.window->joinTable(id); });
    QVERIFY(QTest::qWaitFor([&] { return client.joinsSent(id).size() == 1; }));
    client.service.releaseTableRequests();
    QVERIFY(syncWithServer(client));
    QVERIFY(QTest::qWaitFor([&] { return client.games()->tableState(id) == GameController::State::Seated; }));
    QCOMPARE(tableRequestsSent(client, id), (QStringList{QStringLiteral("leave"), QStringLiteral("join")}));
    QVERIFY(client.service.robotTable(id));
    QCOMPARE(client.games()->word(id), TableRecords::Word::Wants);
    QVERIFY(client.games()->window(id));
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: the lines about tables without record were bounded a minute at a time: a steady flood wrote 64
// lines of events and 64 of leaves every minute, for good. Minutes of a flood over the same tables tell the
// first tables once and the rest in one line; none is left (each waits for its seat notice, then for its
// snapshot, asked for once).
void TestMainWindowTables::linesAboutTablesWithoutRecordAreBoundedForTheSession()
{
    Tables client;
    QVERIFY(client.logIn());
    SettableClock clock;
    client.games()->setClock(clock);
    const qint32 bound = qint32(GameController::maxStrayTables);
    const qint32 tables = 3 * bound;
    QByteArray flood;
    const std::vector<unsigned char> state = finished_frame(ownSeatData());
    for (std::int32_t id = 800000; id < 800000 + tables; ++id) {
        const auto frame = finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId, state});
        flood.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    }
    client.server.clearReceivedFrames();
    LogCapture log;
    for (int minute = 0; minute < 3; ++minute) {
        client.server.sendRaw(flood);
        QVERIFY(syncWithServer(client));
        clock.advance(61000);
    }
    QVERIFY(client.ui.exitCodes.isEmpty());
    const QStringList lines = log.texts(QtWarningMsg);
    QCOMPARE(lines.filter(QStringLiteral("which is not open, dropped")).size(), qsizetype(bound));
    QCOMPARE(lines.filter(QStringLiteral("tables that are not open")).size(), 1);
    const auto& frames = client.server.receivedFrames();
    const auto count = [&frames](std::uint8_t classId) {
        return std::count_if(frames.begin(), frames.end(), [classId](const message_t& f) { return f.front() == classId; });
    };
    QCOMPARE(count(pp::leave_table_packet::class_id), 0);
    QCOMPARE(count(pp::lobby_table_query_packet::class_id), 1);
}

// Mended: a join's success that nothing asked for, at a listed table, brought "Do you want to rejoin ..."
// for a seat the player never asked for, and the seat held its buy-in. The service seats the player
// unasked: the client leaves at once, with no question, and the buy-in comes back.
void TestMainWindowTables::unaskedJoinIsLeftWithoutAQuestion()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    const std::int64_t balance = client.service.balance();
    client.server.clearReceivedFrames();
    client.service.seatUnasked(id);
    QVERIFY(QTest::qWaitFor([&] { return !client.service.robotTable(id); }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    QVERIFY(openBoxes(client.window.get()).isEmpty());
    QVERIFY(!client.games()->hasTable(id));
    QCOMPARE(buyIns(client), 1);
    QCOMPARE(client.service.balance(), balance);
}

// Mended: past 256 tables held (joins unanswered), a seat reported at login was asked about by its name alone,
// its row not kept: Yes joined the table and left it at once with an untrue "Table does not exist". The
// question keeps its own row: the page opens from it.
void TestMainWindowTables::rejoinPastManyHeldTablesOpensFromItsRow()
{
    Tables client;
    QVERIFY(client.logIn());
    constexpr std::int32_t id = 20999;
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t& frame) {
        if (read<pp::join_table_packet>(frame).table_id != id)
            return std::vector<std::vector<unsigned char>>{};
        return std::vector<std::vector<unsigned char>>{finished_frame(pp::join_response_packet{id, 0, 0, 0})};
    });
    for (std::int32_t other = 21000; other < 21000 + 256; ++other)
        client.window->joinTable(other);
    QVERIFY(syncWithServer(client));
    clearCursors();
    QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 1, -1, strayTable(id)})));
    QVERIFY(client.deliver(finished_frame(strayTable(id))));
    client.server.clearReceivedFrames();
    QCOMPARE(takeNewestBox(client.window.get(), Yes).text, QStringLiteral("Do you want to rejoin table %1?").arg(id));
    QVERIFY(QTest::qWaitFor([&] { return client.selector()->activeTable() == id; }));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QVERIFY(boxesTitled(client, QStringLiteral("Join Failed")).isEmpty());
    QCOMPARE(client.games()->model(id)->tableInfo().name, QString::fromStdString(strayTable(id).table_name));
}

// Mended: the lobby's removal of a table after the player's Leave during a hand destroyed its record: the
// game's end sent no leave, the service held the next game's buy-in, and the player could later be asked
// to rejoin the table he left. The leave survives the removal: the game's end sends it, and nothing is
// held after.
void TestMainWindowTables::leaveDuringAHandSurvivesTheTablesRemoval()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client, true);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    QCOMPARE(joinRobotTable(client, id), id);
    QVERIFY(dealHand(client, serviceClock, id));
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Leave Table"));
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
    client.service.takeOffLobby(id);
    QVERIFY(syncWithServer(client));
    QVERIFY(!client.tables()->hasTable(id));
    client.server.clearReceivedFrames();
    const qsizetype held = buyIns(client);

    QVERIFY(playOn(client, serviceClock, id, gameOver(client, id)));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    serviceClock.advance(stillRobots().readyTimeMs);
    QVERIFY(syncWithServer(client));
    QVERIFY(!client.service.robotTable(id));
    QCOMPARE(buyIns(client), held);
    QVERIFY(!client.games()->hasTable(id));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

void TestMainWindowTables::keptSeatIsNotLeftBeforeTheLogin_data()
{
    QTest::addColumn<bool>("tournament");
    QTest::newRow("a money table") << false;
    QTest::newRow("a tournament's table") << true;
}

// Mended: the README's own steps, quit during a hand and log in again, lost the seat when a turn of it
// came between the connection and the login: the client left the table before it knew the player's id,
// with no question, the stake lost (a tournament's: out of the round); and the local service sent a
// table's frames to a link not logged in. Its frames wait for the login; one that comes before all the
// same is not judged: the login's question comes, and the seat and its stake stay.
void TestMainWindowTables::keptSeatIsNotLeftBeforeTheLogin()
{
    QFETCH(bool, tournament);
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    std::int32_t id = LocalGameService::tournamentRobotTableId;
    if (tournament) {
        QVERIFY(logInToLobby(client));
        QVERIFY(seatedAtTheTournament(client, serviceClock));
        for (int step = 0; step < 8 && !client.service.robotTable(id)->isHandInPlay(); ++step) {
            serviceClock.advance(stillRobotPauseMs);
            QVERIFY(syncWithServer(client));
        }
        QVERIFY(client.service.robotTable(id)->isHandInPlay());
    } else {
        id = seatedAtAMoneyTable(client, serviceClock);
        QVERIFY(id > 0);
    }
    const std::int64_t balance = client.service.balance();
    QVERIFY(restartToTheLogin(client));
    client.server.clearReceivedFrames();
    LogCapture log;
    // The robots play on, the player's turn timed out: nothing of it reaches a link that has not logged in.
    RobotTable* robots = client.service.robotTable(id);
    for (int step = 0; step < 4; ++step) {
        robots->expireTimeToAct();
        serviceClock.advance(stillRobotPauseMs);
    }
    QVERIFY(client.deliver(finished_frame(pp::ping_packet{0})));
    QVERIFY(log.texts(QtWarningMsg).filter(QStringLiteral("table %1").arg(id)).isEmpty());
    // As a server may send all the same: the player's tiles and a draw of his.
    const std::int32_t own = LocalGameService::firstPlayerId;
    QVERIFY(client.deliver(finished_frame(
        pp::game_transport_packet{id, own, finished_frame(gp::private_player_data{{gp::tile{3}}, true, false})})));
    QVERIFY(client.deliver(finished_frame(
        pp::game_transport_packet{id, own, finished_frame(gp::tiles_from_wall{{gp::tile{4}}, false})})));
    QVERIFY(tableRequestsSent(client, id).isEmpty());

    QVERIFY(client.logIn());
    if (tournament) {
        QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Continuing tournament round - Local Open")).isEmpty(); },
                                settleMs));
        QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    } else {
        QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }, settleMs));
        QVERIFY(tableRequestsSent(client, id).isEmpty());
    }
    QVERIFY(syncWithServer(client));
    QVERIFY(tableRequestsSent(client, id).filter(QStringLiteral("leave")).isEmpty());
    QVERIFY(client.service.robotTable(id));
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!stakeLost(client));
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: No to "Rejoin Table" after the single-hand game had ended while the player was away sent
// nothing: the service's ready time ran out and held the next game's buy-in, the robots playing his
// turns. No game runs: the seat goes at once, and nothing is held after.
void TestMainWindowTables::noWhereNoGameRunsGivesTheSeatUpAtOnce()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedAtAMoneyTable(client, serviceClock, true);
    QVERIFY(id > 0);
    // The game ends while the client is away; the service waits for him to get ready for the next.
    QVERIFY(restartToTheLogin(client, [&] {
        for (int step = 0; step < 600 && client.service.robotTable(id)->isGameInProgress(); ++step) {
            client.service.robotTable(id)->expireTimeToAct();
            serviceClock.advance(stillRobotPauseMs);
        }
    }));
    QVERIFY(!client.service.robotTable(id)->isGameInProgress());
    QVERIFY(client.logIn());
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }, settleMs));
    QVERIFY(syncWithServer(client));
    client.server.clearReceivedFrames();
    const qsizetype held = buyIns(client);

    QCOMPARE(takeNewestBox(client.window.get(), No).title, QStringLiteral("Rejoin Table"));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    QVERIFY(!client.service.robotTable(id));
    const std::int64_t balance = client.service.balance();
    serviceClock.advance(stillRobots().readyTimeMs);
    QVERIFY(syncWithServer(client));
    QCOMPARE(buyIns(client), held);
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: past 64 tables without record in a session (here other players' discards at tables never
// opened), a seat the server gave unasked was never left: the leave itself waited on the lines' budget,
// and the buy-in stayed held with no box. It is left at once, and the buy-in comes back.
void TestMainWindowTables::unaskedSeatIsLeftPastTheLinesBudget()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    client.service.setRobotPlay(stillRobots());
    QVERIFY(client.logIn());
    const pp::table_snapshot_packet* table = moneySeat(client);
    QVERIFY(table);
    const std::int32_t id = table->table_id;
    const std::int64_t balance = client.service.balance();
    QByteArray flood;
    const auto discard = finished_frame(gp::tile_discarded{gp::tile{3}, 900002});
    for (std::int32_t stray = 810000; stray < 810000 + 2 * qint32(GameController::maxStrayTables); ++stray) {
        const auto frame = finished_frame(pp::game_transport_packet{stray, LocalGameService::firstPlayerId, discard});
        flood.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    }
    client.server.sendRaw(flood);
    QVERIFY(syncWithServer(client));
    client.server.clearReceivedFrames();

    client.service.seatUnasked(id);
    QVERIFY(QTest::qWaitFor([&] { return !client.service.robotTable(id); }, settleMs));
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("leave")});
    QCOMPARE(client.service.balance(), balance);
    QVERIFY(!client.games()->hasTable(id));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: Yes to "Rejoin Table" whose join the server refused told "Join Failed" and forgot the seat: the
// next event of it made the client leave in the middle of the hand, unasked, the stake lost. The refusal
// is told and the question asked again; the seat and its stake stay.
void TestMainWindowTables::refusedRejoinAsksAgain()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedInAHandThenRestarted(client, serviceClock);
    QVERIFY(id > 0);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }, settleMs));
    client.server.answerWith(pp::join_table_packet::class_id, [](const message_t& frame) {
        return std::vector<std::vector<unsigned char>>{
            finished_frame(pp::join_response_packet{read<pp::join_table_packet>(frame).table_id, 0, 1, 3})};
    });
    client.server.clearReceivedFrames();
    QCOMPARE(takeNewestBox(client.window.get(), Yes).title, QStringLiteral("Rejoin Table"));
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Join Failed")).isEmpty(); }));
    // The refusal answers his Yes; the question asked again shows once it is read.
    const ShownBox refusal = takeNewestBox(client.window.get(), Ok);
    QCOMPARE(refusal.title, QStringLiteral("Join Failed"));
    QCOMPARE(refusal.text, QStringLiteral("Table In Play"));
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }));

    // The hand goes on, the player's turns timed out.
    RobotTable* robots = client.service.robotTable(id);
    for (int step = 0; step < 6 && robots && robots->isHandInPlay(); ++step) {
        robots->expireTimeToAct();
        serviceClock.advance(stillRobotPauseMs);
        QVERIFY(syncWithServer(client));
        robots = client.service.robotTable(id);
    }
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("join")});
    QVERIFY(client.service.robotTable(id));
    QVERIFY(!stakeLost(client));
    QCOMPARE(boxesTitled(client, QStringLiteral("Rejoin Table")).size(), 1);
}

// Mended: while the player was registered for a tournament, a table whose events showed him seated but
// no seat notice came for was left again every 30 s, outside any budget (1,088 leaves and lines in ten
// minutes over 100 tables), and later left once: a tournament seat given up by the client. None is left
// now: each waits for its notice, then for its snapshot; the lines stay within the session's bound.
void TestMainWindowTables::tablesWithoutSeatNoticeAreNeverLeftWhileRegistered()
{
    Tables client;
    QVERIFY(client.logIn());
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->hasTournament(open); }));
    tournaments->onTournamentRegister(open);
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->isRegistered(open); }));
    SettableClock clock;
    client.games()->setClock(clock);
    const qint32 tables = 100;
    QByteArray flood;
    const std::vector<unsigned char> state = finished_frame(ownSeatData());
    for (std::int32_t id = 820000; id < 820000 + tables; ++id) {
        const auto frame = finished_frame(pp::game_transport_packet{id, LocalGameService::firstPlayerId, state});
        flood.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    }
    client.server.clearReceivedFrames();
    LogCapture log;
    for (int halfMinute = 0; halfMinute < 20; ++halfMinute) {
        client.server.sendRaw(flood);
        QVERIFY(syncWithServer(client));
        clock.advance(30000);
    }
    const auto& frames = client.server.receivedFrames();
    QCOMPARE(std::count_if(frames.begin(), frames.end(),
                           [](const message_t& f) { return f.front() == pp::leave_table_packet::class_id; }),
             0);
    QCOMPARE(client.games()->tableState(820000 + tables - 1), GameController::State::ReportedSeat);
    QVERIFY(log.texts(QtWarningMsg).size() <= qsizetype(GameController::maxStrayTables) + 1);
    QVERIFY(client.ui.exitCodes.isEmpty());
}

// Mended: a leave under way, the lobby's removal of the table answered Ok before the leave's answer, then
// an event of the table still in flight: the client asked "Do you want to rejoin ...?" of a table the
// player had left. His leave stands; nothing is asked.
void TestMainWindowTables::leaveUnderWayIsNotAskedAboutAfterTheRemovalsOk()
{
    SettableClock serviceClock(QDateTime::currentDateTimeUtc());
    Tables client(QStringLiteral("www.example"), serviceClock);
    const std::int32_t id = seatedAtAMoneyTable(client, serviceClock, false, false);
    QVERIFY(id > 0);
    QVERIFY(QTest::qWaitFor([&] { return client.games()->model(id)->players().size() == 4; }));
    clearCursors();
    // The leave's answer is held back.
    client.server.answerWith(pp::leave_table_packet::class_id, [](const message_t&) {
        return std::vector<std::vector<unsigned char>>{};
    });
    asThePlayer([&] { client.games()->window(id)->onLeaveButtonClick(); });
    QVERIFY(QTest::qWaitFor([&] { return !tableRequestsSent(client, id).filter(QStringLiteral("leave")).isEmpty(); }));
    client.service.takeOffLobby(id);
    QVERIFY(syncWithServer(client));
    QCOMPARE(client.games()->model(id)->gameState(), GameModel::TABLE_REMOVED);
    asThePlayer([&] { emit client.games()->window(id)->tableRemovedConfirmed(id); });
    QVERIFY(QTest::qWaitFor([&] { return !client.games()->window(id); }));
    // An event of his seat still in flight, then the leave's answer.
    QVERIFY(client.deliver(finished_frame(pp::game_transport_packet{
        id, LocalGameService::firstPlayerId, finished_frame(gp::are_you_ready{{0, 0}})})));
    QVERIFY(client.deliver(finished_frame(pp::leave_response_packet{id, 0, 0})));
    QVERIFY(client.deliver(finished_frame(
        pp::game_transport_packet{id, LocalGameService::firstPlayerId, finished_frame(ownSeatData())})));
    QVERIFY(boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty());
    QCOMPARE(tableRequestsSent(client, id), (QStringList{QStringLiteral("join"), QStringLiteral("leave")}));
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: a watch reported at login whose table's snapshot never came was never asked about and never
// unwatched: the server went on sending its table's events for the session. After its wait, with nothing
// known of the table to ask from, it is unwatched, with no box.
void TestMainWindowTables::watchReportedWithoutSnapshotIsLetGo()
{
    Tables client;
    QVERIFY(client.logIn());
    SettableClock clock;
    client.games()->setClock(clock);
    const std::int32_t id = 830001;
    client.server.clearReceivedFrames();
    QVERIFY(client.deliver(finished_frame(pp::notify_watching_packet{id})));
    QVERIFY(tableRequestsSent(client, id).isEmpty());
    clock.advance(GameController::reportWaitMs);
    QVERIFY(syncWithServer(client));
    QCOMPARE(tableRequestsSent(client, id), QStringList{QStringLiteral("unwatch")});
    QVERIFY(openBoxes(client.window.get()).isEmpty());
}

// Mended: a seat reported at login whose later snapshot did not come was asked about after 30 s instead of
// 5 when another table's wait ran (events showing the player seated, waiting for a seat notice): the waits
// shared a timer that only the first set. One scheduler keeps every wait's own time.
void TestMainWindowTables::seatQuestionIsNotHeldBackByAnotherWait()
{
    Tables client;
    QVERIFY(client.logIn());
    auto* tournaments = client.window->findChild<TournamentsController*>();
    const qint32 open = client.service.openTournamentId();
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->hasTournament(open); }));
    tournaments->onTournamentRegister(open);
    QVERIFY(QTest::qWaitFor([&] { return tournaments->model()->isRegistered(open); }));
    SettableClock clock;
    client.games()->setClock(clock);
    QVERIFY(client.deliver(finished_frame(
        pp::game_transport_packet{840001, LocalGameService::firstPlayerId, finished_frame(ownSeatData())})));
    const std::int32_t id = 840002;
    QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 1, -1, strayTable(id)})));
    QVERIFY(boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty());
    clock.advance(GameController::reportWaitMs);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }));
    QCOMPARE(messageText(boxesTitled(client, QStringLiteral("Rejoin Table")).first()),
             QStringLiteral("Do you want to rejoin table %1?").arg(id));
}

// Mended: the question about a seat reported after a restart between games told nothing of the next buy-in
// when the table's state came after it; told, the box grew as wide as its longest line (1,160 px) instead of
// wrapping it.
void TestMainWindowTables::theRejoinQuestionWrapsWhatItTellsOfTheBuyIn()
{
    Tables client;
    QVERIFY(client.logIn());
    SettableClock clock;
    client.games()->setClock(clock);
    const std::int32_t id = 840003;
    QVERIFY(client.deliver(finished_frame(pp::notify_seated_packet{id, 1, -1, strayTable(id)})));
    clock.advance(GameController::reportWaitMs);
    QVERIFY(QTest::qWaitFor([&] { return !boxesTitled(client, QStringLiteral("Rejoin Table")).isEmpty(); }));
    MsgBox* box = boxesTitled(client, QStringLiteral("Rejoin Table")).first();
    const int widthAsked = box->width();
    // The table's state: no game runs there.
    QVERIFY(client.deliver(finished_frame(
        pp::game_transport_packet{id, LocalGameService::firstPlayerId, finished_frame(ownSeatData())})));
    QVERIFY(QTest::qWaitFor([&] { return messageText(box).contains(QStringLiteral("at any time")); }));
    QCOMPARE(messageText(box), QStringLiteral("Do you want to rejoin table %1?\nA new game may start at this table at "
                                              "any time, its buy-in held then; No before that leaves the table "
                                              "without it.")
                                   .arg(id));
    QVERIFY2(box->width() <= std::max(widthAsked, 520), qPrintable(QString::number(box->width())));
}

int main(int argc, char** argv)
{
    // The form's side page is a web view.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestMainWindowTables>(argc, argv);
}
#include "tst_main_window_tables.moc"
