// The discards of a seat: rows of six from the player's edge, the turned riichi discard and the
// shift of the rest of its row, the row offset of the newest row, and the newest discard as the end
// and start of tile moves.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/discard_view.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QtTest>

using namespace mahjong::test;

namespace {

// Gives count consecutive tile values starting at first, wrapping after 41: run(15, 3) holds 3 to
// 17, and run(3, 41) would hold 41, 0, 1. Starting from a value other than 0 keeps a tile's value
// apart from its index.
tile_vector run(int count, int first = 0)
{
    tile_vector tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(tile(static_cast<std::uint8_t>((first + i) % 42)));
    return tiles;
}

// Pixel sizes of one seat's discards: w and h of an upright tile, w2 and h2 of a turned one.
struct Metrics
{
    int w, h, w2, h2;
};

// Reads the current game images at each call, so the expected positions follow a change of tile
// scale without any stored size going stale.
Metrics metrics(int o)
{
    const TileSize& upright = gameImages().size(o, DECLARED);
    const TileSize& turned = gameImages().size(o, SIDEWAYS);
    return {upright.width, upright.height, turned.width, turned.height};
}

// Where discard i lies for a seat, written out per seat: upright slot, turned tile kept against the
// centre-side edge, later tiles of its row moved along.
QPointF expectedPosition(int o, int i, int riichi)
{
    const Metrics m = metrics(o);
    const int row = i / 6;
    const int col = i % 6;
    const bool turned = i == riichi;
    // True for tiles that follow the riichi discard in the same row. With riichi 8, tile 10
    // qualifies (row 1, column 4 after column 2), while tile 12 starts row 2 and does not. The
    // test for riichi >= 0 is needed because -1 / 6 is 0 and -1 % 6 is -1, which would shift all
    // of row 0.
    const bool after = riichi / 6 == row && riichi >= 0 && riichi % 6 < col;
    // What turning adds to a tile's extent across and down; these differences are the whole riichi
    // shift.
    const int dw = m.w2 - m.w;
    const int dh = m.h2 - m.h;
    switch (o) {
    case BOTTOM: return QPointF(col * m.w + (after ? dw : 0), (row - 1) * m.h);
    // This row grows upward while pos() is a tile's upper left corner, so the turned tile itself
    // has to move by dh too. Tile 8 turned lies at -3h - dh, which puts its lower edge at -2h,
    // exactly on the top of tile 7. TOP needs the same along x; BOTTOM and LEFT grow away from the
    // corner and move just the later tiles.
    case RIGHT: return QPointF((row - 1) * m.w, -(col + 1) * m.h - (turned || after ? dh : 0));
    case TOP: return QPointF(-(col + 1) * m.w - (turned || after ? dw : 0), -row * m.h - (turned ? dh : 0));
    default: return QPointF(-row * m.w - (turned ? dw : 0), col * m.h + (after ? dh : 0));
    }
}

// The translation that brings the newest row to the seat's edge, listed in the order bottom,
// right, top, left.
QPointF rowOffset(int o, int count)
{
    const Metrics m = metrics(o);
    // Index of the newest row: 6 tiles still give 0, 7 give 1 and 15 give 2. An empty view has no
    // offset.
    const int r = count > 0 ? (count - 1) / 6 : 0;
    const QPointF offsets[] = {{0.0, -r * double(m.h)}, {-r * double(m.w), 0.0}, {0.0, r * double(m.h)},
                               {r * double(m.w), 0.0}};
    return offsets[o];
}

double expectedZ(int o, int i)
{
    // Stacking order per seat, so that overlapping tile pictures cover each other the right way.
    // Tile 8 gets 8, 4, -8 and 2. At the right and left seats the row plays no part: tiles 2 and 8
    // share a value there.
    const double z[] = {double(i), double(6 - i % 6), double(-i), double(i % 6)};
    return z[o];
}

// The outline is kept as item data. A missing entry converts to an empty path, so isEmpty() covers
// both no entry and no shadow.
QPainterPath shadowOf(const DiscardView& view)
{
    return view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>();
}

} // namespace

