// Tile sets rendered from our designs: the geometry tables at scale 1 for an SVG and a PNG back
// design, the sprite rectangles, the turned faces, the scaled copy and the dimming mask.
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/orientation.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

// Checks the pictures, sizes, offsets and shadow outlines of TileImages against hand-written
// tables and against pixels cut straight from the design sheets. initTestCase() registers the
// resource paths first, because the cases load their designs through them. Many cases then take a
// set from the cache behind set(), which renders each back and face pair at scale 1 on first use
// and hands out const references, so cases can share it without affecting one another. Cases that
// need another scale, a missing design or a home-made sheet build their own TileImages, in part as
// scaled copies of a cached set. Declaring TileSize as a metatype lets the geometry table carry it
// as a test column.
Q_DECLARE_METATYPE(TileSize)

namespace {

const QString pngBack = QStringLiteral("resources:/tiles-blank-default.png");
const QString svgBack = QStringLiteral("resources:/tiles-blank-green.svg");
const QString svgFace = QStringLiteral("resources:/tiles-fg.svg");
const QString pngFace = QStringLiteral("resources:/tiles-fg.png");

// Order matters: the three PNG sheets come first and the two SVG designs last, because the cases
// select them with mid(0, 3) and mid(3). pngBack and svgBack must stay defined above, since these
// globals are initialised in order of definition.
const QStringList backPaths{pngBack, QStringLiteral("resources:/tiles-blank-green.png"),
                            QStringLiteral("resources:/tiles-blank-red.png"), svgBack,
                            QStringLiteral("resources:/tiles-blank-darkwood.svg")};
const QStringList faceSvgPaths{svgFace, QStringLiteral("resources:/tiles-fg-half-marked.svg"),
                               QStringLiteral("resources:/tiles-fg-no-marks.svg"),
                               QStringLiteral("resources:/tiles-fg-simple.svg")};

// The sets are expensive under the sanitizers; each pair is rendered once.
const TileImages& set(const QString& back, const QString& face)
{
    // The key holds only the two paths, because highlight design and scale are the same for every
    // entry. A case that needs another scale must construct its own set, or it would get the scale
    // 1 one.
    static std::map<QString, std::unique_ptr<TileImages>> sets;
    // operator[] inserts an empty pointer for a new pair, which the null test below then fills.
    // Later insertions don't move the TileImages objects, so references returned earlier stay
    // valid for the whole run.
    auto& slot = sets[back + face];
    if (!slot)
        slot = std::make_unique<TileImages>(back, face, tileHighlightPath(), 1.0);
    return *slot;
}

// Makes a failed TileSize comparison readable: QVERIFY2 prints only the text it is given, not the
// two values.
QString sizeText(const TileSize& s)
{
    return QStringLiteral("{%1, %2, %3}").arg(s.width).arg(s.height).arg(s.depth);
}

} // namespace

// Qt Test runs these private slots in the order of declaration, with initTestCase() ahead of them
// all.
class TestTileImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // A slot with the _data suffix fills the table for the case of the same name, which then runs
    // once per row.
    void geometryAtScaleOne_data();
    void geometryAtScaleOne();
    void shadowOutlinesAtScaleOne_data();
    void shadowOutlinesAtScaleOne();
    void spritesLieInsideTheirSheets_data();
    void spritesLieInsideTheirSheets();
    void facesAreTurnedForEachSide_data();
    void facesAreTurnedForEachSide();
    void pngFacesFollowTheirOffsets();
    void highlightsCoverTheTopFace();
    void scaledCopyRoundsSizesAndOffsetsApart();
    void scaledCopyAtRatioOneKeepsEveryPictureSize();
    void handMaskIsAThirdOfTheTilesAlpha();
    void missingDesignsLeaveEmptyPicturesButFullGeometry();
    void faceElementIds_data();
    void faceElementIds();
    void everyDesignHoldsItsElements();
    void layoutCheckTellsDesignKindsAndScalesApart();
};

void TestTileImages::initTestCase()
{
    // Has to happen before the first call of set(). A set built while its paths don't resolve
    // would have empty pictures and would stay in the cache for the rest of the run.
    setupSearchPaths({});
}

