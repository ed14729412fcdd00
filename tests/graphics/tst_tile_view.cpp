// The tile item: what each style draws and casts, its tooltip, its look as a state, and how it
// follows a new tile set through its painter.
#include "test_main.h"

#include "table_tiles.h"

#include "game_values/orientation.h"
#include "graphics/graphics_node.h"
#include "graphics/shadowed_group.h"
#include "graphics/tile_view.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QTranslator>
#include <QtTest>

#include <stdexcept>

using namespace mahjong::test;

namespace {

// An item casts a shadow when its data holds a ShadowGeometry under this key. An empty QVariant
// doesn't convert, so a missing entry counts as no shadow.
bool castsShadow(const TileView& view)
{
    return view.data(ShadowedGroup::SHADOW_GEOMETRY_KEY).canConvert<ShadowGeometry>();
}

// Prefixes every tile name, so that a refreshed tooltip shows.
class MarkingTranslator : public QTranslator
{
public:
    // Returning a null string for other contexts tells Qt to look further, so only texts of the
    // "Mahjong" context are marked.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("Mahjong"))
            return {};
        return QStringLiteral("T:") + QString::fromLatin1(source);
    }
    // With no file loaded the base class calls itself empty, and installTranslator() would then
    // not announce a change of language.
    bool isEmpty() const override { return false; }
};

// Paints the item by a direct call with its origin at (40, 40), so parts above or left of the
// origin, such as a highlight, still fall inside the picture. The null option and widget mean that
// paint() can't rely on either.
QImage render(TileView& view)
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(40, 40);
    view.paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

class TestTileView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void styleDecidesShadowAndTooltip_data();
    void styleDecidesShadowAndTooltip();
    void geometryFollowsOrientationAndStyle_data();
    void geometryFollowsOrientationAndStyle();
    void highlightRaisesOnlyTheOwnTilesTop();
    void sameValuesAgainChangeNothing();
    void newTileSetRelaysTheItemInItsScene();
    void otherPainterIsFollowedInstead();
    void stateIsSceneBasedThroughTheParent();
    void retranslateShowsTheNewLanguage();
    void everyStyleAndCodePaintsSafely_data();
    void everyStyleAndCodePaintsSafely();
    void unknownStyleCannotBePainted();
};

void TestTileView::initTestCase()
{
    installTableTiles();
}

// Runs before each test and each data row. Several tests put sets of another scale into the shared
// painters, and the next test must not inherit them.
void TestTileView::init()
{
    installTableTiles();
}

// Shadow and name are separate questions: hidden and plain wall tiles cast a shadow but must not
// name themselves in a tooltip, while NO_STYLE has neither.
void TestTileView::styleDecidesShadowAndTooltip_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("named");
    QTest::newRow("declared") << int(DECLARED) << true << true;
    QTest::newRow("face down") << int(FACE_DOWN) << true << true;
    QTest::newRow("sideways") << int(SIDEWAYS) << true << true;
    QTest::newRow("hand") << int(HAND) << true << true;
    QTest::newRow("hidden") << int(HIDDEN) << true << false;
    QTest::newRow("wall single") << int(WALL_SINGLE) << true << false;
    QTest::newRow("wall triple") << int(WALL_TRIPLE) << true << false;
    QTest::newRow("no style") << int(NO_STYLE) << false << false;
    QTest::newRow("wall dora") << int(WALL_DORA) << true << true;
}

