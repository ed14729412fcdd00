// The local game server's lobby through a real socket: a ConnectionManager connected to a
// FakeGameServer with the LocalGameService fills the table list, learns who is seated and their
// names, gets the lobby summary (and its pushes), table names in the user's language and the
// coming maintenance.
#include "event_wait.h"
#include "fake_game_server.h"
#include "lobby_wiring.h"
#include "local_game_service.h"
#include "recording_connection_ui.h"
#include "test_main.h"

#include "connection/cm.h"
#include "demo_players.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <set>

using mahjong::test::RecordingConnectionUi;

namespace {

// A Session joins a server and a client that talk over a real socket. Member order matters:
// service is bound to server, tables keeps a pointer to cm, and tester watches tables. Each is
// therefore declared after what it uses and destroyed before it, in reverse order. The ui precedes
// cm for the same reason, since cm is given its address.
struct Session
{
    Session()
    {
        // The tests below compare exact signal counts, so the lobby has to move only when a test
        // calls advanceLobby() and not on a timer in between.
        service.setLobbyInterval(0);
        cm.setUi(&ui);
        // The lobby's lists are read here with or without a login.
        cm.setHoldsUntilLogin(false);
        mahjong::test::connectTableList(cm, tables);
    }

    // The server starts first because its port is read for connect_to(). The result is false if
    // the server can't start or the version check has not completed exactly once within ten
    // seconds, so callers wrap it in QVERIFY.
    bool connectToServer()
    {
        if (!server.start())
            return false;
        // The spy is in place before connect_to(), so that a quick answer can't be missed.
        QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
        cm.connect_to(QStringLiteral("127.0.0.1"), server.port());
        return mahjong::test::waitFor([&] { return complete.count() == 1; }, 10000);
    }

    // Needs a connection made by connectToServer(). Only the tests whose queries depend on a login
    // call it; the table list and the seated query are exercised without one.
    bool logIn()
    {
        QSignalSpy success(&cm, &ConnectionManager::loginSuccess);
        cm.login(QStringLiteral("ann"), QStringLiteral("secret"));
        return mahjong::test::waitFor([&] { return success.count() == 1; }, 10000);
    }