// Compares DiscardView with positions that the helpers above work out from the tile sizes, not
// from the view itself. Each case builds its own view; the tile images are the state they share.
class TestDiscardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void rowsWithTheRiichiShift_data();
    void rowsWithTheRiichiShift();
    void newRowPushesTheOlderRowsToTheCentre();
    void riichiDiscardOfTheLastTile();
    void removeLastTile();
    void clearForgetsTheRiichiDiscard();
    void onlyTheNewestDiscardIsHighlighted();
    void oneDiscardMovesAtATime();
    void targetStateIsWhereTheNewDiscardLies_data();
    void targetStateIsWhereTheNewDiscardLies();
    void newScaleRelaysDiscardsAndShadow();
};

void TestDiscardView::initTestCase()
{
    installTableTiles();
}

// Runs before each case and each data row, because the shared tile images can have been replaced
// by newScaleRelaysDiscardsAndShadow().
void TestDiscardView::init()
{
    installTableTiles();
}

void TestDiscardView::rowsWithTheRiichiShift_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("riichi");
    // The riichi values cover no turned tile, one in the middle of a row with three followers (8),
    // the first slot with five followers (0) and the last slot of a row with none (11).
    for (int o = 0; o < 4; ++o) {
        QTest::addRow("%s, no riichi", orientation_name(o)) << o << -1;
        QTest::addRow("%s, riichi 8", orientation_name(o)) << o << 8;
        QTest::addRow("%s, riichi 0", orientation_name(o)) << o << 0;
        QTest::addRow("%s, riichi 11", orientation_name(o)) << o << 11;
    }
}

void TestDiscardView::rowsWithTheRiichiShift()
{
    QFETCH(int, orientation);
    QFETCH(int, riichi);
    DiscardView view(orientation);
    // Fifteen tiles make two full rows and one of three, so a shift that leaked into the next row
    // would show.
    view.setTiles(run(15, 3), riichi);
    QCOMPARE(view.riichiIndex(), riichi);
    QCOMPARE(view.tileCount(), 15);
    QCOMPARE(view.tiles(), run(15, 3));
    for (int i = 0; i < 15; ++i) {
        const TileView* item = view.tileItems()[i];
        QCOMPARE(item->pos(), expectedPosition(orientation, i, riichi));
        // QCOMPARE wants both sides of one type, hence the conversion of the enum value to int.
        QCOMPARE(item->style(), int(i == riichi ? SIDEWAYS : DECLARED));
        QCOMPARE(item->orientation(), orientation);
        QCOMPARE(item->zValue(), expectedZ(orientation, i));
    }
    // The row offset sits in the item's transform, apart from pos(), which stays free for the
    // table layout. Fifteen tiles mean an offset of two rows.
    QCOMPARE(view.transform(), QTransform::fromTranslate(rowOffset(orientation, 15).x(), rowOffset(orientation, 15).y()));
    QVERIFY(!shadowOf(view).isEmpty());
}

void TestDiscardView::newRowPushesTheOlderRowsToTheCentre()
{
    DiscardView view(BOTTOM);
    const int h = metrics(BOTTOM).h;
    for (int i = 0; i < 6; ++i)
        view.addTile(tile(1));
    QVERIFY(view.transform().isIdentity());
    // The first row touches the origin from the centre's side.
    QCOMPARE(view.tileItems()[0]->mapToScene(QPointF(0, h)), QPointF(0, 0));
    view.addTile(tile(2));
    // The seventh tile opens row 1. Its own pos() is (0, 0), so the shift by -h puts its lower
    // edge on the origin.
    QCOMPARE(view.transform(), QTransform::fromTranslate(0, -h));
    QCOMPARE(view.tileItems()[6]->mapToScene(QPointF(0, h)), QPointF(0, 0));
    // Tile 0 lies at -h and is shifted by another -h, so the origin is two tile heights below its
    // top.
    QCOMPARE(view.tileItems()[0]->mapToScene(QPointF(0, 2 * h)), QPointF(0, 0));
}

