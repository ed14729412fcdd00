// Shadows of the table: outlines gathered by the shadowed groups from the casters below them and
// painted by the scene in one fill under every item.
#include "test_main.h"

#include "graphics/game_graphics_scene.h"
#include "graphics/graphics_node.h"
#include "graphics/shadow_geometry.h"
#include "graphics/shadowed_group.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

// A caster that draws nothing, so that rendered pixels show only shadows.
GraphicsNode* caster(GraphicsNode* parent, const QPolygonF& polygon, int height, QPointF pos = {})
{
    auto* item = new GraphicsNode;
    parent->addChild(item);
    item->setPos(pos);
    item->setData(ShadowedGroup::SHADOW_GEOMETRY_KEY, QVariant::fromValue(ShadowGeometry{polygon, height}));
    return item;
}

QPolygonF square(qreal size)
{
    return QPolygonF{QPointF(0, 0), QPointF(0, size), QPointF(size, size), QPointF(size, 0)};
}

QPainterPath outline(const ShadowedGroup& group)
{
    return group.data(ShadowedGroup::SHADOW_PATH_KEY).value<QPainterPath>();
}

QImage render(QGraphicsScene& scene, const QRectF& area, qreal scale = 1, QPainter::RenderHints hints = {})
{
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size() * scale), area);
    return image;
}

// Six groups in a zigzag under one light, each casting two tall tiles: the outlines have slanted,
// anti-aliased edges, and each overlaps its neighbours'.
struct ShadowRow
{
    ShadowRow()
    {
        for (int i = 0; i < 6; ++i) {
            auto* group = new ShadowedGroup;
            scene.addItem(group);
            group->setPos(40 * i, i % 2 * 30);
            caster(group, square(30), 20);
            caster(group, square(20), 10, {15, 20});
            group->setLightPosition(QPointF(130, 60));
            groups.push_back(group);
        }
    }

    GameGraphicsScene scene;
    std::vector<ShadowedGroup*> groups;
};

} // namespace

class TestShadows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nodeDrawsNothingAndCarriesChildren();
    void groupWithoutCastersHasNoShadow();
    void hiddenCastersCastNothing();
    void degeneratePolygonsAddNothing();
    void closedPolygonCastsAsOpenOne();
    void heightZeroShadowIsTheFootprint();
    void cornersAreProjectedAwayFromTheLight_data();
    void cornersAreProjectedAwayFromTheLight();
    void castersAtAnyDepthUseTheGroupsCoordinates();
    void unchangedLightDoesNotRebuild();
    void sceneFillsOverlappingShadowsOnce();
    void shadowsLieUnderTheItems();
    void shadowLayerIsDrawnOnlyAfterAChange();
    void shadowLayerRefillsOnlyWhatAChangeTouched();
    void opaqueBackgroundLiesUnderTheShadowsAsFilled();
};

void TestShadows::nodeDrawsNothingAndCarriesChildren()
{
    GraphicsNode node;
    QCOMPARE(node.boundingRect(), QRectF());
    auto* child = new QGraphicsRectItem(0, 0, 5, 5);
    node.addChild(child);
    QCOMPARE(child->parentItem(), &node);
    QCOMPARE(node.childItems().size(), 1);
}

void TestShadows::groupWithoutCastersHasNoShadow()
{
    ShadowedGroup group;
    new QGraphicsRectItem(0, 0, 10, 10, &group); // no shadow geometry: not a caster
    group.updateShadow();
    QVERIFY(outline(group).isEmpty());
    QCOMPARE(group.boundingRect(), QRectF());
}

void TestShadows::hiddenCastersCastNothing()
{
    ShadowedGroup group;
    GraphicsNode* hidden = caster(&group, square(10), 5);
    hidden->setVisible(false);
    // Nor do casters below a hidden node.
    auto* hiddenNode = new GraphicsNode;
    group.addChild(hiddenNode);
    caster(hiddenNode, square(10), 5, {20, 0});
    hiddenNode->setVisible(false);
    group.updateShadow();
    QVERIFY(outline(group).isEmpty());

    hiddenNode->setVisible(true);
    group.updateShadow();
    QCOMPARE(outline(group).boundingRect().left(), 20.0);
}

void TestShadows::degeneratePolygonsAddNothing()
{
    ShadowedGroup group;
    caster(&group, QPolygonF{QPointF(0, 0), QPointF(5, 5)}, 5);
    caster(&group, QPolygonF{QPointF(0, 0), QPointF(5, 5), QPointF(0, 0)}, 5); // closed: two distinct corners
    group.updateShadow();
    QVERIFY(outline(group).isEmpty());
}