void TestTileImages::geometryAtScaleOne_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("style");
    QTest::addColumn<TileSize>("size");
    QTest::addColumn<QRectF>("rect");

    // Taking o and s as int converts the enumerators to the type of their columns; Qt Test rejects
    // a value whose type differs from the column's.
    const auto row = [](const char* name, const QString& back, int o, int s, TileSize size, QRectF rect) {
        QTest::newRow(name) << back << o << s << size << rect;
    };
    // For SVG backs the picture height is the top face's height plus the depth: 35 + 10 = 45 here,
    // 35 + 30 = 65 for an upright triple wall and 18 + 21 = 39 for a hidden tile at the right.
    row("svg declared bottom", svgBack, BOTTOM, DECLARED, {28, 35, 10}, {0, 0, 28, 45});
    row("svg declared top", svgBack, TOP, DECLARED, {28, 35, 10}, {0, 0, 28, 45});
    row("svg declared right", svgBack, RIGHT, DECLARED, {38, 26, 10}, {0, 0, 38, 36});
    row("svg declared left", svgBack, LEFT, DECLARED, {38, 26, 10}, {0, 0, 38, 36});
    row("svg face down bottom", svgBack, BOTTOM, FACE_DOWN, {28, 35, 10}, {0, 0, 28, 45});
    // Sideways swaps the two shapes: a sideways tile at the bottom measures the same as a declared
    // one at the right, and the other way round.
    row("svg sideways bottom", svgBack, BOTTOM, SIDEWAYS, {38, 26, 10}, {0, 0, 38, 36});
    row("svg sideways right", svgBack, RIGHT, SIDEWAYS, {28, 35, 10}, {0, 0, 28, 45});
    row("svg hand", svgBack, BOTTOM, HAND, {32, 40, 11}, {0, 0, 32, 51});
    // Combinations without a picture, such as a hand tile at any side but the bottom, have a
    // default size and a null rectangle. The case below also expects their picture to be null.
    row("svg hand right", svgBack, RIGHT, HAND, {}, {});
    row("svg no style", svgBack, TOP, NO_STYLE, {}, {});
    row("svg hidden bottom", svgBack, BOTTOM, HIDDEN, {28, 20, 0}, {0, 0, 28, 20});
    row("svg hidden right", svgBack, RIGHT, HIDDEN, {21, 18, 21}, {0, 0, 21, 39});
    row("svg hidden top", svgBack, TOP, HIDDEN, {28, 20, 10}, {0, 0, 28, 30});
    row("svg hidden left", svgBack, LEFT, HIDDEN, {21, 18, 21}, {0, 0, 21, 39});
    row("svg wall single", svgBack, BOTTOM, WALL_SINGLE, {28, 35, 10}, {0, 0, 28, 45});
    row("svg wall double right", svgBack, RIGHT, WALL_DOUBLE, {38, 26, 20}, {0, 0, 38, 46});
    row("svg wall triple bottom", svgBack, BOTTOM, WALL_TRIPLE, {28, 35, 30}, {0, 0, 28, 65});
    row("svg wall triple right", svgBack, RIGHT, WALL_TRIPLE, {38, 26, 30}, {0, 0, 38, 56});
    row("svg dora", svgBack, LEFT, WALL_DORA, {38, 26, 20}, {0, 0, 38, 46});

    // In PNG geometry -1 marks a measure that isn't defined. The picture is one pixel wider than
    // the top face, 29 for 28, so its size can't be derived from TileSize as with SVG backs.
    row("png declared bottom", pngBack, BOTTOM, DECLARED, {28, 39, -1}, {0, 0, 29, 43});
    row("png declared right", pngBack, RIGHT, DECLARED, {39, 28, -1}, {0, 0, 40, 34});
    // The rectangle's y is an offset of the picture and isn't always zero for PNG backs. It
    // depends on both side and style: sideways tiles have -2 at the bottom, 1 at the right and 0
    // at the top and left.
    row("png face down bottom", pngBack, BOTTOM, FACE_DOWN, {28, 39, -1}, {0, -1, 29, 44});
    row("png face down top", pngBack, TOP, FACE_DOWN, {28, 39, -1}, {0, -1, 29, 44});
    row("png face down right", pngBack, RIGHT, FACE_DOWN, {39, 28, -1}, {0, 0, 40, 33});
    row("png sideways bottom", pngBack, BOTTOM, SIDEWAYS, {39, 28, -1}, {0, -2, 40, 34});
    row("png sideways right", pngBack, RIGHT, SIDEWAYS, {28, 39, -1}, {0, 1, 29, 43});
    row("png sideways top", pngBack, TOP, SIDEWAYS, {39, 28, -1}, {0, 0, 40, 34});
    row("png sideways left", pngBack, LEFT, SIDEWAYS, {28, 39, -1}, {0, 0, 29, 43});
    // The 29 × 45 sprite is enlarged by HAND_TILE_PROPORTION and truncated to 33 × 51.
    row("png hand", pngBack, BOTTOM, HAND, {32, 44, 6}, {0, 0, 33, 51});
    row("png hidden bottom", pngBack, BOTTOM, HIDDEN, {28, -1, -1}, {0, 0, 27, 26});
    row("png hidden right", pngBack, RIGHT, HIDDEN, {-1, 30, -1}, {0, 0, 26, 39});
    // Where a PNG style has a defined depth, the picture is one pixel higher than height plus
    // depth: 38 + 5 + 1 = 44, and 38 + 15 + 1 = 54 for the triple wall.
    row("png wall single top", pngBack, TOP, WALL_SINGLE, {28, 38, 5}, {0, 0, 29, 44});
    row("png wall double left", pngBack, LEFT, WALL_DOUBLE, {39, 27, 10}, {0, 0, 40, 38});
    row("png wall triple bottom", pngBack, BOTTOM, WALL_TRIPLE, {28, 38, 15}, {0, 0, 29, 54});
    row("png dora right", pngBack, RIGHT, WALL_DORA, {39, 27, 10}, {0, 0, 40, 38});
    row("png no style", pngBack, LEFT, NO_STYLE, {}, {});
}