void TestDiscardView::riichiDiscardOfTheLastTile()
{
    DiscardView view(RIGHT);
    view.setTiles(run(8), -1);
    // Turns a discard that already lies there, which keeps its value and index;
    // markNextDiscardRiichi() below does it ahead of the tile.
    view.setLastTileRiichi();
    QCOMPARE(view.tileCount(), 8);
    QCOMPARE(view.riichiIndex(), 7);
    QCOMPARE(view.tiles(), run(8));
    QCOMPARE(view.tileItems()[7]->style(), int(SIDEWAYS));
    QCOMPARE(view.tileItems()[7]->pos(), expectedPosition(RIGHT, 7, 7));

    view.markNextDiscardRiichi();
    view.addTile(tile(30));
    // The view keeps a single riichi index, so the new mark replaces 7 with the slot just filled.
    QCOMPARE(view.riichiIndex(), 8);
    QCOMPARE(view.tileItems()[8]->style(), int(SIDEWAYS));

    // No discard to turn: nothing appears.
    DiscardView empty(TOP);
    empty.setLastTileRiichi();
    QCOMPARE(empty.tileCount(), 0);
}

void TestDiscardView::removeLastTile()
{
    DiscardView view(LEFT);
    // Removing from an empty view is allowed: it returns tile(0) and leaves the count at 0.
    QCOMPARE(view.removeLastTile(), tile(0));
    QCOMPARE(view.tileCount(), 0);
    view.markNextDiscardRiichi();
    view.addTile(tile(17));
    QCOMPARE(view.removeLastTile(), tile(17));
    QCOMPARE(view.tileCount(), 0);
    QVERIFY(view.transform().isIdentity());
    // The riichi index stays with its place.
    QCOMPARE(view.riichiIndex(), 0);

    // Seven tiles reach into a second row; taking the seventh away must also take back the row
    // offset.
    view.setTiles(run(7), -1);
    QVERIFY(!view.transform().isIdentity());
    QCOMPARE(view.removeLastTile(), tile(6));
    QVERIFY(view.transform().isIdentity());
}

void TestDiscardView::clearForgetsTheRiichiDiscard()
{
    QGraphicsScene scene;
    auto* view = new DiscardView(BOTTOM);
    // The scene takes ownership of the view here, so the test does not delete it.
    scene.addItem(view);
    view->setTiles(run(9), 2);
    view->clear();
    QCOMPARE(view->tileCount(), 0);
    QCOMPARE(view->riichiIndex(), -1);
    // items() counts child items as well, so 1 means that the view is left and its nine tiles are
    // gone.
    QCOMPARE(scene.items().size(), 1);
    QVERIFY(shadowOf(*view).isEmpty());
    view->addTile(tile(5));
    QCOMPARE(view->tileItems()[0]->style(), int(DECLARED));
}

void TestDiscardView::onlyTheNewestDiscardIsHighlighted()
{
    DiscardView view(TOP);
    // Without a discard the call has nothing to light up and must not create a tile.
    view.setLastTileHighlighted(true);
    QCOMPARE(view.tileCount(), 0);
    view.addTile(tile(1));
    view.setLastTileHighlighted(true);
    QVERIFY(view.tileItems()[0]->isHighlighted());
    // Adding a tile takes the highlight off the old one and does not pass it on; the caller has to
    // ask for it again.
    view.addTile(tile(2));
    QVERIFY(!view.tileItems()[0]->isHighlighted());
    QVERIFY(!view.tileItems()[1]->isHighlighted());
    view.setLastTileHighlighted(true);
    view.setLastTileHighlighted(false);
    QVERIFY(!view.tileItems()[1]->isHighlighted());
}

