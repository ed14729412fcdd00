// The own hand: sorted tiles right to left from the node's origin, the frame stretched over them,
// which tiles may be chosen, hover and clicks, and the hand as the end of tile moves.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/hand_tile.h"
#include "graphics/hand_view.h"
#include "graphics/shadowed_group.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

using namespace mahjong::test;

namespace {

// The width is read from the painter at each call, so it changes as soon as a test sets other tile
// images. A caller may keep it in a local only while the scale stays the same.
int tileWidth()
{
    return gameImages().size(BOTTOM, HAND).width;
}

// The height is cut to a whole number of pixels, because the expected frame below is worked out in
// integers, with divisions such as hh / 6.
int handHeight()
{
    return int(gameImages().rect(BOTTOM, HAND).height());
}

// The frame's inner area as it lies in the hand's coordinates.
QRectF frameArea(const HandView& hand)
{
    // The renderer gives bounds in the SVG's own coordinates, while the item shows the element
    // "frame" with its top left corner at the item's origin. Subtracting that corner turns the
    // inner area into item coordinates, and mapRectToParent then applies the stretch and position
    // that the hand gave the frame.
    QGraphicsSvgItem* frame = hand.frame();
    QSvgRenderer* renderer = frame->renderer();
    const QRectF area = renderer->boundsOnElement(QStringLiteral("frameArea"));
    const QRectF whole = renderer->boundsOnElement(QStringLiteral("frame"));
    return frame->mapRectToParent(area.translated(-whole.topLeft()));
}

// The event goes straight to the item through the scene, so no view or mouse is needed. The item
// must belong to this scene, and Qt delivers the event only if the item is enabled.
void hover(QGraphicsScene& scene, QGraphicsItem* item, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    scene.sendEvent(item, &event);
}

} // namespace

class TestHandView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void tilesAreSortedFromTheRightEnd();
    void frameIsStretchedOverTheTiles_data();
    void frameIsStretchedOverTheTiles();
    void frameWithoutInnerAreaIsStretchedWhole();
    void removeTileTakesOneCopy();
    void addedTilesAreSortedIn();
    void selectableTiles_data();
    void selectableTiles();
    void unclickableHandForgetsTheSelection();
    void highlightMarksOneCopyAtATime();
    void tilePositionFindsTheRunOfACode_data();
    void tilePositionFindsTheRunOfACode();
    void movesByCountDoNothing();
    void movesOfNamedTilesUseTheirPlaces();
    void hoverLiftsOnlyChoosableTiles();
    void clickOnAChoosableTileIsReported();
    void newScaleRelaysTilesAndFrame();
    void heightsFollowTheOwnTile();

private:
    // Raised by the callback that initTestCase installs and set back to 0 by init, so each test
    // and data row counts from zero.
    int sounds = 0;
};

void TestHandView::initTestCase()
{
    installTableTiles();
    // The callback is shared by the HandTile class and captures this object, so cleanupTestCase
    // has to take it away before the test object is gone.
    HandTile::setHoverSound([this] { ++sounds; });
}

void TestHandView::init()
{
    // Runs before each test function and each data row. It is repeated here because two tests
    // below put scaled images into the shared game painter.
    installTableTiles();
    sounds = 0;
}

void TestHandView::cleanupTestCase()
{
    // An empty function replaces the one that captured this object, so no later hover can reach a
    // dead counter.
    HandTile::setHoverSound({});
}