void TestShadows::closedPolygonCastsAsOpenOne()
{
    ShadowedGroup open(nullptr, 40, -60);
    ShadowedGroup closed(nullptr, 40, -60);
    caster(&open, square(10), 20);
    QPolygonF ring = square(10);
    ring << ring.first();
    caster(&closed, ring, 20);
    open.updateShadow();
    closed.updateShadow();
    QCOMPARE(outline(closed), outline(open));
    QCOMPARE(outline(closed).elementCount(), outline(open).elementCount());
}

void TestShadows::heightZeroShadowIsTheFootprint()
{
    ShadowedGroup group(nullptr, -50, -50);
    caster(&group, square(10), 0);
    group.updateShadow();
    QCOMPARE(group.boundingRect(), QRectF(0, 0, 10, 10));
    QCOMPARE(outline(group).boundingRect(), QRectF(0, 0, 10, 10));
}

void TestShadows::cornersAreProjectedAwayFromTheLight_data()
{
    QTest::addColumn<QPointF>("light");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QPointF>("outside");
    // A 10 × 10 footprint at the origin; shadow point p + (p - L) × h / (150 - h).
    // Light far above the top edge: sides and bottom are thrown down, factor 50 / 100.
    QTest::newRow("light above") << QPointF(5, -100) << 50 << QRectF(QPointF(-2.5, 0), QPointF(12.5, 65))
                                 << QPointF(5, 60) << QPointF(5, 66);
    // Light to the left: thrown right, factor 75 / 75 = 1.
    QTest::newRow("light left") << QPointF(-95, 5) << 75 << QRectF(QPointF(0, -5), QPointF(115, 15)) << QPointF(110, 5)
                                << QPointF(5, -4);
    // Light right over the tile: the top of the prism's shadow surrounds the footprint.
    QTest::newRow("light over the tile") << QPointF(5, 5) << 75 << QRectF(QPointF(-5, -5), QPointF(15, 15))
                                         << QPointF(-4, -4) << QPointF(16, 5);
}

void TestShadows::cornersAreProjectedAwayFromTheLight()
{
    QFETCH(QPointF, light);
    QFETCH(int, height);
    QFETCH(QRectF, bounds);
    QFETCH(QPointF, inside);
    QFETCH(QPointF, outside);
    ShadowedGroup group;
    caster(&group, square(10), height);
    group.setLightPosition(light);
    QCOMPARE(group.boundingRect(), bounds);
    QVERIFY(outline(group).contains(inside));
    QVERIFY(outline(group).contains(QPointF(5, 5))); // the footprint itself
    QVERIFY(!outline(group).contains(outside));
}

void TestShadows::castersAtAnyDepthUseTheGroupsCoordinates()
{
    QGraphicsScene scene;
    auto* group = new ShadowedGroup;
    scene.addItem(group);
    group->setPos(1000, 1000);
    auto* row = new GraphicsNode;
    group->addChild(row);
    row->setPos(100, 0);
    // A caster's own transform (a tile lifted in its hand) moves its outline too.
    GraphicsNode* tile = caster(row, square(10), 0, {5, 7});
    tile->setTransform(QTransform::fromTranslate(0, -5));
    group->updateShadow();
    QCOMPARE(group->boundingRect(), QRectF(105, 2, 10, 10));
    // A caster's own children are not visited.
    caster(tile, square(50), 0);
    group->updateShadow();
    QCOMPARE(group->boundingRect(), QRectF(105, 2, 10, 10));
}

void TestShadows::unchangedLightDoesNotRebuild()
{
    ShadowedGroup group(nullptr, 5, -100);
    GraphicsNode* tile = caster(&group, square(10), 50);
    group.updateShadow();
    const QPainterPath before = outline(group);
    // The caster grows, but nobody asks for a rebuild: the same light (fuzzily) keeps the old outline.
    tile->setData(ShadowedGroup::SHADOW_GEOMETRY_KEY, QVariant::fromValue(ShadowGeometry{square(20), 50}));
    group.setLightPosition(QPointF(5, -100));
    group.setLightPosition(QPointF(5 + 1e-13, -100 - 1e-12));
    QCOMPARE(outline(group), before);
    group.setLightPosition(QPointF(5, -101));
    QVERIFY(outline(group).boundingRect().width() > before.boundingRect().width());
}

