// The seat-wind and prevalent-wind markers: their sizes, the shared pixmap cache of their SVG
// layers, the turn of each seat's marker and the tooltips.

#include "test_main.h"

#include "base/search_paths.h"
#include "graphics/detail_painter.h"
#include "graphics/prevalent_wind_view.h"
#include "graphics/wind_view.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Calls paint directly, without a scene, so the picture holds only what the view draws in its own
// coordinates, not its position. The image takes the size of the bounding rectangle and is cleared
// first, because a new QImage is uninitialised.
template<class View>
QImage paintedBy(View& view)
{
    QImage image(view.boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter, nullptr, nullptr);
    return image;
}

// The share of pixels whose colour differs clearly between two images of one size.
double differingShare(const QImage& a, const QImage& b)
{
    // The loops follow the size of a, so b must be at least as large. A pixel counts once if any
    // channel, alpha included, differs by more than 64 of 255, which leaves out the small
    // differences of smoothed edges.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64
                || std::abs(qBlue(p) - qBlue(q)) > 64 || std::abs(qAlpha(p) - qAlpha(q)) > 64)
                ++differing;
        }
    // The area is the divisor, so the images must not be empty.
    return double(differing) / (a.width() * a.height());
}

} // namespace

class TestWindView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sizeFollowsTheScale_data();
    void sizeFollowsTheScale();
    void layersShareCachedPixmaps();
    void eachSeatTurnsItsMarker_data();
    void eachSeatTurnsItsMarker();
    void glowAddsTheHighlight();
    void prevalentMarkerIsNeverTurned();
    void unchangedValuesDoNothing();
    void tooltipsNameTheWind();
    void scaleChangeMovesTheSceneBounds();
};

void TestWindView::initTestCase()
{
    // The search paths are set before a view is painted, since the layers come from files found
    // through them.
    setupSearchPaths({});
}

void TestWindView::sizeFollowsTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("1") << 1.0 << 62;
    // 62 * 1.25 = 77.5 becomes 78, and in the last row 62 * 0.51 = 31.62 becomes 32. The side is a
    // whole number of pixels.
    QTest::newRow("1.25 rounds up") << 1.25 << 78;
    QTest::newRow("0.5") << 0.5 << 31;
    QTest::newRow("0.51 rounds up") << 0.51 << 32;
}

void TestWindView::sizeFollowsTheScale()
{
    QFETCH(double, scale);
    QFETCH(int, side);
    WindView seat(1);
    seat.setGameScale(scale);
    seat.setPos(10, 20);
    QCOMPARE(seat.width(), side);
    QCOMPARE(seat.height(), side);
    QCOMPARE(seat.boundingRect(), QRectF(0, 0, side, side));
    // The centre includes the position. Dividing by 2.0 keeps the half: a side of 31 at x = 10 has
    // its centre at 25.5.
    QCOMPARE(seat.center(), QPointF(10 + side / 2.0, 20 + side / 2.0));
    QCOMPARE(paintedBy(seat).size(), QSize(side, side));
    PrevalentWindView prevalent;
    prevalent.setGameScale(scale);
    QCOMPARE(prevalent.boundingRect(), QRectF(0, 0, side, side));
    QCOMPARE(prevalent.width(), side);
}

void TestWindView::layersShareCachedPixmaps()
{
    // The cache is global to the process, so it is emptied first; entries found below then come
    // from this test.
    QPixmapCache::clear();
    WindView a(1);
    WindView b(1);
    paintedBy(a);
    QPixmap blank;
    // The key holds the layer, the scale as the bits of its double in hex, and the seat.
    // 3ff0000000000000 is 1.0, and 3ff8000000000000 further down is 1.5.
    QVERIFY(QPixmapCache::find(QStringLiteral("detailPainter:blank:3ff0000000000000:1"), &blank));
    QVERIFY(QPixmapCache::find(QStringLiteral("detailPainter:east:3ff0000000000000:1"), nullptr));
    // The glow is off at first, and its layer is not rendered until it is needed.
    QVERIFY(!QPixmapCache::find(QStringLiteral("detailPainter:glow:3ff0000000000000:1"), nullptr));
    QCOMPARE(blank.size(), QSize(62, 62));

    DetailPainter& painter = *Singleton<DetailPainter>::instance();
    const QTransform any;
    // Equal cache keys mean the same pixmap, not just an equal one; a new rendering would have a
    // key of its own. The transform is not part of the name, so on a hit any will do.
    QCOMPARE(painter.cachedPixmap(QStringLiteral("blank"), 1.0, any, 1).cacheKey(), blank.cacheKey());
    paintedBy(b);
    QCOMPARE(painter.cachedPixmap(QStringLiteral("blank"), 1.0, any, 1).cacheKey(), blank.cacheKey());

    // Another scale renders under a key of its own and leaves the old one.
    b.setGameScale(1.5);
    paintedBy(b);
    QPixmap larger;
    QVERIFY(QPixmapCache::find(QStringLiteral("detailPainter:blank:3ff8000000000000:1"), &larger));
    // 62 * 1.5 = 93.
    QCOMPARE(larger.size(), QSize(93, 93));
    QVERIFY(QPixmapCache::find(QStringLiteral("detailPainter:blank:3ff0000000000000:1"), nullptr));
}

void TestWindView::eachSeatTurnsItsMarker_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("screenTurn");
    // Qt's angles turn clockwise on screen; each seat's marker turns by -90 × seat degrees.
    QTest::newRow("right: a quarter counter-clockwise") << 1 << -90;
    // Two quarter turns are -180 degrees, the same as 180.
    QTest::newRow("top: upside down") << 2 << 180;
    // Three quarter turns are -270 degrees, the same as 90.
    QTest::newRow("left: a quarter clockwise") << 3 << 90;
}

