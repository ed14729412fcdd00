// The move of one tile: the key frames it gets from its endpoints, the turn between seats, when it
// takes its destination look and z-value, and that jumping to the end equals playing to the end.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/discard_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QTimeLine>
#include <QtTest>

#include <functional>
#include <memory>

using namespace mahjong::test;

namespace {

// Follows the tile of a TileAnimation from its start state to its end position and checks what is
// seen on the way. A move waits in the source's look until its start step, then takes the
// destination's look at once, turned so that it still appears as it lay, and loses that turn as it
// travels. The tests set endpoints, scales and z-values first, then call setStep() or jumpToEnd(),
// or let a time line do it. They compare the tile's outline with image sizes from gameImages() or
// with tiles that real views show, so initTestCase() has to install the images first.
QSizeF sizeOf(int orientation, int style)
{
    return gameImages().rect(orientation, style).size();
}

// The tile's outline on the scene.
QRectF sceneRect(const TileAnimation& animation)
{
    return animation.tileItem().sceneBoundingRect();
}

// The tolerance is absolute because turned and scaled outlines carry rounding errors, and a
// relative comparison would become too strict for an edge near zero.
bool fuzzyRect(const QRectF& a, const QRectF& b)
{
    return qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6 && qAbs(a.width() - b.width()) < 1e-6
           && qAbs(a.height() - b.height()) < 1e-6;
}

} // namespace

class TestTileAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls the slot ending in _data first to fill the table, then runs the slot of the
    // same name once for each row.
    void startAngleTurnsTheShortWay_data();
    void startAngleTurnsTheShortWay();
    void moveStartsAndEndsInTheEndpointsStates_data();
    void moveStartsAndEndsInTheEndpointsStates();
    void jumpingToTheEndGivesThePlayedScene();
    void moveBetweenViewsLandsOnTheArrivingTile_data();
    void moveBetweenViewsLandsOnTheArrivingTile();
    void moveFromStepZeroIsTurnedAtTheFirstStep();
    void zValuesFollowTheSteps();
    void startScaleShowsAtOnceOnlyFromStepZero();
    void timeLineDrivesTheSteps();
    void tileLeavesTheSceneWithTheAnimation();
};

void TestTileAnimation::initTestCase()
{
    installTableTiles();
    // Pins the direction of a seat's turn: RIGHT is drawn a quarter turn counter-clockwise on the
    // screen. The start angles below rest on this, since a positive angle has to undo it; with the
    // opposite sense every quarter turn would start the wrong way round.
    QCOMPARE(orientationTransform(RIGHT).map(QPointF(10, 0)).toPoint(), QPoint(0, -10));
}

void TestTileAnimation::startAngleTurnsTheShortWay_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("angle");
    QTest::newRow("face up, same seat") << int(DECLARED) << 2 << 2 << 0.0;
    // A quarter turn for each seat from source to destination, brought into the range above -180
    // up to 180: left to bottom is 0 - 3 = -3 quarters, or -270, which is the same as 90.
    QTest::newRow("face up, left to bottom") << int(DECLARED) << 3 << 0 << 90.0;
    QTest::newRow("face up, bottom to left") << int(DECLARED) << 0 << 3 << -90.0;
    QTest::newRow("face up, opposite") << int(DECLARED) << 1 << 3 << 180.0;
    QTest::newRow("own tile, bottom to right") << int(HAND) << 0 << 1 << 90.0;
    // Backs and sideways tiles look the same after half a turn, so their angle counts only modulo
    // 180. Opposite seats need no turn, and top to right gives 90 where a face-up tile would get
    // -90.
    QTest::newRow("hidden, opposite") << int(HIDDEN) << 0 << 2 << 0.0;
    QTest::newRow("hidden, neighbours") << int(HIDDEN) << 2 << 1 << 90.0;
    QTest::newRow("back, neighbours") << int(FACE_DOWN) << 0 << 3 << 90.0;
    QTest::newRow("sideways, neighbours") << int(SIDEWAYS) << 1 << 2 << 90.0;
}

void TestTileAnimation::startAngleTurnsTheShortWay()
{
    QFETCH(int, style);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, angle);
    TileAnimation animation(nullptr, nullptr, style, from, to, 0.25, 0.75);
    QCOMPARE(animation.rotationAt(0.0), 0.0);
    // Still waiting: the tile has the source's look here, so any turn would show it askew.
    QCOMPARE(animation.rotationAt(0.2), 0.0);
    QCOMPARE(animation.rotationAt(0.25), angle);
    // The turn shrinks linearly between start and end: 0.5 is halfway from 0.25 to 0.75, so 90
    // degrees have become 45.
    QCOMPARE(animation.rotationAt(0.5), angle / 2);
    QCOMPARE(animation.rotationAt(0.75), 0.0);
    QCOMPARE(animation.rotationAt(1.0), 0.0);
}