void TestDiscardView::oneDiscardMovesAtATime()
{
    QGraphicsScene scene;
    auto* view = new DiscardView(BOTTOM);
    scene.addItem(view);
    view->setPos(100, 200);
    view->setTiles(run(3, 10), -1);
    // Of several tiles just the first is used, here 20, and addTiles() below keeps to the same
    // rule.
    QCOMPARE(view->targetStates(tile_vector{tile(20), tile(21), tile(22)}).size(), std::size_t(1));
    // A bare count names no tile to show, so there is no target state and addTiles(2) leaves the
    // count at 3.
    QVERIFY(view->targetStates(2).empty());
    view->addTiles(2);
    QCOMPARE(view->tileCount(), 3);
    view->addTiles(tile_vector{tile(20), tile(21), tile(22)});
    QCOMPARE(view->tiles().back(), tile(20));
    QCOMPARE(view->tileCount(), 4);

    // Asked before the removal, since the state is read from the tile that is about to go. However
    // large the count, one tile moves.
    const std::vector<TileView::State> out = view->sourceStates(3);
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(out[0], view->tileItems().back()->state());
    view->removeTiles(3);
    QCOMPARE(view->tileCount(), 3);
    view->clear();
    QVERIFY(view->sourceStates(1).empty());
}

void TestDiscardView::targetStateIsWhereTheNewDiscardLies_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("count");
    for (int o = 0; o < 4; ++o) {
        // Three tiles leave room in row 0; after six the next one opens row 1 and changes the row
        // offset.
        QTest::addRow("%s, within a row", orientation_name(o)) << o << 3;
        QTest::addRow("%s, new row", orientation_name(o)) << o << 6;
    }
}

void TestDiscardView::targetStateIsWhereTheNewDiscardLies()
{
    QFETCH(int, orientation);
    QFETCH(int, count);
    QGraphicsScene scene;
    auto* view = new DiscardView(orientation);
    scene.addItem(view);
    view->setPos(300, 300);
    view->setTiles(run(count), -1);
    // The target is asked before the tile is added, so it is worked out with the row offset of
    // that moment.
    const std::vector<TileView::State> in = view->targetStates(tile_vector{tile(33)});
    QCOMPARE(in.size(), std::size_t(1));
    QCOMPARE(in[0].style, int(DECLARED));
    QCOMPARE(in[0].orientation, orientation);
    const QPointF before = view->scenePos();
    view->addTiles(tile_vector{tile(33)});
    // The arriving tile lands in place; a new row then moves the whole view by one row.
    const QPointF shift = view->scenePos() - before;
    QCOMPARE(view->tileItems().back()->scenePos(), in[0].pos + shift);
    // scenePos() includes the transform, so the shift is zero for 3 tiles and one row for 6.
    QCOMPARE(shift.isNull(), count % 6 != 0);
}

void TestDiscardView::newScaleRelaysDiscardsAndShadow()
{
    DiscardView view(RIGHT);
    view.setLightPosition(QPointF(-300, 200));
    view.setTiles(run(10), 4);
    // Measured before the images change, as relayout() replaces the stored path.
    const QRectF before = shadowOf(view).boundingRect();
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.75));
    view.relayout();
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(view.tileItems()[i]->pos(), expectedPosition(RIGHT, i, 4));
        QCOMPARE(view.tileItems()[i]->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
                 gameImages().shadow(RIGHT, view.tileItems()[i]->style()).polygon);
    }
    // Ten tiles fill two rows, which at the right seat is an offset of one tile width along x and
    // none along y.
    QCOMPARE(view.transform(), QTransform::fromTranslate(rowOffset(RIGHT, 10).x(), 0));
    const QPainterPath after = shadowOf(view);
    // The scale is 1.75; the bound of 1.5 leaves room for rounding to whole pixels.
    QVERIFY(after.boundingRect().width() > before.width() * 1.5);
    // Already rebuilt: building again gives the same outline.
    view.updateShadow();
    QCOMPARE(shadowOf(view), after);
}

MAHJONG_TEST_MAIN_WIDGETS(TestDiscardView)
#include "tst_discard_view.moc"
