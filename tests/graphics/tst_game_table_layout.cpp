// The two table layouts on a table without a game window: minimum sizes, where every item goes
// at a few scene sizes, the own hand in a taller scene, the wall arrangement following the
// ruleset, the rounding of negative halves and the blank wall of a window without a table.
#include "test_main.h"

#include "table_scene_fixture.h"
#include "table_tiles.h"

#include "game_values/orientation.h"
#include "game_window/player_action_view.h"
#include "game_window/timer_view.h"
#include "graphics/compact_city_view.h"
#include "graphics/declared_view.h"
#include "graphics/discard_view.h"
#include "graphics/hand_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/riichi_stick_view.h"
#include "graphics/square_city_view.h"
#include "graphics/tile_style.h"
#include "graphics/tile_view.h"
#include "graphics/wall_view.h"
#include "graphics/wind_view.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsSvgItem>
#include <QPointer>
#include <QtTest>

#include <cmath>

using namespace mahjong::test;
using Layout = TableSceneFixture::Layout;

namespace {

// Sets the ruleset and leaves the other fields at their defaults; the wall sizes in fullWall() are
// derived from it.
TableInfo tableOf(Ruleset::enum_t ruleset)
{
    TableInfo info;
    info.ruleset = ruleset;
    return info;
}

// A wall from which nothing has been drawn: both counts are the full sizes for the ruleset, so
// they cannot disagree with the arrangement that the city view picks for it.
WallState fullWall(Ruleset::enum_t ruleset)
{
    WallState wall;
    wall.deadWallPosition = 4;
    wall.liveTiles = tableOf(ruleset).liveWallSize();
    wall.deadWallTiles = tableOf(ruleset).deadWallSize();
    return wall;
}

// The gap between neighbouring items at the current scale, a third of a stack's width in whole
// pixels: 32 would give 10. It changes with each new tile scale, so it has to be read after the
// resize.
int q()
{
    return gameImages().size(0, WALL_SINGLE).width / 3;
}

// The same gap from the unscaled images. Minimum sizes are built from these, because the scale is
// itself derived from the minimum size.
int baseQ()
{
    return baseTileImages().size(0, WALL_SINGLE).width / 3;
}

double scale()
{
    return gameImages().scale();
}

// Distance from the wall's outer edge to the hand beyond it, above and below: one gap plus half
// the room reserved for melds. The reserved height is in unscaled pixels and needs the factor; q()
// already contains it.
int vertExt()
{
    return q() + static_cast<int>(DeclaredView::reservedHeight(0) * scale() * 0.5);
}

// The counterpart of vertExt() for the right and left sides, built on the reserved width. The cast
// cuts off the fraction of the scaled half before the gap is added.
int sideExt()
{
    return q() + static_cast<int>(0.5 * DeclaredView::reservedWidth(1) * scale());
}

// Unscaled extra room for the own hand, as far as it is taller than half the meld strip: a hand of
// 120 over a strip of 80 would need 80 more. A smaller hand needs none, so the result does not
// drop below 0.
int handOffset()
{
    return std::max(HandView::baseHandAreaHeight() - DeclaredView::reservedHeight(0) / 2, 0);
}

// Tells whether all wall stacks have the given style, for either kind of city. The city must be a
// square or a compact one. It stops at the first stack that differs, and a wall without stacks
// counts as true.
bool allStacks(CityView* city, int style)
{
    std::vector<WallView*> walls;
    if (auto* square = qobject_cast<SquareCityView*>(city)) {
        // The square city has one wall per side, the compact one a single wall; collecting them
        // first lets one loop check both.
        for (int side = 0; side < 4; ++side)
            walls.push_back(square->wall(side));
    } else {
        walls.push_back(qobject_cast<CompactCityView*>(city)->wall());
    }
    for (const WallView* wall : walls) {
        for (const TileView* stack : wall->stacks()) {
            if (stack->style() != style)
                return false;
        }
    }
    return true;
}

} // namespace

