// The concealed hands of the other seats: standing tiles along a side, driven by counts that are
// kept within 0 to 14, and their places as ends of tile moves.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QtTest>

using namespace mahjong::test;

namespace {

// Gives the place of tile i relative to the view's origin. The row runs left for BOTTOM, down for
// RIGHT, right for TOP and up for LEFT; TOP and LEFT are also moved back by the tile's own extent,
// so that the tile ends at the origin's line.
QPointF expectedPosition(int o, int i)
{
    // The step between tiles comes from size, the extent of the drawn item from rect; the two must
    // not be exchanged. Both are read at each call and so follow a new scale.
    const TileSize& size = gameImages().size(o, HIDDEN);
    const QRectF& rect = gameImages().rect(o, HIDDEN);
    switch (o) {
    case BOTTOM: return QPointF(-(i + 1) * size.width, 0);
    case RIGHT: return QPointF(0, i * size.height);
    case TOP: return QPointF(i * size.width, -rect.height());
    default: return QPointF(-rect.width(), -(i + 1) * size.height);
    }
}

QPainterPath shadowOf(const HiddenHandView& view)
{
    // The view keeps its shadow as item data. If nothing is stored under the key, value() returns
    // an empty path, which the isEmpty() check below would catch.
    return view.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>();
}

} // namespace

class TestHiddenHandView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void tilesStandAlongTheSeat_data();
    void tilesStandAlongTheSeat();
    void countsOutsideTheHandAreIgnored_data();
    void countsOutsideTheHandAreIgnored();
    void resizingKeepsTheFirstItems();
    void movesTakeTheLastAndFillTheNextPlaces();
    void newScaleRelaysTilesAndShadow();
};

void TestHiddenHandView::initTestCase()
{
    installTableTiles();
}

void TestHiddenHandView::init()
{
    // Repeated before each test and data row, because the last test puts scaled images into the
    // shared painter.
    installTableTiles();
}

void TestHiddenHandView::tilesStandAlongTheSeat_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 0; o < 4; ++o)
        QTest::addRow("%s", orientation_name(o)) << o;
}

void TestHiddenHandView::tilesStandAlongTheSeat()
{
    QFETCH(int, orientation);
    QGraphicsScene scene;
    auto* view = new HiddenHandView(orientation);
    scene.addItem(view);
    view->setPos(50, 60);
    view->setTileCount(13);
    for (int i = 0; i < 13; ++i) {
        const TileView* item = view->tileItems()[i];
        QCOMPARE(item->pos(), expectedPosition(orientation, i));
        QCOMPARE(item->style(), int(HIDDEN));
        QCOMPARE(item->orientation(), orientation);
        QCOMPARE(item->toolTip(), QString());
        // The lower tile of a column is drawn over the upper one.
        QCOMPARE(item->zValue(), orientation == RIGHT ? double(i) : orientation == LEFT ? double(-i) : 0.0);
    }
    // The place is computed from the index alone: index 20 has one although only 13 tiles stand
    // here.
    QCOMPARE(view->tilePosition(20), expectedPosition(orientation, 20));
    QCOMPARE(view->tileScenePos(3), QPointF(50, 60) + expectedPosition(orientation, 3));
    // Indices start at 0, so with 13 tiles the next free place is number 13.
    QCOMPARE(view->nextTileScenePos(), view->tileScenePos(13));
    QVERIFY(!shadowOf(*view).isEmpty());
}

void TestHiddenHandView::countsOutsideTheHandAreIgnored_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::newRow("fourteen") << 14 << 14;
    QTest::newRow("none") << 0 << 0;
    // An expected 5 is the count set beforehand: a count outside the range is ignored as a whole,
    // not cut to 14 or raised to 0.
    QTest::newRow("fifteen") << 15 << 5;
    QTest::newRow("negative") << -1 << 5;
    // The smallest int is written as a difference because 2147483648 does not fit in an int. The
    // minus binds tighter than <<, so no brackets are needed.
    QTest::newRow("far negative") << -2147483647 - 1 << 5;
    QTest::newRow("huge") << 2147483647 << 5;
}