void TestTileAnimation::moveStartsAndEndsInTheEndpointsStates_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            QTest::addRow("face up %d to %d", from, to) << int(DECLARED) << from << to;
            QTest::addRow("hidden %d to %d", from, to) << int(HIDDEN) << from << to;
        }
    }
}

void TestTileAnimation::moveStartsAndEndsInTheEndpointsStates()
{
    QFETCH(int, style);
    QFETCH(int, from);
    QFETCH(int, to);
    QGraphicsScene scene;
    TileAnimation animation(&scene, nullptr, style, from, to, 0.2, 0.8);
    animation.setTile(tile(7));
    const QPointF source(100, 40);
    const QPointF target(-60, 250);
    animation.setStartState({source, style, from});
    animation.setEndPos(target);

    const QRectF atSource(source + gameImages().rect(from, style).topLeft(), sizeOf(from, style));
    const QRectF atTarget(target + gameImages().rect(to, style).topLeft(), sizeOf(to, style));
    // Waiting at the source in the source's look, before the first step and during the wait.
    QVERIFY(fuzzyRect(sceneRect(animation), atSource));
    animation.setStep(0.1);
    QVERIFY(fuzzyRect(sceneRect(animation), atSource));
    QCOMPARE(animation.tileItem().orientation(), from);

    // From the start on, drawn in the destination's look and turned by the start angle.
    animation.setStep(0.2);
    QCOMPARE(animation.tileItem().orientation(), to);
    // The source outline's size is used here, though the tile is already drawn in the
    // destination's: the middle is the point both share, so changing the look does not make the
    // tile jump.
    const QPointF centre = source + QPointF(sizeOf(from, style).width() / 2, sizeOf(from, style).height() / 2);
    QCOMPARE(animation.tileItem().pos(), centre);
    // Turned about its middle in the destination's size.
    const QPointF middle(sizeOf(to, style).width() / 2, sizeOf(to, style).height() / 2);
    // The middle is taken in the item's own coordinates, so this fails if the transform turns the
    // tile about its corner instead.
    QVERIFY((animation.tileItem().mapToScene(middle) - centre).manhattanLength() < 1e-6);

    animation.setStep(0.8);
    QVERIFY(fuzzyRect(sceneRect(animation), atTarget));
    animation.setStep(1.0);
    QVERIFY(fuzzyRect(sceneRect(animation), atTarget));
    QCOMPARE(animation.tileItem().style(), style);
}

void TestTileAnimation::jumpingToTheEndGivesThePlayedScene()
{
    QGraphicsScene scene;
    TileAnimation played(&scene, nullptr, DECLARED, LEFT, BOTTOM, 0.3, 0.9);
    TileAnimation jumped(&scene, nullptr, DECLARED, LEFT, BOTTOM, 0.3, 0.9);
    for (TileAnimation* a : {&played, &jumped}) {
        a->setStartState({QPointF(10, 300), DECLARED, LEFT});
        a->setEndPos(QPointF(400, 20));
        a->setStartScale(1.0);
        a->setEndScale(1.5);
        a->setMovingZValue(200);
        a->setEndZValue(7);
    }
    // Adding 0.05 twenty times need not give exactly 1.0, so the last step is set on its own after
    // the loop.
    for (double step = 0.0; step <= 1.0; step += 0.05)
        played.setStep(step);
    played.setStep(1.0);
    jumped.jumpToEnd();
    QCOMPARE(jumped.tileItem().pos(), played.tileItem().pos());
    QCOMPARE(jumped.tileItem().transform(), played.tileItem().transform());
    QCOMPARE(jumped.tileItem().orientation(), played.tileItem().orientation());
    // The end value, not the 200 of the moving phase, which the jump passes over.
    QCOMPARE(jumped.tileItem().zValue(), 7.0);
    QCOMPARE(played.tileItem().zValue(), 7.0);
    QCOMPARE(jumped.tileItem().sceneBoundingRect(), played.tileItem().sceneBoundingRect());
}

void TestTileAnimation::moveBetweenViewsLandsOnTheArrivingTile_data()
{
    QTest::addColumn<bool>("faceUp");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            QTest::addRow("discard, %s to %s", orientation_name(from), orientation_name(to)) << true << from << to;
            QTest::addRow("hidden, %s to %s", orientation_name(from), orientation_name(to)) << false << from << to;
        }
    }
}

