/*
 * Checks the record kept for one player: identity, score, flags and the tile lists that change
 * during a hand. The hand stays sorted, while the tiles of the latest draw are remembered
 * separately until another draw replaces them or a meld or discard clears them. The riichi index
 * is stored beside the discards and does not follow when one is taken back. Each test builds its
 * own records, and resetting one separates what lasts beyond a hand from what belongs to it.
 */
#include "test_main.h"

#include "game_values/player_data.h"
#include "protocol/styx.h"

#include <QtTest>

#include <sstream>

class TestPlayerData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newRecordDefaults();
    void handStaysSorted();
    void drawReplacesLastDrawnTiles();
    void meldsAndDiscardsClearLastDrawnTiles();
    void riichiDiscardIndex();
    void takeLastDiscard();
    void takeFromNoDiscardsIsRefused();
    void resetForHandKeepsIdentityAndScore();
    void debugText_data();
    void debugText();
    void copiesAreIndependent();
};

void TestPlayerData::newRecordDefaults()
{
    const PlayerData p(7, QStringLiteral("abc"));
    QCOMPARE(p.id(), 7);
    QCOMPARE(p.name(), QStringLiteral("abc"));
    QCOMPARE(p.hiddenTileCount(), 0);
    // The getter returns an int, so the enumerator is cast to give QCOMPARE two values of one
    // type.
    QCOMPARE(p.wind(), int(EAST));
    QVERIFY(p.melds().empty() && p.bonusTiles().empty() && p.discards().empty());
    QVERIFY(p.hand().empty() && p.lastDrawnTiles().empty());
    // -1 stands for no riichi discard, since 0 is a valid position in the list.
    QCOMPARE(p.riichiDiscardIndex(), -1);
    QCOMPARE(p.roundScore(), 0);
    QCOMPARE(p.wins(), 0);
    QVERIFY(!p.isReady());
    // Of the four flags checked here, this is the one that starts out true.
    QVERIFY(p.isActive());
    QVERIFY(!p.isFuriten());
    QVERIFY(!p.isSeated());
}

void TestPlayerData::handStaysSorted()
{
    PlayerData p(1, QString());
    // The same tile may occur more than once; sorting keeps both copies of code 3.
    p.setHand({tile(20), tile(3), tile(31), tile(3)});
    QCOMPARE(p.hand(), (tile_vector{tile(3), tile(3), tile(20), tile(31)}));
}

void TestPlayerData::drawReplacesLastDrawnTiles()
{
    PlayerData p(1, QString());
    p.setHand({tile(9), tile(3)});
    p.addTilesFromWall({tile(5)});
    QCOMPARE(p.hand(), (tile_vector{tile(3), tile(5), tile(9)}));
    QCOMPARE(p.lastDrawnTiles(), tile_vector{tile(5)});
    p.addTilesFromWall({tile(30), tile(1)});
    // Only the second draw is remembered, in the order it was drawn: 30, then 1. The same two
    // tiles go to their sorted places in the hand.
    QCOMPARE(p.lastDrawnTiles(), (tile_vector{tile(30), tile(1)}));
    QCOMPARE(p.hand(), (tile_vector{tile(1), tile(3), tile(5), tile(9), tile(30)}));
}

void TestPlayerData::meldsAndDiscardsClearLastDrawnTiles()
{
    PlayerData p(1, QString());
    p.addTilesFromWall({tile(5)});
    p.addDiscard(tile(5), false);
    QVERIFY(p.lastDrawnTiles().empty());

    // The discard above emptied the last draw, so a new draw is needed before each further step;
    // without it the next check would pass even if nothing were cleared.
    p.addTilesFromWall({tile(6)});
    p.addMeld({PONG, 0, tile(6), 2, 0});
    QVERIFY(p.lastDrawnTiles().empty());
    QCOMPARE(p.melds().size(), std::size_t(1));

    p.addTilesFromWall({tile(7)});
    // Replacing the melds clears the last draw even when the new list is empty.
    p.setMelds({});
    QVERIFY(p.lastDrawnTiles().empty());
    QVERIFY(p.melds().empty());

    // Bonus tiles and a replaced discard list leave the last draw alone.
    p.addTilesFromWall({tile(8)});
    p.setBonusTiles({tile(34)});
    p.setDiscards({tile(1)}, -1);
    QCOMPARE(p.lastDrawnTiles(), tile_vector{tile(8)});
}