// Each case sets up its own TableSceneFixture, gives it a size and compares the items with
// coordinates worked out here from tile sizes and the city's rectangles. Expected values use the
// current scale, so they have to be computed after the resize they belong to.
class TestGameTableLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void roundsHalvesUpward_data();
    void roundsHalvesUpward();
    void regularMinimumSizeFollowsTheWallArrangement();
    void compactMinimumSize();
    void regularPlacesEveryItem_data();
    void regularPlacesEveryItem();
    void compactPlacesEveryItem_data();
    void compactPlacesEveryItem();
    void handMovesIntoATallerScene_data();
    void handMovesIntoATallerScene();
    void negativeHalfCentre();
    void withoutATableTheWallIsBlank_data();
    void withoutATableTheWallIsBlank();
    void switchingLayoutsReplacesTheWall();
};

void TestGameTableLayout::initTestCase()
{
    installTableTiles();
}

// Resizing a table changes the scale of the shared game images, so they are installed anew before
// each case and data row.
void TestGameTableLayout::init()
{
    installTableTiles();
}

void TestGameTableLayout::roundsHalvesUpward_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 3;
    // Rounding is the floor of value + 0.5: -2.5 becomes -2.0 and stays -2, while -2.51 becomes
    // -2.01 and falls to -3. Rounding away from zero would give -3 for both.
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-2.51") << -2.51 << -3;
    QTest::newRow("1.49") << 1.49 << 1;
    QTest::newRow("-7") << -7.0 << -7;
}

void TestGameTableLayout::roundsHalvesUpward()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(GameTableLayout::roundHalfUp(value), expected);
}

void TestGameTableLayout::regularMinimumSizeFollowsTheWallArrangement()
{
    TableSceneFixture table;
    // Sets the table first, because the wall arrangement and with it the minimum size depend on
    // the ruleset. The table of the last call stays in place for the resize that follows.
    const auto minimumFor = [&](Ruleset::enum_t ruleset) {
        table.setTable(tableOf(ruleset), fullWall(ruleset), 0);
        return table.layout().minimumSize();
    };
    const QSize classic = minimumFor(Ruleset::Classic);
    const TileSize h = baseTileImages().size(0, WALL_SINGLE);
    const TileSize v = baseTileImages().size(1, WALL_SINGLE);
    // The height of the stacks' visible edge, which adds to the square's height but not to its
    // width.
    const int depth = WallView::baseStackDepth();
    // The pinwheel of 18 stacks a side.
    QCOMPARE(classic.width(), 18 * h.width + v.width + 3 * baseQ() + DeclaredView::reservedWidth(1)
                                  + DeclaredView::reservedWidth(3));
    // Across, the pinwheel needs 18 stacks and one stack of the neighbouring side. Down, it is the
    // same with the sizes swapped, plus the stack depth and the room for the own hand.
    QCOMPARE(classic.height(), handOffset() + h.height + 18 * v.height + depth + 3 * baseQ()
                                   + DeclaredView::reservedHeight(0) + DeclaredView::reservedHeight(2));
    // Riichi's 17 stacks centred on the sides, the corners empty.
    const QSize riichi = minimumFor(Ruleset::Riichi);
    // With empty corners both neighbouring walls stand outside the row, so one stack is saved
    // along the side but two stack widths are added instead of one.
    QCOMPARE(riichi.width(), 17 * h.width + 2 * v.width + 3 * baseQ() + DeclaredView::reservedWidth(1)
                                 + DeclaredView::reservedWidth(3));
    QCOMPARE(riichi.height(), handOffset() + 2 * h.height + 17 * v.height + depth + 3 * baseQ()
                                  + DeclaredView::reservedHeight(0) + DeclaredView::reservedHeight(2));
    QVERIFY(riichi != classic);
    // The tile scale follows with it.
    table.resize(QSizeF(classic));
    // The scene has the classic size while the Riichi table is still set, so the tighter of the
    // two ratios decides.
    const double fit = std::min(double(classic.width()) / riichi.width(), double(classic.height()) / riichi.height());
    // The scale goes down to a multiple of 1/32 so that the table still fits: a ratio of 0.98
    // gives 31.36, hence 31/32.
    QCOMPARE(scale(), std::floor(32 * fit) / 32);
    QCOMPARE(minimumFor(Ruleset::International), classic);
    table.resize(QSizeF(classic));
    // A scene of exactly the minimum size gives 32/32, with nothing lost to the rounding down.
    QCOMPARE(scale(), 1.0);
}