void TestTileAnimation::moveBetweenViewsLandsOnTheArrivingTile()
{
    QFETCH(bool, faceUp);
    QFETCH(int, from);
    QFETCH(int, to);
    const QPointF spots[] = {{400, 600}, {700, 400}, {400, 200}, {100, 400}};
    // Declared before the two owners below and so destroyed after them. A scene deletes the items
    // it still holds; if it went first, the unique_ptrs would delete the views a second time.
    QGraphicsScene scene;
    // A claimed discard flies to another seat's discards, or a concealed tile from hand to hand.
    std::unique_ptr<TileAnimationSource> source;
    std::unique_ptr<TileAnimationTarget> target;
    QGraphicsItem* leaving = nullptr;
    // A function rather than a pointer, because the arriving tile is in the target view only after
    // addTiles().
    std::function<QGraphicsItem*()> arrived;
    int style = DECLARED;
    if (faceUp) {
        auto* out = new DiscardView(from);
        auto* in = new DiscardView(to);
        out->setTiles({tile(1), tile(2), tile(3)}, -1);
        in->setTiles({tile(4), tile(5)}, -1);
        leaving = out->tileItems().back();
        arrived = [in] { return in->tileItems().back(); };
        source.reset(out);
        target.reset(in);
    } else {
        style = HIDDEN;
        auto* out = new HiddenHandView(from);
        auto* in = new HiddenHandView(to);
        out->setTileCount(5);
        in->setTileCount(3);
        leaving = out->tileItems().back();
        arrived = [in] { return in->tileItems().back(); };
        source.reset(out);
        target.reset(in);
    }
    scene.addItem(dynamic_cast<QGraphicsItem*>(source.get()));
    scene.addItem(dynamic_cast<QGraphicsItem*>(target.get()));
    dynamic_cast<QGraphicsItem*>(source.get())->setPos(spots[from]);
    // The offset keeps the two views apart when both seats are the same: bottom to bottom uses
    // (400, 600) and (413, 607), so the tile really has to travel.
    dynamic_cast<QGraphicsItem*>(target.get())->setPos(spots[to] + QPointF(13, 7));

    const tile_vector moving{tile(3)};
    // Both views are asked before either changes: the source while it still holds the tile, the
    // target for the place the tile will take once added.
    const std::vector<TileView::State> out = source->sourceStates(moving);
    const std::vector<TileView::State> in = target->targetStates(moving);
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(in.size(), std::size_t(1));
    QCOMPARE(out[0].orientation, from);
    QCOMPARE(in[0].orientation, to);
    // Measured now, since removeTiles() below takes this tile out of its view.
    const QRectF leftFrom = leaving->sceneBoundingRect();

    TileAnimation played(&scene, nullptr, style, from, to, 0.0, 1.0);
    TileAnimation jumped(&scene, nullptr, style, from, to, 0.0, 1.0);
    for (TileAnimation* a : {&played, &jumped}) {
        a->setTile(tile(3));
        a->setStartState(out[0]);
        // Only a position is passed for the end; the destination's style and seat were given to
        // the constructor.
        a->setEndPos(in[0].pos);
    }
    source->removeTiles(moving);
    QVERIFY(fuzzyRect(sceneRect(played), leftFrom));
    // Ten additions of 0.1 fall just short of 1.0 in binary, so this loop alone would not reach
    // the end.
    for (double step = 0.0; step < 1.0; step += 0.1)
        played.setStep(step);
    played.setStep(1.0);
    jumped.jumpToEnd();
    target->addTiles(moving);
    const QRectF landed = arrived()->sceneBoundingRect();
    QVERIFY(fuzzyRect(sceneRect(played), landed));
    QVERIFY(fuzzyRect(sceneRect(jumped), landed));
    QCOMPARE(jumped.tileItem().transform(), played.tileItem().transform());
    QCOMPARE(played.tileItem().orientation(), to);
}

void TestTileAnimation::moveFromStepZeroIsTurnedAtTheFirstStep()
{
    TileAnimation animation(nullptr, nullptr, DECLARED, BOTTOM, RIGHT, 0.0, 1.0);
    animation.setStartState({QPointF(0, 0), DECLARED, BOTTOM});
    animation.setEndPos(QPointF(100, 100));
    QCOMPARE(animation.rotationAt(0.0), 90.0);
    animation.setStep(0.0);
    QCOMPARE(animation.tileItem().orientation(), int(RIGHT));
    // Subtracting the image of the origin drops the shift and leaves the turn: at 90 degrees the x
    // axis points down the screen, which cancels the quarter turn of the RIGHT look.
    QCOMPARE(animation.tileItem().transform().map(QPointF(1, 0)) - animation.tileItem().transform().map(QPointF(0, 0)),
             QPointF(0, 1));
}