void TestShadows::sceneFillsOverlappingShadowsOnce()
{
    GameGraphicsScene scene;
    auto* left = new ShadowedGroup;
    auto* right = new ShadowedGroup;
    auto* dark = new ShadowedGroup; // its only caster is hidden
    for (ShadowedGroup* group : {left, right, dark})
        scene.addItem(group);
    caster(left, square(30), 0, {10, 10});
    caster(left, square(30), 0, {20, 20}); // overlaps its neighbour in the same group
    caster(right, square(30), 0, {35, 10}); // overlaps the other group
    caster(dark, square(30), 0, {10, 60})->setVisible(false);
    for (ShadowedGroup* group : {left, right, dark})
        group->updateShadow();
    QVERIFY(outline(*dark).isEmpty());

    const QImage image = render(scene, QRectF(0, 0, 100, 100));
    const QRgb once = image.pixel(15, 15);
    QVERIFY2(qAbs(qRed(once) - 207) <= 1, qPrintable(QString::number(qRed(once))));
    QCOMPARE(image.pixel(25, 25), once); // two casters of one group
    QCOMPARE(image.pixel(37, 15), once); // two groups
    QCOMPARE(image.pixel(40, 30), once); // three casters
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(20, 75), qRgb(255, 255, 255)); // under the hidden caster
}

void TestShadows::shadowsLieUnderTheItems()
{
    GameGraphicsScene scene;
    auto* group = new ShadowedGroup;
    scene.addItem(group);
    caster(group, square(30), 0, {10, 10});
    auto* tile = new QGraphicsRectItem(0, 0, 20, 20);
    tile->setBrush(Qt::blue);
    tile->setPen(Qt::NoPen);
    tile->setPos(15, 15);
    group->addChild(tile);
    group->updateShadow();
    const QImage image = render(scene, QRectF(0, 0, 60, 60));
    QCOMPARE(image.pixel(20, 20), qRgb(0, 0, 255));
    QVERIFY(qRed(image.pixel(12, 12)) < 255);
}

void TestShadows::shadowLayerIsDrawnOnlyAfterAChange()
{
    GameGraphicsScene scene;
    auto* left = new ShadowedGroup;
    auto* right = new ShadowedGroup;
    scene.addItem(left);
    scene.addItem(right);
    caster(left, square(30), 0, {10, 10});
    caster(right, square(30), 0, {35, 10});
    left->updateShadow();
    right->updateShadow();
    const QImage first = render(scene, QRectF(0, 0, 100, 100));
    QCOMPARE(scene.shadowLayerRenders(), 1);
    // Unchanged outlines, also for a partial repaint of the same view: the layer is reused.
    QCOMPARE(render(scene, QRectF(0, 0, 100, 100)), first);
    QImage part(100, 100, QImage::Format_ARGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        painter.setClipRect(QRect(30, 0, 20, 100));
        scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    }
    QCOMPARE(part.pixel(37, 15), first.pixel(37, 15));
    QCOMPARE(scene.shadowLayerRenders(), 1);

    // A moved group, a new outline, a hidden group and another target each draw it again.
    const auto renderedAfter = [&](const std::function<void()>& change) {
        const int before = scene.shadowLayerRenders();
        change();
        const QImage image = render(scene, QRectF(0, 0, 100, 100));
        return scene.shadowLayerRenders() == before + 1 ? image : QImage();
    };
    QImage moved = renderedAfter([&] { right->setPos(0, 40); });
    QVERIFY(!moved.isNull());
    QCOMPARE(moved.pixel(60, 15), qRgb(255, 255, 255));
    QCOMPARE(moved.pixel(60, 55), first.pixel(37, 15));
    QImage grown = renderedAfter([&] {
        caster(left, square(10), 0, {80, 5});
        left->updateShadow();
    });
    QVERIFY(!grown.isNull());
    QCOMPARE(grown.pixel(85, 10), first.pixel(37, 15));
    QImage hidden = renderedAfter([&] { left->setVisible(false); });
    QVERIFY(!hidden.isNull());
    QCOMPARE(hidden.pixel(15, 15), qRgb(255, 255, 255));
    QImage shifted = renderedAfter([] {});
    QVERIFY(shifted.isNull());
    const int before = scene.shadowLayerRenders();
    const QImage offset = render(scene, QRectF(0, 20, 100, 100));
    QCOMPARE(scene.shadowLayerRenders(), before + 1);
    QCOMPARE(offset.pixel(60, 35), first.pixel(37, 15));
}