void TestTileImages::geometryAtScaleOne()
{
    QFETCH(QString, back);
    QFETCH(int, orientation);
    QFETCH(int, style);
    QFETCH(TileSize, size);
    QFETCH(QRectF, rect);
    const TileImages& images = set(back, svgFace);
    QCOMPARE(images.scale(), 1.0);
    QVERIFY2(images.size(orientation, style) == size, qPrintable(sizeText(images.size(orientation, style))));
    QCOMPARE(images.rect(orientation, style), rect);
    // The player's own tile has two pictures, plain and highlighted, reached through handImage().
    // image() has none for a hand tile at another side, which is what the "svg hand right" row
    // relies on.
    const QImage& picture = style == HAND && orientation == BOTTOM ? images.handImage(false) : images.image(orientation, style);
    // Only the size has to match the picture; the rectangle's position is an offset and says
    // nothing about the image. A null QImage has size 0 × 0, so this also holds for the empty
    // rows.
    QCOMPARE(picture.size(), rect.size().toSize());
    QCOMPARE(picture.isNull(), rect.isEmpty());
    if (style == HAND && orientation == BOTTOM)
        QCOMPARE(images.handImage(true).size(), picture.size());
}

void TestTileImages::shadowOutlinesAtScaleOne_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRectF>("footprint"); // left, top, right, bottom of the uncut rectangle
    QTest::addColumn<double>("t");
    // In these rows the height is 5 for a declared or sideways tile, 10 for a double wall, a dora
    // or a hidden tile, and 15 for a triple wall.
    QTest::addColumn<int>("height");

    // The footprint is the lowest H pixels of the picture, inset by half of t = min(w, H) / 30.
    QTest::newRow("svg declared") << svgBack << int(BOTTOM) << int(DECLARED) << QRectF(QPointF(0, 10), QPointF(28, 45))
                                  << 28.0 / 30 << 5;
    QTest::newRow("svg sideways") << svgBack << int(BOTTOM) << int(SIDEWAYS) << QRectF(QPointF(0, 10), QPointF(38, 36))
                                  << 26.0 / 30 << 5;
    // The hidden picture is 21 × 39 and H is 18, so the footprint starts at 39 - 18 = 21, and t
    // comes from H because 18 is less than the width of 21.
    QTest::newRow("svg hidden") << svgBack << int(RIGHT) << int(HIDDEN) << QRectF(QPointF(0, 21), QPointF(21, 39))
                                << 18.0 / 30 << 10;
    QTest::newRow("svg wall double") << svgBack << int(TOP) << int(WALL_DOUBLE) << QRectF(QPointF(0, 20), QPointF(28, 55))
                                     << 28.0 / 30 << 10;
    QTest::newRow("svg wall triple") << svgBack << int(LEFT) << int(WALL_TRIPLE) << QRectF(QPointF(0, 30), QPointF(38, 56))
                                     << 26.0 / 30 << 15;
    QTest::newRow("svg dora") << svgBack << int(BOTTOM) << int(WALL_DORA) << QRectF(QPointF(0, 20), QPointF(28, 55))
                              << 28.0 / 30 << 10;
    // The width comes from the picture, 29, and not from the top face, 28. H is 39, so the top
    // edge lies at 43 - 39 = 4.
    QTest::newRow("png declared") << pngBack << int(BOTTOM) << int(DECLARED) << QRectF(QPointF(0, 4), QPointF(29, 43))
                                  << 29.0 / 30 << 5;
    // Undefined heights: the whole picture is the footprint.
    QTest::newRow("png hidden bottom") << pngBack << int(BOTTOM) << int(HIDDEN) << QRectF(QPointF(0, 0), QPointF(27, 26))
                                       << 26.0 / 30 << 10;
    // Here only the width is undefined. The height of 30 still counts, giving a top of 39 - 30 =
    // 9, and t uses the picture's width of 26.
    QTest::newRow("png hidden right") << pngBack << int(RIGHT) << int(HIDDEN) << QRectF(QPointF(0, 9), QPointF(26, 39))
                                      << 26.0 / 30 << 10;
    QTest::newRow("png wall triple") << pngBack << int(TOP) << int(WALL_TRIPLE) << QRectF(QPointF(0, 16), QPointF(29, 54))
                                     << 29.0 / 30 << 15;
}