void TestGameTableLayout::compactMinimumSize()
{
    TableSceneFixture table(Layout::Compact);
    const TileSize b = baseTileImages().size(0, DECLARED);
    const TileSize l = baseTileImages().size(3, DECLARED);
    // The compact wall takes one stack's height and its depth below the discards, in place of a
    // wall on four sides.
    const int stub = baseTileImages().size(0, WALL_SINGLE).height + WallView::baseStackDepth();
    const QSize minimum = table.layout().minimumSize();
    // The block of discards is six bottom tiles and seven left tiles wide; its height swaps these
    // counts. The gaps and meld strips are those of the regular layout.
    QCOMPARE(minimum.width(), 6 * b.width + 7 * l.width + 3 * baseQ() + DeclaredView::reservedWidth(1)
                                  + DeclaredView::reservedWidth(3));
    QCOMPARE(minimum.height(), 7 * b.height + 6 * l.height + stub + 3 * baseQ() + handOffset()
                                   + DeclaredView::reservedHeight(0) + DeclaredView::reservedHeight(2));
    TableSceneFixture regular;
    // A narrower table is what the compact layout gains.
    QVERIFY(minimum.width() < regular.layout().minimumSize().width());
}

void TestGameTableLayout::regularPlacesEveryItem_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("factor");
    // An empty size with a factor stands for a multiple of the minimum, which is not known until
    // the table exists. A factor of 0 means that the size given is used as it is.
    QTest::newRow("minimum") << QSizeF() << 1.0;
    QTest::newRow("twice the minimum") << QSizeF() << 2.0;
    QTest::newRow("wide") << QSizeF(2400, 700) << 0.0;
    QTest::newRow("tall") << QSizeF(700, 1600) << 0.0;
}

