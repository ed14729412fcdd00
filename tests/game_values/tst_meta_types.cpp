/*
 * Checks that the game value types are known to Qt's meta type system by name and survive the
 * trips that rely on it. Registration happens once, before the tests, and the name lookups depend
 * on it, because a custom type can be found by name only after it is registered. The other tests
 * send a player list through a queued signal and carry single values through a variant, comparing
 * what arrives with what was sent.
 */
#include "test_main.h"

#include "game_values/meta_types.h"
#include "game_values/player_data.h"
#include "game_values/table_capacity.h"
#include "game_values/value_column_type.h"

#include <QtTest>

namespace {

// Exists to emit one signal with a player list. Because Q_OBJECT is used in a source file, the
// generated moc file has to be included at its end.
class Sender : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void players(std::vector<PlayerData> players);
};

} // namespace

class TestMetaTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesAreRegistered_data();
    void namesAreRegistered();
    void playersTravelThroughAQueuedConnection();
    void itemValuesTravelInVariants();
};

void TestMetaTypes::initTestCase()
{
    registerGameValueMetaTypes();
}

void TestMetaTypes::namesAreRegistered_data()
{
    QTest::addColumn<QByteArray>("name");
    // Lookup is by text, so the spelling must match the registered one, including the outer type
    // in names such as GameType::enum_t. One row per name makes a failure point at a single type.
    for (const char* name : {"tile", "tile_vector", "wind", "orientation", "meld", "meld_tuple",
                             "std::vector<meld_tuple>", "meld_offer", "meld_offer_vector", "tile_group", "PlayerData",
                             "std::vector<PlayerData>", "Ruleset::enum_t", "GameType::enum_t",
                             "LobbyGameType::enum_t", "TableCapacity", "ValueColumnType", "TableInfo", "TableInfoUpdates",
                             "score_tuple", "player_score", "EndHandScoring", "endhand_reason_t", "round_score_vector",
                             "TournamentRoundScores", "MonetaryRoundScores", "server_game_state::enum_t",
                             "WaitCondition::enum_t", "join_failed_reason::enum_t", "kick_reason::enum_t",
                             "WebPageRequest::enum_t", "tmnt_register_failed_reason::enum_t", "Seating", "TableState",
                             "WallState", "PrivatePlayerData", "TimeSpan", "ClientConfig", "lobby_summary_t",
                             "HighscoreList", "ComingEvents", "TournamentInfo", "TournamentInfo::status_t",
                             "TournamentInfoUpdates", "TournamentCost", "TournamentRegisteredInfo", "TournamentRankings", "position_range_t",
                             "prize_structure_t", "tournament_prize_configuration_t"})
        QTest::newRow(name) << QByteArray(name);
}

void TestMetaTypes::namesAreRegistered()
{
    QFETCH(QByteArray, name);
    QVERIFY(QMetaType::fromName(name).isValid());
}

void TestMetaTypes::playersTravelThroughAQueuedConnection()
{
    PlayerData p(4, QStringLiteral("d"));
    p.setHand({tile(2), tile(1)});
    Sender sender;
    std::vector<PlayerData> received;
    // A queued connection stores copies of the arguments in an event, and the lambda runs when the
    // event loop reaches it. Passing this as context decides which thread's loop that is.
    QObject::connect(&sender, &Sender::players, this,
                     [&](const std::vector<PlayerData>& players) { received = players; }, Qt::QueuedConnection);
    Q_EMIT sender.players({p});
    // Nothing has arrived yet, which shows that the call was queued and not made directly.
    QVERIFY(received.empty());
    // QTRY_COMPARE runs the event loop while it waits, and that delivers the call. A plain
    // QCOMPARE would still see size 0.
    QTRY_COMPARE(received.size(), std::size_t(1));
    QCOMPARE(received.front(), p);
}

void TestMetaTypes::itemValuesTravelInVariants()
{
    ValueColumnType value;
    value.setSettlement(2);
    value.setBet(500);
    const QVariant v = QVariant::fromValue(value);
    // The name is checked as well as the value, because value<T>() returns a default-constructed
    // object, not an error, when the variant cannot be converted.
    QCOMPARE(v.metaType().name(), "ValueColumnType");
    QCOMPARE(v.value<ValueColumnType>(), value);
    const QVariant c = QVariant::fromValue(TableCapacity(4, 2, 1));
    QCOMPARE(c.metaType().name(), "TableCapacity");
    QCOMPARE(c.value<TableCapacity>(), TableCapacity(4, 2, 1));
}

MAHJONG_TEST_MAIN_CORE(TestMetaTypes)
#include "tst_meta_types.moc"