void TestTileImages::shadowOutlinesAtScaleOne()
{
    QFETCH(QString, back);
    QFETCH(int, orientation);
    QFETCH(int, style);
    QFETCH(QRectF, footprint);
    QFETCH(double, t);
    QFETCH(int, height);
    const ShadowGeometry& shadow = set(back, svgFace).shadow(orientation, style);
    QCOMPARE(shadow.height, height);
    // Each corner is cut by c along both edges. For "svg declared" t is 0.933, so half is 0.467, c
    // is 1.867 and the first corner lies at about (2.333, 10.467).
    const double half = t / 2, c = 2 * t;
    const double left = footprint.left() + half, right = footprint.right() - half;
    const double top = footprint.top() + half, bottom = footprint.bottom() - half;
    // The eight corners run from the upper left down the left side, along the bottom and up the
    // right side. The comparison goes index by index, so the same octagon in another order or from
    // another start fails.
    const QPolygonF expected{{left + c, top},     {left, top + c},     {left, bottom - c}, {left + c, bottom},
                             {right - c, bottom}, {right, bottom - c}, {right, top + c},   {right - c, top}};
    // QCOMPARE leaves the method on failure, so the loop below can't index past the end of a
    // shorter polygon.
    QCOMPARE(shadow.polygon.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // The tolerance is absolute because the same corner may be summed in another order and
        // differ in its last bits.
        QVERIFY2(qAbs(shadow.polygon[i].x() - expected[i].x()) < 1e-9 && qAbs(shadow.polygon[i].y() - expected[i].y()) < 1e-9,
                 qPrintable(QStringLiteral("corner %1: (%2, %3)").arg(i).arg(shadow.polygon[i].x()).arg(shadow.polygon[i].y())));
    }
}

void TestTileImages::spritesLieInsideTheirSheets_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("sprite");

    // Entry i names the style of row i in rects, and the loop bound of 7 is written out by hand; a
    // new style needs all three changed together.
    const int styles[] = {DECLARED, FACE_DOWN, WALL_SINGLE, WALL_DOUBLE, WALL_TRIPLE, WALL_DORA, HIDDEN};
    // The four columns are orientations 0 to 3: upright tiles stand in columns 0 and 2, lying ones
    // in 1 and 3. Face-down and single wall tiles use the same sprites, though their geometry
    // differs.
    const QRect rects[][4] = {
        {{0, 40, 29, 43}, {0, 5, 40, 34}, {60, 40, 29, 43}, {224, 90, 40, 34}},
        {{208, 40, 29, 44}, {183, 90, 40, 33}, {148, 40, 29, 44}, {259, 6, 40, 33}},
        {{208, 40, 29, 44}, {183, 90, 40, 33}, {148, 40, 29, 44}, {259, 6, 40, 33}},
        {{178, 40, 29, 49}, {142, 90, 40, 38}, {118, 40, 29, 49}, {218, 1, 40, 38}},
        {{112, 90, 29, 54}, {71, 90, 40, 43}, {41, 90, 29, 54}, {0, 90, 40, 43}},
        {{41, 145, 29, 49}, {224, 164, 40, 38}, {71, 145, 29, 49}, {265, 164, 40, 38}},
        {{268, 40, 27, 26}, {109, 0, 26, 39}, {90, 40, 27, 26}, {82, 0, 26, 39}},
    };
    for (int i = 0; i < 7; ++i) {
        for (int o = 0; o < 4; ++o)
            QTest::addRow("style %d, %s", styles[i], orientation_name(o)) << o << styles[i] << rects[i][o];
    }
    QTest::newRow("sideways bottom") << int(BOTTOM) << int(SIDEWAYS) << QRect(41, 5, 40, 34);
    // This is the same sprite as that of a declared tile at the left, so one rectangle on the
    // sheet serves both.
    QTest::newRow("sideways top") << int(TOP) << int(SIDEWAYS) << QRect(224, 90, 40, 34);
    QTest::newRow("hand") << int(BOTTOM) << int(HAND) << QRect(30, 40, 29, 45);
    // No side has a negative orientation, so -1 serves as the mark for the highlighted picture;
    // the case turns it into the argument of handImage().
    QTest::newRow("highlighted hand") << -1 << int(HAND) << QRect(238, 40, 29, 45);
}