void TestGameTableLayout::regularPlacesEveryItem()
{
    QFETCH(QSizeF, size);
    QFETCH(double, factor);
    TableSceneFixture table;
    table.dealMidHand();
    // Read after dealing, since the minimum belongs to the table that is now set.
    const QSize minimum = table.layout().minimumSize();
    if (factor > 0)
        size = QSizeF(minimum) * factor;
    table.resize(size);
    // Whole factors survive the rounding to 32nds, so the scale equals them exactly; the free
    // sizes follow the tighter side.
    if (factor > 0)
        QCOMPARE(scale(), factor);
    else
        QCOMPARE(scale(), std::floor(32 * std::min(size.width() / minimum.width(), size.height() / minimum.height())) / 32);

    auto* city = qobject_cast<SquareCityView*>(table.cityView());
    QVERIFY(city);
    // Odd sizes have their centre on a half pixel: a width of 701 gives 351. The other coordinates
    // start from these whole numbers.
    const int cx = GameTableLayout::roundHalfUp(size.width() / 2);
    const int cy = GameTableLayout::roundHalfUp(size.height() / 2);
    // The square is centred across and sits above the middle by the own hand's room.
    QCOMPARE(city->origin().x(), cx - city->width() / 2);
    // The scaled form of handOffset(). The scaled height is cut to whole pixels before it is
    // halved, and that order can change the result by a pixel.
    const int handOff = std::max(HandView::handAreaHeight() - int(DeclaredView::reservedHeight(0) * scale()) / 2, 0);
    // Square, stack depth and hand room are centred as one block, which leaves the square itself
    // above the middle.
    QCOMPARE(city->origin().y(), cy - (city->height() + WallView::stackDepth() + handOff) / 2);
    QCOMPARE(city->wall(LEFT)->pos(), QPointF(city->origin()));

    // The inside of the four walls and their outer bounds, moved from the city's own coordinates
    // into the scene's.
    const QRectF in = city->innerRect().translated(city->origin());
    const QRectF b = city->boundingRect().translated(city->origin());
    const int m = table.windView(0)->width();
    // Each marker sits at another corner, one step around the square per seat. The marker's size m
    // is subtracted where it lies left of or above its corner, because pos() is the upper left of
    // the item.
    QCOMPARE(table.windMarkerPos(0), QPointF(in.left() - m, b.bottom()));
    QCOMPARE(table.windMarkerPos(1), QPointF(b.right(), in.bottom()));
    QCOMPARE(table.windMarkerPos(2), QPointF(in.right(), b.top() - m));
    QCOMPARE(table.windMarkerPos(3), QPointF(b.left() - m, in.top() - m));
    for (int seat = 0; seat < 4; ++seat)
        QCOMPARE(table.windView(seat)->pos(), table.windMarkerPos(seat));
    // Sticks start from a different corner of the marker for each seat: lower right, upper right,
    // upper left, lower left. That is the marker's corner turned along with the seat.
    QCOMPARE(table.riichiStickView(0)->pos(), table.windMarkerPos(0) + QPointF(m, m));
    QCOMPARE(table.riichiStickView(1)->pos(), table.windMarkerPos(1) + QPointF(m, 0));
    QCOMPARE(table.riichiStickView(2)->pos(), table.windMarkerPos(2));
    QCOMPARE(table.riichiStickView(3)->pos(), table.windMarkerPos(3) + QPointF(0, m));
    QCOMPARE(table.riichiStickView(2)->gameScale(), scale());

    // The middle of the square's bounds, which lies higher than the scene's centre because of the
    // hand room; seat actions are centred on the square.
    const int ccx = GameTableLayout::roundHalfUp(b.center().x());
    const int ccy = GameTableLayout::roundHalfUp(b.center().y());
    QCOMPARE(table.playerAction(0).pos(), QPointF(ccx, b.bottom()));
    QCOMPARE(table.playerAction(1).pos(), QPointF(b.right(), ccy));
    QCOMPARE(table.playerAction(2).pos(), QPointF(ccx, b.top()));
    QCOMPARE(table.playerAction(3).pos(), QPointF(b.left(), ccy));

    // Discards just inside the square's corners, melds just outside its sides.
    const int g = q();
    QCOMPARE(table.discardView(0)->pos(), QPointF(in.left() + g, in.bottom() - g));
    QCOMPARE(table.discardView(1)->pos(), QPointF(in.right() - g, in.bottom() - g));
    QCOMPARE(table.discardView(2)->pos(), QPointF(in.right() - g, in.top() + g));
    QCOMPARE(table.discardView(3)->pos(), QPointF(in.left() + g, in.top() + g));
    // Melds start at the same end as the seat's discards, one gap beyond the outer edge of the
    // wall instead of one gap inside it.
    QCOMPARE(table.declaredView(0)->pos(), QPointF(in.left() + g, b.bottom() + g));
    QCOMPARE(table.declaredView(1)->pos(), QPointF(b.right() + g, in.bottom() - g));
    QCOMPARE(table.declaredView(2)->pos(), QPointF(in.right() - g, b.top() - g));
    QCOMPARE(table.declaredView(3)->pos(), QPointF(b.left() - g, in.top() + g));
    QCOMPARE(table.declaredView(2)->maxRowLength(), scale() * 420.0);

    // The hand hangs from its right end, at the square's right edge. Its height is left to
    // handMovesIntoATallerScene().
    QCOMPARE(table.handView()->pos().x(), b.right());
    QCOMPARE(table.hiddenHandView(0)->pos(), table.handView()->pos());
    // The other hands lie beyond the meld strips, each starting from the corner at its own right
    // end, as the own hand does.
    QCOMPARE(table.hiddenHandView(1)->pos(), QPointF(b.right() + sideExt(), b.top()));
    QCOMPARE(table.hiddenHandView(2)->pos(), QPointF(b.left(), b.top() - vertExt()));
    QCOMPARE(table.hiddenHandView(3)->pos(), QPointF(b.left() - sideExt(), b.bottom()));

    // The count-down right of the hand's end, centred on the tiles' height.
    const double frameY = table.handView()->frame()->scenePos().y();
    // The count-down is placed in the view's coordinates, not the scene's, so the expected point
    // has to be mapped. The halves are whole-number divisions.
    QCOMPARE(table.timer().pos(), table.view().mapFromScene(QPointF(
                                      b.right() + vertExt() / 2,
                                      frameY + (HandView::handTileHeight() - table.timer().height()) / 2)));

    // The prevalent marker centred on the scene.
    const PrevalentWindView* prevalent = table.prevalentWindView();
    // Centre and half size are rounded separately; rounding their difference could end a pixel
    // away.
    QCOMPARE(prevalent->pos(), QPointF(cx - GameTableLayout::roundHalfUp(prevalent->width() * 0.5),
                                       cy - GameTableLayout::roundHalfUp(prevalent->height() * 0.5)));
    // All tile groups share one light at the scene's centre, so their shadows fall consistently
    // although each group computes its own.
    for (int seat = 0; seat < 4; ++seat) {
        QCOMPARE(table.discardView(seat)->lightPosition(), QPointF(cx, cy));
        QCOMPARE(table.hiddenHandView(seat)->lightPosition(), QPointF(cx, cy));
        QCOMPARE(table.declaredView(seat)->lightPosition(), QPointF(cx, cy));
        QCOMPARE(city->wall(seat)->lightPosition(), QPointF(cx, cy));
    }
    // The concealed hands of the other seats lie inside the scene.
    const QRectF scene(QPointF(0, 0), size);
    // The children's bounds are in the hand's own coordinates and have to be mapped before they
    // can be compared with the scene.
    for (int seat = 1; seat < 4; ++seat) {
        const HiddenHandView* hidden = table.hiddenHandView(seat);
        QVERIFY(scene.contains(hidden->mapRectToScene(hidden->childrenBoundingRect())));
    }
}