void TestWindView::eachSeatTurnsItsMarker()
{
    QFETCH(int, orientation);
    QFETCH(int, screenTurn);
    WindView bottom(0);
    WindView seat(orientation);
    // Both views get the same wind and scale, so the seat is the only difference between the
    // pictures.
    for (WindView* view : {&bottom, &seat}) {
        view->setWind(2);
        view->setGameScale(2.0);
    }
    const QImage upright = paintedBy(bottom);
    const QImage turned = paintedBy(seat);
    const QImage expected = upright.transformed(QTransform().rotate(screenTurn));
    QCOMPARE(expected.size(), turned.size());
    // Turning finished pixels and drawing the layers turned smooth the edges differently, so up to
    // 1% of the pixels may differ.
    QVERIFY2(differingShare(turned, expected) < 0.01, qPrintable(QString::number(differingShare(turned, expected))));
    // Makes sure the turn can be seen at all: a marker that looked alike both ways would pass the
    // check above without being turned.
    QVERIFY(differingShare(turned, upright) > 0.02);
}

void TestWindView::glowAddsTheHighlight()
{
    WindView view(0);
    const QImage plain = paintedBy(view);
    view.setGlow(true);
    const QImage glowing = paintedBy(view);
    QVERIFY(differingShare(plain, glowing) > 0.02);
    view.setGlow(false);
    // An exact comparison, as the same cached layers are drawn again: turning the glow off must
    // leave no trace.
    QCOMPARE(paintedBy(view), plain);
}

void TestWindView::prevalentMarkerIsNeverTurned()
{
    PrevalentWindView view;
    view.setWind(1);
    view.setGameScale(2.0);
    const QImage badge = paintedBy(view);
    // The last argument, 0, is the seat part of the key looked up below, and 4000000000000000
    // there stands for scale 2.0.
    const QPixmap element = Singleton<DetailPainter>::instance()->cachedPixmap(
        QStringLiteral("prevalentSouth"), 2.0, QTransform(), 0);
    QVERIFY(QPixmapCache::find(QStringLiteral("detailPainter:prevalentSouth:4000000000000000:0"), nullptr));
    // A badge filling its square: opaque in the middle, clear in the rounded corners.
    QVERIFY(qAlpha(badge.pixel(62, 62)) == 255);
    QCOMPARE(qAlpha(badge.pixel(2, 2)), 0);
    // The side is 62 * 2 = 124, so the last pixel is 123, and 121 lies as far from its edge as 2
    // does from the other.
    QCOMPARE(qAlpha(badge.pixel(121, 121)), 0);
    QVERIFY(qAlpha(badge.pixel(62, 2)) > 0);
    QCOMPARE(element.size(), QSize(124, 124));
    // Each wind has a badge of its own.
    PrevalentWindView north;
    north.setWind(3);
    north.setGameScale(2.0);
    QVERIFY(differingShare(paintedBy(north), badge) > 0.01);
}

void TestWindView::unchangedValuesDoNothing()
{
    QGraphicsScene scene;
    auto* view = new WindView(0);
    scene.addItem(view);
    scene.setSceneRect(0, 0, 100, 100);
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    // Adding the item and setting the rectangle queue a change signal that is sent from the event
    // loop. It is let through and cleared, so the count covers only what follows.
    QCoreApplication::processEvents();
    changed.clear();

    // Serves as a marker: if setWind rebuilt the tooltip for an unchanged wind, this text would be
    // lost.
    view->setToolTip(QStringLiteral("kept"));
    view->setWind(0);
    view->setGlow(false);
    view->setGameScale(1.0);
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(view->toolTip(), QStringLiteral("kept"));

    // The counter-check: a real change does reach the spy, so the count of 0 above means
    // something.
    view->setGlow(true);
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 1);
}

void TestWindView::tooltipsNameTheWind()
{
    // The seat does not decide the wind: seat 2 still starts with wind 0, East.
    WindView seat(2);
    QCOMPARE(seat.toolTip(), QStringLiteral("East"));
    seat.setWind(3);
    QCOMPARE(seat.toolTip(), QStringLiteral("North"));
    // Emptied first, so the text afterwards can only come from retranslate.
    seat.setToolTip(QString());
    seat.retranslate();
    QCOMPARE(seat.toolTip(), QStringLiteral("North"));

    PrevalentWindView prevalent;
    QCOMPARE(prevalent.toolTip(), QStringLiteral("Prevalent wind: East"));
    prevalent.setWind(1);
    QCOMPARE(prevalent.toolTip(), QStringLiteral("Prevalent wind: South"));
}

void TestWindView::scaleChangeMovesTheSceneBounds()
{
    QGraphicsScene scene;
    auto* seat = new WindView(0);
    auto* prevalent = new PrevalentWindView;
    scene.addItem(seat);
    scene.addItem(prevalent);
    prevalent->setPos(200, 0);
    // At scale 1 the markers are 62 wide, covering 0 to 62 and 200 to 262, so this point is free.
    QVERIFY(scene.items(QPointF(100, 100)).isEmpty());
    seat->setGameScale(2.0);
    prevalent->setGameScale(2.0);
    // At scale 2 they are 124 wide and cover 0 to 124 and 200 to 324. The scene finds them at the
    // new points only if it was told that their bounds changed.
    QCOMPARE(scene.items(QPointF(100, 100)), QList<QGraphicsItem*>{seat});
    QCOMPARE(scene.items(QPointF(300, 100)), QList<QGraphicsItem*>{prevalent});
}

MAHJONG_TEST_MAIN_WIDGETS(TestWindView)
#include "tst_wind_view.moc"