void TestHandView::tilesAreSortedFromTheRightEnd()
{
    HandView hand;
    hand.setTiles(codes({5, 1, 3}));
    QCOMPARE(hand.tiles(), codes({5, 3, 1}));
    const int w = tileWidth();
    for (int i = 0; i < 3; ++i) {
        // Item 0 has its left edge at -w and so ends exactly at the origin; items 1 and 2 follow
        // at -2w and -3w. The hand thus grows to the left while its right end stays fixed.
        QCOMPARE(hand.tileItems()[i]->pos(), QPointF(-(i + 1) * w, 0));
        QCOMPARE(hand.tileItems()[i]->parentItem(), &hand);
        QCOMPARE(hand.tileItems()[i]->style(), int(HAND));
    }
    // The face-down code sorts lowest (read as a signed byte): last in item order, leftmost on screen.
    hand.setTiles(codes({255, 0, 41}));
    // As a signed byte 255 is -1, which is below 0, so the order is 41, 0, 255.
    QCOMPARE(hand.tiles(), codes({41, 0, 255}));
    // The own hand casts no shadow of its own: it is no shadowed group.
    QVERIFY(!dynamic_cast<ShadowedGroup*>(static_cast<QGraphicsItem*>(&hand)));

    hand.setTiles(codes({7}));
    QCOMPARE(hand.tileItems().size(), std::size_t(1));
    // A new hand replaces the old one: the three earlier tiles must be gone from the children, not
    // merely from tileItems().
    QCOMPARE(hand.childItems().size(), 2); // the tile and the frame
}

void TestHandView::frameIsStretchedOverTheTiles_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("thirteen") << 13;
    QTest::newRow("fourteen") << 14;
}

