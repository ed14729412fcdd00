// The 3-D item: projected bounds, culled back faces, and textures mapped onto the triangles with
// perspective-correct brush transforms.

#include "test_main.h"

#include "graphics/object3d_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

using Point = Matrix<1, 4>;

namespace {

// Scales x and y by `scale` and moves them by `offset`; w stays 1.
Matrix<4, 4> screenTransform(double scale, QPointF offset = {})
{
    Matrix<4, 4> m = Matrix<4, 4>::identity();
    m(0, 0) = m(1, 1) = scale;
    m(3, 0) = offset.x();
    m(3, 1) = offset.y();
    return m;
}

// A texture of 100 x 100 pixels: the left half red, the right half blue.
QBrush halvesTexture()
{
    QImage texture(100, 100, QImage::Format_RGB32);
    texture.fill(Qt::red);
    QPainter(&texture).fillRect(50, 0, 50, 100, Qt::blue);
    return QBrush(texture);
}

// What the item paints on black, with the white pen that points and lines take from the painter.
QImage paintedBy(Object3DView& view)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    view.paint(&painter, nullptr, nullptr);
    return image;
}

// The square (0, 0)-(1, 1) as two front-facing triangles (clockwise on screen).
QVector<Point> square(double w = 1)
{
    return {Point{0, 0, 0, w}, Point{w, 0, 0, w}, Point{w, w, 0, w},
            Point{0, 0, 0, w}, Point{w, w, 0, w}, Point{0, w, 0, w}};
}

const QVector<QPointF> squareTexture{{0, 0}, {100, 0}, {100, 100}, {0, 0}, {100, 100}, {0, 100}};

} // namespace

class TestObject3DView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundingRect_data();
    void boundingRect();
    void boundsFollowThePen();
    void geometryChangesReachTheScene();
    void texturedSquare();
    void backFacesAreCulled();
    void cullingKeepsEachTrianglesOwnTexture();
    void perspectiveCorrectMapping();
    void incompleteTextureFillsPlain();
    void incompleteGeometryDrawsNothing_data();
    void incompleteGeometryDrawsNothing();
    void pointsAndLines();
};

void TestObject3DView::boundingRect_data()
{
    QTest::addColumn<QVector<Point>>("vertices");
    QTest::addColumn<QRectF>("bounds");
    QTest::newRow("no vertex") << QVector<Point>{} << QRectF(0, 0, 0, 0);
    QTest::newRow("one vertex") << QVector<Point>{Point{2, 3, 0, 1}} << QRectF(20, 30, 0, 0);
    QTest::newRow("spread, first not extreme") << QVector<Point>{Point{1, 1, 0, 1}, Point{-2, 4, 0, 1}, Point{3, -1, 0, 1}}
                                               << QRectF(-20, -10, 50, 50);
    QTest::newRow("divided by w") << QVector<Point>{Point{4, 4, 0, 2}, Point{-4, 2, 5, 4}} << QRectF(-10, 5, 30, 15);
}

void TestObject3DView::boundingRect()
{
    QFETCH(QVector<Point>, vertices);
    QFETCH(QRectF, bounds);
    for (int mode : {0, 1, 2}) {
        Object3DView view(mode);
        view.setMatrix(screenTransform(10));
        view.setVertices(vertices);
        QCOMPARE(view.boundingRect(), bounds);
    }
}

void TestObject3DView::boundsFollowThePen()
{
    Object3DView view(1);
    view.setPen(QPen(Qt::red, 4));
    QCOMPARE(view.boundingRect(), QRectF(-2, -2, 4, 4));
    view.setVertices({Point{1, 1, 0, 1}, Point{3, 2, 0, 1}});
    view.setMatrix(screenTransform(10));
    QCOMPARE(view.boundingRect(), QRectF(8, 8, 24, 14));
}

void TestObject3DView::geometryChangesReachTheScene()
{
    QGraphicsScene scene;
    auto* view = new Object3DView(2);
    scene.addItem(view);
    view->setVertices(square());
    view->setMatrix(screenTransform(10, QPointF(5, 5)));
    QCOMPARE(scene.itemsBoundingRect(), QRectF(5, 5, 10, 10));
    view->setMatrix(screenTransform(20, QPointF(5, 5)));
    QCOMPARE(scene.items(QPointF(20, 20)), QList<QGraphicsItem*>{view});
}

void TestObject3DView::texturedSquare()
{
    Object3DView view(2);
    view.setVertices(square());
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    view.setBrush(halvesTexture());
    view.setTextureCoordinates(squareTexture);
    const QImage painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(20, 80), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(45, 50), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(55, 50), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(80, 20), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(80, 80), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(5, 5), QColor(Qt::black));
}

