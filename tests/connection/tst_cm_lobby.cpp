/*
 * Feeds lobby packets to a ConnectionManager through a harness and checks the signals that come
 * out, then checks the frames that its lobby calls send. A snapshot packet is signalled as a
 * finished TableInfo or TournamentInfo. An update packet is signalled as a list of updaters, which
 * changes nothing until a receiver passes it to applyTableInfoUpdates or
 * applyTournamentInfoUpdates. The moment of failure follows from that: a malformed bonus table in
 * a snapshot is a protocol error and no signal is emitted, while in an update it throws where the
 * list is applied. The set tests for tables start from a default record so that a change stands
 * out, and the reset tests start from a record filled with non-default values.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "log_capture.h"
#include "param_samples.h"
#include "test_main.h"

#include "connection/cm.h"
#include "game_values/meta_types.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/request_handler.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::intParam;
using mahjong::test::LogCapture;
using mahjong::test::textParam;
using mahjong::test::toHex;
using mahjong::test::typedParam;
namespace pp = platform_protocol;

// QTest::addColumn and QFETCH carry their values through the meta-type system, so types used as
// data columns must be declared to it.
Q_DECLARE_METATYPE(pp::param)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

using TableSnapshotSignal = void (ConnectionManager::*)(const TableInfo&);
using TableUpdateSignal = void (ConnectionManager::*)(qint32, int, const TableInfoUpdates&);
using TournamentSnapshotSignal = void (ConnectionManager::*)(const TournamentInfo&);
using TournamentUpdateSignal = void (ConnectionManager::*)(qint32, const TournamentInfoUpdates&);

// Both tableInfoUpdate and tournamentInfoUpdate are overloaded for snapshots and updates.
// Converting the member pointer to an exact signature picks one overload, which QSignalSpy and
// connect could not do from the bare name.
constexpr TableSnapshotSignal tableSnapshotSignal = &ConnectionManager::tableInfoUpdate;
constexpr TableUpdateSignal tableUpdateSignal = &ConnectionManager::tableInfoUpdate;
constexpr TournamentSnapshotSignal tournamentSnapshotSignal = &ConnectionManager::tournamentInfoUpdate;
constexpr TournamentUpdateSignal tournamentUpdateSignal = &ConnectionManager::tournamentInfoUpdate;

// Starts from a default record and lets the caller alter it, so an expected value spells out just
// the fields that differ and the comparison still covers the rest.
TableInfo changedTable(const std::function<void(TableInfo&)>& change)
{
    TableInfo info;
    change(info);
    return info;
}

TournamentInfo changedTournament(const std::function<void(TournamentInfo&)>& change)
{
    TournamentInfo info;
    change(info);
    return info;
}

// A table with every field the keys reach away from its default.
TableInfo fullTable()
{
    // The values must stay different from the defaults. A reset test on a field that already held
    // its default would pass even if the reset did nothing.
    return changedTable([](TableInfo& t) {
        t.capacity.setBots(2);
        t.gameType = GameType::FullGame;
        t.speed = 1500;
        t.value.setSettlement(ValueColumnType::PlaceBonuses);
        t.value.setBet(200);
        t.value.setFee(10);
        t.value.setRakePercent(5);
        t.value.setBonusTable({300, 100, -100, -300});
        t.mttId = 44;
        t.ruleset = Ruleset::Riichi;
        t.aborted = true;
        t.windRounds = 2;
    });
}

// Mirrors the params sent in tournamentSnapshotBuildsTheWholeRecord, which compares against this
// record. A value changed here must be changed there too.
TournamentInfo fullTournament()
{
    return changedTournament([](TournamentInfo& t) {
        t.id = 5;
        t.persistentId = 50;
        t.status = TournamentInfo::Playing;
        t.name = QStringLiteral("Spring Cup");
        t.capacity = 64;
        t.registered = 30;
        t.activePlayers = 28;
        t.minPlayers = 8;
        t.maxPlayers = 64;
        t.start = QDateTime::fromSecsSinceEpoch(1000);
        t.end = QDateTime::fromSecsSinceEpoch(2000);
        t.closeRegister = QDateTime::fromSecsSinceEpoch(900);
        t.numRounds = 3;
        t.currentRound = 2;
        t.roundStarts = {QDateTime::fromSecsSinceEpoch(1000), QDateTime::fromSecsSinceEpoch(1500)};
        t.roundLengths = {1800, 1800};
        t.infoUrl = QUrl(QStringLiteral("http://example.com/info"));
        t.shortInfoUrl = QUrl(QStringLiteral("http://example.com/short"));
        t.ruleset = Ruleset::International;
        t.cost = TournamentCost{500, 50};
        t.addedPot = 10000;
    });
}

// The updaters that an update of one table with these params and reset keys delivers.
TableInfoUpdates receivedTableUpdates(const std::vector<pp::param>& params, const std::vector<std::string>& resets)
{
    // The harness lives only for this call, but the updaters are copied out of the spy first, so
    // callers can apply them after the connection is gone.
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, tableUpdateSignal);
    h.receive(pp::table_update_packet{7, 2, params, resets});
    // A missing signal, a repeated one or a recorded exception gives an empty list. Callers that
    // compare the size with the number of keys they sent therefore notice the failure.
    if (spy.count() != 1 || !h.exceptions.empty())
        return {};
    return qvariant_cast<TableInfoUpdates>(spy.at(0).at(2));
}

// Same method as receivedTableUpdates, but the updaters are argument 1 here, since the tournament
// signal has no seated count between the id and the list.
TournamentInfoUpdates receivedTournamentUpdates(const std::vector<pp::param>& params,
                                                const std::vector<std::string>& resets)
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, tournamentUpdateSignal);
    h.receive(pp::tournament_update_packet{5, params, resets});
    if (spy.count() != 1 || !h.exceptions.empty())
        return {};
    return qvariant_cast<TournamentInfoUpdates>(spy.at(0).at(1));
}

// A table with four seats, one of them taken. Tests that need a legal table add params to it; a
// bot count is then judged against these four seats.
pp::table_snapshot_packet snapshot(qint32 id, std::vector<pp::param> params = {})
{
    return pp::table_snapshot_packet{id, "101/Regular", "Table " + std::to_string(id), 4, 1, std::move(params)};
}

// Delivers a login response so that the manager knows its own player id, which later appears in
// the service packets it sends.
void setLoggedIn(ConnectionManagerHarness& h, qint32 pid)
{
    h.receive(pp::login_response_packet{"me", pid, 0, 1, {}, {}});
}

} // namespace

// Qt Test runs the private slots as test functions. Where a slot has a partner ending in _data,
// that partner fills the table first and the slot then runs once for each row. Each test builds
// its own harness, so no connection state passes from one to the next.
class TestCmLobby : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void tableSnapshotBuildsTheWholeRecord();
    void tableSetKeys_data();
    void tableSetKeys();
    void tableResetKeys_data();
    void tableResetKeys();
    void unhandledKeysOnlyLog_data();
    void unhandledKeysOnlyLog();
    void valueOfTheWrongKindIsLoggedAndSkipped();
    void tableUpdateCarriesItsIdSeatedAndUpdaters();
    void tableRemovedIsPassedOn();
    void listPacketsEmitEachElementInOrder();
    void bonusTableInASnapshot_data();
    void bonusTableInASnapshot();
    void badBonusTableInAnUpdateFailsWhereApplied();
    void outOfRangeValuesAreProtocolErrors_data();
    void outOfRangeValuesAreProtocolErrors();
    void seatCountsBeyondATableAreProtocolErrors_data();
    void seatCountsBeyondATableAreProtocolErrors();
    void unknownParamTypeIsAProtocolError_data();
    void unknownParamTypeIsAProtocolError();

    void tournamentSnapshotBuildsTheWholeRecord();
    void tournamentResetKeysRestoreDefaults();
    void tournamentKeysWithoutReset_data();
    void tournamentKeysWithoutReset();
    void tournamentTimesAreUnsignedSecondsInLocalTime();
    void roundStarts_data();
    void roundStarts();
    void tournamentRemovedAndRegistrations();

    void parseIntList_data();
    void parseIntList();
    void urlFromParam_data();
    void urlFromParam();

    void subscriptionFrames_data();
    void subscriptionFrames();
    void badLobbyPathsSendNothing_data();
    void badLobbyPathsSendNothing();
    void lobbyTableQuerySendsThePathWhole();
    void tournamentsLobbySubscribeAsksTheService();
};

void TestCmLobby::initTestCase()
{
    // Runs once before the other tests. Signal spies keep the arguments as QVariant, so the game
    // types must be registered before a spy watches a signal that carries them.
    registerGameValueMetaTypes();
}

void TestCmLobby::tableSnapshotBuildsTheWholeRecord()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, tableSnapshotSignal);
    // ignoreMessage also demands the message: the test fails if this exact text never arrives. The
    // name holds "%2", a QString::arg placeholder, so a log line built by substituting into
    // already substituted text would come out mangled.
    QTest::ignoreMessage(QtDebugMsg, "Got table 12 name \"Table 50%2\" on address \"101/Regular/Money\" cap: 4 "
                                     "seat: 3\nparams: [NUMBER_OF_BOTS => int32(1),RULESET => int32(2),]");
    h.receive(pp::table_snapshot_packet{12, "101/Regular/Money", "Table 50%2", 4, 3,
                                        {intParam("NUMBER_OF_BOTS", 1), intParam("RULESET", 2)}});

    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 1);
    // The capacity joins three sources: 4 seats and 3 seated from packet fields and 1 bot from the
    // params. The seat count must also reach the value column, hence setSeats(4).
    const TableInfo expected = changedTable([](TableInfo& t) {
        t.id = 12;
        t.address = QStringLiteral("101/Regular/Money");
        t.name = QStringLiteral("Table 50%2");
        t.capacity = TableCapacity(4, 3, 1);
        t.value.setSeats(4);
        t.ruleset = Ruleset::Riichi;
    });
    QVERIFY(qvariant_cast<TableInfo>(spy.at(0).at(0)) == expected);
}

void TestCmLobby::tableSetKeys_data()
{
    // Every row sends one param and gives the record expected after applying it to a default
    // TableInfo. Rows that expect a plain TableInfo() cover keys or values that must leave the
    // record alone.
    QTest::addColumn<pp::param>("param");
    QTest::addColumn<TableInfo>("expected");
    QTest::newRow("NUMBER_OF_BOTS") << intParam("NUMBER_OF_BOTS", 3)
                                    << changedTable([](TableInfo& t) { t.capacity.setBots(3); });
    QTest::newRow("GAME_TYPE") << intParam("GAME_TYPE", 2)
                               << changedTable([](TableInfo& t) { t.gameType = GameType::FullGame; });
    // The settlement number on the wire is not the number stored: 0 is stored as 1, and in the
    // next row 3 is stored as 0. Passing the param straight through would fail both rows.
    QTest::newRow("SETTLEMENT 0") << intParam("SETTLEMENT", 0)
                                  << changedTable([](TableInfo& t) { t.value.setSettlement(1); });
    QTest::newRow("SETTLEMENT 3") << intParam("SETTLEMENT", 3)
                                  << changedTable([](TableInfo& t) { t.value.setSettlement(0); });
    QTest::newRow("SPEED") << intParam("SPEED", 2500) << changedTable([](TableInfo& t) { t.speed = 2500; });
    QTest::newRow("BET") << intParam("BET", 150) << changedTable([](TableInfo& t) { t.value.setBet(150); });
    QTest::newRow("FEE") << intParam("FEE", 7) << changedTable([](TableInfo& t) { t.value.setFee(7); });
    // A text RAKE is accepted without a protocol error yet has no effect, so the rake percentage
    // stays at its default.
    QTest::newRow("RAKE text is dropped") << textParam("RAKE", "5%") << TableInfo();
    QTest::newRow("BONUS_TABLE") << textParam("BONUS_TABLE", "[100,50,-50,-100]")
                                 << changedTable([](TableInfo& t) { t.value.setBonusTable({100, 50, -50, -100}); });
    QTest::newRow("MTT_ID") << intParam("MTT_ID", 99) << changedTable([](TableInfo& t) { t.mttId = 99; });
    QTest::newRow("RULESET") << intParam("RULESET", 1)
                             << changedTable([](TableInfo& t) { t.ruleset = Ruleset::International; });
    // The flag is an integer on the wire and anything but 0 counts as true, so -4 sets it. A test
    // for 1 or for a positive number would be too narrow.
    QTest::newRow("ABORTED any non-zero") << intParam("ABORTED", -4)
                                          << changedTable([](TableInfo& t) { t.aborted = true; });
    QTest::newRow("ABORTED 0") << intParam("ABORTED", 0) << TableInfo();
    QTest::newRow("WIND_ROUNDS") << intParam("WIND_ROUNDS", 1) << changedTable([](TableInfo& t) { t.windRounds = 1; });
    QTest::newRow("MIN_PLAYERS ignored") << intParam("MIN_PLAYERS", 2) << TableInfo();
    QTest::newRow("SCORE_LIMIT ignored, any kind") << textParam("SCORE_LIMIT", "x") << TableInfo();
    // Lower-case "bet" matches no key, so the bet stays at its default although BET with the same
    // number would set it.
    QTest::newRow("keys are case-sensitive") << intParam("bet", 150) << TableInfo();
}

void TestCmLobby::tableSetKeys()
{
    QFETCH(pp::param, param);
    QFETCH(TableInfo, expected);
    const TableInfoUpdates updates = receivedTableUpdates({param}, {});
    // One updater is delivered even for a key that will be ignored, because keys are judged when
    // the list is applied. It also tells a real delivery from the helper's empty list.
    QCOMPARE(updates.size(), 1u);
    TableInfo info;
    applyTableInfoUpdates(info, updates);
    QVERIFY(info == expected);
}

void TestCmLobby::tableResetKeys_data()
{
    // Every row names one key to reset and the full record with just that key's effect applied, so
    // a reset that touches a neighbouring field fails too.
    QTest::addColumn<QString>("key");
    QTest::addColumn<TableInfo>("expected");
    const TableInfo full = fullTable();
    // Holds its own copy of the full record and changes a second copy, so one row's change cannot
    // leak into the next.
    auto from = [full](const std::function<void(TableInfo&)>& change) {
        TableInfo t = full;
        change(t);
        return t;
    };
    QTest::newRow("NUMBER_OF_BOTS") << "NUMBER_OF_BOTS" << from([](TableInfo& t) { t.capacity.setBots(0); });
    // One reset touches two fields: the game type goes to -1, outside the values a server may
    // send, and the settlement goes to 0 with it.
    QTest::newRow("GAME_TYPE clears the settlement") << "GAME_TYPE" << from([](TableInfo& t) {
        t.gameType = static_cast<GameType::enum_t>(-1);
        t.value.setSettlement(0);
    });
    // Not all resets go to zero. Speed and MTT_ID return to -1, while bet, fee and rake return to
    // 0.
    QTest::newRow("SPEED") << "SPEED" << from([](TableInfo& t) { t.speed = -1; });
    QTest::newRow("BET") << "BET" << from([](TableInfo& t) { t.value.setBet(0); });
    QTest::newRow("FEE") << "FEE" << from([](TableInfo& t) { t.value.setFee(0); });
    QTest::newRow("RAKE") << "RAKE" << from([](TableInfo& t) { t.value.setRakePercent(0); });
    QTest::newRow("BONUS_TABLE") << "BONUS_TABLE" << from([](TableInfo& t) { t.value.clearBonusTable(); });
    QTest::newRow("MTT_ID") << "MTT_ID" << from([](TableInfo& t) { t.mttId = -1; });
    QTest::newRow("RULESET") << "RULESET" << from([](TableInfo& t) { t.ruleset = Ruleset::Classic; });
    QTest::newRow("ABORTED") << "ABORTED" << from([](TableInfo& t) { t.aborted = false; });
    // An ignored key leaves the full record as it was, and the updater for it is still delivered.
    QTest::newRow("MIN_SCORE ignored") << "MIN_SCORE" << full;
}

void TestCmLobby::tableResetKeys()
{
    QFETCH(QString, key);
    QFETCH(TableInfo, expected);
    const TableInfoUpdates updates = receivedTableUpdates({}, {key.toStdString()});
    QCOMPARE(updates.size(), 1u);
    // Resets are applied to the full record, never to a default one, where they would be
    // invisible.
    TableInfo info = fullTable();
    applyTableInfoUpdates(info, updates);
    QVERIFY(info == expected);
}

void TestCmLobby::unhandledKeysOnlyLog_data()
{
    // SETTLEMENT and WIND_ROUNDS can be set but have no reset, so resetting them is treated like
    // an unknown key. The log line of a set also shows the value, as in "=> int32(5)"; a reset has
    // no value to show.
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("set, unknown key") << false << "COLOUR" << "unhandled key: '\"COLOUR\"' => int32(5)";
    QTest::newRow("reset SETTLEMENT") << true << "SETTLEMENT" << "unhandled key: '\"SETTLEMENT\"'";
    QTest::newRow("reset WIND_ROUNDS") << true << "WIND_ROUNDS" << "unhandled key: '\"WIND_ROUNDS\"'";
    QTest::newRow("reset unknown key") << true << "COLOUR" << "unhandled key: '\"COLOUR\"'";
}

void TestCmLobby::unhandledKeysOnlyLog()
{
    QFETCH(bool, reset);
    QFETCH(QString, key);
    QFETCH(QString, logLine);
    const std::string k = key.toStdString();
    const TableInfoUpdates updates =
        reset ? receivedTableUpdates({}, {k}) : receivedTableUpdates({intParam(k, 5)}, {});
    // The key passes receipt without complaint and yields an updater. The complaint comes later,
    // when that updater runs.
    QCOMPARE(updates.size(), 1u);
    TableInfo info = fullTable();
    const QByteArray expectedLine = logLine.toUtf8();
    // Placed after the receipt and right before applying, since it is the updater that logs. If
    // the line were not logged, Qt Test would fail the row.
    QTest::ignoreMessage(QtDebugMsg, expectedLine.constData());
    applyTableInfoUpdates(info, updates);
    QVERIFY(info == fullTable());
}

void TestCmLobby::valueOfTheWrongKindIsLoggedAndSkipped()
{
    // Text for an integer key and an integer for a text key are both legal param types, so receipt
    // accepts them and delivers three updaters. The mismatch with the key shows up only on
    // applying.
    const TableInfoUpdates updates =
        receivedTableUpdates({textParam("BET", "100"), intParam("BONUS_TABLE", 3), intParam("FEE", 9)}, {});
    QCOMPARE(updates.size(), 3u);
    TableInfo info = fullTable();
    // The number in the warning is the type that arrived, not the one wanted: the text sent for
    // BET reports type 1, the integer sent for BONUS_TABLE reports type 0.
    QTest::ignoreMessage(QtWarningMsg, "bad param: \"BET\" type:1");
    QTest::ignoreMessage(QtWarningMsg, "bad param: \"BONUS_TABLE\" type:0");
    applyTableInfoUpdates(info, updates);
    // The bet and the bonus table stay; the updater after them still runs.
    TableInfo expected = fullTable();
    expected.value.setFee(9);
    QVERIFY(info == expected);

    // Tournament updaters follow the same rule: an integer NAME is logged and the name stays
    // "Spring Cup".
    TournamentInfo tournament = fullTournament();
    QTest::ignoreMessage(QtWarningMsg, "bad param: \"NAME\" type:0");
    applyTournamentInfoUpdates(tournament, receivedTournamentUpdates({intParam("NAME", 1)}, {}));
    QVERIFY(tournament == fullTournament());
}

void TestCmLobby::tableUpdateCarriesItsIdSeatedAndUpdaters()
{
    ConnectionManagerHarness h;
    QSignalSpy updates(&h.cm, tableUpdateSignal);
    QSignalSpy snapshots(&h.cm, tableSnapshotSignal);
    QTest::ignoreMessage(QtDebugMsg, "Update table 31 seat: 3");
    // Two params and two reset keys must come out as four updaters in a single signal, not as one
    // signal per key.
    h.receive(pp::table_update_packet{31, 3, {intParam("SPEED", 900), intParam("BET", 20)}, {"MTT_ID", "FEE"}});

    // Snapshot and update share one signal name, so this makes sure that an update does not also
    // fire the snapshot overload.
    QCOMPARE(snapshots.count(), 0);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).toInt(), 31);
    QCOMPARE(updates.at(0).at(1).toInt(), 3);
    const auto list = qvariant_cast<TableInfoUpdates>(updates.at(0).at(2));
    QCOMPARE(list.size(), 4u);
    // Every receiver applies its own copy; sets come before resets.
    TableInfo info = fullTable();
    applyTableInfoUpdates(info, list);
    TableInfo expected = fullTable();
    // Starting from the full record, speed goes from 1500 to 900, the bet from 200 to 20, the
    // tournament id from 44 to -1 and the fee from 10 to 0. The rest must stay.
    expected.speed = 900;
    expected.value.setBet(20);
    expected.mttId = -1;
    expected.value.setFee(0);
    QVERIFY(info == expected);
}

void TestCmLobby::tableRemovedIsPassedOn()
{
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, &ConnectionManager::tableRemoved);
    // A negative id must come through unchanged, so an id is not to be read as unsigned or
    // filtered by sign.
    h.receive(pp::table_removed_packet{-8});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -8);
}

void TestCmLobby::listPacketsEmitEachElementInOrder()
{
    ConnectionManagerHarness h;
    // One list records the four signals together. The offsets keep them apart: plain ids are table
    // snapshots, 100 is added for table updates, 200 for tournament snapshots and 300 for
    // tournament updates, so update 5 appears as 105.
    QList<qint32> order;
    QObject::connect(&h.cm, tableSnapshotSignal, [&](const TableInfo& info) { order << info.id; });
    QObject::connect(&h.cm, tableUpdateSignal, [&](qint32 id, int, const TableInfoUpdates&) { order << 100 + id; });
    QObject::connect(&h.cm, tournamentSnapshotSignal, [&](const TournamentInfo& info) { order << 200 + info.id; });
    QObject::connect(&h.cm, tournamentUpdateSignal, [&](qint32 id, const TournamentInfoUpdates&) { order << 300 + id; });

    // The ids are sent out of numerical order on purpose; sorted or reversed delivery would not
    // match the expected list.
    h.receive(pp::table_snapshot_list_packet{{snapshot(3), snapshot(1), snapshot(2)}});
    h.receive(pp::table_update_list_packet{{{5, 1, {}, {}}, {4, 1, {}, {}}}});
    h.receive(pp::tournament_snapshot_list_packet{{{7, "102/mtt", {}}, {6, "102/mtt", {}}}});
    h.receive(pp::tournament_update_list_packet{{{9, {}, {}}, {8, {}, {}}}});

    QVERIFY(h.exceptions.empty());
    // The parentheses around the list are needed because the preprocessor would otherwise split
    // the macro argument at the commas inside the braces.
    QCOMPARE(order, (QList<qint32>{3, 1, 2, 105, 104, 207, 206, 309, 308}));
}

void TestCmLobby::bonusTableInASnapshot_data()
{
    // An empty error means the text is accepted and bonuses holds the result. Otherwise the
    // snapshot must fail with exactly that error.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("bonuses");
    // Text before and after the brackets does not matter as long as four numbers stand between
    // them. They must add up to zero: 100 + 50 - 50 - 100 = 0.
    QTest::newRow("spaces around numbers and commas")
        << " [ 100 , 50 , -50 , -100 ] trailing" << "" << QList<int>{100, 50, -50, -100};
    QTest::newRow("tab before a number") << "[\t10,0,0,-10]" << "" << QList<int>{10, 0, 0, -10};
    // Well formed, but 100 + 50 - 50 - 99 = 1, so it fails the sum check with a different error
    // than a malformed text gets.
    QTest::newRow("unbalanced") << "[ 100 , 50 , -50 , -99 ]" << "Unbalanced bonus table from server" << QList<int>{};
    QTest::newRow("without brackets") << "100,50,-50,-100" << "Invalid bonus table format" << QList<int>{};
    // These add up to zero, yet a table has four places, so the count alone makes the format
    // invalid.
    QTest::newRow("three numbers") << "[100,-50,-50]" << "Invalid bonus table format" << QList<int>{};
    QTest::newRow("not a number") << "[a,0,0,0]" << "Invalid bonus table format" << QList<int>{};
    // Empty text does not mean "no bonus table"; it is a format error like the others.
    QTest::newRow("empty") << "" << "Invalid bonus table format" << QList<int>{};
}

void TestCmLobby::bonusTableInASnapshot()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(QList<int>, bonuses);
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, tableSnapshotSignal);
    h.receive(snapshot(4, {textParam("BONUS_TABLE", text.toStdString())}));
    if (!error.isEmpty()) {
        // A protocol error before the record is emitted.
        QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
        QCOMPARE(spy.count(), 0);
        return;
    }
    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 1);
    // Copied into a named value because the TableInfo made by the cast is gone after this
    // statement, and begin() and end() must come from the same table.
    const BonusTable table = qvariant_cast<TableInfo>(spy.at(0).at(0)).value.bonusTable();
    QCOMPARE(QList<int>(table.begin(), table.end()), bonuses);
}

void TestCmLobby::badBonusTableInAnUpdateFailsWhereApplied()
{
    // The numbers add up to 4, not 0. The update is still received and delivered, because the text
    // is read only by the updater.
    const TableInfoUpdates updates = receivedTableUpdates({textParam("BONUS_TABLE", "[1,1,1,1]")}, {});
    QCOMPARE(updates.size(), 1u);
    TableInfo info;
    // The exception reaches whoever applies the list, outside the manager's packet handling.
    // Receivers of the update signal must be ready for server_error.
    QVERIFY_THROWS_EXCEPTION(server_error, applyTableInfoUpdates(info, updates));
}

void TestCmLobby::outOfRangeValuesAreProtocolErrors_data()
{
    QTest::addColumn<pp::param>("param");
    QTest::addColumn<bool>("tournament");
    QTest::addColumn<QString>("error");
    QTest::newRow("table ruleset") << intParam("RULESET", 3) << false << "illegal ruleset value 3";
    // -1 is what a reset leaves in the game type, but the server may not send it as a value.
    QTest::newRow("table game type") << intParam("GAME_TYPE", -1) << false << "illegal game_type value -1";
    QTest::newRow("table settlement") << intParam("SETTLEMENT", 4) << false << "illegal settlement value 4";
    QTest::newRow("tournament status") << intParam("STATUS", 8) << true << "illegal tournament status 8";
    // A tournament status is handled as unsigned 32-bit, so -1 is reported as 2^32 - 1 =
    // 4294967295. Table values such as the game type keep their sign in the error.
    QTest::newRow("negative tournament status") << intParam("STATUS", -1) << true
                                                << "illegal tournament status 4294967295";
    QTest::newRow("tournament ruleset") << intParam("RULESET", 7) << true << "illegal ruleset value 7";
    // The table made by snapshot() has four seats, so five bots cannot fit.
    QTest::newRow("more bots than seats") << intParam("NUMBER_OF_BOTS", 5) << false << "illegal bot count 5";
    QTest::newRow("negative bots") << intParam("NUMBER_OF_BOTS", -1) << false << "illegal bot count -1";
}

void TestCmLobby::seatCountsBeyondATableAreProtocolErrors_data()
{
    // Capacity and seated count must both lie between 0 and 4. An empty error marks a legal pair,
    // and the last two rows pin the limits: 4 of 4 and 0 of 0 are accepted.
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("seated");
    QTest::addColumn<QString>("error");
    QTest::newRow("capacity of the largest 16-bit") << 32767 << 0 << "illegal table capacity 32767";
    QTest::newRow("capacity 5") << 5 << 0 << "illegal table capacity 5";
    QTest::newRow("negative capacity") << -1 << 0 << "illegal table capacity -1";
    QTest::newRow("seated 5") << 4 << 5 << "illegal seated count 5";
    QTest::newRow("negative seated") << 4 << -2 << "illegal seated count -2";
    QTest::newRow("four seats, all taken") << 4 << 4 << "";
    QTest::newRow("no seats") << 0 << 0 << "";
}

void TestCmLobby::seatCountsBeyondATableAreProtocolErrors()
{
    QFETCH(int, capacity);
    QFETCH(int, seated);
    QFETCH(QString, error);
    const auto expected = error.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{error.toStdString()};

    ConnectionManagerHarness h;
    QSignalSpy tables(&h.cm, tableSnapshotSignal);
    // The packet gets 16-bit values, so a row's numbers must fit that range; a larger int would be
    // cut down and test something else.
    h.receive(pp::table_snapshot_packet{3, "101/Regular", "Table 3", static_cast<std::int16_t>(capacity),
                                        static_cast<std::int16_t>(seated), {}});
    QCOMPARE(h.exceptions, expected);
    QCOMPARE(tables.count(), error.isEmpty() ? 1 : 0);

    // An update carries the seated count alone.
    ConnectionManagerHarness updated;
    // A fresh harness is needed because a protocol error in the first part ends that session, and
    // this update would then not be handled.
    QSignalSpy updates(&updated.cm, tableUpdateSignal);
    updated.receive(pp::table_update_packet{3, static_cast<std::int16_t>(seated), {}, {}});
    // Rows with a bad capacity have a legal seated count, so their update must succeed: capacity
    // 32767 with 0 seated fails as a snapshot and passes as an update.
    const bool badSeated = error.startsWith(QLatin1String("illegal seated"));
    QCOMPARE(updated.exceptions.size(), badSeated ? 1u : 0u);
    QCOMPARE(updates.count(), badSeated ? 0 : 1);
}

void TestCmLobby::outOfRangeValuesAreProtocolErrors()
{
    // One body serves tables and tournaments; the flag picks the packet the param travels in. The
    // three spies are summed at the end, so a signal from either kind of snapshot or from the
    // removal fails the row.
    QFETCH(pp::param, param);
    QFETCH(bool, tournament);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    QSignalSpy tables(&h.cm, tableSnapshotSignal);
    QSignalSpy tournaments(&h.cm, tournamentSnapshotSignal);
    QSignalSpy removed(&h.cm, &ConnectionManager::tableRemoved);
    if (tournament)
        h.receive(pp::tournament_snapshot_packet{5, "102/mtt", {param}});
    else
        h.receive(snapshot(4, {param}));
    // The session ends: the frame queued behind is not handled.
    h.receive(pp::table_removed_packet{4});
    QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
    QCOMPARE(tables.count() + tournaments.count() + removed.count(), 0);
}

void TestCmLobby::unknownParamTypeIsAProtocolError_data()
{
    // The class id is stored as an int so that the test body can switch on it and build the
    // matching packet.
    QTest::addColumn<int>("packetClass");
    QTest::newRow("table snapshot") << int(pp::table_snapshot_packet::class_id);
    QTest::newRow("table update") << int(pp::table_update_packet::class_id);
    QTest::newRow("tournament snapshot") << int(pp::tournament_snapshot_packet::class_id);
    QTest::newRow("tournament update") << int(pp::tournament_update_packet::class_id);
}

void TestCmLobby::unknownParamTypeIsAProtocolError()
{
    QFETCH(int, packetClass);
    ConnectionManagerHarness h;
    int emitted = 0;
    // The slots take no arguments, which Qt allows, so one counter can serve four signals with
    // different signatures.
    QObject::connect(&h.cm, tableSnapshotSignal, [&] { ++emitted; });
    QObject::connect(&h.cm, tableUpdateSignal, [&] { ++emitted; });
    QObject::connect(&h.cm, tournamentSnapshotSignal, [&] { ++emitted; });
    QObject::connect(&h.cm, tournamentUpdateSignal, [&] { ++emitted; });
    // A good param stands before the one with type 3. Code that handles params one at a time would
    // already have begun its work on the first when it meets the second, and that must leave no
    // signal or partial log line.
    const std::vector<pp::param> params{intParam("SPEED", 1), typedParam("SPEED", 3, 1)};
    LogCapture log;
    switch (packetClass) {
    case pp::table_snapshot_packet::class_id: h.receive(snapshot(1, params)); break;
    case pp::table_update_packet::class_id: h.receive(pp::table_update_packet{1, 1, params, {}}); break;
    case pp::tournament_snapshot_packet::class_id: h.receive(pp::tournament_snapshot_packet{1, "", params}); break;
    default: h.receive(pp::tournament_update_packet{1, params, {}}); break;
    }
    // The type is checked on receipt for updates as well, unlike the kind a particular key wants,
    // which waits until the updater runs.
    QCOMPARE(h.exceptions, std::vector<std::string>{"invalid param type received: 3"});
    QCOMPARE(emitted, 0);
    // No half-made log line either.
    for (const LogCapture::Line& line : log.lines())
        QVERIFY(!line.text.isEmpty());
}

void TestCmLobby::tournamentSnapshotBuildsTheWholeRecord()
{
    const std::vector<pp::param> params{
        intParam("REGISTERED", 30),         intParam("ACTIVE_PLAYERS", 28),
        textParam("NAME", "Spring Cup"),    intParam("CAPACITY", 64),
        intParam("MIN_PLAYERS", 8),         intParam("MAX_PLAYERS", 64),
        textParam("SHORT_INFO_URL", "example.com/short"), textParam("INFO_URL", "http://example.com/info"),
        intParam("NUMBER_OF_ROUNDS", 3),    intParam("BET", 500),
        intParam("FEE", 50),                intParam("START", 1000),
        intParam("END", 2000),              intParam("STATUS", 3),
        intParam("CLOSE_REGISTER", 900),    intParam("CURRENT_ROUND", 2),
        textParam("ROUNDS_START", "1000,1500"), textParam("ROUNDS_LENGTH", "1800,1800"),
        intParam("RULESET", 1),             intParam("ADDITIONAL_PAYOUT_AMOUNT", 10000),
        intParam("TOURNAMENT_ID", 77),      intParam("PERSISTENT_ID", 50),
    };
    ConnectionManagerHarness h;
    QSignalSpy spy(&h.cm, tournamentSnapshotSignal);
    h.receive(pp::tournament_snapshot_packet{5, "102/mtt/daily", params});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(spy.count(), 1);
    const auto info = qvariant_cast<TournamentInfo>(spy.at(0).at(0));
    QVERIFY(info == fullTournament());
    // Comparing two QDateTime values compares the moment in time, not how it is expressed, so the
    // local time spec needs a check of its own.
    QCOMPARE(info.start.timeSpec(), Qt::LocalTime);
}

void TestCmLobby::tournamentResetKeysRestoreDefaults()
{
    // These are the tournament keys that have a reset. TOURNAMENT_ID, PERSISTENT_ID and RULESET
    // are left out because resetting them changes nothing.
    const std::vector<std::string> keys{"REGISTERED",     "ACTIVE_PLAYERS", "NAME",         "CAPACITY",
                                        "MIN_PLAYERS",    "MAX_PLAYERS",    "SHORT_INFO_URL", "INFO_URL",
                                        "NUMBER_OF_ROUNDS", "BET",          "FEE",          "START",
                                        "END",            "STATUS",         "CLOSE_REGISTER", "CURRENT_ROUND",
                                        "ROUNDS_START",   "ROUNDS_LENGTH",  "ADDITIONAL_PAYOUT_AMOUNT"};
    // Tried one by one first. In the combined check below, a key that did nothing could be hard to
    // trace, whereas here the failure message names it.
    for (const std::string& key : keys) {
        TournamentInfo info = fullTournament();
        applyTournamentInfoUpdates(info, receivedTournamentUpdates({}, {key}));
        QVERIFY2(info != fullTournament(), key.c_str());
    }
    // All of them together leave the default record but for the fields without a reset.
    TournamentInfo all = fullTournament();
    applyTournamentInfoUpdates(all, receivedTournamentUpdates({}, keys));
    TournamentInfo expected;
    // Only these three fields keep the values of the full record; the others are back at what a
    // default TournamentInfo holds.
    expected.id = 5;
    expected.persistentId = 50;
    expected.ruleset = Ruleset::International;
    QVERIFY(all == expected);
}

void TestCmLobby::tournamentKeysWithoutReset_data()
{
    // Two ways of doing nothing are told apart: RULESET and an unknown key are logged as
    // unhandled, while the two id keys are skipped without that line.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("logged");
    QTest::newRow("RULESET") << "RULESET" << true;
    QTest::newRow("unknown") << "COLOUR" << true;
    QTest::newRow("TOURNAMENT_ID") << "TOURNAMENT_ID" << false;
    QTest::newRow("PERSISTENT_ID") << "PERSISTENT_ID" << false;
}

void TestCmLobby::tournamentKeysWithoutReset()
{
    QFETCH(QString, key);
    QFETCH(bool, logged);
    const TournamentInfoUpdates updates = receivedTournamentUpdates({}, {key.toStdString()});
    TournamentInfo info = fullTournament();
    // Capturing begins after the receipt, so just the lines written while applying count. A
    // capture is used instead of ignoreMessage because half of the rows must prove that the line
    // is absent.
    LogCapture log;
    applyTournamentInfoUpdates(info, updates);
    QVERIFY(info == fullTournament());
    QCOMPARE(log.contains(QStringLiteral("unhandled key: '\"%1\"'").arg(key)), logged);
}

void TestCmLobby::tournamentTimesAreUnsignedSecondsInLocalTime()
{
    TournamentInfo info;
    // The params are signed 32-bit, but times are read as unsigned seconds, so END -1 becomes
    // 4294967295 and not a moment before 1970. CLOSE_REGISTER 0 is a real time, the start of 1970,
    // not an unset one.
    applyTournamentInfoUpdates(info, receivedTournamentUpdates({intParam("START", 1262304000), intParam("END", -1),
                                                                intParam("CLOSE_REGISTER", 0)},
                                                               {}));
    // 1262304000 seconds after 1970 is midnight UTC on 1 January 2010. The comparison is made in
    // UTC, so it does not depend on the time zone of the machine.
    QCOMPARE(info.start.toUTC(), QDateTime(QDate(2010, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(info.end.toSecsSinceEpoch(), qint64(4294967295));
    QCOMPARE(info.closeRegister.toUTC(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(info.start.timeSpec(), Qt::LocalTime);
}

void TestCmLobby::roundStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("seconds");
    // Splitting empty text gives one empty part, and a part that cannot be read counts as 0, so
    // the result is one start at 1970 rather than an empty list.
    QTest::newRow("empty text is one start at 1970") << "" << QList<qint64>{0};
    QTest::newRow("empty parts kept") << "60,,120" << QList<qint64>{60, 0, 120};
    QTest::newRow("unreadable part") << "x,5" << QList<qint64>{0, 5};
    // 4294967297 is 2^32 + 1, and its low 32 bits are 1. For -1 those bits are all set, which read
    // as unsigned gives 4294967295.
    QTest::newRow("64-bit cut to 32, then unsigned") << "4294967297,-1" << QList<qint64>{1, 4294967295};
}

void TestCmLobby::roundStarts()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, seconds);
    // The full record already holds two round starts, so new ones that were appended instead of
    // replacing them would show.
    TournamentInfo info = fullTournament();
    applyTournamentInfoUpdates(info, receivedTournamentUpdates({textParam("ROUNDS_START", text.toStdString())}, {}));
    QList<qint64> got;
    for (const QDateTime& start : info.roundStarts)
        got << start.toSecsSinceEpoch();
    QCOMPARE(got, seconds);
}

void TestCmLobby::tournamentRemovedAndRegistrations()
{
    ConnectionManagerHarness h;
    QSignalSpy removed(&h.cm, &ConnectionManager::tournamentRemoved);
    QSignalSpy registered(&h.cm, &ConnectionManager::notifyRegistered);
    QTest::ignoreMessage(QtDebugMsg, "tournament_removed, mttid: 41");
    h.receive(pp::tournament_removed_packet{41});
    h.receive(pp::notify_registered_packet{{9, 3, 12}});
    // An empty list of registrations is still announced, which makes two signals in all. Dropping
    // it would leave receivers without word that no registrations remain.
    h.receive(pp::notify_registered_packet{{}});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 41);
    QCOMPARE(registered.count(), 2);
    QCOMPARE(qvariant_cast<std::vector<qint32>>(registered.at(0).at(0)), (std::vector<qint32>{9, 3, 12}));
    QVERIFY(qvariant_cast<std::vector<qint32>>(registered.at(1).at(0)).empty());
}

void TestCmLobby::parseIntList_data()
{
    // Parts are split at commas and none is dropped, so a list always has one more number than it
    // has commas. A part that is not wholly a decimal number counts as 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::newRow("empty text is one 0") << "" << std::vector<int>{0};
    QTest::newRow("empty part kept") << "1800,,900" << std::vector<int>{1800, 0, 900};
    QTest::newRow("trailing comma") << "5," << std::vector<int>{5, 0};
    QTest::newRow("unreadable part") << "12,abc" << std::vector<int>{12, 0};
    QTest::newRow("negative") << "-30" << std::vector<int>{-30};
    // Numbers are read as 64-bit and then cut to 32, so 2^32 + 1 leaves 1. The next row does not
    // fit 64 bits, so it cannot be read at all and gives 0.
    QTest::newRow("beyond 32 bits keeps the low bits") << "4294967297" << std::vector<int>{1};
    QTest::newRow("beyond 64 bits is unreadable") << "99999999999999999999" << std::vector<int>{0};
    // This is -2^63, which still fits 64 bits. Its low 32 bits are all zero, so the 0 comes from
    // the cut and not from a failed read.
    QTest::newRow("lowest 64-bit keeps the low bits") << "-9223372036854775808" << std::vector<int>{0};
    QTest::newRow("plus sign, blanks and zeros") << "+5, 7 ,007" << std::vector<int>{5, 7, 7};
    // Leading digits do not rescue a part: "12x" gives 0, not 12.
    QTest::newRow("a sign alone, digits then letters") << "-,12x" << std::vector<int>{0, 0};
    // Just ASCII digits count, even though Unicode treats this character as a digit too.
    QTest::newRow("full-width digit") << QStringLiteral("\uff11,3") << std::vector<int>{0, 3};
}

void TestCmLobby::parseIntList()
{
    QFETCH(QString, text);
    QFETCH(std::vector<int>, expected);
    // The list starts with old content, which must be replaced and not extended.
    std::vector<int> list{7, 7, 7};
    parse_int_list(list, text.toStdString());
    QCOMPARE(list, expected);

    // The same text goes through the ROUNDS_LENGTH key, so the updater and the direct call must
    // agree. Unlike round starts, lengths stay signed: -30 remains -30.
    TournamentInfo info = fullTournament();
    applyTournamentInfoUpdates(info, receivedTournamentUpdates({textParam("ROUNDS_LENGTH", text.toStdString())}, {}));
    QCOMPARE(info.roundLengths, QList<int>(expected.begin(), expected.end()));
}

void TestCmLobby::urlFromParam_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("empty") << "" << QUrl();
    QTest::newRow("without scheme") << "example.com/t?id=4" << QUrl(QStringLiteral("http://example.com/t?id=4"));
    QTest::newRow("http kept") << "http://example.com/t" << QUrl(QStringLiteral("http://example.com/t"));
    QTest::newRow("https kept") << "https://example.com/t" << QUrl(QStringLiteral("https://example.com/t"));
    // The scheme is recognised whatever its case, so no second one is added. QUrl itself turns it
    // into lower case.
    QTest::newRow("upper-case scheme kept") << "HTTPS://example.com/" << QUrl(QStringLiteral("https://example.com/"));
    QTest::newRow("host with port is no scheme") << "example.com:8080/t"
                                                 << QUrl(QStringLiteral("http://example.com:8080/t"));
    // The bytes c3 bc are "ü" in UTF-8. The escape ends before the "r" because that is not a hex
    // digit.
    QTest::newRow("UTF-8 path") << "example.com/f\xc3\xbcr" << QUrl(QStringLiteral("http://example.com/für"));
}

void TestCmLobby::urlFromParam()
{
    QFETCH(QString, text);
    QFETCH(QUrl, expected);
    QCOMPARE(url_from_param(text.toStdString()), expected);

    TournamentInfo info;
    // Both keys get the same text, so the long and the short URL must follow the same conversion
    // as the direct call.
    applyTournamentInfoUpdates(info, receivedTournamentUpdates({textParam("INFO_URL", text.toStdString()),
                                                                textParam("SHORT_INFO_URL", text.toStdString())},
                                                               {}));
    QCOMPARE(info.infoUrl, expected);
    QCOMPARE(info.shortInfoUrl, expected);
}

void TestCmLobby::subscriptionFrames_data()
{
    QTest::addColumn<bool>("subscribe");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("frame");
    // The path is split at its first slash: the part before it is sent as the integer 101 and the
    // rest, "mtt/7", as text. The frames of this row and the next differ in one byte, 91 against
    // 92.
    QTest::newRow("subscribe") << true << "101/mtt/7" << "00 00 00 11 91 00 00 00 00 65 00 05 6d 74 74 2f 37";
    QTest::newRow("unsubscribe") << false << "101/mtt/7" << "00 00 00 11 92 00 00 00 00 65 00 05 6d 74 74 2f 37";
    // Nothing after the slash is allowed and is sent as an empty text; a path without a slash is
    // refused instead.
    QTest::newRow("empty rest") << true << "102/" << "00 00 00 0c 91 00 00 00 00 66 00 00";
    // Outgoing text takes one byte per character, so "ü" is the single byte fc here, while
    // incoming text such as URLs is read as UTF-8.
    QTest::newRow("8-bit text") << true << QStringLiteral("101/Zürich") << "00 00 00 12 91 00 00 00 00 65 00 06 5a fc 72 69 63 68";
}

void TestCmLobby::subscriptionFrames()
{
    QFETCH(bool, subscribe);
    QFETCH(QString, path);
    QFETCH(QString, frame);
    ConnectionManagerHarness h;
    if (subscribe)
        h.cm.lobby_table_subscribe(path);
    else
        h.cm.lobby_table_unsubscribe(path);
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), frame);
}

void TestCmLobby::badLobbyPathsSendNothing_data()
{
    QTest::addColumn<bool>("subscribe");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    // The slash is looked for before the number is read: "101" is a good game id and still fails,
    // and "Regular", which is wrong on both counts, reports the path error.
    QTest::newRow("no slash") << true << "101" << "invalid path in subscribe";
    QTest::newRow("no slash, unsubscribe") << false << "Regular" << "invalid path in unsubscribe";
    QTest::newRow("game id not a number") << true << "mtt/7" << "path game-id part not an integer in subscribe";
    // An empty game id is an error and does not count as 0.
    QTest::newRow("empty game id") << false << "/Regular" << "path game-id part not an integer in unsubscribe";
}

void TestCmLobby::badLobbyPathsSendNothing()
{
    QFETCH(bool, subscribe);
    QFETCH(QString, path);
    QFETCH(QString, error);
    ConnectionManagerHarness h;
    // QFAIL leaves the function when no exception comes. The handler takes std::runtime_error, so
    // an unrelated exception type is not mistaken for the expected refusal.
    try {
        if (subscribe)
            h.cm.lobby_table_subscribe(path);
        else
            h.cm.lobby_table_unsubscribe(path);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
    }
    // The path has to be checked before anything is written, so a refused call leaves no partial
    // request behind.
    QVERIFY(h.sent().empty());
}

void TestCmLobby::lobbyTableQuerySendsThePathWhole()
{
    ConnectionManagerHarness h;
    // Unlike subscribing, a query does not split the path: "101/Regular" travels as one text with
    // its game id still in it.
    h.cm.lobby_table_query("101/Regular");
    QCOMPARE(h.sent().size(), 1u);
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 17 8e 00 00 00 65 00 0b 31 30 31 2f 52 65 67 75 6c 61 72 00"));
}

void TestCmLobby::tournamentsLobbySubscribeAsksTheService()
{
    ConnectionManagerHarness h;
    // Must come before the request, as the packet below is expected to carry this player id, 77.
    setLoggedIn(h, 77);
    h.cm.tournaments_lobby_subscribe();
    QCOMPARE(h.sent().size(), 1u);
    const auto& frame = h.sent().front();
    // The first four bytes are the length in front of the frame. The stream wants the message from
    // its class byte on, so they are skipped.
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    // Checked before the read below, because the fields make sense only if the frame really holds
    // this packet class.
    QCOMPARE(int(in.class_id()), int(pp::service_transport_packet::class_id));
    pp::service_transport_packet packet;
    in >> packet;
    QCOMPARE(packet.player_id, 77);
    QCOMPARE(packet.service, std::string("com.orvelle.mahjong.login.PlayerDB"));
    QCOMPARE(int(packet.flag), 1);
    // The request to the service is itself a framed message inside the transport packet, with its
    // own length of 5 that counts the four length bytes and the class byte.
    QCOMPARE(toHex(packet.message), QStringLiteral("00 00 00 05 56"));
    // Registered for its reply under the request's class.
    QCOMPARE(service_requests().incoming_request(packet.seq), 86);
}

// Supplies the entry point that runs the class. The include after it is needed because a class
// with Q_OBJECT defined in a .cpp file gets its generated code only that way.
MAHJONG_TEST_MAIN_CORE(TestCmLobby)
#include "tst_cm_lobby.moc"