void TestShadows::shadowLayerRefillsOnlyWhatAChangeTouched()
{
    // Changes made one after another to one row, each repainted; after each, the row shows what a
    // row that had all the changes before its first paint shows, and the layer was filled again
    // only where the changed group's shadow was or is, or for a caster added to or taken from a
    // group, only where that caster's shadow is or was.
    using Subpaths = QList<QPolygonF>;
    const auto whole = [](const Subpaths& before, const Subpaths& after) {
        QRectF bounds;
        for (const Subpaths& subpaths : {before, after}) {
            for (const QPolygonF& polygon : subpaths)
                bounds |= polygon.boundingRect();
        }
        return bounds;
    };
    struct Step
    {
        std::size_t group;
        std::function<void(ShadowRow&)> change;
        std::function<QRectF(const Subpaths& before, const Subpaths& after)> touches;
    };
    const std::vector<Step> steps{
        {1,
         [](ShadowRow& row) {
             caster(row.groups[1], square(10), 40, {25, 0});
             row.groups[1]->updateShadow();
         },
         [](const Subpaths&, const Subpaths& after) { return after.last().boundingRect(); }},
        {0,
         [](ShadowRow& row) {
             delete row.groups[0]->childItems().first();
             row.groups[0]->updateShadow();
         },
         [](const Subpaths& before, const Subpaths&) { return before.first().boundingRect(); }},
        {4, [](ShadowRow& row) { row.groups[4]->setPos(170, 50); }, whole},
        {2, [](ShadowRow& row) { row.groups[2]->setVisible(false); }, whole},
        {5,
         [](ShadowRow& row) {
             delete row.groups[5];
             row.groups[5] = nullptr;
         },
         whole},
        {2, [](ShadowRow& row) { row.groups[2]->setVisible(true); }, whole},
    };
    const QRectF area(-20, -20, 300, 160);
    const qreal scale = 1.5;
    const auto paint = [&](ShadowRow& row) { return render(row.scene, area, scale, QPainter::Antialiasing); };
    const auto subpaths = [](const ShadowedGroup* group) {
        return group && group->isVisible() ? outline(*group).toSubpathPolygons(group->sceneTransform()) : Subpaths();
    };
    const QTransform device = QTransform::fromTranslate(-area.left(), -area.top()) * QTransform::fromScale(scale, scale);
    ShadowRow row;
    paint(row);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const Step& s = steps[step];
        const Subpaths before = subpaths(row.groups[s.group]);
        const int renders = row.scene.shadowLayerRenders();
        s.change(row);
        const Subpaths after = subpaths(row.groups[s.group]);
        const QImage painted = paint(row);
        QCOMPARE(row.scene.shadowLayerRenders(), renders + 1);
        const QRect touched = device.mapRect(s.touches(before, after)).toAlignedRect().adjusted(-2, -2, 2, 2);
        const QRect redrawn = row.scene.lastShadowRedraw().boundingRect();
        QVERIFY2(!redrawn.isEmpty() && touched.contains(redrawn), qPrintable(QString::number(step)));

        ShadowRow fresh;
        for (std::size_t i = 0; i <= step; ++i)
            steps[i].change(fresh);
        QCOMPARE(painted, paint(fresh));
    }
}

void TestShadows::opaqueBackgroundLiesUnderTheShadowsAsFilled()
{
    // A row with an opaque texture background, which the scene keeps in its layer, shows what a scene that fills
    // the same background itself shows under the same row without one: first in part, then whole (the layer
    // grows), then after changes (the layer is filled again in part). The texture's odd size shows a shifted
    // origin; the shadows' edges are anti-aliased, at a scale of 1.5.
    QImage texture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, qRgb(x * 7, y * 11, (x + y) * 5));
    }
    const QBrush brush(texture);
    QVERIFY(brush.isOpaque());
    const QRectF area(-20, -20, 300, 160);
    const qreal scale = 1.5;
    const auto paint = [&](QGraphicsScene& scene, QImage& image, const QRectF& part) {
        QPainter painter(&image);
        // Without smooth scaling: Qt's bilinear texture fill rounds by one now and then where a span is cut.
        painter.setRenderHints(QPainter::Antialiasing);
        const QRectF target((part.topLeft() - area.topLeft()) * scale, part.size() * scale);
        scene.render(&painter, target, part);
    };
    const QSize size = (area.size() * scale).toSize();
    ShadowRow felt;
    felt.scene.setBackgroundBrush(brush);
    ShadowRow bare;
    QGraphicsScene filled;
    filled.setBackgroundBrush(brush);
    const auto check = [&](const QRectF& part) {
        QImage shown(size, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        paint(felt.scene, shown, part);
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        paint(filled, expected, part);
        paint(bare.scene, expected, part);
        return shown == expected;
    };
    QVERIFY(check(QRectF(area.topLeft(), area.size() / 2)));
    QVERIFY(check(area));
    const int renders = felt.scene.shadowLayerRenders();
    for (ShadowRow* row : {&felt, &bare}) {
        caster(row->groups[1], square(10), 40, {25, 0});
        row->groups[1]->updateShadow();
    }
    QVERIFY(check(area));
    for (ShadowRow* row : {&felt, &bare})
        row->groups[4]->setPos(170, 50);
    QVERIFY(check(area));
    QCOMPARE(felt.scene.shadowLayerRenders(), renders + 2);
    QVERIFY(!felt.scene.lastShadowRedraw().boundingRect().contains(QRect(QPoint(0, 0), size)));
}

MAHJONG_TEST_MAIN_WIDGETS(TestShadows)
#include "tst_shadows.moc"
