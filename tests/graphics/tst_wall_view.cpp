// One side of the wall: where its stacks stand for every side and height, and the tile counting
// of the style lists the city views build.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"
#include "graphics/wall_view.h"

#include <QApplication>
#include <QtTest>

using namespace mahjong::test;

class TestWallView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void stacksLineUpAtTheirLowerEdge_data();
    void stacksLineUpAtTheirLowerEdge();
    void sizesFollowTheSideAndScale();
    void stylesAndDorasComeFromTheGlobalList();
    void addingTilesGrowsStacksUpToThree_data();
    void addingTilesGrowsStacksUpToThree();
    void emptyPlacesCastNoShadow();
};

void TestWallView::initTestCase()
{
    installTableTiles();
}

void TestWallView::init()
{
    // sizesFollowTheSideAndScale installs the tiles at scale 2. Installing them again before each
    // test and row brings the default back, whatever ran before.
    installTableTiles();
}

void TestWallView::stacksLineUpAtTheirLowerEdge_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("style");
    for (int side = 0; side < 4; ++side) {
        for (int style : {WALL_SINGLE, WALL_DOUBLE, WALL_TRIPLE, NO_STYLE, WALL_DORA}) {
            // Four sides and five styles give 20 rows, each with a name of its own.
            QTest::addRow("side %d style %d", side, style) << side << style;
        }
    }
}

void TestWallView::stacksLineUpAtTheirLowerEdge()
{
    QFETCH(int, side);
    QFETCH(int, style);
    const int n = 5;
    WallView wall(side, n);
    // The wall shows the list from index 10, so its five places take entries 10 to 14 of the 20,
    // all of one style.
    wall.setStacks(10, std::vector<int>(20, style), {});
    const int stepH = gameImages().size(BOTTOM, WALL_SINGLE).width;
    const int stepV = gameImages().size(RIGHT, WALL_SINGLE).height;
    // The depth of a full stack on the right side serves as the reference for all four sides.
    const int d3 = gameImages().size(RIGHT, WALL_TRIPLE).depth;
    // Counts the tiles in a stack. A dora stack is as high as a double one, and an empty place is
    // treated as a full stack of three, so its offset is 0.
    const int h = style == WALL_SINGLE ? 1 : style == WALL_DOUBLE || style == WALL_DORA ? 2 : 3;
    // Relies on the single, double and triple styles having consecutive values. A lower stack
    // moves down by the depth it lacks: a full stack gives 0, and a single one two tile depths,
    // since a stack of three is three singles deep.
    const int yOff = d3 - gameImages().size(RIGHT, WALL_SINGLE + h - 1).depth;
    // With a depth of 0 all offsets would be 0 and the positions below would prove nothing about
    // them.
    QVERIFY(d3 > 0);
    for (int i = 0; i < n; ++i) {
        // Bottom and left count upwards, right and top backwards. With n = 5, place 0 of the top
        // wall stands at 4 * stepH and place 4 at 0. The offset goes to y on each side.
        const QPointF expected = side == BOTTOM ? QPointF(i * stepH, yOff)
                                 : side == RIGHT ? QPointF(0, yOff + (n - 1 - i) * stepV)
                                 : side == TOP   ? QPointF((n - 1 - i) * stepH, yOff)
                                                 : QPointF(0, yOff + i * stepV);
        QCOMPARE(wall.stacks()[i]->pos(), expected);
        QCOMPARE(wall.stackPos(i), expected);
        QCOMPARE(wall.stacks()[i]->style(), style);
        QCOMPARE(wall.stacks()[i]->orientation(), side);
    }
    // A lower stack of the left wall hides the one above it, and the other way round on the right.
    if (side == LEFT)
        QVERIFY(wall.stacks()[1]->zValue() > wall.stacks()[0]->zValue());
    if (side == RIGHT)
        QVERIFY(wall.stacks()[1]->zValue() < wall.stacks()[0]->zValue());
}

void TestWallView::sizesFollowTheSideAndScale()
{
    // Installed before the views are made. Only the game images follow the scale, which is why the
    // base sizes below are smaller.
    installTableTiles(2.0);
    WallView bottom(BOTTOM, 18);
    WallView right(RIGHT, 17);
    const TileSize h1 = baseTileImages().size(BOTTOM, WALL_SINGLE);
    const TileSize v1 = baseTileImages().size(RIGHT, WALL_SINGLE);
    // A horizontal wall is its count of stacks wide and one stack high; for the right wall the two
    // change places.
    QCOMPARE(bottom.baseWallWidth(), 18 * h1.width);
    QCOMPARE(bottom.baseWallHeight(), h1.height);
    QCOMPARE(right.baseWallWidth(), v1.width);
    QCOMPARE(right.baseWallHeight(), 17 * v1.height);
    QCOMPARE(bottom.wallWidth(), 18 * gameImages().size(BOTTOM, WALL_SINGLE).width);
    QCOMPARE(right.wallHeight(), 17 * gameImages().size(RIGHT, WALL_SINGLE).height);
    QVERIFY(bottom.wallWidth() > bottom.baseWallWidth());
    QCOMPARE(WallView::stackDepth(), gameImages().size(RIGHT, WALL_TRIPLE).depth);
    QCOMPARE(WallView::baseStackDepth(), baseTileImages().size(RIGHT, WALL_TRIPLE).depth);
    QCOMPARE(WallView::stackDepth(), 3 * gameImages().size(RIGHT, WALL_SINGLE).depth);
}