// Each picture is its sprite scaled by the set's factor, so equal pixels prove the rectangle used.
void TestTileImages::spritesLieInsideTheirSheets()
{
    QFETCH(int, orientation);
    QFETCH(int, style);
    QFETCH(QRect, sprite);
    // Only the first three back designs are PNG sheets. They must share one layout, since a single
    // table of rectangles serves them all.
    for (const QString& back : backPaths.mid(0, 3)) {
        const QImage sheet(back);
        QCOMPARE(sheet.size(), QSize(306, 203));
        QVERIFY(sheet.rect().contains(sprite));
        const TileImages& images = set(back, pngFace);
        const double factor = style == HAND ? TileImages::HAND_TILE_PROPORTION : 1.0;
        // Truncation, aspect mode and smooth filter must all match the way the set scales its
        // sprites, or the pixels differ. For the hand, 29 × 45 becomes 33 × 51.
        const QImage expected = sheet.copy(sprite).scaled(int(sprite.width() * factor), int(sprite.height() * factor),
                                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage& picture = style != HAND ? images.image(orientation, style) : images.handImage(orientation < 0);
        // Both sides are brought to one format so that a difference in storage, such as
        // premultiplied alpha, doesn't count as a difference in the picture.
        QCOMPARE(picture.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

void TestTileImages::facesAreTurnedForEachSide_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<QSize>("sideways");
    QTest::addColumn<bool>("turnedExactly");
    // The PNG backs' lying tiles are transposes, so SVG faces are drawn once and turned.
    QTest::newRow("png back, svg faces") << pngBack << svgFace << QSize(28, 39) << QSize(39, 28) << true;
    // 28 × 35 and 38 × 26 are not transposes of each other, so a quarter turn of the bottom face
    // can't give the right one and no exact match is expected.
    QTest::newRow("svg back, svg faces") << svgBack << svgFace << QSize(28, 35) << QSize(38, 26) << false;
    QTest::newRow("svg back, png faces") << svgBack << pngFace << QSize(28, 35) << QSize(38, 26) << false;
    QTest::newRow("png back, png faces") << pngBack << pngFace << QSize(28, 39) << QSize(39, 28) << false;
}

void TestTileImages::facesAreTurnedForEachSide()
{
    QFETCH(QString, back);
    QFETCH(QString, face);
    QFETCH(QSize, upright);
    QFETCH(QSize, sideways);
    QFETCH(bool, turnedExactly);
    const TileImages& images = set(back, face);
    for (int t = 0; t < 42; ++t) {
        QCOMPARE(images.face(BOTTOM, t).size(), upright);
        QCOMPARE(images.face(TOP, t).size(), upright);
        QCOMPARE(images.face(RIGHT, t).size(), sideways);
        QCOMPARE(images.face(LEFT, t).size(), sideways);
        // A hand face covers only the top of the tile, so it takes width and height but not the
        // depth.
        QCOMPARE(images.handFace(t).size(), QSize(images.size(BOTTOM, HAND).width, images.size(BOTTOM, HAND).height));
        QCOMPARE(images.face(BOTTOM, t).format(), QImage::Format_ARGB32_Premultiplied);
        // PNG faces are left out of the half-turn check; their placement for the bottom side is
        // covered by pngFacesFollowTheirOffsets().
        if (face == svgFace) {
            // Top and left faces are the bottom and right ones turned half around.
            QCOMPARE(images.face(TOP, t), images.face(BOTTOM, t).transformed(QTransform().rotate(180)));
            QCOMPARE(images.face(LEFT, t), images.face(RIGHT, t).transformed(QTransform().rotate(180)));
        }
        // Quarter and half turns move whole pixels without resampling, so exact equality can be
        // asked for. A negative angle turns counter-clockwise on screen.
        if (turnedExactly)
            QCOMPARE(images.face(RIGHT, t), images.face(BOTTOM, t).transformed(QTransform().rotate(-90)));
    }
    // Faces differ from one another: the designs are drawn, not blank.
    QVERIFY(images.face(BOTTOM, 0) != images.face(BOTTOM, 1));
    // The first pair lies within one suit; this one compares a wind with a dragon.
    QVERIFY(images.face(BOTTOM, 27) != images.face(BOTTOM, 31));
}

void TestTileImages::pngFacesFollowTheirOffsets()
{
    // The bottom face is the strip's face moved by (1, 0): its column 0 stays empty.
    const TileImages& images = set(pngBack, pngFace);
    const QImage strip(pngFace);
    // 1134 is 42 faces of 27 pixels each, which the index 18 * 27 below depends on.
    QCOMPARE(strip.size(), QSize(1134, 42));
    const QImage bottom = images.face(BOTTOM, 18).convertToFormat(QImage::Format_ARGB32);
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    // The tile's top face is 39 pixels high and the strip 42, so the last three rows of the strip
    // are not looked at.
    for (int y = 0; y < 39; ++y) {
        QCOMPARE(qAlpha(bottom.pixel(0, y)), 0);
        for (int x = 1; x < 28; ++x) {
            // Column 1 of the face shows column 0 of the strip's tile, and column 27 shows its
            // last, 26, so nothing of the neighbouring tile may appear. Only alpha is compared, as
            // colours can change slightly through premultiplication.
            QCOMPARE(qAlpha(bottom.pixel(x, y)), qAlpha(source.pixel(18 * 27 + x - 1, y)));
            inked += qAlpha(bottom.pixel(x, y)) > 0;
        }
    }
    // Without this the loop would also pass if both pictures were blank.
    QVERIFY(inked > 50);
}

void TestTileImages::highlightsCoverTheTopFace()
{
    for (const QString& back : {pngBack, svgBack}) {
        const TileImages& images = set(back, svgFace);
        for (int o = 0; o < 4; ++o) {
            // The highlight has the size of the top face alone, 28 × 39 for the PNG back at the
            // bottom, and not of the whole 29 × 43 picture.
            const TileSize& top = images.size(o, DECLARED);
            QCOMPARE(images.highlight(o).size(), QSize(top.width, top.height));
        }
    }
    QCOMPARE(QImage(tileHighlightPath()).size(), QSize(146, 45));
}

void TestTileImages::scaledCopyRoundsSizesAndOffsetsApart()
{
    const TileImages& base = set(pngBack, pngFace);
    // The base top face is 28 × 39, which gives 42 and 58.5, cut to 58. The depth of -1 is not
    // scaled, since it marks an undefined value.
    const TileImages copy(base, 1.5);
    QCOMPARE(copy.scale(), 1.5);
    // Sizes truncate; picture sizes round.
    QVERIFY(copy.size(BOTTOM, DECLARED) == (TileSize{42, 58, -1}));
    QCOMPARE(copy.image(BOTTOM, DECLARED).size(), QSize(44, 65)); // 43.5 and 64.5 round up
    // 33 × 1.5 = 49.5 and 51 × 1.5 = 76.5 both round up, and the rectangle follows the picture's
    // new size.
    QCOMPARE(copy.handImage(false).size(), QSize(50, 77));
    QCOMPARE(copy.rect(BOTTOM, HAND), QRectF(0, 0, 50, 77));
    // Offsets: int(-2 × 1.5 + 0.5) = -2, int(1 × 1.5 + 0.5) = 2, int(-1 × 1.5 + 0.5) = -1.
    QCOMPARE(copy.rect(BOTTOM, SIDEWAYS), QRectF(0, -2, 60, 51));
    QCOMPARE(copy.rect(RIGHT, SIDEWAYS), QRectF(0, 2, 44, 65));
    QCOMPARE(copy.rect(BOTTOM, FACE_DOWN).y(), -1.0);
    // Empty entries stay empty.
    QVERIFY(copy.image(RIGHT, HAND).isNull());
    QVERIFY(copy.image(TOP, NO_STYLE).isNull());
    QVERIFY(copy.size(TOP, NO_STYLE) == TileSize{});
    QCOMPARE(copy.rect(TOP, NO_STYLE), QRectF());
    // Faces round like pictures: 39 × 1.5 = 58.5 gives 59, one pixel more than the truncated top
    // face.
    QCOMPARE(copy.face(RIGHT, 5).size(), QSize(59, 42));
    // Shadows follow the copied rectangles.
    QCOMPARE(copy.shadow(BOTTOM, DECLARED).polygon.boundingRect().bottom(), 65 - (44.0 / 30) / 2);

    TileSize odd{30, 20, -1};
    QVERIFY(odd.scaled(1.5) == (TileSize{45, 30, -1}));
    // 29.7 and 19.8 are cut to 29 and 19, while -1 passes through unchanged.
    QVERIFY(odd.scaled(0.99) == (TileSize{29, 19, -1}));
}

void TestTileImages::scaledCopyAtRatioOneKeepsEveryPictureSize()
{
    // Offsets round as int(v + 0.5) toward zero, so only the negative ones move by a pixel.
    const TileImages same(set(pngBack, svgFace), 1.0);
    // The base offset is -2, and int(-2 + 0.5) = int(-1.5) = -1; the positive offset 1 gives
    // int(1.5) = 1 and stays.
    QCOMPARE(same.rect(BOTTOM, SIDEWAYS).y(), -1.0);
    QCOMPARE(same.rect(RIGHT, SIDEWAYS).y(), 1.0);
    for (const QString& back : {pngBack, svgBack}) {
        const TileImages& base = set(back, svgFace);
        const TileImages copy(base, 1.0);
        for (int o = 0; o < 4; ++o) {
            for (int s = 0; s < 10; ++s) {
                QCOMPARE(copy.image(o, s).size(), base.image(o, s).size());
                QVERIFY(copy.size(o, s) == base.size(o, s));
                // Only the sizes are compared, because negative offsets differ by a pixel even at
                // ratio 1.
                QCOMPARE(copy.rect(o, s).size(), base.rect(o, s).size());
                QCOMPARE(copy.shadow(o, s).polygon, base.shadow(o, s).polygon);
            }
            QCOMPARE(copy.face(o, 41).size(), base.face(o, 41).size());
        }
        QCOMPARE(copy.handFace(0).size(), base.handFace(0).size());
        QCOMPARE(copy.handImage(true).size(), base.handImage(true).size());
        // At ratio 1 nothing is lost to truncation, so a copy still passes as an exact layout,
        // unlike the 1.5 copy in layoutCheckTellsDesignKindsAndScalesApart().
        QVERIFY(copy.hasLayoutOf(back.endsWith(QLatin1String(".svg")), 1.0));
    }
}

void TestTileImages::handMaskIsAThirdOfTheTilesAlpha()
{
    // A back sheet whose own-tile sprite is opaque above and nearly clear below; the interior of
    // each half keeps its alpha through the smooth scaling.
    QTemporaryDir dir;
    // The sheet has the full size of the PNG designs so that the own tile's rectangle at (30, 40)
    // falls where the set looks for it.
    QImage sheet(306, 203, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    {
        // The enclosing braces end the painter before the image is saved and read again.
        QPainter p(&sheet);
        // Source mode writes the colour with its alpha as given instead of blending it with what
        // is there.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(30, 40, 29, 23), QColor(200, 150, 100, 255));
        // The two parts are 23 and 22 rows high and together fill the 45 rows of the sprite.
        p.fillRect(QRect(30, 63, 29, 22), QColor(200, 150, 100, 2));
    }
    const QString path = dir.filePath(QStringLiteral("sheet.png"));
    QVERIFY(sheet.save(path));
    const TileImages images(path, pngFace, tileHighlightPath(), 1.0);
    const QImage mask = images.handMask();
    QCOMPARE(mask.size(), images.handImage(false).size());
    QCOMPARE(mask.format(), QImage::Format_ARGB32_Premultiplied);
    // 255 / 3 = 85 in the opaque half. Below, 2 / 3 is cut to 0, where rounding would give 1. Both
    // sample points keep clear of the border between the halves, where smoothing mixes the alphas.
    QCOMPARE(mask.pixel(10, 5), qRgba(0, 0, 0, 85));
    QCOMPARE(mask.pixel(10, mask.height() - 4), qRgba(0, 0, 0, 0));
    // Built once and kept.
    QCOMPARE(images.handMask().cacheKey(), mask.cacheKey());
}

void TestTileImages::missingDesignsLeaveEmptyPicturesButFullGeometry()
{
    const TileImages images(QStringLiteral("resources:/no-such-back.png"), QStringLiteral("resources:/no-such-face.svg"),
                            QStringLiteral("resources:/no-such-highlights.png"), 1.0);
    QVERIFY(images.image(BOTTOM, DECLARED).isNull());
    QVERIFY(images.handImage(false).isNull());
    QVERIFY(images.highlight(LEFT).isNull());
    // Sizes come from the kind of design and the scale, so they are complete without any picture.
    // The rectangle depends on the picture and therefore stays null.
    QVERIFY(images.size(BOTTOM, DECLARED) == (TileSize{28, 39, -1}));
    QCOMPARE(images.rect(BOTTOM, DECLARED), QRectF());
    // An unknown face design draws nothing on pictures of the right size.
    QCOMPARE(images.face(RIGHT, 3).size(), QSize(39, 28));
    QCOMPARE(images.face(RIGHT, 3).pixel(20, 14), 0u);
    // The layout check looks at geometry only: a set without a single back picture passes, so a
    // true result doesn't prove that the designs were loaded.
    QVERIFY(images.hasLayoutOf(false, 1.0));
}

void TestTileImages::faceElementIds_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("id");
    // Qt Test stores a plain string literal as a QString, which is why these rows fit the QString
    // column.
    QTest::newRow("bamboo 1") << 0 << "bamboo_1";
    QTest::newRow("bamboo 5") << 4 << "bamboo_5";
    // Several rows sit at the edges of a group, where an index error would show: 17 is the last
    // character and 18 the first circle, 30 the last wind and 31 the first dragon.
    QTest::newRow("character 9") << 17 << "character_9";
    QTest::newRow("circle 1") << 18 << "circle_1";
    QTest::newRow("east wind") << 27 << "east_wind";
    QTest::newRow("north wind") << 30 << "north_wind";
    QTest::newRow("green dragon") << 31 << "green_dragon";
    QTest::newRow("white dragon") << 33 << "white_dragon";
    QTest::newRow("plum blossom") << 34 << "plum_blossom";
    // This flower's id has no number, which keeps it apart from the suit ids such as bamboo_1.
    QTest::newRow("bamboo flower") << 37 << "bamboo";
    QTest::newRow("spring") << 38 << "spring";
    QTest::newRow("winter") << 41 << "winter";
}

void TestTileImages::faceElementIds()
{
    QFETCH(int, tile);
    QFETCH(QString, id);
    QCOMPARE(TileImages::faceElementId(tile), id);
}

void TestTileImages::everyDesignHoldsItsElements()
{
    for (const QString& path : faceSvgPaths) {
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        for (int t = 0; t < 42; ++t) {
            const QString id = TileImages::faceElementId(t);
            QVERIFY2(renderer.elementExists(id), qPrintable(path + QLatin1Char(' ') + id));
            // Every face fills the same box, the aspect of the top face.
            const QRectF b = renderer.boundsOnElement(id);
            // 0.8 is the ratio of the upright SVG top face, 28 / 35, and also of the hand's, 32 /
            // 40.
            QVERIFY2(qAbs(b.width() / b.height() - 0.8) < 0.01, qPrintable(id));
        }
    }
    // The turned elements exist only for bottom and top. With the six kinds for each of four sides
    // added below, an SVG back must hold 28 ids.
    QStringList backIds{QStringLiteral("hand"), QStringLiteral("handHighlight"), QStringLiteral("declaredBottomTurned"),
                        QStringLiteral("declaredTopTurned")};
    for (const char* dir : {"Bottom", "Right", "Top", "Left"}) {
        for (const char* kind : {"declared", "wallSingle", "wallDouble", "wallTriple", "wallDora", "hidden"})
            backIds << QLatin1String(kind) + QLatin1String(dir);
    }
    // Skips the three PNG sheets, which have no elements to look up.
    for (const QString& path : backPaths.mid(3)) {
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        for (const QString& id : backIds)
            QVERIFY2(renderer.elementExists(id), qPrintable(path + QLatin1Char(' ') + id));
        // A lying tile's element is its top face over one tile's edge: 192 × (220 + 69).
        const QRectF declared = renderer.boundsOnElement(QStringLiteral("declaredBottom"));
        QVERIFY(qAbs(declared.height() / declared.width() - 289.0 / 192) < 0.03);
    }
}

void TestTileImages::layoutCheckTellsDesignKindsAndScalesApart()
{
    const TileImages& png = set(pngBack, svgFace);
    const TileImages& svg = set(svgBack, svgFace);
    QVERIFY(png.hasLayoutOf(false, 1.0));
    QVERIFY(svg.hasLayoutOf(true, 1.0));
    QVERIFY(!png.hasLayoutOf(true, 1.0));
    QVERIFY(!svg.hasLayoutOf(false, 1.0));
    // 1.03125 is 1 + 1/32, so even a small difference in scale has to be noticed.
    QVERIFY(!png.hasLayoutOf(false, 1.03125));
    // Built directly and not through set(), whose entries are all at scale 1.
    const TileImages exact(pngBack, pngFace, tileHighlightPath(), 1.5);
    QVERIFY(exact.hasLayoutOf(false, 1.5));
    // A quick copy truncates the own tile's size from another base: it is no exact rendering.
    const TileImages copy(png, 1.5);
    QVERIFY(!copy.hasLayoutOf(false, 1.5));
}

// The test class is defined in this source file, so moc's output has to be included after it for
// the Q_OBJECT parts to be compiled.
MAHJONG_TEST_MAIN_GUI(TestTileImages)
#include "tst_tile_images.moc"
