// The local game server's lobby through a real socket: a ConnectionManager connected to a
// FakeGameServer with the LocalGameService fills the table list.
#include "fake_game_server.h"
#include "local_game_service.h"
#include "lobby_wiring.h"
#include "recording_connection_ui.h"
#include "test_main.h"

#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_table_filter.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <set>

using mahjong::test::RecordingConnectionUi;

namespace {

struct Session
{
    Session()
    {
        service.setLobbyInterval(0);
        cm.setUi(&ui);
        mahjong::test::connectTableList(cm, tables);
    }

    bool connectToServer()
    {
        if (!server.start())
            return false;
        QSignalSpy complete(&cm, &ConnectionManager::versionCheckComplete);
        cm.connect_to(QStringLiteral("127.0.0.1"), server.port());
        return QTest::qWaitFor([&] { return complete.count() == 1; }, 10000);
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
};

void TestLocalLobbyTables::initTestCase()
{
    registerGameValueMetaTypes();
}

void TestLocalLobbyTables::subscriptionsFillTheTableList()
{
    Session s;
    QVERIFY(s.connectToServer());
    s.tables.subscribe(QStringLiteral("101/Regular"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 27, 10000);
    s.tables.subscribe(QStringLiteral("101/Practice"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 36, 10000);

    std::set<int> rulesets, gameTypes, levels;
    bool someoneSeated = false, someBots = false, someEmpty = false;
    for (const auto& sample : s.service.lobbyTables()) {
        const TableInfo& info = s.tables.tableInfo(sample.table_id);
        rulesets.insert(info.ruleset);
        gameTypes.insert(info.lobbyGameType());
        levels.insert(LobbyTableFilter::buyInLevel(info.value));
        someoneSeated |= info.capacity.seated() > 0;
        someEmpty |= info.capacity.seated() == 0;
        someBots |= info.capacity.bots() > 0;
        QCOMPARE(info.address.startsWith(QStringLiteral("101/Practice/")), info.value.isFree());
    }
    QCOMPARE(rulesets, (std::set<int>{0, 1, 2}));
    QCOMPARE(gameTypes, (std::set<int>{LobbyGameType::SingleHand, LobbyGameType::FullGame, LobbyGameType::EastOnly}));
    QCOMPARE(levels, (std::set<int>{0, 1, 2, 3}));
    QVERIFY(someoneSeated && someEmpty && someBots);
    QVERIFY(s.ui.errors.isEmpty() && s.ui.questions.isEmpty());

    s.tables.unsubscribe(QStringLiteral("101/Practice"));
    QCOMPARE(s.tables.rowCount(), 27);
    QTRY_COMPARE_WITH_TIMEOUT(s.service.lobbySubscriptions(), QStringList{"101/Regular"}, 10000);
    s.tables.unsubscribe(QStringLiteral("101/Regular"));
}

void TestLocalLobbyTables::seatsChangeAndTablesComeAndGo()
{
    Session s;
    QVERIFY(s.connectToServer());
    s.tables.subscribe(QStringLiteral("101/Regular"));
    s.tables.subscribe(QStringLiteral("101/Practice"));
    QTRY_COMPARE_WITH_TIMEOUT(s.tables.rowCount(), 36, 10000);

    QSignalSpy changed(&s.tables, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&s.tables, &TableModel::tableRemoved);
    QSignalSpy added(&s.tables, &TableModel::tableAdded);
    for (int step = 0; step < 6; ++step)
        s.service.advanceLobby();
    QTRY_VERIFY_WITH_TIMEOUT(added.count() == 1 && changed.count() >= 18, 10000);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(s.tables.rowCount(), 36);
    // What the client holds is what the server says.
    for (const auto& sample : s.service.lobbyTables())
        QCOMPARE(s.tables.tableInfo(sample.table_id).capacity.seated(), int(sample.seated));
    s.tables.unsubscribe(QStringLiteral("101/Regular"));
    s.tables.unsubscribe(QStringLiteral("101/Practice"));
}

MAHJONG_TEST_MAIN_GUI(TestLocalLobbyTables)
#include "tst_local_lobby_tables.moc"