void TestHiddenHandView::countsOutsideTheHandAreIgnored()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    HiddenHandView view(TOP);
    // Starting from 5 makes an ignored call distinguishable from one that was clamped to either
    // limit.
    view.setTileCount(5);
    view.setTileCount(count);
    QCOMPARE(view.tileCount(), shown);
    // The tiles are the only children, so this also shows that no removed tile is left behind.
    QCOMPARE(int(view.childItems().size()), shown);
}

void TestHiddenHandView::resizingKeepsTheFirstItems()
{
    HiddenHandView view(RIGHT);
    view.setTileCount(3);
    // A copy of the pointers, to be compared after the view has changed its own list.
    const std::vector<TileView*> first = view.tileItems();
    view.setTileCount(5);
    QVERIFY(std::equal(first.begin(), first.end(), view.tileItems().begin()));
    view.setTileCount(3);
    // Growing appends and shrinking takes from the end, so the first three are still the same
    // objects and not new ones in the same places.
    QCOMPARE(view.tileItems(), first);
    QCOMPARE(int(view.childItems().size()), 3);
}

void TestHiddenHandView::movesTakeTheLastAndFillTheNextPlaces()
{
    QGraphicsScene scene;
    auto* view = new HiddenHandView(LEFT);
    scene.addItem(view);
    view->setPos(10, 400);
    view->setTileCount(13);
    // Tiles leave from the end, last one first: with 13 tiles the places are 12 and then 11. They
    // are asked for while the tiles still stand there.
    const std::vector<TileView::State> out = view->sourceStates(2);
    QCOMPARE(out.size(), std::size_t(2));
    QCOMPARE(out[0], (TileView::State{view->tileScenePos(12), HIDDEN, LEFT}));
    QCOMPARE(out[1], (TileView::State{view->tileScenePos(11), HIDDEN, LEFT}));
    QCOMPARE(out[0].pos, view->tileItems()[12]->scenePos());
    // The list forms count the list.
    QCOMPARE(view->sourceStates(tile_vector(2)), out);
    // The target is asked for before the tile is added, so it is the first free place, number 13.
    // The tile added next must land exactly there.
    const std::vector<TileView::State> in = view->targetStates(1);
    QCOMPARE(in, (std::vector<TileView::State>{{view->tileScenePos(13), HIDDEN, LEFT}}));

    view->addTiles(1);
    QCOMPARE(view->tileCount(), 14);
    QCOMPARE(view->tileItems()[13]->scenePos(), in[0].pos);
    // The hand is full at 14, so this call changes nothing.
    view->addTiles(1);
    QCOMPARE(view->tileCount(), 14);
    view->removeTiles(tile_vector(3));
    QCOMPARE(view->tileCount(), 11);
    // Taking 12 from 11 would give -1, so the whole request is refused instead of emptying the
    // hand.
    view->removeTiles(12);
    QCOMPARE(view->tileCount(), 11);
    // A count from a confused model asks for no more places than a hand has.
    QCOMPARE(view->targetStates(1000000).size(), std::size_t(14));
    // A negative count gives an empty list, just as a huge one is limited to 14.
    QVERIFY(view->sourceStates(-3).empty());
}

void TestHiddenHandView::newScaleRelaysTilesAndShadow()
{
    HiddenHandView view(TOP);
    view.setLightPosition(QPointF(100, 300));
    view.setTileCount(9);
    const QPainterPath before = shadowOf(view);
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.5));
    // New images alone do not move the tiles; relayout() sets the places and the shadow for the
    // new scale.
    view.relayout();
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(view.tileItems()[i]->pos(), expectedPosition(TOP, i));
        QCOMPARE(view.tileItems()[i]->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
                 gameImages().shadow(TOP, HIDDEN).polygon);
    }
    const QPainterPath after = shadowOf(view);
    // The scale is 1.5, but the bounds of the whole shadow need not grow by exactly that factor,
    // so 1.3 is enough to show the change.
    QVERIFY(after.boundingRect().width() > before.boundingRect().width() * 1.3);
    // A further update must give the same path, which shows that relayout() had already brought
    // the shadow up to date.
    view.updateShadow();
    QCOMPARE(shadowOf(view), after);
}

MAHJONG_TEST_MAIN_WIDGETS(TestHiddenHandView)
#include "tst_hidden_hand_view.moc"