void TestGameTableLayout::compactPlacesEveryItem_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("at scale 1") << QSizeF();
    QTest::newRow("wide") << QSizeF(2000, 800);
    QTest::newRow("tall") << QSizeF(800, 1500);
}

void TestGameTableLayout::compactPlacesEveryItem()
{
    QFETCH(QSizeF, size);
    TableSceneFixture table(Layout::Compact);
    table.dealMidHand();
    // A default QSizeF counts as empty and stands for the minimum size, which is the row at scale
    // 1.
    if (size.isEmpty())
        size = QSizeF(table.layout().minimumSize());
    table.resize(size);
    auto* city = qobject_cast<CompactCityView*>(table.cityView());
    QVERIFY(city);
    const int cx = GameTableLayout::roundHalfUp(size.width() / 2);
    const int cy = GameTableLayout::roundHalfUp(size.height() / 2);
    const TileSize b = baseTileImages().size(0, DECLARED);
    const TileSize l = baseTileImages().size(3, DECLARED);
    // The whole block is summed from unscaled tiles and then scaled and cut once. Adding up scaled
    // tiles would round each of them and drift by several pixels.
    const int aH = static_cast<int>((7 * b.height + 6 * l.height) * scale());
    const int aW = static_cast<int>((6 * b.width + 7 * l.width) * scale());
    const int cityH = static_cast<int>(city->boundingRect().height());
    const int aX = cx - aW / 2;
    // Discard block and wall stub are centred together, with the stub's full height; the overlap g
    // is not taken off here.
    const int aY = cy - (cityH + aH) / 2;
    // Taken from the unscaled depth and cut to whole pixels: a depth of 20 would give 40 / 9 = 4.
    // It stays the same at all scene sizes.
    const int g = 2 * baseTileImages().size(3, WALL_TRIPLE).depth / 9;
    // Lower edge of block and stub together. As the stub reaches g into the block, g counts once
    // less.
    const int fullBottom = aY + aH + cityH - g;
    // The stub centred under the discard block, overlapping it by g.
    QCOMPARE(city->origin(), QPoint(aX + static_cast<int>((aW - city->width()) * 0.5), aY + aH - g));
    QCOMPARE(city->wall()->pos(), QPointF(city->origin()));
    const int m = table.windView(0)->width();
    // The bottom seat's marker goes below the stub, while that of the right seat stays at the
    // lower edge of the discards.
    QCOMPARE(table.windMarkerPos(0), QPointF(aX - m, fullBottom));
    QCOMPARE(table.windMarkerPos(1), QPointF(aX + aW, aY + aH));
    QCOMPARE(table.windMarkerPos(2), QPointF(aX + aW, aY - m));
    QCOMPARE(table.windMarkerPos(3), QPointF(aX - m, aY - m));
    const int gap = q();
    QCOMPARE(table.discardView(0)->pos(), QPointF(aX + gap, aY + aH - gap));
    QCOMPARE(table.discardView(2)->pos(), QPointF(aX + aW - gap, aY + gap));
    QCOMPARE(table.declaredView(0)->pos(), QPointF(aX + gap, fullBottom + gap));
    QCOMPARE(table.declaredView(3)->pos(), QPointF(aX - gap, aY + gap));
    // Centred on block and stub together, not on the discards alone.
    QCOMPARE(table.playerAction(1).pos(),
             QPointF(aX + aW, GameTableLayout::roundHalfUp(aY + (aH + cityH - g) / 2)));
    QCOMPARE(table.hiddenHandView(1)->pos(), QPointF(aX + aW + sideExt(), aY));
    QCOMPARE(table.hiddenHandView(3)->pos(), QPointF(aX - sideExt(), fullBottom));
    QCOMPARE(table.handView()->pos().x(), qreal(aX + aW));
    // A lower bound is enough here; the exact height depends on the free band and is checked in
    // handMovesIntoATallerScene().
    QVERIFY(table.handView()->pos().y() >= fullBottom + vertExt());
    // The prevalent marker on the middle of the discard block, not of the scene.
    const PrevalentWindView* prevalent = table.prevalentWindView();
    QCOMPARE(prevalent->pos(),
             QPointF(GameTableLayout::roundHalfUp(aX + aW * 0.5) - GameTableLayout::roundHalfUp(prevalent->width() * 0.5),
                     GameTableLayout::roundHalfUp(aY + aH * 0.5) - GameTableLayout::roundHalfUp(prevalent->height() * 0.5)));
    // The light stays at the scene's centre even though the prevalent marker has moved away from
    // it.
    QCOMPARE(city->wall()->lightPosition(), QPointF(cx, cy));
}