void TestObject3DView::backFacesAreCulled()
{
    Object3DView view(2);
    // The first triangle clockwise on screen (front), the second the same with its winding reversed.
    view.setVertices({Point{0, 0, 0, 1}, Point{1, 0, 0, 1}, Point{0, 1, 0, 1},
                      Point{1, 1, 0, 1}, Point{1, 0, 0, 1}, Point{0, 1, 0, 1}});
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    view.setBrush(Qt::green);
    const QImage painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(20, 20), QColor(Qt::green));
    QCOMPARE(painted.pixelColor(80, 80), QColor(Qt::black));
    // Turned half round about y, the front triangle shows its back and the other its front.
    Matrix<4, 4> mirrored = screenTransform(80, QPointF(90, 10));
    mirrored(0, 0) = -80;
    view.setMatrix(mirrored);
    const QImage turned = paintedBy(view);
    QCOMPARE(turned.pixelColor(80, 20), QColor(Qt::black));
    QCOMPARE(turned.pixelColor(20, 80), QColor(Qt::green));
}

void TestObject3DView::cullingKeepsEachTrianglesOwnTexture()
{
    Object3DView view(2);
    // Triangle 0 is culled; triangle 1 must still take texture frame 1 (the blue half), not frame 0.
    view.setVertices({Point{0, 0, 0, 1}, Point{0, 1, 0, 1}, Point{1, 0, 0, 1},
                      Point{0, 0, 0, 1}, Point{1, 0, 0, 1}, Point{0, 1, 0, 1}});
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    view.setBrush(halvesTexture());
    view.setTextureCoordinates({{0, 0}, {40, 0}, {0, 40}, {60, 0}, {100, 0}, {60, 40}});
    const QImage painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(20, 20), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(40, 30), QColor(Qt::blue));
}

void TestObject3DView::perspectiveCorrectMapping()
{
    // A square leaning away to the right: w grows from 1 at its left edge to 3 at its right edge,
    // so it shows as a trapezoid whose right edge is a third as tall.
    Object3DView view(2);
    view.setVertices({Point{0, 0, 0, 1}, Point{3, 0, 0, 3}, Point{3, 1, 0, 3},
                      Point{0, 0, 0, 1}, Point{3, 1, 0, 3}, Point{0, 1, 0, 1}});
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    view.setBrush(halvesTexture());
    view.setTextureCoordinates(squareTexture);
    const QImage painted = paintedBy(view);
    // The texture's middle lies where the square's middle projects: x = 1.5 / 2 of the width, three
    // quarters of the way, and not half way as an affine mapping would draw it.
    const int middle = 10 + 80 * 3 / 4;
    QCOMPARE(painted.pixelColor(middle - 3, 25), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(middle + 3, 25), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(55, 25), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(80, 60), QColor(Qt::black));
}

void TestObject3DView::incompleteTextureFillsPlain()
{
    QBrush plain = halvesTexture();
    // With coordinates for one triangle only, the second triangle gets the brush unmapped: its
    // texture pixel (x, y) lies at the screen's (x, y).
    Object3DView view(2);
    view.setVertices(square());
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    view.setBrush(plain);
    view.setTextureCoordinates({{100, 0}, {0, 0}, {0, 100}});
    QImage painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(80, 30), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(30, 80), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(60, 85), QColor(Qt::blue));

    // A count that is not a multiple of 3 drops every texture frame.
    view.setTextureCoordinates(squareTexture.mid(0, 5));
    painted = paintedBy(view);
    QCOMPARE(painted.pixelColor(80, 30), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(30, 80), QColor(Qt::red));
}

void TestObject3DView::incompleteGeometryDrawsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::newRow("triangles from 7 vertices") << 2 << 7;
    QTest::newRow("lines from 3 vertices") << 1 << 3;
}

void TestObject3DView::incompleteGeometryDrawsNothing()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QVector<Point> vertices = square();
    vertices.append(Point{0.5, 0.5, 0, 1});
    Object3DView view(mode);
    view.setVertices(vertices.mid(0, count));
    view.setMatrix(screenTransform(80, QPointF(10, 10)));
    QImage black(100, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(paintedBy(view), black);
}

void TestObject3DView::pointsAndLines()
{
    const QVector<Point> vertices{Point{0, 0, 0, 1}, Point{1, 0, 0, 1}};
    for (int mode : {0, 1}) {
        Object3DView view(mode);
        view.setVertices(vertices);
        view.setMatrix(screenTransform(80, QPointF(10, 10)));
        // Texture coordinates belong to triangles only.
        view.setTextureCoordinates(squareTexture);
        const QImage painted = paintedBy(view);
        QCOMPARE(painted.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(painted.pixelColor(90, 10), QColor(Qt::white));
        QCOMPARE(painted.pixelColor(50, 10), mode == 1 ? QColor(Qt::white) : QColor(Qt::black));
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestObject3DView)
#include "tst_object3d_view.moc"