void TestPlayerData::riichiDiscardIndex()
{
    PlayerData p(1, QString());
    p.setDiscards({tile(1), tile(2), tile(3), tile(4)}, -1);
    // The index is the position the new tile takes: four discards are already there, so it becomes
    // 4. The plain discard that follows leaves it alone.
    p.addDiscard(tile(5), true);
    QCOMPARE(p.riichiDiscardIndex(), 4);
    QCOMPARE(p.discards().size(), std::size_t(5));
    p.addDiscard(tile(6), false);
    QCOMPARE(p.riichiDiscardIndex(), 4);
    // Replacing the list replaces the index too; the caller passes the one that fits the new
    // tiles.
    p.setDiscards({tile(1)}, 0);
    QCOMPARE(p.riichiDiscardIndex(), 0);
}

void TestPlayerData::takeLastDiscard()
{
    PlayerData p(1, QString());
    p.addDiscard(tile(1), false);
    p.addDiscard(tile(2), false);
    p.addDiscard(tile(3), true);
    QCOMPARE(p.takeLastDiscard(), tile(3));
    QCOMPARE(p.discards(), (tile_vector{tile(1), tile(2)}));
    // The index stays at 2 although only two discards remain, so it can equal the size of the list
    // and must be checked before it is used to read a tile.
    QCOMPARE(p.riichiDiscardIndex(), 2);
}

void TestPlayerData::takeFromNoDiscardsIsRefused()
{
    PlayerData p(1, QString());
    // Taking from an empty list throws server_error, and the list is still empty afterwards.
    QVERIFY_THROWS_EXCEPTION(server_error, p.takeLastDiscard());
    QVERIFY(p.discards().empty());
}

void TestPlayerData::resetForHandKeepsIdentityAndScore()
{
    PlayerData p(3, QStringLiteral("Zoe"));
    // The values set here differ from those of a new record, for example active goes from true to
    // false. That way a kept field can be told from one put back to its default.
    p.setWind(SOUTH);
    p.setRoundScore(250);
    p.setWins(2);
    p.setActive(false);
    p.setFuriten(true);
    p.setSeated(true);
    p.setReady(true);
    p.setHiddenTileCount(13);
    p.setHand({tile(1)});
    p.addTilesFromWall({tile(2)});
    p.setMelds({{CHOW, 0, tile(0), -1, 255}});
    p.setBonusTiles({tile(35)});
    p.setDiscards({tile(4)}, 0);

    // Ready, the hidden tile count, the riichi index and the tile lists go back to their starting
    // values. Wind, score, wins and the active, furiten and seated flags stay.
    p.resetForHand();

    QCOMPARE(p.id(), 3);
    QCOMPARE(p.name(), QStringLiteral("Zoe"));
    QCOMPARE(p.wind(), int(SOUTH));
    QCOMPARE(p.roundScore(), 250);
    QCOMPARE(p.wins(), 2);
    QVERIFY(!p.isActive());
    QVERIFY(p.isFuriten());
    QVERIFY(p.isSeated());
    QVERIFY(!p.isReady());
    QCOMPARE(p.hiddenTileCount(), 0);
    QCOMPARE(p.riichiDiscardIndex(), -1);
    QVERIFY(p.hand().empty() && p.lastDrawnTiles().empty() && p.melds().empty());
    QVERIFY(p.bonusTiles().empty() && p.discards().empty());
}

void TestPlayerData::debugText_data()
{
    QTest::addColumn<int>("windValue");
    QTest::addColumn<QString>("expected");

    QTest::newRow("west") << 2 << "PlayerData { id:7 name:\"abc\" wind:WEST }";
    QTest::newRow("out of range") << 5 << "PlayerData { id:7 name:\"abc\" wind:<undefined> }";
}

void TestPlayerData::debugText()
{
    QFETCH(int, windValue);
    QFETCH(QString, expected);
    PlayerData p(7, QStringLiteral("abc"));
    // The setter takes a plain int and accepts 5 as well; the value shows up as <undefined> when
    // the record is printed.
    p.setWind(windValue);
    std::ostringstream out;
    out << p;
    QCOMPARE(QString::fromStdString(out.str()), expected);
    QString line;
    // Without nospace() QDebug would add a blank after the record, and the text would no longer
    // equal the standard stream form.
    QDebug(&line).nospace() << p;
    QCOMPARE(line, expected);
}

void TestPlayerData::copiesAreIndependent()
{
    PlayerData a(1, QStringLiteral("a"));
    a.setHand({tile(1)});
    PlayerData b = a;
    // Tile 0 sorts ahead of the copied tile 1 in b, while a keeps its single tile. The two records
    // then compare as different although id and name are equal.
    b.addTilesFromWall({tile(0)});
    QCOMPARE(a.hand(), tile_vector{tile(1)});
    QCOMPARE(b.hand(), (tile_vector{tile(0), tile(1)}));
    QVERIFY(!(a == b));
}

MAHJONG_TEST_MAIN_CORE(TestPlayerData)
#include "tst_player_data.moc"