void TestTileView::styleDecidesShadowAndTooltip()
{
    QFETCH(int, style);
    QFETCH(bool, shadow);
    QFETCH(bool, named);
    // Reached both from construction and from a change of style.
    TileView made(BOTTOM, style, tile(22));
    // Starts without shadow or tooltip, so setStyle() has to add both by itself and end in the
    // same look as the constructor.
    TileView switched(BOTTOM, NO_STYLE, tile(22));
    switched.setStyle(style);
    for (TileView* view : {&made, &switched}) {
        QCOMPARE(castsShadow(*view), shadow);
        QCOMPARE(view->toolTip(), named ? tile_text(tile(22)) : QString());
        // Only the own hand invites a click; the other styles keep the arrow.
        QCOMPARE(view->cursor().shape(), style == HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    if (shadow) {
        const auto geometry = made.data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>();
        QCOMPARE(geometry.polygon, gameImages().shadow(BOTTOM, style).polygon);
    }
}

// Four orientations times four styles give 16 rows. The number in a row's name is the style's enum
// value.
void TestTileView::geometryFollowsOrientationAndStyle_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("style");
    for (int o = 0; o < 4; ++o) {
        for (int style : {DECLARED, SIDEWAYS, HIDDEN, WALL_DORA})
            QTest::addRow("%s %d", orientation_name(o), style) << o << style;
    }
}

void TestTileView::geometryFollowsOrientationAndStyle()
{
    QFETCH(int, orientation);
    QFETCH(int, style);
    QGraphicsScene scene;
    // Begins as BOTTOM with NO_STYLE, so the expected outline can only come from the two setters
    // called once the item is in the scene.
    auto* view = new TileView(BOTTOM, NO_STYLE, tile(3));
    scene.addItem(view);
    view->setPos(200, 200);
    view->setOrientation(orientation);
    view->setStyle(style);
    const QRectF expected = gameImages().rect(orientation, style);
    QCOMPARE(view->boundingRect(), expected);
    QCOMPARE(view->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
             gameImages().shadow(orientation, style).polygon);
    // The scene's index knows the new outline.
    QCOMPARE(scene.items(expected.translated(200, 200).center()), QList<QGraphicsItem*>{view});
}

// The highlight of a hand tile adds a marker above it, so only the top edge moves, by the marker's
// height times the set's scale. A marker 10 high at scale 1.5 would raise it by 15. A declared
// tile keeps its outline.
void TestTileView::highlightRaisesOnlyTheOwnTilesTop()
{
    const double markerHeight = TileView::lastTileMarker().height() * gameImages().scale();
    // With a height of zero the comparison below would hold even if the outline never changed.
    QVERIFY(markerHeight > 0);
    TileView own(BOTTOM, HAND, tile(4));
    const QRectF plain = own.boundingRect();
    own.setHighlighted(true);
    QCOMPARE(own.boundingRect(), plain.adjusted(0, -markerHeight, 0, 0));
    own.setHighlighted(false);
    QCOMPARE(own.boundingRect(), plain);

    TileView discard(BOTTOM, DECLARED, tile(4));
    const QRectF lying = discard.boundingRect();
    discard.setHighlighted(true);
    QCOMPARE(discard.boundingRect(), lying);
}

void TestTileView::sameValuesAgainChangeNothing()
{
    QGraphicsScene scene;
    auto* view = new TileView(RIGHT, DECLARED, tile(9));
    scene.addItem(view);
    // Adding the item already causes a change signal, which the scene sends from the event loop.
    // It is flushed here so that the spy doesn't count it.
    QCoreApplication::processEvents();
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    view->setTile(tile(9));
    view->setStyle(DECLARED);
    view->setOrientation(RIGHT);
    view->setHighlighted(false);
    view->setTilePainter(TileGraphics::get()->gamePainter());
    // Scene changes are reported late, so a count of zero means something only after the events
    // have run.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    // The counter-check: a different tile does reach the spy, which shows that the silence above
    // wasn't a spy that hears nothing.
    view->setTile(tile(10));
    QTRY_VERIFY(changed.count() > 0);
}

// An item must follow a set swapped under it: outline, shadow and the scene's index all have to
// change without a call on the item itself.
void TestTileView::newTileSetRelaysTheItemInItsScene()
{
    QGraphicsScene scene;
    auto* view = new TileView(LEFT, SIDEWAYS, tile(30));
    scene.addItem(view);
    const QRectF before = view->sceneBoundingRect();
    // Probes one pixel inside the corner, as the edge itself is a doubtful hit. The search also
    // makes the scene use the old outline before the swap.
    QCOMPARE(scene.items(before.bottomRight() - QPointF(1, 1)).size(), 1);

    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 2.0));
    const QRectF after = gameImages().rect(LEFT, SIDEWAYS);
    // Makes sure the tile really grew, so that the last probe lies in the new area and not in the
    // one already known.
    QVERIFY(after.width() > before.width() * 1.5);
    QCOMPARE(view->boundingRect(), after);
    QCOMPARE(view->data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
             gameImages().shadow(LEFT, SIDEWAYS).polygon);
    // Announced before the swap: the index finds the item in its grown area.
    QCOMPARE(scene.items(after.bottomRight() - QPointF(1, 1)), QList<QGraphicsItem*>{view});
}

void TestTileView::otherPainterIsFollowedInstead()
{
    TileView view(BOTTOM, DECLARED, tile(1));
    TilePainter* base = TileGraphics::get()->basePainter();
    // Gives the two painters different scales; with equal outlines the switch below would not
    // show.
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 1.5));
    const QRectF game = view.boundingRect();
    view.setTilePainter(base);
    QCOMPARE(view.boundingRect(), base->images()->rect(BOTTOM, DECLARED));
    QVERIFY(view.boundingRect() != game);
    // The game painter's next set no longer reaches the item; the base painter's does.
    TileGraphics::get()->gamePainter()->setTileImages(new TileImages(baseTileImages(), 2.0));
    QCOMPARE(view.boundingRect(), base->images()->rect(BOTTOM, DECLARED));
    // The base painter object stays the same and only its set changes, so base->images() has to be
    // asked again after this line.
    base->setTileImages(new TileImages(baseTileImages(), 1.25));
    QCOMPARE(view.boundingRect(), base->images()->rect(BOTTOM, DECLARED));
    QCOMPARE(view.data(ShadowedGroup::SHADOW_GEOMETRY_KEY).value<ShadowGeometry>().polygon,
             base->images()->shadow(BOTTOM, DECLARED).polygon);
}