void TestHandView::frameIsStretchedOverTheTiles()
{
    QFETCH(int, count);
    HandView hand;
    tile_vector tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(tile(static_cast<std::uint8_t>(i)));
    hand.setTiles(tiles);
    // Without tiles the frame is hidden, but the geometry checked below holds for the empty hand
    // too: there it is one half tile to each side of the origin.
    QCOMPARE(hand.frame()->isVisible(), count > 0);
    // A negative z stacks the frame below siblings at the default z of 0, so it does not cover the
    // tiles.
    QCOMPARE(hand.frame()->zValue(), -1.0);
    const int w = tileWidth();
    const int hh = handHeight();
    // The inner area reaches half a tile beyond the tiles on both sides and starts a sixth of the
    // hand height down. The width uses 2 * (w / 2) and not w, because w / 2 drops the remainder:
    // for two tiles with w = 45 the area runs from -112 to 22 and is 134 wide, not 135.
    const QRectF expected(-(count * w + w / 2), hh / 6, count * w + 2 * (w / 2), hh);
    const QRectF area = frameArea(hand);
    // The area comes out of a scaling transform, so it is compared with a small tolerance instead
    // of exactly.
    QVERIFY2(qAbs(area.left() - expected.left()) < 1e-6 && qAbs(area.top() - expected.top()) < 1e-6
                 && qAbs(area.width() - expected.width()) < 1e-6 && qAbs(area.height() - expected.height()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

void TestHandView::frameWithoutInnerAreaIsStretchedWhole()
{
    // This image has the element "frame" but no "frameArea". It is declared before the hand and so
    // outlives it, which matters because a shared renderer is not owned by the item that uses it.
    QSvgRenderer plain(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='50' height='20'>"
                                  "<rect id='frame' x='5' y='3' width='40' height='10' fill='red'/></svg>"));
    HandView hand;
    // The renderer is exchanged before setTiles, so that the layout made there works with the new
    // image.
    hand.frame()->setSharedRenderer(&plain);
    hand.setTiles(codes({1, 2}));
    const int w = tileWidth();
    const int hh = handHeight();
    const QRectF whole = hand.frame()->mapRectToParent(hand.frame()->boundingRect());
    // These are the same numbers as for the inner area in the test above, but now the whole frame
    // has to fill them.
    QCOMPARE(whole, QRectF(-(2 * w + w / 2), hh / 6, 2 * w + 2 * (w / 2), hh));
}

void TestHandView::removeTileTakesOneCopy()
{
    HandView hand;
    hand.setTiles(codes({4, 8, 4, 2}));
    // The hand is 8, 4, 4, 2 here; one 4 goes and the other stays. Below, removing a 30 that is
    // not held leaves the hand as it was.
    hand.removeTile(tile(4));
    QCOMPARE(hand.tiles(), codes({8, 4, 2}));
    hand.removeTile(tile(30));
    QCOMPARE(hand.tiles(), codes({8, 4, 2}));
    hand.clear();
    QVERIFY(hand.tiles().empty());
    QVERIFY(!hand.frame()->isVisible());
}

void TestHandView::addedTilesAreSortedIn()
{
    HandView hand;
    hand.setTiles(codes({10, 2}));
    // The new tiles are merged by code, not appended: 30 goes to the front and 5 between 10 and 2.
    hand.addTiles(codes({30, 5}));
    QCOMPARE(hand.tiles(), codes({30, 10, 5, 2}));
    hand.removeTiles(codes({10, 2}));
    QCOMPARE(hand.tiles(), codes({30, 5}));
}

void TestHandView::selectableTiles_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<tile_vector>("selectable");
    // The expected tiles stand in item order, largest first, since the test collects them by
    // walking tileItems().
    QTest::addColumn<tile_vector>("enabled"); // codes in item order that are enabled
    const tile_vector hand = codes({9, 6, 6, 1});
    QTest::newRow("not clickable") << false << tile_vector{} << tile_vector{};
    QTest::newRow("not clickable, with a list") << false << codes({6}) << tile_vector{};
    // An empty list on a clickable hand means no restriction. That differs from a list whose codes
    // are not held, which enables nothing, as in the last row.
    QTest::newRow("clickable, every tile") << true << tile_vector{} << hand;
    QTest::newRow("clickable, a list") << true << codes({6, 1}) << codes({6, 6, 1});
    QTest::newRow("clickable, nothing held") << true << codes({20}) << tile_vector{};
}

void TestHandView::selectableTiles()
{
    QFETCH(bool, clickable);
    QFETCH(tile_vector, selectable);
    QFETCH(tile_vector, enabled);
    HandView hand;
    // Sorting makes this 9, 6, 6, 1, the order used by the data rows.
    hand.setTiles(codes({1, 6, 9, 6}));
    hand.setClickable(clickable);
    hand.setSelectableTiles(selectable);
    tile_vector actual;
    for (HandTile* item : hand.tileItems()) {
        // The hand's answer for a code and the enabled state of the item must agree, because the
        // enabled state decides whether the item gets mouse and hover events.
        QCOMPARE(hand.isTileSelectable(item->getTile()), item->isEnabled());
        if (item->isEnabled())
            actual.push_back(item->getTile());
    }
    QCOMPARE(actual, enabled);
    // A new hand applies the same rule to its new tiles.
    hand.setTiles(codes({6, 30}));
    for (HandTile* item : hand.tileItems())
        QCOMPARE(item->isEnabled(), hand.isTileSelectable(item->getTile()));
}

void TestHandView::unclickableHandForgetsTheSelection()
{
    HandView hand;
    hand.setTiles(codes({1, 2}));
    hand.setClickable(true);
    hand.setSelectableTiles(codes({2}));
    QVERIFY(!hand.isTileSelectable(tile(1)));
    // Switching the hand to unclickable also drops the list {2}. When it is clickable again there
    // is no restriction left, so the 1 may be chosen although it was refused before.
    hand.setClickable(false);
    QVERIFY(!hand.isTileSelectable(tile(2)));
    hand.setClickable(true);
    QVERIFY(hand.isTileSelectable(tile(1)));
    // Item 1 is the tile 1, as the order is 2, 1. The item itself must be enabled again, not only
    // the hand's answer changed.
    QVERIFY(hand.tileItems()[1]->isEnabled());
}

void TestHandView::highlightMarksOneCopyAtATime()
{
    HandView hand;
    hand.setTiles(codes({3, 3, 5}));
    // The items are 5, 3, 3. The first two calls mark one 3 each, the third finds no unmarked 3
    // left, and the 8 is not held, so the 5 stays unmarked throughout.
    hand.highlightTile(tile(3));
    hand.highlightTile(tile(3));
    hand.highlightTile(tile(3));
    hand.highlightTile(tile(8));
    QCOMPARE(hand.tileItems()[0]->isHighlighted(), false);
    QCOMPARE(hand.tileItems()[1]->isHighlighted(), true);
    QCOMPARE(hand.tileItems()[2]->isHighlighted(), true);
    // The expected result is 3 although two tiles are marked, so it must not be read as the number
    // of marked tiles.
    QCOMPARE(hand.clearHighlights(), 3);
    for (HandTile* item : hand.tileItems())
        QVERIFY(!item->isHighlighted());
}

void TestHandView::tilePositionFindsTheRunOfACode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("b"); // half-tile steps from the right end
    // The hand in item order: 20, 9, 9, 9, 2.
    QTest::newRow("held once, largest") << 20 << 2;
    // The steps are twice the number of larger tiles, plus the length of the run, plus 1. For 9
    // that is 2 * 1 + 3 + 1 = 6, or 3w from the right end: the left edge of a tile centred on the
    // run.
    QTest::newRow("held three times") << 9 << 6;
    QTest::newRow("held once, smallest") << 2 << 10;
    // A code that is not held is a run of length 0. Four tiles are larger than 5, so 2 * 4 + 1 = 9
    // centres a tile on the gap between the last 9 and the 2.
    QTest::newRow("not held, between") << 5 << 9;
    QTest::newRow("not held, largest") << 30 << 1;
    QTest::newRow("not held, smallest") << 0 << 11;
}