    FakeGameServer server;
    LocalGameService service{server};
    RecordingConnectionUi ui;
    ConnectionManager cm{false};
    TableModel tables{&cm};
    QAbstractItemModelTester tester{&tables, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class TestLocalLobbyTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void subscriptionsFillTheTableList();
    void seatsChangeAndTablesComeAndGo();
    void seatedTablesListRobotsWithTheirNames();
    void lobbySummaryIsAnsweredAndPushedOnChange();
    void tableNamesComeInTheAskedLanguage();
    void maintenanceIsAnnouncedAhead();
};

void TestLocalLobbyTables::initTestCase()
{
    // The spies hand signal arguments back as QVariants, and the tests take the game's own types
    // out of them with value<T>(). The types are registered once, before the first Session exists.
    registerGameValueMetaTypes();
}

// The counts add up over the subscriptions: 36 rows for the regular room, then 45 once the 9
// practice tables have joined them.
void TestLocalLobbyTables::subscriptionsFillTheTableList()
{
    Session s;
    QVERIFY(s.connectToServer());
    s.tables.subscribe(QStringLiteral("101/Regular"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 36, 10000);
    s.tables.subscribe(QStringLiteral("101/Practice"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 45, 10000);

    std::set<int> rulesets, gameTypes, levels;
    bool someoneSeated = false, someBots = false, someEmpty = false;
    int freeRegular = 0;
    for (const auto& sample : s.service.lobbyTables()) {
        // tableInfo() throws for an id the model does not hold, so walking the service's own
        // tables also proves that each of them arrived.
        const TableInfo& info = s.tables.tableInfo(sample.table_id);
        rulesets.insert(info.ruleset);
        gameTypes.insert(info.lobbyGameType());
        // The sets gather the distinct values seen, so the checks below show that the sample lobby
        // offers each ruleset, game length and buy-in level that a filter can pick.
        levels.insert(LobbyTableFilter::buyInLevel(info.value));
        someoneSeated |= info.capacity.seated() > 0;
        someEmpty |= info.capacity.seated() == 0;
        someBots |= info.capacity.bots() > 0;
        // The practice room costs nothing; so do the regular tables the lobby lists as "Practice".
        if (info.address.startsWith(QStringLiteral("101/Practice/")))
            QVERIFY(info.value.isFree());
        else if (info.value.isFree())
            ++freeRegular;
    }
    QCOMPARE(freeRegular, 9);
    QCOMPARE(rulesets, (std::set<int>{0, 1, 2}));
    QCOMPARE(gameTypes, (std::set<int>{LobbyGameType::SingleHand, LobbyGameType::FullGame, LobbyGameType::EastOnly}));
    QCOMPARE(levels, (std::set<int>{0, 1, 2, 3}));
    QVERIFY(someoneSeated && someEmpty && someBots);
    QVERIFY(s.ui.errors.isEmpty() && s.ui.questions.isEmpty());

    s.tables.unsubscribe(QStringLiteral("101/Practice"));
    // The rows are compared without waiting because the model drops them inside unsubscribe(). The
    // server hears of it through the socket, so the next check has to wait.
    QCOMPARE(s.tables.rowCount(), 36);
    QTRY_COMPARE_WITH_TIMEOUT(s.service.lobbySubscriptions(), QStringList{"101/Regular"}, 10000);
    // Giving back the last path leaves no count open when the model is destroyed; it warns about
    // subscriptions that are still held then.
    s.tables.unsubscribe(QStringLiteral("101/Regular"));
}

void TestLocalLobbyTables::seatsChangeAndTablesComeAndGo()
{
    Session s;
    QVERIFY(s.connectToServer());
    s.tables.subscribe(QStringLiteral("101/Regular"));
    s.tables.subscribe(QStringLiteral("101/Practice"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 45, 10000);

    // The spies start after the list has filled, so the 45 insertions are not counted among the
    // changes.
    QSignalSpy changed(&s.tables, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&s.tables, &TableModel::tableRemoved);
    QSignalSpy added(&s.tables, &TableModel::tableAdded);
    // A seat changes at every step; the eighth takes a table away, the ninth brings it back.
    for (int step = 0; step < 9; ++step)
        s.service.advanceLobby();
    // The returning table comes with the ninth step, so waiting for its tableAdded means the
    // earlier removal has been handled too. That is why removed can be compared next without a
    // wait, and why the row count is back at 45 - 1 + 1 = 45.
    QTRY_VERIFY_WITH_TIMEOUT(added.count() == 1 && changed.count() >= 9, 10000);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(s.tables.rowCount(), 45);
    // What the client holds is what the server says.
    for (const auto& sample : s.service.lobbyTables())
        QCOMPARE(s.tables.tableInfo(sample.table_id).capacity.seated(), int(sample.seated));
    // Both paths are given back so that the model ends with balanced subscriptions.
    s.tables.unsubscribe(QStringLiteral("101/Regular"));
    s.tables.unsubscribe(QStringLiteral("101/Practice"));
}

void TestLocalLobbyTables::seatedTablesListRobotsWithTheirNames()
{
    Session s;
    QVERIFY(s.connectToServer());
    // The test needs a sample table with three or more players. It is a reference into the
    // service's list, so the lobby is not advanced while it is in use.
    const auto& table = *std::find_if(s.service.lobbyTables().begin(), s.service.lobbyTables().end(),
                                      [](const auto& t) { return t.seated >= 3; });
    QSignalSpy seated(&s.cm, &ConnectionManager::tableSeated);
    s.cm.query_table_seated(table.table_id);
    QTRY_COMPARE_WITH_TIMEOUT(seated.count(), 1, 10000);
    // The second argument of tableSeated carries the player ids. They must equal the service's own
    // list in the same order, and their number must match the seat count shown in the lobby.
    const auto pids = seated.at(0).at(1).value<std::vector<qint32>>();
    QCOMPARE(pids, LocalGameService::seatedRobots(table));
    QCOMPARE(int(pids.size()), int(table.seated));
    QSignalSpy names(&s.cm, &ConnectionManager::playerNameUpdate);
    // The first request for an unknown name returns a placeholder at once, for example "player-7"
    // for id 7, and the real name follows with playerNameUpdate. The spy is therefore created
    // before the call.
    QCOMPARE(s.cm.player_name(pids.front()), QStringLiteral("player-%1").arg(pids.front()));
    QTRY_COMPARE_WITH_TIMEOUT(names.count(), 1, 10000);
    const auto robot = std::find_if(demo_players::robots.begin(), demo_players::robots.end(),
                                    [&](const auto& r) { return r.id == pids.front(); });
    QVERIFY(robot != demo_players::robots.end());
    // The robot's name is UTF-8 given by pointer and length, so the length is passed on and no
    // terminating zero is relied on.
    QCOMPARE(names.at(0).at(1).toString(), QString::fromUtf8(robot->name.data(), qsizetype(robot->name.size())));
}

void TestLocalLobbyTables::lobbySummaryIsAnsweredAndPushedOnChange()
{
    Session s;
    QVERIFY(s.connectToServer());
    QVERIFY(s.logIn());
    QSignalSpy summaries(&s.cm, &ConnectionManager::lobbySummary);
    // Nothing is pushed before the client asked.
    s.service.advanceLobby();
    s.cm.query_lobby_summary();
    // A count of exactly one also shows that the advanceLobby() before the query sent nothing.
    QTRY_COMPARE_WITH_TIMEOUT(summaries.count(), 1, 10000);
    const auto first = summaries.at(0).at(0).value<lobby_summary_t>();
    QCOMPARE(first.latestLogins.size(), 6u);
    QCOMPARE(first.latestLogins.front(), 1001);
    QVERIFY(first.playersOnline > 0 && first.tablesInPlay > 0);
    // Once the client has asked, a change in the lobby brings a second summary without another
    // query, and its content has to differ from the first.
    s.service.advanceLobby();
    QTRY_COMPARE_WITH_TIMEOUT(summaries.count(), 2, 10000);
    QVERIFY(summaries.at(1).at(0).value<lobby_summary_t>() != first);
    QVERIFY(s.ui.errors.isEmpty());
}

void TestLocalLobbyTables::tableNamesComeInTheAskedLanguage()
{
    Session s;
    QVERIFY(s.connectToServer());
    QVERIFY(s.logIn());
    QSignalSpy names(&s.cm, &ConnectionManager::localizedTableNames);
    // The empty path list is answered with the names of 18 lobby paths, while the request below
    // names one path and gets one. The answers are told apart by their order, English first.
    s.cm.query_localized_table_names(QStringLiteral("en"), {});
    s.cm.query_localized_table_names(QStringLiteral("ja"), {QStringLiteral("101/Practice/Riichi-east")});
    QTRY_COMPARE_WITH_TIMEOUT(names.count(), 2, 10000);
    const auto english = names.at(0).at(1).value<std::vector<LocalizedTableName>>();
    QCOMPARE(english.size(), 18u);
    const auto classic = std::find_if(english.begin(), english.end(), [](const LocalizedTableName& n) {
        return n.lobbyPath == QStringLiteral("/Regular/Classic-single");
    });
    QVERIFY(classic != english.end());
    // The name is a template: the {tableId} mark arrives unfilled.
    QCOMPARE(classic->localizedName, QStringLiteral("Classic single hand #{tableId}"));
    const auto japanese = names.at(1).at(1).value<std::vector<LocalizedTableName>>();
    QCOMPARE(japanese.size(), 1u);
    // The request says "101/Practice/Riichi-east", but the answer's path comes without the leading
    // "101".
    QCOMPARE(japanese.front().lobbyPath, QStringLiteral("/Practice/Riichi-east"));
    QCOMPARE(japanese.front().localizedName, QString::fromUtf8("リーチ 東風戦 練習 #{tableId}"));
}

void TestLocalLobbyTables::maintenanceIsAnnouncedAhead()
{
    Session s;
    QVERIFY(s.connectToServer());
    QVERIFY(s.logIn());
    QSignalSpy events(&s.cm, &ConnectionManager::comingEvents);
    s.cm.query_coming_events();
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, 10000);
    QCOMPARE(events.at(0).at(0).value<ComingEvents>(), ComingEvents{ComingEvent(0, s.service.maintenanceTime())});
    // The announced time has to lie more than 600 seconds ahead, so that the notice comes well
    // before the maintenance. Both times are compared as points in time, with the present taken in
    // UTC.
    QVERIFY(s.service.maintenanceTime() > QDateTime::currentDateTimeUtc().addSecs(10 * 60));
}

MAHJONG_TEST_MAIN_GUI(TestLocalLobbyTables)
#include "tst_local_lobby_tables.moc"