void TestWallView::stylesAndDorasComeFromTheGlobalList()
{
    WallView wall(TOP, 4);
    std::vector<int> styles{WALL_SINGLE, WALL_DOUBLE, WALL_TRIPLE, NO_STYLE, WALL_SINGLE, WALL_DOUBLE};
    // Place i shows list entry 3 + i, so the dora given for key 4 lands in place 1 and takes the
    // place of the single stack listed there.
    wall.setStacks(3, styles, {{4, tile(22)}});
    // Keys 3, 4, 5 and 6: the last one beyond the list is empty.
    QCOMPARE(wall.stacks()[0]->style(), int(NO_STYLE));
    QCOMPARE(wall.stacks()[1]->style(), int(WALL_DORA));
    QCOMPARE(wall.stacks()[1]->getTile(), tile(22));
    QVERIFY(!wall.stacks()[1]->toolTip().isEmpty());
    QCOMPARE(wall.stacks()[2]->style(), int(WALL_DOUBLE));
    QCOMPARE(wall.stacks()[3]->style(), int(NO_STYLE));
    // Places 0 and 1 now stand for keys -2 and -1, which lie before the list and are empty; place
    // 2 shows entry 0. Keys do not wrap here, unlike the positions in addTilesToStacks.
    wall.setStacks(-2, styles, {});
    QCOMPARE(wall.stacks()[0]->style(), int(NO_STYLE));
    QCOMPARE(wall.stacks()[2]->style(), int(WALL_SINGLE));
}

void TestWallView::addingTilesGrowsStacksUpToThree_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<std::vector<int>>("expected");
    const int e = NO_STYLE, one = WALL_SINGLE, two = WALL_DOUBLE, three = WALL_TRIPLE;
    // The end is exclusive, so equal bounds add nothing.
    QTest::newRow("nothing") << 4 << 4 << std::vector<int>{e, e, e, e};
    // Two positions share a stack: position 1 belongs to stack 0, and positions 2 and 3 to stack
    // 1.
    QTest::newRow("odd start") << 1 << 4 << std::vector<int>{one, two, e, e};
    // Four stacks have 8 positions. 6 and 7 fill stack 3, while 8 and 9 come round to 0 and 1,
    // which is stack 0.
    QTest::newRow("wraps around") << 6 << 10 << std::vector<int>{two, e, e, two};
    // 32 positions over 8 places bring 8 tiles to each stack, and the count stops at three.
    QTest::newRow("three rounds cap at three") << 0 << 32 << std::vector<int>{three, three, three, three};
    // -2 and -1 become 6 and 7, so both tiles go to stack 3.
    QTest::newRow("negative positions wrap") << -2 << 0 << std::vector<int>{e, e, e, two};
}

void TestWallView::addingTilesGrowsStacksUpToThree()
{
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(std::vector<int>, expected);
    std::vector<int> styles(4, NO_STYLE);
    WallView::addTilesToStacks(styles, first, end);
    QCOMPARE(styles, expected);
    std::vector<int> dora{WALL_DORA};
    // With a single stack any position leads to it, even -7. A dora stack does not grow.
    WallView::addTileToStack(dora, -7);
    QCOMPARE(dora, std::vector<int>{WALL_DORA});
}

void TestWallView::emptyPlacesCastNoShadow()
{
    WallView wall(BOTTOM, 3);
    // Reads the path from the item's data on each call, so it shows the state after the latest
    // setStacks. Without stored data the path is empty.
    const auto shadow = [&] { return wall.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>(); };
    QVERIFY(shadow().isEmpty());
    wall.setStacks(0, {WALL_DOUBLE, NO_STYLE, NO_STYLE}, {});
    const QRectF one = shadow().boundingRect();
    QVERIFY(!one.isEmpty());
    // The shadow of the one stack may reach into the second place but must end before the third,
    // which it could not do if the empty places cast shadows too.
    QVERIFY(one.right() < wall.stackPos(1).x() + gameImages().size(BOTTOM, WALL_SINGLE).width);
}

MAHJONG_TEST_MAIN_WIDGETS(TestWallView)
#include "tst_wall_view.moc"