void TestHandView::tilePositionFindsTheRunOfACode()
{
    QFETCH(int, code);
    QFETCH(int, b);
    HandView hand;
    hand.setPos(400, 300);
    hand.setTiles(codes({9, 2, 20, 9, 9}));
    const tile t(static_cast<std::uint8_t>(code));
    const int w = tileWidth();
    const int h = gameImages().size(BOTTOM, HAND).height;
    // The result is in scene coordinates, hence the 400 and 300 of the hand's position, and lies
    // half a tile height above the row.
    QCOMPARE(hand.tilePosition(&t), QPointF(400 - w * b / 2, 300 - h / 2));
    if (b == 2)
        QCOMPARE(hand.tilePosition(&t).x(), hand.tileItems()[0]->scenePos().x());
    QCOMPARE(hand.leftTilePos(), QPointF(400 - 4 * w / 2, 300));
    // A null tile is allowed: it takes the x of leftTilePos() and lies a whole tile height above
    // the row, not half of one.
    QCOMPARE(hand.tilePosition(nullptr), QPointF(400 - 4 * w / 2, 300 - h));
}

void TestHandView::movesByCountDoNothing()
{
    HandView hand;
    hand.setTiles(codes({1, 2}));
    // This hand is kept by codes, and a bare count names none. The count forms therefore give no
    // places and leave the tiles untouched.
    QVERIFY(hand.sourceStates(2).empty());
    QVERIFY(hand.targetStates(1).empty());
    hand.removeTiles(1);
    hand.addTiles(3);
    QCOMPARE(hand.tiles(), codes({2, 1}));
}

void TestHandView::movesOfNamedTilesUseTheirPlaces()
{
    HandView hand;
    hand.setTiles(codes({4, 12}));
    const tile a(12);
    const tile b(7);
    // One state per listed code, in the order of the list. The 7 is not held, yet it gets a place
    // as source and as target: with one larger tile it lies 3 half steps, or 1.5w, from the right
    // end.
    const std::vector<TileView::State> expected{{hand.tilePosition(&a), HAND, BOTTOM},
                                                {hand.tilePosition(&b), HAND, BOTTOM}};
    QCOMPARE(hand.sourceStates(codes({12, 7})), expected);
    QCOMPARE(hand.targetStates(codes({12, 7})), expected);
}