// State positions are in scene coordinates, whatever the parent. With the parent at (100, 50), a
// tile at (10, 5) reports (110, 55).
void TestTileView::stateIsSceneBasedThroughTheParent()
{
    QGraphicsScene scene;
    auto* parent = new GraphicsNode;
    scene.addItem(parent);
    parent->setPos(100, 50);
    auto* view = new TileView(BOTTOM, DECLARED, tile(5));
    parent->addChild(view);
    view->setPos(10, 5);
    QCOMPARE(view->state(), (TileView::State{QPointF(110, 55), DECLARED, BOTTOM}));

    view->setState({QPointF(300, 300), SIDEWAYS, TOP});
    // Going back, the parent's place is taken off: (300, 300) minus (100, 50) gives (200, 250).
    QCOMPARE(view->pos(), QPointF(200, 250));
    QCOMPARE(view->style(), int(SIDEWAYS));
    QCOMPARE(view->orientation(), int(TOP));

    // With neither parent nor scene the two coordinate systems are the same, so the position is
    // taken as it is.
    TileView free(BOTTOM, DECLARED);
    free.setState({QPointF(7, 8), HIDDEN, RIGHT});
    QCOMPARE(free.pos(), QPointF(7, 8));
}

void TestTileView::retranslateShowsTheNewLanguage()
{
    TileView view(BOTTOM, DECLARED, tile(27));
    const QString english = view.toolTip();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The tooltip is stored text: installing a translator leaves it alone until retranslate()
    // builds it again.
    QCOMPARE(view.toolTip(), english);
    view.retranslate();
    QCOMPARE(view.toolTip(), tile_text(tile(27)));
    QVERIFY(view.toolTip() != english);
    // Taken out again so that later tests see the plain names.
    QCoreApplication::removeTranslator(&translator);
}

// Codes 0 and 41 are the first and last of the 42 faces and 255 is the tile without a face; 42 and
// 200 lie outside the range, 42 being the first code past the end.
void TestTileView::everyStyleAndCodePaintsSafely_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("code");
    for (int style = 0; style < TILE_STYLE_COUNT; ++style) {
        for (int code : {0, 41, 255, 42, 200})
            QTest::addRow("style %d code %d", style, code) << style << code;
    }
}

void TestTileView::everyStyleAndCodePaintsSafely()
{
    QFETCH(int, style);
    QFETCH(int, code);
    // Codes from the server that are no tiles draw face down; nothing indexes the faces with them.
    // The own standing tile exists only at the bottom.
    const tile t(static_cast<std::uint8_t>(code));
    for (int o = 0; o < 4; ++o) {
        TileView view(o, style, t);
        // Highlighting is switched on so that its drawing path runs too, for each style, code and
        // orientation.
        view.setHighlighted(true);
        const QImage image = render(view);
        const bool drawsNothing = style == NO_STYLE || (style == WALL_DORA && !t.isFace());
        // The picture has already been rendered here, so a hand tile at another side still has to
        // survive painting; only what it shows is left open.
        if (style == HAND && o != BOTTOM)
            continue;
        bool painted = false;
        // Both loops stop at the first pixel that isn't fully transparent, as one is enough to
        // show that something was drawn.
        for (int y = 0; y < image.height() && !painted; ++y) {
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) != 0;
        }
        QCOMPARE(painted, !drawsNothing);
    }
}

// Making an item with an unknown style is allowed and gives an empty outline without a shadow;
// only paint() throws. NO_STYLE differs in that it paints nothing and doesn't throw.
void TestTileView::unknownStyleCannotBePainted()
{
    for (int style : {-1, 10, 11}) {
        TileView view(BOTTOM, style, tile(1));
        QCOMPARE(view.boundingRect(), QRectF());
        QVERIFY(!castsShadow(view));
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        // paint() is called directly, not through a scene, so the exception reaches the check
        // without passing through Qt's event handling.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, view.paint(&painter, nullptr, nullptr));
    }
}

MAHJONG_TEST_MAIN_WIDGETS(TestTileView)
#include "tst_tile_view.moc"
