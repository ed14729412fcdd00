/*
 * Checks how the connection manager maps player ids to names. A lookup of an unknown id answers
 * with a placeholder and sends one query; query replies, info packets and direct updates then
 * change the cached name, and playerNameUpdate is raised when the name really differs. The tests
 * read the sent frames to count queries and a spy to count updates, so a lookup made earlier in a
 * test affects what is expected later.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "test_main.h"

#include "connection/cm.h"
#include "protocol/platform_protocol.h"

#include <QSignalSpy>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::toHex;
namespace pp = platform_protocol;

class TestCmPlayerNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownPlayerIsQueriedOnce();
    // Supplies the rows for the slot of the same name without _data; Qt Test finds it by that
    // name.
    void queryReplyStatuses_data();
    void queryReplyStatuses();
    void playerInfoFillsTheCache();
    void emptyNameBecomesThePlaceholder();
    void unchangedNameIsNotReported();
};

void TestCmPlayerNames::unknownPlayerIsQueriedOnce()
{
    ConnectionManagerHarness h;
    QSignalSpy updates(&h.cm, &ConnectionManager::playerNameUpdate);

    QCOMPARE(h.cm.player_name(42), QStringLiteral("player-42"));
    QCOMPARE(h.sent().size(), 1u);
    // The frame is nine bytes including its length field: 4 for the length, 1 for class 10 and 4
    // for the pid, where 2a is 42.
    QCOMPARE(toHex(h.sent().front()), QStringLiteral("00 00 00 09 10 00 00 00 2a"));
    QCOMPARE(h.cm.player_name(42), QStringLiteral("player-42"));
    QCOMPARE(h.sent().size(), 1u);
    // The placeholder was cached without a signal: listeners hear of a name once a real one
    // arrives.
    QCOMPARE(updates.count(), 0);

    h.receive(pp::player_query_response_packet{42, "Kana", 0, {}});
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).toInt(), 42);
    QCOMPARE(updates.at(0).at(1).toString(), QStringLiteral("Kana"));
    QCOMPARE(h.cm.player_name(42), QStringLiteral("Kana"));

    // The same name again changes nothing.
    h.receive(pp::player_info_packet{42, "Kana", {}});
    QCOMPARE(updates.count(), 1);
    QCOMPARE(h.sent().size(), 1u);
}

void TestCmPlayerNames::queryReplyStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("cached");
    QTest::newRow("found") << 0 << "app:got fb:player_query_response_packet\n  pid:        7\n  nick:       \"Ryū\""
                           << QStringLiteral("Ryū");
    QTest::newRow("server error") << 1
                                  << "app:got fb:player_query_response_packet\n  pid:        7\n  status:     FAILED "
                                     "(server error)"
                                  << "player-7";
    QTest::newRow("not found") << 2
                               << "app:got fb:player_query_response_packet\n  pid:        7\n  status:     DENIED "
                                  "(player not found)"
                               << "player-7";
    // An empty log line means that the test does not expect a particular message for this status.
    QTest::newRow("other status") << 9 << QString() << "player-7";
}

void TestCmPlayerNames::queryReplyStatuses()
{
    QFETCH(int, status);
    QFETCH(QString, logLine);
    QFETCH(QString, cached);
    ConnectionManagerHarness h;
    // This lookup caches the placeholder and sends the one query counted at the end. It must come
    // before the reply, or the failing rows would have no placeholder to keep.
    QCOMPARE(h.cm.player_name(7), QStringLiteral("player-7"));
    QSignalSpy updates(&h.cm, &ConnectionManager::playerNameUpdate);
    if (!logLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, logLine.toUtf8().constData());
    // The nick is filled in for failing statuses too, so those rows show that it is ignored unless
    // the status is 0.
    h.receive(pp::player_query_response_packet{7, "Ryū", static_cast<std::uint8_t>(status), {}});
    QCOMPARE(updates.count(), status == 0 ? 1 : 0);
    QCOMPARE(h.cm.player_name(7), cached);
    // The placeholder is never queried a second time.
    QCOMPARE(h.sent().size(), 1u);
}

void TestCmPlayerNames::playerInfoFillsTheCache()
{
    ConnectionManagerHarness h;
    QSignalSpy updates(&h.cm, &ConnectionManager::playerNameUpdate);
    QTest::ignoreMessage(QtDebugMsg, "app:got fb:player_info_packet\n  pid:        -3\n  nick:       \"東風\"");
    // Nobody asked for this player, and the id is negative; the name is cached all the same, so
    // the lookup below sends no query.
    h.receive(pp::player_info_packet{-3, "東風", {pp::make_param<int>("LEVEL", 4)}});
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(1).toString(), QStringLiteral("東風"));
    QCOMPARE(h.cm.player_name(-3), QStringLiteral("東風"));
    QVERIFY(h.sent().empty());

    // A changed name is reported again.
    h.receive(pp::player_info_packet{-3, "西風", {}});
    QCOMPARE(updates.count(), 2);
    QCOMPARE(h.cm.player_name(-3), QStringLiteral("西風"));
}

void TestCmPlayerNames::emptyNameBecomesThePlaceholder()
{
    ConnectionManagerHarness h;
    QSignalSpy updates(&h.cm, &ConnectionManager::playerNameUpdate);
    h.cm.update_player_name(5, QStringLiteral("Mei"));
    // Clearing a real name counts as a change: the placeholder takes its place and is reported,
    // which makes two updates with "Mei".
    h.cm.update_player_name(5, QString());
    QCOMPARE(updates.count(), 2);
    QCOMPARE(updates.at(1).at(1).toString(), QStringLiteral("player-5"));
    QCOMPARE(h.cm.player_name(5), QStringLiteral("player-5"));

    // Over a placeholder already cached, an empty name changes nothing.
    h.cm.update_player_name(5, QString());
    QCOMPARE(updates.count(), 2);
    // A cached placeholder satisfies lookups as well, so player_name sent nothing.
    QVERIFY(h.sent().empty());
}

void TestCmPlayerNames::unchangedNameIsNotReported()
{
    ConnectionManagerHarness h;
    QSignalSpy updates(&h.cm, &ConnectionManager::playerNameUpdate);
    h.cm.update_player_name(9, QStringLiteral("Hana"));
    // The second call compares equal to the cached name and returns without a signal, which keeps
    // listeners from refreshing for nothing.
    h.cm.update_player_name(9, QStringLiteral("Hana"));
    QCOMPARE(updates.count(), 1);
}

MAHJONG_TEST_MAIN_CORE(TestCmPlayerNames)
#include "tst_cm_player_names.moc"
