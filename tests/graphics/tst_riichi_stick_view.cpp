// The riichi deposit sticks of a seat: how many show, where each lies for each seat and scale, and
// that every stick shares one renderer.

#include "test_main.h"

#include "base/search_paths.h"
#include "graphics/riichi_stick_view.h"

#include <QApplication>
#include <QGraphicsSvgItem>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Checks a RiichiStickView against placements worked out here from the drawing's own proportions.
// stickBounds() reads those through the "resources:" prefix, which works only after initTestCase()
// has set up the search paths. The tests then drive a view through setGameScale() and setCount()
// and read its sticks back. They count the visible ones with visibleSticks(), because sticks no
// longer needed stay in the view's list.
QRectF stickBounds()
{
    return QSvgRenderer(QStringLiteral("resources:/riichi-stick.svg")).boundsOnElement(QStringLiteral("stick"));
}

QList<QGraphicsSvgItem*> visibleSticks(const RiichiStickView& view)
{
    QList<QGraphicsSvgItem*> shown;
    for (QGraphicsSvgItem* stick : view.sticks())
        if (stick->isVisible())
            shown << stick;
    return shown;
}

} // namespace

class TestRiichiStickView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placement_data();
    void placement();
    void surplusSticksAreHiddenAndKept();
    void sticksShareOneRenderer();
    void unchangedScaleLeavesTheSticks();
    void unusableScaleIsHarmless();
};

void TestRiichiStickView::initTestCase()
{
    setupSearchPaths({});
    // A missing drawing would give an empty rectangle, and the tests below divide by this height.
    QVERIFY(stickBounds().height() > 0);
}

void TestRiichiStickView::placement_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<double>("scale");
    QTest::newRow("bottom") << 0 << 1.0;
    QTest::newRow("right") << 1 << 1.0;
    QTest::newRow("top, larger") << 2 << 1.5;
    QTest::newRow("left, smaller") << 3 << 0.7;
}

void TestRiichiStickView::placement()
{
    QFETCH(int, seat);
    QFETCH(double, scale);
    RiichiStickView view(seat);
    view.setGameScale(scale);
    view.setCount(3);
    const QRectF b = stickBounds();
    // Truncated, not rounded: scale 1.5 gives 22.5 and so 22, scale 0.7 gives 10. The drawing's
    // factor comes from this whole number, not from the scale itself.
    const int thickness = int(scale * 15.0);
    const int length = int(b.width() * thickness / b.height());
    const double factor = thickness / b.height();
    QTransform rotation;
    // Seats turn counter-clockwise on the screen: for seat 1 the point (-length, 30) lands at (30,
    // length).
    rotation.rotate(-90.0 * seat);
    QCOMPARE(visibleSticks(view).size(), 3);
    for (int i = 0; i < 3; ++i) {
        QGraphicsSvgItem* stick = view.sticks()[i];
        QCOMPARE(stick->parentItem(), &view);
        QCOMPARE(stick->elementId(), QStringLiteral("stick"));
        QCOMPARE(stick->pos(), rotation.map(QPointF(-length, i * thickness)));
        QCOMPARE(stick->transform(), QTransform::fromScale(factor, factor) * rotation);
        // Seen unrotated, each stick lies left of the origin, one thickness below the one before.
        const QRectF unrotated = rotation.inverted().mapRect(view.mapRectFromItem(stick, stick->boundingRect()));
        QCOMPARE(unrotated.left(), double(-length));
        QCOMPARE(unrotated.top(), double(i * thickness));
        QVERIFY(std::abs(unrotated.height() - thickness) < 1e-9);
        // The length was cut to a whole number, so the right edge may pass the origin by a
        // fraction of a unit.
        QVERIFY(std::abs(unrotated.right()) < 1.0);
    }
}

void TestRiichiStickView::surplusSticksAreHiddenAndKept()
{
    RiichiStickView view(0);
    view.setCount(2);
    const QList<QGraphicsSvgItem*> first = view.sticks();
    view.setCount(0);
    // The same pointers as before: count 0 hides the sticks without deleting them, so one shown
    // again later is the same item.
    QCOMPARE(view.sticks(), first);
    QVERIFY(visibleSticks(view).isEmpty());
    QCOMPARE(view.count(), 0);
    view.setCount(1);
    QCOMPARE(visibleSticks(view), QList<QGraphicsSvgItem*>{first[0]});
    view.setCount(3);
    QCOMPARE(view.sticks().mid(0, 2), first);
    QCOMPARE(visibleSticks(view).size(), 3);
}

void TestRiichiStickView::sticksShareOneRenderer()
{
    RiichiStickView a(0);
    RiichiStickView b(2);
    a.setCount(2);
    b.setCount(1);
    // Two null renderers would compare equal below, so one is checked first.
    QVERIFY(a.sticks()[0]->renderer() != nullptr);
    QCOMPARE(a.sticks()[1]->renderer(), a.sticks()[0]->renderer());
    QCOMPARE(b.sticks()[0]->renderer(), a.sticks()[0]->renderer());
    QVERIFY(a.sticks()[0]->isCachingEnabled());
}

void TestRiichiStickView::unchangedScaleLeavesTheSticks()
{
    RiichiStickView view(0);
    view.setCount(1);
    // A marker that placing would overwrite, since seat 0 puts its first stick at (-length, 0). It
    // survives 1.0 because that is already the scale of a new view.
    view.sticks()[0]->setPos(1, 1);
    view.setGameScale(1.0);
    QCOMPARE(view.sticks()[0]->pos(), QPointF(1, 1));
    view.setGameScale(2.0);
    QVERIFY(view.sticks()[0]->pos() != QPointF(1, 1));
}

void TestRiichiStickView::unusableScaleIsHarmless()
{
    RiichiStickView view(1);
    view.setCount(2);
    const QPointF before = view.sticks()[1]->pos();
    view.setGameScale(std::numeric_limits<double>::quiet_NaN());
    view.setGameScale(std::numeric_limits<double>::infinity());
    // Finite, yet 15 times this is far outside the range of int, so ruling out NaN and infinity
    // alone would not do.
    view.setGameScale(1e300);
    view.setCount(3);
    QCOMPARE(view.sticks()[1]->pos(), before);
    // A usable scale places every stick again, the one added meanwhile included.
    view.setGameScale(1.0);
    const int length = int(stickBounds().width() * 15 / stickBounds().height());
    QCOMPARE(view.sticks()[2]->pos(), QTransform().rotate(-90).map(QPointF(-length, 30)));
}

MAHJONG_TEST_MAIN_WIDGETS(TestRiichiStickView)
#include "tst_riichi_stick_view.moc"