void TestTileAnimation::zValuesFollowTheSteps()
{
    TileAnimation plain(nullptr, nullptr, DECLARED, TOP, TOP, 0.2, 0.6);
    // One step each from the wait, the move and the end: without values of its own the tile keeps
    // 100 throughout.
    for (double step : {0.0, 0.3, 1.0}) {
        plain.setStep(step);
        QCOMPARE(plain.tileItem().zValue(), 100.0);
    }
    TileAnimation raised(nullptr, nullptr, DECLARED, TOP, TOP, 0.2, 0.6);
    raised.setMovingZValue(300);
    raised.setEndZValue(-4);
    raised.setStep(0.1);
    QCOMPARE(raised.tileItem().zValue(), 100.0);
    raised.setStep(0.2);
    // The start step itself already belongs to the move, just as the end step 0.6 below already
    // has the end value.
    QCOMPARE(raised.tileItem().zValue(), 300.0);
    raised.setStep(0.6);
    QCOMPARE(raised.tileItem().zValue(), -4.0);
}

void TestTileAnimation::startScaleShowsAtOnceOnlyFromStepZero()
{
    // The seat stays the same, so there is no turn and m11 is the scale alone.
    TileAnimation immediate(nullptr, nullptr, HIDDEN, LEFT, LEFT, 0.0, 1.0);
    immediate.setStartScale(0.5);
    QCOMPARE(immediate.tileItem().transform().m11(), 0.5);
    TileAnimation later(nullptr, nullptr, HIDDEN, LEFT, LEFT, 0.5, 1.0);
    later.setStartScale(0.5);
    // This move starts at 0.5, so the tile keeps its full size while it waits.
    QCOMPARE(later.tileItem().transform().m11(), 1.0);
    later.setEndScale(2.0);
    later.setStep(0.75);
    // 0.75 is halfway through the move from 0.5 to 1.0, so the scale is halfway from 0.5 to 2.0.
    QCOMPARE(later.tileItem().transform().m11(), 1.25);
}

void TestTileAnimation::timeLineDrivesTheSteps()
{
    QTimeLine timeLine(1000);
    TileAnimation::prepareTimeLine(&timeLine);
    QCOMPARE(timeLine.updateInterval(), 20);
    // With a linear curve, 500 of 1000 ms is step 0.5 exactly. It is set after prepareTimeLine()
    // so that it holds whatever that call chose.
    timeLine.setEasingCurve(QEasingCurve::Linear);
    TileAnimation animation(nullptr, &timeLine, DECLARED, BOTTOM, BOTTOM, 0.0, 1.0);
    animation.setStartState({QPointF(0, 0), DECLARED, BOTTOM});
    animation.setEndPos(QPointF(100, 0));
    // Setting the time emits the new value directly, so the test needs neither a running time line
    // nor an event loop.
    timeLine.setCurrentTime(500);
    QCOMPARE(animation.step(), 0.5);
    // The item's position is the tile's middle, hence the half width on top of the 50 travelled.
    QCOMPARE(animation.tileItem().pos().x(), 50.0 + sizeOf(BOTTOM, DECLARED).width() / 2);
}

void TestTileAnimation::tileLeavesTheSceneWithTheAnimation()
{
    QGraphicsScene scene;
    {
        TileAnimation animation(&scene, nullptr, DECLARED, BOTTOM, TOP, 0.0, 1.0);
        QCOMPARE(scene.items().size(), 1);
        animation.hide();
        QVERIFY(!animation.tileItem().isVisible());
        // Hiding leaves the item in the scene; it goes only when the animation is destroyed at the
        // end of this block.
        QCOMPARE(scene.items().size(), 1);
    }
    QVERIFY(scene.items().isEmpty());
    // A scene that goes first takes the tile with it.
    auto* early = new QGraphicsScene;
    TileAnimation orphan(early, nullptr, DECLARED, BOTTOM, TOP, 0.0, 1.0);
    // The tile is deleted here, before its animation. What is tested comes at the end of the
    // function, when the animation's destructor runs and must not delete the tile again.
    delete early;
}

MAHJONG_TEST_MAIN_WIDGETS(TestTileAnimation)
#include "tst_tile_animation.moc"
