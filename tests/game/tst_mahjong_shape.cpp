// The winning shape of the local robot tables: four sets and a pair, declared melds counted.
#include "test_main.h"

#include "mahjong_shape.h"

#include <QtTest>

#include <vector>

using mahjong_shape::Group;

// QTest keeps a row's cells by metatype, so addColumn and QFETCH of a std::vector<int> need this
// declaration.
Q_DECLARE_METATYPE(std::vector<int>)

class TestMahjongShape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsOnlyTheStandardShape_data();
    void acceptsOnlyTheStandardShape();
    void splitsIntoThePairAndTheSets();
};

void TestMahjongShape::acceptsOnlyTheStandardShape_data()
{
    QTest::addColumn<std::vector<int>>("concealed");
    QTest::addColumn<int>("declaredSets");
    QTest::addColumn<bool>("standard");

    // Codes: 0-8 Bamboo, 9-17 Character, 18-26 Circle, 27-30 winds, 31-33 dragons.
    QTest::newRow("four chows and a pair") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 33, 33} << 0 << true;
    QTest::newRow("four pongs and a pair") << std::vector<int>{0, 0, 0, 13, 13, 13, 27, 27, 27, 31, 31, 31, 8, 8} << 0
                                           << true;
    // Only 4 can be the pair: 0-1-2, 2-3-4, 5-6-7 and the pong of 27 then remain. Taking 4 as a
    // pong would strand a 2 and a 3.
    QTest::newRow("mixed sets, pair in the middle")
        << std::vector<int>{0, 1, 2, 2, 3, 4, 4, 4, 5, 6, 7, 27, 27, 27} << 0 << true;
    // Tiles 0, 1 and 2 three times over are three pongs or three chows of 0-1-2; either reading
    // completes the hand.
    QTest::newRow("pong or chows of the same tiles")
        << std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 30, 30, 30, 32, 32} << 0 << true;
    // A hand needs 3 * (4 - declared) + 2 concealed tiles: one declared meld leaves 11, three
    // leave 5, four leave the pair.
    QTest::newRow("one meld declared") << std::vector<int>{0, 1, 2, 10, 10, 10, 20, 21, 22, 31, 31} << 1 << true;
    QTest::newRow("three melds declared") << std::vector<int>{24, 25, 26, 28, 28} << 3 << true;
    QTest::newRow("four melds declared, pair only") << std::vector<int>{17, 17} << 4 << true;
    QTest::newRow("order does not matter") << std::vector<int>{33, 2, 20, 0, 9, 33, 1, 19, 5, 3, 11, 4, 10, 18} << 0
                                           << true;

    QTest::newRow("near miss: one tile wrong") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 21, 33, 33} << 0
                                               << false;
    QTest::newRow("near miss: no pair") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 32, 33} << 0
                                        << false;
    // 8 is the last Bamboo and 9 the first Character, so consecutive codes alone make no run. The
    // other tiles are complete, which leaves 7-8-9 as the one reason to refuse.
    QTest::newRow("run across suits") << std::vector<int>{7, 8, 9, 3, 4, 5, 12, 13, 14, 18, 19, 20, 33, 33} << 0
                                      << false;
    QTest::newRow("run of winds") << std::vector<int>{27, 28, 29, 3, 4, 5, 12, 13, 14, 18, 19, 20, 33, 33} << 0 << false;
    QTest::newRow("run of dragons") << std::vector<int>{31, 32, 33, 3, 4, 5, 12, 13, 14, 18, 19, 20, 8, 8} << 0 << false;
    QTest::newRow("seven pairs") << std::vector<int>{0, 0, 2, 2, 4, 4, 9, 9, 13, 13, 27, 27, 33, 33} << 0 << false;
    QTest::newRow("thirteen orphans")
        << std::vector<int>{0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33, 33} << 0 << false;
    QTest::newRow("thirteen tiles") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 33} << 0 << false;
    // The third 33 makes a fifth set and leaves no pair.
    QTest::newRow("fifteen tiles") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 33, 33, 33} << 0
                                   << false;
    QTest::newRow("melds not counted: a full hand beside one meld")
        << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 33, 33} << 1 << false;
    // 34 lies past the last dragon, 33; with a pair of 33 in its place this is the first row's
    // hand.
    QTest::newRow("a bonus tile") << std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 34, 34} << 0 << false;
    QTest::newRow("a face-down tile") << std::vector<int>{-1, -1} << 4 << false;
    QTest::newRow("five declared melds") << std::vector<int>{} << 5 << false;
    // One 5 goes with 6 and 7, the other three make the pong.
    QTest::newRow("four alike split into a pong and a chow")
        << std::vector<int>{5, 5, 5, 5, 6, 7, 10, 11, 12, 20, 21, 22, 30, 30} << 0 << true;
}

void TestMahjongShape::acceptsOnlyTheStandardShape()
{
    QFETCH(std::vector<int>, concealed);
    QFETCH(int, declaredSets);
    QFETCH(bool, standard);
    QCOMPARE(mahjong_shape::isStandardShape(concealed, declaredSets), standard);
}

void TestMahjongShape::splitsIntoThePairAndTheSets()
{
    const auto groups = mahjong_shape::standardShape({27, 7, 4, 0, 27, 1, 2, 2, 3, 4, 4, 5, 6, 27}, 0);
    QVERIFY(groups);
    // The order counts in the comparison: the pair first, then the sets by rising lowest tile, a
    // chow given by that tile.
    const std::vector<Group> expected{
        {Group::Pair, 4}, {Group::Chow, 0}, {Group::Chow, 2}, {Group::Chow, 5}, {Group::Pong, 27}};
    QCOMPARE(*groups, expected);
    // Four declared melds leave room for two tiles, so three give no split.
    QVERIFY(!mahjong_shape::standardShape({3, 4, 5}, 4));
}

MAHJONG_TEST_MAIN_CORE(TestMahjongShape)
#include "tst_mahjong_shape.moc"