void TestHandView::hoverLiftsOnlyChoosableTiles()
{
    QGraphicsScene scene;
    auto* hand = new HandView;
    scene.addItem(hand);
    hand->setTiles(codes({1, 2}));
    HandTile* two = hand->tileItems()[0];
    HandTile* one = hand->tileItems()[1];
    const QPointF slot = two->pos();
    // Hover events are accepted even while the hand is not clickable, so becoming clickable needs
    // no change here.
    QVERIFY(two->acceptHoverEvents());

    // Not clickable: nothing rises, nothing sounds.
    hover(scene, two, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(two->lift(), 0);
    QCOMPARE(sounds, 0);

    hand->setClickable(true);
    hand->setSelectableTiles(codes({2}));
    // The 1 is not in the list, so its item is disabled and must stay down.
    hover(scene, one, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(one->lift(), 0);
    hover(scene, two, QEvent::GraphicsSceneHoverEnter);
    // A second enter without a leave must neither lift the tile further nor sound again.
    hover(scene, two, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(two->lift(), 5);
    // The lift is a transform and leaves pos() alone, so the slot given by the layout is still
    // there when the tile comes down.
    QCOMPARE(two->transform(), QTransform::fromTranslate(0, -5));
    QCOMPARE(two->pos(), slot);
    QCOMPARE(sounds, 1);

    hover(scene, two, QEvent::GraphicsSceneHoverLeave);
    QCOMPARE(two->lift(), 0);
    QVERIFY(two->transform().isIdentity());
    // A leave on a tile that is already down must not push it below its slot.
    hover(scene, two, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(two->transform().isIdentity());

    // A change of the hand's state lowers a raised tile.
    hover(scene, two, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(two->lift(), 5);
    hand->clearSelectableTiles();
    QCOMPARE(two->lift(), 0);
    QVERIFY(two->transform().isIdentity());
    // One sound for each time the tile rose; the repeated enter and the lowering added none.
    QCOMPARE(sounds, 2);
}

void TestHandView::clickOnAChoosableTileIsReported()
{
    QGraphicsScene scene;
    auto* hand = new HandView;
    scene.addItem(hand);
    hand->setPos(300, 100);
    hand->setTiles(codes({4, 8}));
    QGraphicsView view(&scene);
    // The scene rectangle is fixed and the view is slightly larger, so the whole hand can be
    // clicked without scrolling.
    view.setSceneRect(0, 0, 400, 200);
    view.resize(420, 220);
    view.show();
    // Clicks are sent only once the window is shown, since before that the view may not be laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(hand, &HandView::tileClicked);
    const auto click = [&](HandTile* item) {
        // The click passes through the view's own dispatch: the item's centre is mapped to
        // viewport pixels and the viewport, not the view, receives the mouse event.
        const QPoint at = view.mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    };
    click(hand->tileItems()[0]);
    QCOMPARE(clicked.count(), 0);

    hand->setClickable(true);
    hand->setSelectableTiles(codes({8}));
    // Item 1 is the 4, which the list {8} leaves out, so the signal count stays at 0.
    click(hand->tileItems()[1]);
    QCOMPARE(clicked.count(), 0);
    click(hand->tileItems()[0]);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<tile>(), tile(8));
}

void TestHandView::newScaleRelaysTilesAndFrame()
{
    HandView hand;
    hand.setTiles(codes({1, 2, 3}));
    const int before = tileWidth();
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.5));
    // If the width did not change, the position checks below could not tell a new layout from the
    // old one.
    QVERIFY(tileWidth() != before);
    // Told through the painter, each tile already has its new size and shadow.
    for (HandTile* item : hand.tileItems()) {
        QCOMPARE(item->boundingRect(), gameImages().rect(BOTTOM, HAND));
        QCOMPARE(item->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
                 gameImages().shadow(BOTTOM, HAND).polygon);
    }
    // The items take their new size from the painter, but their places depend on the hand, so
    // relayout() has to follow a change of scale.
    hand.relayout();
    const int w = tileWidth();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(hand.tileItems()[i]->pos(), QPointF(-(i + 1) * w, 0));
    const int hh = handHeight();
    const QRectF area = frameArea(hand);
    QVERIFY(qAbs(area.width() - (3 * w + 2 * (w / 2))) < 1e-6);
    QVERIFY(qAbs(area.height() - hh) < 1e-6);
}

void TestHandView::heightsFollowTheOwnTile()
{
    // Only the game painter is scaled. The base painter keeps its images, which is why the base
    // height at the end must be the smaller one.
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 2.0));
    const int hh = handHeight();
    QCOMPARE(HandView::handTileHeight(), hh);
    // The extra sixth is the distance by which the frame starts below the top of the tiles. With
    // hh = 61 the area is 61 + 10 = 71 high.
    QCOMPARE(HandView::handAreaHeight(), hh + hh / 6);
    const int base = int(TileGraphics::get()->basePainter()->images()->rect(BOTTOM, HAND).height());
    QCOMPARE(HandView::baseHandAreaHeight(), base + base / 6);
    QVERIFY(HandView::baseHandAreaHeight() < HandView::handAreaHeight());
}

MAHJONG_TEST_MAIN_WIDGETS(TestHandView)
#include "tst_hand_view.moc"