void TestGameTableLayout::handMovesIntoATallerScene_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("regular") << int(Layout::Regular);
    QTest::newRow("compact") << int(Layout::Compact);
}

void TestGameTableLayout::handMovesIntoATallerScene()
{
    QFETCH(int, layout);
    TableSceneFixture table(static_cast<Layout>(layout));
    table.dealMidHand();
    const QSize minimum = table.layout().minimumSize();
    // End of the bottom seat's meld strip and start of the band that is free for the hand. It is
    // evaluated anew at each call, because the marker moves with every resize.
    const auto bandEnd = [&] { return table.windMarkerPos(0).y() + vertExt(); };
    // Top of a hand that has equal space above and below. A band from 600 to 1000 with a hand of
    // 100 gives 750, which leaves 150 on both sides. Fractions are cut off.
    const auto centred = [&](double sceneBottom) {
        return std::trunc(0.5 * (bandEnd() + sceneBottom - HandView::handAreaHeight()));
    };
    table.resize(QSizeF(minimum));
    const double atMinimum = table.handView()->pos().y();
    QCOMPARE(atMinimum, centred(minimum.height()));
    QVERIFY(atMinimum >= std::trunc(bandEnd()));
    // A taller scene at the same scale: the hand moves down into the middle of the free band.
    table.resize(QSizeF(minimum.width(), minimum.height() + 400));
    // The width is still the minimum, so it holds the scale at 1 and the extra 400 go to the free
    // band alone.
    QCOMPARE(scale(), 1.0);
    const double taller = table.handView()->pos().y();
    QCOMPARE(taller, centred(minimum.height() + 400));
    QVERIFY(taller > std::trunc(bandEnd()));
    // Cutting off half a pixel moves the hand up, which takes it from one side and adds it to the
    // other; hence a difference of up to 1.
    const double below = minimum.height() + 400 - (taller + HandView::handAreaHeight());
    QVERIFY(std::abs(below - (taller - bandEnd())) <= 1);
    // Less room than the hand needs: it starts right at the end of the band, never above it.
    table.scene().setSceneRect(QRectF(0, 0, minimum.width(), minimum.height() - 100));
    table.layout().layout();
    // Confirms that centring would now lift the hand above the start of the band, so the next
    // check really meets the lower limit.
    QVERIFY(centred(minimum.height() - 100) < std::trunc(bandEnd()));
    QCOMPARE(table.handView()->pos().y(), std::trunc(bandEnd()));
}

void TestGameTableLayout::negativeHalfCentre()
{
    TableSceneFixture table;
    const QSize minimum = table.layout().minimumSize();
    // A scene whose centre lies at (-2.5, -1.5): halves go up, to (-2, -1); qRound would give (-3, -2).
    const QRectF rect(-2.5 - minimum.width() / 2.0, -1.5 - minimum.height() / 2.0, minimum.width(), minimum.height());
    // The minimum size keeps the scale at 1, so nothing but the unusual origin of the scene is
    // tested.
    table.resize(rect);
    // The light is put at the rounded centre, which makes that centre readable directly.
    QCOMPARE(table.discardView(0)->lightPosition(), QPointF(-2, -1));
    const PrevalentWindView* prevalent = table.prevalentWindView();
    // The centre is rounded before the half size is taken off, so the marker follows the same (-2,
    // -1) as the light.
    QCOMPARE(prevalent->pos(), QPointF(-2 - GameTableLayout::roundHalfUp(prevalent->width() * 0.5),
                                       -1 - GameTableLayout::roundHalfUp(prevalent->height() * 0.5)));
}

void TestGameTableLayout::withoutATableTheWallIsBlank_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("regular") << int(Layout::Regular);
    QTest::newRow("compact") << int(Layout::Compact);
}

void TestGameTableLayout::withoutATableTheWallIsBlank()
{
    QFETCH(int, layout);
    TableSceneFixture table(static_cast<Layout>(layout));
    table.resize(QSizeF(1000, 800));
    // No table has been set yet, so all stacks show as full double ones and the compact wall
    // leaves its count empty instead of showing 0.
    QVERIFY(allStacks(table.cityView(), WALL_DOUBLE));
    if (auto* compact = qobject_cast<CompactCityView*>(table.cityView()))
        QCOMPARE(compact->countText()->text(), QString());
    // With a table the wall shows the model's state, also after a new layout.
    WallState wall = fullWall(Ruleset::International);
    // With no live tiles the model's wall looks as different as possible from the blank one, so
    // the two cannot be confused.
    wall.liveTiles = 0;
    table.setTable(tableOf(Ruleset::International), wall, 0);
    QVERIFY(!allStacks(table.cityView(), WALL_DOUBLE));
    // Setting the same layout again builds a new city view. It has to take its stacks from the
    // table already set and not fall back to the blank wall.
    table.setLayout(static_cast<Layout>(layout));
    QVERIFY(allStacks(table.cityView(), NO_STYLE));
}

void TestGameTableLayout::switchingLayoutsReplacesTheWall()
{
    TableSceneFixture table;
    table.setTable(tableOf(Ruleset::Riichi), fullWall(Ruleset::Riichi), 0);
    // QPointer turns null when its object is destroyed, which is how the check below sees that the
    // old wall is gone right after the switch.
    QPointer<CityView> square = table.cityView();
    QVERIFY(qobject_cast<SquareCityView*>(square.data()));
    QCOMPARE(qobject_cast<SquareCityView*>(square.data())->stacksPerSide(), 17);
    // Counted before the switch for the comparison below: 4 walls with 68 stacks are 72 items that
    // go, and 12 come, so the scene ends up with 60 fewer.
    const int itemsBefore = table.scene().items().size();
    table.setLayout(Layout::Compact);
    QVERIFY(square.isNull());
    auto* compact = qobject_cast<CompactCityView*>(table.cityView());
    QVERIFY(compact);
    QCOMPARE(compact->wallMode(), 0);
    // The live count has to carry over from the table set before the switch, without another
    // setTable().
    QCOMPARE(compact->countText()->text(), QString::number(tableOf(Ruleset::Riichi).liveWallSize()));
    // The square's four walls of 17 stacks left the scene; the stub of 9 and its two texts came.
    QCOMPARE(table.scene().items().size(), itemsBefore - (4 + 4 * 17) + (1 + 9 + 2));
    // A resize after the switch makes the new layout run with the square wall already destroyed.
    table.resize(QSizeF(900, 700));
    QVERIFY(table.layout().minimumSize().isValid());
}

MAHJONG_TEST_MAIN_WIDGETS(TestGameTableLayout)
#include "tst_game_table_layout.moc"
